// THiscore: the high-score screen ("HiscoreWindow", laid out by scripts/hiscore.lua). It shows
// the local table of the current game mode and, on request, the online table of one server
// category with the player's own rank, game-mode and category switchers and paging by ten rows.
// All online work goes through the settings' leaderboard client, polled about every 20 ms.
//
// States: 0 local view, 1 waiting for the categories, 2 waiting for the scores, 4 online view,
// 5 a request failed (3 is never entered and shows like 1 and 2). The online title ("global")
// shows in every state but the local view.
//
// Script functions, published while the window lives: HSGetState(), EligibleScoreAvailable(),
// ScoreAvailable(), UpdateText(), SubmissionDone(qualified); LaunchPrivacyPolicy() stays
// published (it uses nothing of the window). The window calls the script's UpdateButtons().
//
// Configuration switches: "hiscorelocal" (no online part for the player) and "hiscoreanon" (no
// account icons).
//
// In the local view the current player's row whose score is not yet submitted carries a "*"
// after its score, which the "eligible" and "eligibleasterisk" children explain; they show only
// while that row is on the page.
#pragma once

#include <array>

#include "ox/str.h"
#include "ox/window.h"

namespace VT51 {
class TImage;
class TOxHiscores;
class TText;
} // namespace VT51

class THiscore : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(THiscore, VT51::TWindow)

public:
    static constexpr const char* kTypeName = "HiscoreWindow";
    static constexpr int kRows = 10;
    // The line height a name that does not fit starts shrinking from.
    static constexpr unsigned kFitLineHeight = 19;

    enum eState
    {
        kLocal = 0,
        kWaitCategories = 1,
        kWaitScores = 2,
        kUnusedWait = 3,
        kOnline = 4,
        kFailed = 5
    };
    enum eSubmission
    {
        kNoSubmission = 0,
        kQualified = 1,
        kNotQualified = 2
    };

    THiscore();
    ~THiscore() override;

    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnMessage(VT51::TMessage* message) override;
    // Polls the running request in states 1 and 2; always answers true.
    bool OnTaskAnimate() override;

    // ---- script functions ----
    int GetState() const { return mState; }
    bool EligibleScoreAvailable();
    bool ScoreAvailable();
    // Every text and visibility from the state.
    void UpdateText();
    // Opens the privacy-policy page of the settings ("privacypolicy") in the browser.
    static void LaunchPrivacyPolicy();
    // A submission finished: fetches the online table anew, marked as qualified or not.
    void SubmissionDone(bool qualified);

    // Fills the rows; answers whether a row shows the player's unsubmitted mark.
    bool UpdateScoresTable();
    void HideAllText();
    // Runs the script's "UpdateButtons();".
    void UpdateButtons();

    int GetCategoryIndex() const { return mCategory; }
    int GetScrollOffset() const { return mScrollOffset; }
    int GetSubmissionResult() const { return mSubmission; }
    const VT51::str& GetErrorText() const { return mErrorText; }

private:
    struct TRow
    {
        VT51::TText* name = nullptr;
        VT51::TText* score = nullptr;
        VT51::TText* rank = nullptr;
        VT51::TImage* icon = nullptr;
        // The name last fitted into this row: an unchanged name is not fitted again.
        VT51::str fittedName;
    };

    bool HandleButton(const VT51::str& button);
    void SwitchGameMode(int step);
    void SwitchCategory(int step);
    void RequestScores();
    // The current player's unsubmitted row of the local table, if any.
    struct TPlayerRow
    {
        VT51::str name;
        int rank = 0;
        int score = 0;
    };
    bool FindUnsubmittedRow(TPlayerRow* row) const;
    // Answers whether the row is the unsubmitted one (and so carries the mark).
    bool FillRow(TRow& row, bool local, int index, const TPlayerRow* unsubmitted);
    static void FitName(TRow& row);
    void ShowChild(const char* name, bool visible);

    int mState = kLocal;
    int mSubmission = kNoSubmission;
    VT51::TOxHiscores* mHiscores = nullptr;
    VT51::str mErrorText;
    int mCategory = 0;
    int mScrollOffset = 0;
    std::array<TRow, kRows> mRows;
    VT51::TText* mGameMode = nullptr;
};
