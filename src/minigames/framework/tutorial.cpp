/*
 * Walks a tutorial through its numbered steps with one index; an index at the step count means the
 * tutorial is over. Loading fills the step table from the file, and Update then counts the current
 * step's delay down, shows its hint and runs its time limit. Ending a step hides the hint, writes
 * the metrics and moves the index on, and the next step waits until it is active by its own data
 * or through Resume. The index can stand one past the table, so IsOver has to be checked before a
 * step is read.
 */
#include "minigames/framework/tutorial.h"

#include "levelui/panelsupport.h"
#include "minigames/framework/tutorialpanel.h"
#include "ox/oxos.h"
#include "ox/window.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "shell/scriptcall.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/script_singleton.h"
#include "toolkit/strutils.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using xmlattr::AttributeFloat;
using xmlattr::AttributeInt;
using xmlattr::AttributeText;

namespace {

constexpr const char* kSkipStepFunction = "MgSkipTutorialStep";
constexpr const char* kSkipAllFunction = "MgSkipTutorial";

// Stage numbers a lock value is compared with: a lock holds from its own stage on.
constexpr int kStageShown = 1;
constexpr int kStageDelaying = 2;
constexpr int kStageWaiting = 3;

TPoint PointAttribute(const TiXmlElement* element, const char* name)
{
    return str_utils::strToPoint(AttributeText(element, name), TPoint(0, 0));
}

} // namespace

// Update counts delay and skipTimer down in place, so playing a step uses up what was loaded here.
// That is why Reset reads the file again. Clicks and elapsed are not set here and rely on a fresh
// TStepInfo.
void TVLMgTutorial::TStepInfo::load(const TiXmlElement* element, const str& prefix,
                                    const TBasicTagTable<eLockCondition>& locks)
{
    delay = AttributeFloat(element, "delay");
    active = AttributeInt(element, "auto_start") != 0;
    shown = false;
    skipButton = AttributeInt(element, "skip_button") != 0;
    skipTimer = AttributeFloat(element, "skip_timer");
    // Kept as a flag of its own because skipTimer falls to zero or below when the limit runs out;
    // the number alone could then not tell a step without a limit from one whose limit has passed.
    timed = skipTimer > 0.0f;
    hintPosition = PointAttribute(element, "hint_position");
    // The label is the prefix joined to the step name: "mg_fp_tut_" and "collect_plate_1" give
    // "mg_fp_tut_collect_plate_1".
    text = levelui::Label(prefix + AttributeText(element, "name"));
    const str direction = AttributeText(element, "arrow_direction");
    arrow = !direction.empty() && !(direction == "none");
    if (arrow)
    {
        arrowPosition = PointAttribute(element, "arrow_position");
        arrowDirection = TTags<eDirection>::parse(direction);
    }
    timerLock = locks.parse(AttributeText(element, "lock_timer"));
    tapLock = locks.parse(AttributeText(element, "lock_objects"));
}

TVLMgTutorial::TVLMgTutorial(const str& file, unsigned stepCount, TStepParser parser, const char* skipCreditKey)
    : TSingleton<TVLMgTutorial>(this), mStepCount(stepCount), mFile(file), mParser(parser),
      mSkipCreditKey(skipCreditKey)
{
    // The lock tags and the step slots must be in place before LoadInfo, which parses locks
    // through mLocks and writes into mSteps by index.
    mLocks.registerTag(kLockNever, "never");
    mLocks.registerTag(kLockShow, "show");
    mLocks.registerTag(kLockDelay, "delay");
    mLocks.registerTag(kLockWait, "wait");
    mSteps.resize(mStepCount);
    LoadInfo();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishOnInstance<&TVLMgTutorial::SkipStep>(L, kSkipStepFunction);
        PublishOnInstance<&TVLMgTutorial::SkipAll>(L, kSkipAllFunction);
    }
}

TVLMgTutorial::~TVLMgTutorial()
{
    // Takes the two script names back so that no script reaches a destroyed tutorial through them.
    if (lua_State* L = GetWindowScriptState())
    {
        WithdrawFunction(L, kSkipStepFunction);
        WithdrawFunction(L, kSkipAllFunction);
    }
}

void TVLMgTutorial::LoadInfo()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(mFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    if (!root)
    {
        // Without its steps the tutorial cannot teach anything: the game plays without it.
        oxWriteDbg(str::getFormatted("TVLMgTutorial: no tutorial file %s: the tutorial is over", mFile));
        mCurrentStep = mStepCount;
        return;
    }
    const str prefix = AttributeText(root, "string_table_prefix");
    xmlattr::ForEachChildElement(root, "step", [&](const TiXmlElement* element) {
        const str name = AttributeText(element, "name");
        const unsigned step = mParser ? mParser(name) : mStepCount;
        // This check guards the index below; a null parser makes each element count as unknown. A
        // step that the file does not describe keeps the TStepInfo defaults, so it is inactive and
        // locks nothing until Resume.
        if (step >= mStepCount)
        {
            oxWriteDbg(str::getFormatted("TVLMgTutorial: %s names the unknown step \"%s\": skipped", mFile, name));
            return;
        }
        mSteps[step].load(element, prefix, mLocks);
    });
}

void TVLMgTutorial::SetPanel(TWindow* window)
{
    mPanel = window ? window->GetCast<TVLMgTutorialPanel>() : nullptr;
    // A tutorial can be over before it has a panel, for example after a failed load in the
    // constructor, so the hiding is made up for here.
    if (IsOver())
        ShowPanelWindow(false);
}

void TVLMgTutorial::Update(float dt)
{
    if (!Active())
        return;
    TStepInfo& step = mSteps[mCurrentStep];
    if (!step.shown)
    {
        // With a delay of 0.5 and a dt of 0.25, the second update shows the hint. The return below
        // leaves elapsed and the time limit to start with the third.
        step.delay -= dt;
        if (step.delay <= 0.0f)
        {
            StartStep();
            step.shown = true;
        }
        return;
    }
    step.elapsed += dt;
    if (!step.timed)
        return;
    step.skipTimer -= dt;
    // Running out of time is reported as not skipped; WriteStepMetrics recognises it by the
    // used-up timer.
    if (step.skipTimer <= 0.0f)
        SkipStep(false);
}

bool TVLMgTutorial::Active() const
{
    return !IsOver() && mSteps[mCurrentStep].active;
}

bool TVLMgTutorial::ShowsStep(const str& name) const
{
    return Active() && mSteps[mCurrentStep].shown && mParser(name) == mCurrentStep;
}

// Only for a running tutorial.
bool TVLMgTutorial::Locked(eLockCondition lock) const
{
    const TStepInfo& step = mSteps[mCurrentStep];
    // The stage number falls as the step advances, from 3 waiting to 2 delaying to 1 shown, and a
    // lock holds while its value is at least the stage. The "delay" lock (2) is therefore open
    // while waiting (2 >= 3 fails) and closed while delaying and shown.
    const int stage = !step.active ? kStageWaiting : !step.shown ? kStageDelaying : kStageShown;
    return int(lock) >= stage;
}

bool TVLMgTutorial::LockedTimer() const
{
    // The IsOver test must come first, since the argument already reads the current step. A
    // finished tutorial locks nothing.
    return !IsOver() && Locked(mSteps[mCurrentStep].timerLock);
}

bool TVLMgTutorial::LockedObjects() const
{
    return !IsOver() && Locked(mSteps[mCurrentStep].tapLock);
}

void TVLMgTutorial::Resume()
{
    // Only the flag is set, so calling this again on a running step neither restarts its delay nor
    // shows its hint anew.
    if (!IsOver())
        mSteps[mCurrentStep].active = true;
}

void TVLMgTutorial::ResumeIf(unsigned step)
{
    if (step == mCurrentStep)
        Resume();
}

void TVLMgTutorial::AddClick()
{
    // Taps made while the step is waiting or delaying are not counted.
    if (Active() && mSteps[mCurrentStep].shown)
        ++mSteps[mCurrentStep].clicks;
}

void TVLMgTutorial::SkipStep(bool skipped)
{
    if (IsOver())
        return;
    HideHint();
    // Must run before the index moves, because the record is read from the current step.
    WriteStepMetrics(skipped);
    ++mCurrentStep;
    if (IsOver())
        ShowPanelWindow(false);
}

void TVLMgTutorial::SkipAll(bool skipped)
{
    if (IsOver())
        return;
    HideHint();
    // A skip writes one record, for the current step alone, however many steps are left. With
    // false the tutorial ends with neither record nor credit.
    if (skipped)
    {
        WriteStepMetrics(true);
        TDataContainer* container = TDataContainer::GetInstance();
        if (container && mSkipCreditKey)
            container->SetInt(mSkipCreditKey, 1);
    }
    mCurrentStep = mStepCount;
    ShowPanelWindow(false);
}

void TVLMgTutorial::Reset()
{
    // The end of a tutorial clears the window's visible flag, so it has to be set again before new
    // hints can appear.
    ShowPanelWindow(true);
    HideHint();
    // Set before LoadInfo, which moves the index to the end when the file cannot be read; the
    // check at the bottom then hides the window again.
    mCurrentStep = 0;
    mSteps.assign(mStepCount, TStepInfo());
    LoadInfo();
    if (IsOver())
        ShowPanelWindow(false);
}

void TVLMgTutorial::StartStep()
{
    // Without a panel Update still marks the step as shown, so its locks, time limit and click
    // count work the same.
    if (!mPanel)
        return;
    const TStepInfo& step = mSteps[mCurrentStep];
    mPanel->SetupHint(step.hintPosition, step.text, step.skipButton);
    if (step.arrow)
        mPanel->ShowArrow(step.arrowPosition, step.arrowDirection);
    else
        mPanel->HideArrow();
    mPanel->Show();
}

void TVLMgTutorial::WriteStepMetrics(bool skipped)
{
    const TStepInfo& step = mSteps[mCurrentStep];
    // The tap that completed the step was counted as one of its clicks; a skip or the step's own
    // timer ends it without a tap.
    const bool endedByTimer = step.timed && step.skipTimer <= 0.0f;
    // Three taps of which the last completed the step are reported as 2; three taps followed by a
    // skip are reported as 3.
    const int clicks = skipped || endedByTimer ? step.clicks : step.clicks - 1;
    // Steps are reported from 1 and time in milliseconds, so 2.5 seconds become 2500.
    TMetrics::TutorialTextExit(int(mCurrentStep) + 1, skipped ? 1 : 0, int(step.elapsed * 1000.0f), clicks);
}

void TVLMgTutorial::HideHint()
{
    if (mPanel)
        mPanel->Hide();
}

void TVLMgTutorial::ShowPanelWindow(bool visible)
{
    if (mPanel)
        mPanel->SetFlag(TWindow::kVisible, visible);
}
