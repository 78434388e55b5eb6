/*
 * Runs the high score screen as a state machine: mState says which view is up, and UpdateText
 * rebuilds the page from it by hiding everything and showing what that state needs. Button
 * messages reach HandleButton, which changes the state, page, game mode or category. Online scores
 * take two requests in a row, categories and then scores; OnTaskAnimate polls them and moves on to
 * kOnline or kFailed. After changing the state, code calls UpdateText and then UpdateButtons, so
 * that page and script both follow.
 */
#include "menus/hiscore.h"

#include "menus/hiscore_widgets.h"
#include "ox/hiscores.h"
#include "ox/image.h"
#include "ox/message.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/text.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"

using namespace VT51;
using hiscore_widgets::LocalisedText;
using hiscore_widgets::SetVisible;

namespace {

// The names under which the script calls this window. The constructor publishes and the destructor
// withdraws by the same constants, so the two cannot drift apart.
constexpr const char* kHSGetState = "HSGetState";
constexpr const char* kEligibleScoreAvailable = "EligibleScoreAvailable";
constexpr const char* kScoreAvailable = "ScoreAvailable";
constexpr const char* kUpdateText = "UpdateText";
constexpr const char* kSubmissionDone = "SubmissionDone";
constexpr const char* kLaunchPrivacyPolicy = "LaunchPrivacyPolicy";
// Withdrawn with the window; "LaunchPrivacyPolicy" stays.
constexpr const char* kWindowFunctions[] = {kHSGetState, kEligibleScoreAvailable, kScoreAvailable, kUpdateText,
                                            kSubmissionDone};

// The children shown by state; all optional, looked up at every update.
constexpr const char* kOptionalChildren[] = {"eligible",
                                             "eligibleasterisk",
                                             "info",
                                             "server",
                                             "error",
                                             "category",
                                             "local",
                                             "topplayers",
                                             "global",
                                             "congratulations",
                                             "dnq",
                                             "yourrank",
                                             "yourrankglobalinfo",
                                             "rankvalue"};

// The table pages by ten rows; the last page is clamped to show at least five.
constexpr int kPageRows = 10;
constexpr int kLastPageRows = 5;

// A missing child and a child of another type both give null and a debug line. Callers keep the
// null and must test it before use, so a layout may leave pieces out.
template <class T>
T* CastChild(TWindow& parent, const str& name)
{
    TWindow* child = parent.GetChildWindow(name, -1);
    T* cast = child ? child->GetCast<T>() : nullptr;
    if (!cast)
        oxWriteDbg(str::getFormatted("High scores: the layout has no %s", name));
    return cast;
}

bool LocalOnly()
{
    return TPlatform::IsEnabled(TPlatform::kHiscoreLocalOnly);
}

bool Anonymous()
{
    return TPlatform::IsEnabled(TPlatform::kHiscoreAnonymous);
}

// Without settings the mode counts as 0, the one UpdateText titles "storymode".
int CurrentGameMode()
{
    const TSettings* settings = TSettings::GetInstance();
    return settings ? settings->GetCurrentGameMode() : 0;
}

} // namespace

THiscore::THiscore()
{
    // Stays null when there are no settings. The score queries and requests below test for that,
    // and a null store counts as an empty table.
    if (const TSettings* settings = TSettings::GetInstance())
        mHiscores = settings->GetHiscores();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kHSGetState, this, &THiscore::GetState);
        PublishMethod(L, kEligibleScoreAvailable, this, &THiscore::EligibleScoreAvailable);
        PublishMethod(L, kScoreAvailable, this, &THiscore::ScoreAvailable);
        PublishMethod(L, kUpdateText, this, &THiscore::UpdateText);
        PublishMethod(L, kSubmissionDone, this, &THiscore::SubmissionDone);
        // Replaces the scene utilities' function of that name: the same page.
        PublishFunction(L, kLaunchPrivacyPolicy, &THiscore::LaunchPrivacyPolicy);
    }
}

THiscore::~THiscore()
{
    lua_State* L = GetWindowScriptState();
    // These functions are bound to this window, so a script call after its destruction would reach
    // a dead object. The privacy page function is bound to no window and can outlive it.
    for (const char* name : kWindowFunctions)
        WithdrawMethod(L, name, this);
}

void THiscore::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // This timer drives OnTaskAnimate, which polls the server while a request is pending.
    StartWindowAnimation(20, TAnimTask::kRepeatFromNow);
    // The layout counts rows from 1 and the array from 0: mRows[0] holds "name1", "score1", "1"
    // and "p1_1".
    for (int i = 0; i < kRows; ++i)
    {
        TRow& row = mRows[size_t(i)];
        row.name = CastChild<TText>(*this, str::getFormatted("name%d", i + 1));
        row.score = CastChild<TText>(*this, str::getFormatted("score%d", i + 1));
        row.rank = CastChild<TText>(*this, str::getFormatted("%d", i + 1));
        row.icon = CastChild<TImage>(*this, str::getFormatted("p1_%d", i + 1));
    }
    mGameMode = CastChild<TText>(*this, "gamemode");
    UpdateText();
    UpdateButtons();
}

bool THiscore::EligibleScoreAvailable()
{
    // The null pointers ask only whether such a score exists, not for its values.
    return mHiscores && mHiscores->GetUserBestScore(TOxHiscores::kUserScoreUnsubmitted, nullptr, nullptr, nullptr);
}

bool THiscore::ScoreAvailable()
{
    return mHiscores && mHiscores->GetUserBestScore(TOxHiscores::kUserScoreLocal, nullptr, nullptr, nullptr);
}

void THiscore::LaunchPrivacyPolicy()
{
    TUtils::OpenPrivacyPolicy();
}

void THiscore::UpdateButtons()
{
    // How the buttons look is left to the script, so call this after mState has its new value.
    RunScriptCommand("UpdateButtons();");
}

void THiscore::ShowChild(const char* name, bool visible)
{
    hiscore_widgets::ShowChild(*this, name, visible);
}

// Gives UpdateText a blank page, so each state only has to show its own pieces and nothing lingers
// from the previous one. The game mode title is not hidden here; it only gets new text.
void THiscore::HideAllText()
{
    for (TRow& row : mRows)
    {
        SetVisible(row.name, false);
        SetVisible(row.score, false);
        SetVisible(row.rank, false);
        SetVisible(row.icon, false);
    }
    for (const char* name : kOptionalChildren)
        ShowChild(name, false);
}

void THiscore::UpdateText()
{
    HideAllText();
    if (mGameMode)
    {
        switch (CurrentGameMode())
        {
        case 0: mGameMode->SetText(LocalisedText("storymode")); break;
        case 1: mGameMode->SetText(LocalisedText("storyexpertmode")); break;
        default: mGameMode->SetText(str()); break;
        }
    }
    // The table is filled only in the two states that have scores to show; in the others the rows
    // stay hidden. The result is true when a row got the asterisk, which happens only in the local
    // view.
    const bool marked = (mState == kLocal || mState == kOnline) && UpdateScoresTable();
    if (mState == kLocal)
    {
        // The footnote explains the mark of a row on the page, and only then.
        if (marked)
        {
            ShowChild("eligible", true);
            ShowChild("eligibleasterisk", true);
        }
        ShowChild("info", true);
    }
    else if (mState == kOnline)
    {
        ShowChild("category", true);
        str categoryName;
        if (mHiscores && mHiscores->GetCategoryName(mCategory, &categoryName))
            if (TText* category = hiscore_widgets::TextChild(*this, "category"))
                category->SetText(categoryName);
        // Shown first and taken back below by a submission result or a known rank, so it stays
        // only when there is neither.
        ShowChild("yourrankglobalinfo", true);
        int rank = 0;
        const bool ranked =
            mHiscores && mHiscores->GetUserBestScore(TOxHiscores::kUserScoreGlobal, nullptr, &rank, nullptr);
        if (mSubmission == kQualified || mSubmission == kNotQualified)
        {
            ShowChild(mSubmission == kQualified ? "congratulations" : "dnq", true);
            ShowChild("yourrankglobalinfo", false);
        }
        if (ranked)
        {
            hiscore_widgets::ShowText(*this, "yourrank", LocalisedText("yourrank", str::getFormatted("%d", rank)));
            ShowChild("yourrankglobalinfo", false);
        }
    }
    // The online view keeps its title while it waits for the server and when the server failed.
    if (mState != kLocal && !LocalOnly())
        ShowChild("global", true);
    if (mState == kWaitCategories || mState == kWaitScores || mState == kUnusedWait)
        ShowChild("server", true);
    if (mState == kFailed)
        hiscore_widgets::ShowText(*this, "error", mErrorText);
    // Has to come last, because the local branch above may just have shown these three.
    if (LocalOnly())
    {
        ShowChild("info", false);
        ShowChild("eligible", false);
        ShowChild("eligibleasterisk", false);
    }
}

// Fills row with the current user's best score not yet submitted, for FillRow to compare against.
// On false the contents of row must not be used; the caller then passes null instead.
bool THiscore::FindUnsubmittedRow(TPlayerRow* row) const
{
    const TSettings* settings = TSettings::GetInstance();
    if (!mHiscores || !settings || LocalOnly())
        return false;
    row->name = settings->GetCurrentUserName();
    return !row->name.empty() &&
           mHiscores->GetUserBestScore(TOxHiscores::kUserScoreUnsubmitted, &row->score, &row->rank, nullptr);
}

bool THiscore::UpdateScoresTable()
{
    TWindow* scrollUp = GetChildWindow("scrollup", -1);
    TWindow* scrollDown = GetChildWindow("scrolldown", -1);
    const bool online = mState == kOnline;
    // The argument asks for the local table when true. With no store the count is 0, so the row
    // loop never runs and FillRow is not reached.
    const int count = mHiscores ? mHiscores->GetScoreCount(!online) : 0;
    if (online)
    {
        if (!LocalOnly())
            ShowChild("global", true);
        // The upper limit is applied before the lower one, so a short table ends at 0. With 23
        // scores, an offset of 20 becomes 18 and the last five rows show; with 3 scores, the
        // offset becomes -2 and then 0.
        if (mScrollOffset > count - kLastPageRows)
            mScrollOffset = count - kLastPageRows;
        if (mScrollOffset < 0)
            mScrollOffset = 0;
        SetVisible(scrollUp, mScrollOffset > 0);
        SetVisible(scrollDown, count > mScrollOffset + kPageRows);
    }
    else
    {
        ShowChild(LocalOnly() ? "topplayers" : "local", true);
        SetVisible(scrollUp, false);
        SetVisible(scrollDown, false);
        // The local view does not page, and resetting here also makes the online view start from
        // the top when it comes back.
        mScrollOffset = 0;
    }
    TPlayerRow unsubmitted;
    const bool mark = !online && FindUnsubmittedRow(&unsubmitted);
    bool marked = false;
    // FillRow stands first in the "or" so that it runs for every row, even after one has been
    // marked. Rows past the count stay hidden from HideAllText.
    for (int i = 0; i < kRows && i + mScrollOffset < count; ++i)
        marked = FillRow(mRows[size_t(i)], !online, i + mScrollOffset, mark ? &unsubmitted : nullptr) || marked;
    return marked;
}

// Fills and shows one row from entry index of the chosen table, and tells whether it is the
// player's unsubmitted score. The store must exist; the row's widgets may each be null. Pass null
// for unsubmitted to mark nothing.
bool THiscore::FillRow(TRow& row, bool local, int index, const TPlayerRow* unsubmitted)
{
    int rank = 0;
    int score = 0;
    bool anonymous = true;
    str name;
    // When the entry cannot be read, the row simply stays hidden.
    if (!mHiscores->GetScore(local, index, &rank, &name, &anonymous, &score, nullptr))
        return false;
    // Two players may share a rank and a score: the name tells the player's row.
    const bool mine =
        unsubmitted && rank == unsubmitted->rank && score == unsubmitted->score && name == unsubmitted->name;
    if (row.name)
    {
        SetVisible(row.name, true);
        row.name->SetText(name);
        // UpdateText runs often, so the name is measured again only when it differs from the last
        // one fitted in this row.
        if (name != row.fittedName)
            FitName(row);
    }
    if (row.score)
    {
        // The asterisk points to the footnote that UpdateText shows: 1200 reads "1200*" in the
        // player's row.
        row.score->SetText(str::getFormatted(mine ? "%d*" : "%d", score));
        SetVisible(row.score, true);
    }
    if (row.rank)
    {
        SetVisible(row.rank, true);
        row.rank->SetText(str::getFormatted("%d.", rank));
    }
    SetVisible(row.icon, !anonymous && !LocalOnly() && !Anonymous());
    return mine;
}

// Shrinks the text until the name fits its window, trying line heights one at a time from
// kFitLineHeight downward and stopping at the first that fits. If none does, the height is left at
// 1. The row must have a name widget; FillRow checks that.
void THiscore::FitName(TRow& row)
{
    TText& text = *row.name;
    // Stored before the early return, so a name that fits at once is not measured again either.
    row.fittedName = text.GetText();
    const auto fits = [&text] {
        TRect bounds;
        text.GetTextBounds(&bounds);
        return bounds.right < text.GetWindowWidth() && bounds.top >= 0 && bounds.bottom <= text.GetWindowHeight();
    };
    TTextGraphic* graphic = text.GetGraphic();
    if (!graphic || fits())
        return;
    // The smaller line height stays with the row for the names that follow.
    for (unsigned height = kFitLineHeight; height >= 1; --height)
    {
        graphic->SetLineHeight(height);
        if (fits())
            return;
    }
}

bool THiscore::OnMessage(TMessage* message)
{
    if (!message || message->GetType() != TMessage::kButtonPress)
        return false;
    // The result says whether the button was used up here; false lets the message travel on.
    return HandleButton(message->GetName());
}

bool THiscore::HandleButton(const str& button)
{
    // The game mode can be switched only while a table is up, not while the server is being waited
    // for or after it failed.
    const bool modesShown = mState == kLocal || mState == kOnline;
    if (button == "gamemodeleft" || button == "gamemoderight")
    {
        if (!modesShown)
            return false;
        SwitchGameMode(button == "gamemodeleft" ? -1 : 1);
        return true;
    }
    if (button == "categoryleft" || button == "categoryright")
    {
        SwitchCategory(button == "categoryleft" ? -1 : 1);
        return true;
    }
    // The rest also reach the screen script.
    if (button == "view")
    {
        // Drops the result of an earlier submission, so a plain visit to the online view does not
        // congratulate again.
        mSubmission = kNoSubmission;
        mState = kWaitCategories;
        if (mHiscores)
            mHiscores->RequestCategoryInformation();
        UpdateText();
        UpdateButtons();
    }
    else if (button == "viewlocal")
    {
        // Also abandons a pending request: OnTaskAnimate polls only in the waiting states, so a
        // late answer cannot pull the screen away from the local view.
        mState = kLocal;
        UpdateText();
        UpdateButtons();
    }
    else if (button == "scrollup" || button == "scrolldown")
    {
        // The offset may leave its range here, for example 0 - 10 = -10. UpdateScoresTable,
        // reached through UpdateText, brings it back.
        mScrollOffset += button == "scrollup" ? -kPageRows : kPageRows;
        UpdateText();
    }
    return false;
}

void THiscore::SwitchGameMode(int step)
{
    // Two modes in a ring: stepping left from 0 gives -1 and wraps to 1, stepping right from 1
    // gives 2 and wraps to 0.
    int mode = CurrentGameMode() + step;
    if (mode < 0)
        mode = 1;
    if (mode > 1)
        mode = 0;
    if (TSettings* settings = TSettings::GetInstance())
        settings->SetCurrentGameMode(mode);
    // Online, the new mode needs new scores: this moves to kWaitScores, and the UpdateText below
    // shows the waiting text. The local table is redrawn at once.
    if (mState == kOnline)
        RequestScores();
    mSubmission = kNoSubmission;
    UpdateText();
    UpdateButtons();
}

void THiscore::SwitchCategory(int step)
{
    const int count = mHiscores ? mHiscores->GetCategoryCount() : 0;
    // Wraps at both ends: with three categories, left from 0 goes to 2 and right from 2 goes to 0.
    mCategory += step;
    if (mCategory < 0)
        mCategory = count - 1;
    if (mCategory >= count)
        mCategory = 0;
    RequestScores();
    UpdateText();
    UpdateButtons();
}

// Only sets the state and sends the request. Callers that want the wait to show must call
// UpdateText themselves; OnTaskAnimate leaves that out on purpose.
void THiscore::RequestScores()
{
    mState = kWaitScores;
    if (mHiscores)
        mHiscores->RequestScores(mCategory);
}

// Loads categories and scores afresh after a submission. The result waits in mSubmission until the
// page reaches kOnline, where UpdateText turns it into "congratulations" or "dnq".
void THiscore::SubmissionDone(bool qualified)
{
    mState = kWaitCategories;
    if (mHiscores)
        mHiscores->RequestCategoryInformation();
    mSubmission = qualified ? kQualified : kNotQualified;
    UpdateText();
    UpdateButtons();
}

bool THiscore::OnTaskAnimate()
{
    if ((mState != kWaitCategories && mState != kWaitScores) || !mHiscores)
        return true;
    str message;
    bool qualified = false;
    // 0 means the request succeeded and 2 that it failed; other values leave the state as it is,
    // and the next tick asks again.
    switch (mHiscores->GetServerRequestStatus(&message, &qualified))
    {
    case 0:
        // Success in kWaitCategories only completes the first of the two requests; success in
        // kWaitScores completes the second and opens the table.
        if (mState == kWaitCategories)
        {
            RequestScores(); // silent: the screen changes with the scores
            return true;
        }
        mState = kOnline;
        break;
    case 2:
        // Kept in a member because UpdateText may run again while the error is up.
        mErrorText = message;
        mState = kFailed;
        break;
    default: return true;
    }
    // Reached only when the state has just changed, so the page is not rebuilt on every tick.
    UpdateText();
    UpdateButtons();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
