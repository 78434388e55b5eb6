// TVLMgTutorial: the step machine every minigame's tutorial runs on. A game's tutorial file
// describes its fixed, numbered steps (hint text and position, optional skip button and arrow, a
// delay before showing, an optional time limit, and when the game clock and the taps are locked);
// the machine shows the current step through the hint panel (TVLMgTutorialPanel), tells the game
// whether its clock and its taps are locked now, lets the game and the scripts start, end and
// skip steps, and sends one metrics record for every step that ends.
//
//   <tutorial string_table_prefix="mg_fp_tut_">
//     <step name="collect_plate_1" auto_start="1" delay="0.5" hint_position="300,200"
//           arrow_direction="down" arrow_position="400,300" lock_timer="show" lock_objects="show"/>
//   </tutorial>
//
// A step is waiting (not yet active), delaying (active, its delay running) or shown. Lock tags:
// "never", "show" (while shown), "delay" (while delaying or shown), "wait" (always while it is
// the current step). The screen window owns the one instance; everything else reaches it through
// TVLMgTutorial::GetInstance(). Script globals while it lives: "MgSkipTutorialStep(bool)" and
// "MgSkipTutorial(bool)".
#pragma once

#include <vector>

#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/gametags.h"
#include "toolkit/storage.h"
#include "toolkit/tagtable.h"

namespace VT51 {
class TiXmlElement;
class TWindow;
} // namespace VT51

class TVLMgTutorialPanel;

class TVLMgTutorial : public TSingleton<TVLMgTutorial>
{
public:
    enum eLockCondition
    {
        kLockNever = 0,
        kLockShow = 1,
        kLockDelay = 2,
        kLockWait = 3,
    };

    // Turns a step name of the game's tutorial file into its step number; names the game does
    // not know answer a number at or past the step count.
    using TStepParser = unsigned (*)(const VT51::str& name);

    struct TStepInfo
    {
        float delay = 0.0f;
        bool active = false;
        bool shown = false;
        bool skipButton = true;
        bool timed = false;
        float skipTimer = 0.0f;
        VT51::TPoint hintPosition;
        VT51::str text;
        bool arrow = false;
        VT51::TPoint arrowPosition;
        eDirection arrowDirection = eDirection(0);
        eLockCondition timerLock = kLockNever;
        eLockCondition tapLock = kLockNever;
        int clicks = 0;
        float elapsed = 0.0f;

        void load(const VT51::TiXmlElement* element, const VT51::str& prefix,
                  const TBasicTagTable<eLockCondition>& locks);
    };

    // The flip-the-plate set count: skipping that game's whole tutorial credits one set.
    static constexpr const char* kFpSetCountKey = "fp_mg_curr_subs";

    // Reads the file: a "step" element whose name the parser does not know is skipped, and a
    // missing file (or one without a root element) leaves the tutorial over from the start,
    // each with a debug line. skipCreditKey: the data-container integer that SkipAll(true) sets
    // to 1, crediting the player one completed set; null for a game that credits nothing (only
    // flip the plate reads its key that way).
    TVLMgTutorial(const VT51::str& file, unsigned stepCount, TStepParser parser,
                  const char* skipCreditKey = kFpSetCountKey);
    ~TVLMgTutorial() override;

    static TVLMgTutorial* GetInstance() { return m_this; }

    // The child window named "..._panel_tutorial"; a window of another class stores null. The
    // panel window of a tutorial that is over is hidden.
    void SetPanel(VT51::TWindow* window);

    void Update(float dt);
    bool Active() const;
    bool LockedTimer() const;
    bool LockedObjects() const;
    void Resume();
    void ResumeIf(unsigned step);
    void AddClick();
    void SkipStep(bool skipped);
    void SkipAll(bool skipped);
    void Reset();

    unsigned GetCurrentStep() const { return mCurrentStep; }
    unsigned GetStepCount() const { return mStepCount; }
    bool IsOver() const { return mCurrentStep >= mStepCount; }
    // The hint of the step of that name (of the game's tutorial file) is on the screen now.
    bool ShowsStep(const VT51::str& name) const;
    const std::vector<TStepInfo>& GetSteps() const { return mSteps; }
    TVLMgTutorialPanel* GetPanel() const { return mPanel; }

private:
    void StartStep();
    void LoadInfo();
    void WriteStepMetrics(bool skipped);
    bool Locked(eLockCondition lock) const;
    void HideHint();
    // Sets or clears the hint panel window's visible flag (none without a panel).
    void ShowPanelWindow(bool visible);

    unsigned mCurrentStep = 0;
    unsigned mStepCount;
    std::vector<TStepInfo> mSteps;
    VT51::str mFile;
    TStepParser mParser;
    const char* mSkipCreditKey;
    TBasicTagTable<eLockCondition> mLocks{kLockNever};
    TVLMgTutorialPanel* mPanel = nullptr;
};
