// The hidden-object level's frame: the countdown, play time and the end of play, the combo
// bonus, the time bar, and the tutorial's pointer at the next object to find.
#include "minigames/hog/level.h"

#include <algorithm>

#include "levelui/panelsupport.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/object.h"
#include "minigames/hog/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "toolkit/bezierset.h"
#include "toolkit/flytext.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

const TVec2 kTextPosition(360.0f, 370.0f);
const TVec2 kTextBox(800.0f, 200.0f);
constexpr int kTextLayer = 5000;
const char* const kWinCurves = "config/curves/fx_mg_win_text.xml";
const TVec2 kWinTextPosition(150.0f, 220.0f);
const TVec2 kWinTextBox(1000.0f, 500.0f);
constexpr int kWinTextLayer = 5900;
// The bonus dish sets off this long before the win text has gone.
constexpr float kBonusDishLead = 0.5f;

// The new text is not kept here: it lives in its storage pool, where FlyTextAlive finds it and
// UpdateEffects advances it.
void FlyText(const str& label, const str& argument, const char* curves)
{
    new TVLFlyText(kTextLayer, levelui::Label(label, argument), kTextPosition, curves, kTextBox);
}

// Any fly text in the pool counts, whoever started it, so the countdown and the ending wait for it
// as well.
bool FlyTextAlive()
{
    return !TStorage<TVLFlyText>::mHolder.empty();
}

// Play cannot be won, nor the ending finish, while either pool still holds a picture on its way.
bool FindsInFlight()
{
    return !TStorage<TVLHogFxFlyImage>::mHolder.empty() || !TStorage<TVLHogFxCollectImage>::mHolder.empty();
}

float LastWinTextTime()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TBezierFunctionSet* curves = resources ? resources->GetBSet(kWinCurves) : nullptr;
    return curves ? curves->getMaxArg() : 0.0f;
}

} // namespace

void TVLHogLevel::Update(float dt)
{
    // The game clock stands still: nothing moves, not even the effects.
    if (dt == 0.0f)
        return;
    switch (mState)
    {
    case kCountdown: UpdateCountdown(); break;
    case kPlay: UpdatePlay(dt); break;
    case kEnding: UpdateEnding(); break;
    default: break;
    }
    // The bar is refreshed after the state's step so that it shows this frame's time. Effects run
    // in kFinished too, since Finished waits until they have gone.
    UpdateTime();
    UpdateEffects();
}

void TVLHogLevel::UpdateCountdown()
{
    // The countdown waits for the tutorial's opening step and for the previous number.
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (tutorial && (tutorial->GetCurrentStep() == kHogIntroItems || tutorial->Active()))
        return;
    if (FlyTextAlive())
        return;
    // One step per pass, once the last text has gone: 3, 2, 1, then 0 for the go text, then -1,
    // which starts play.
    if (mCountdown > 0)
        FlyText("mg_hog_go_count", str::getFormatted("%d", mCountdown), "config/curves/fx_mg_begin_text.xml");
    else if (mCountdown == 0)
        FlyText("mg_hog_go", str(), "config/curves/fx_mg_begin_text.xml");
    else
        mState = kPlay;
    --mCountdown;
}

void TVLHogLevel::UpdatePlay(float dt)
{
    mTimeLeft -= dt;
    mPlayedTime += dt;
    mTimeWarning->Update(mTimeLeft, dt);
    // Time-up is tested before the win, so a last find landing in the frame that takes the clock
    // below 0 comes too late. At exactly 0 play still goes on.
    if (mTimeLeft < 0.0f)
    {
        FlyText("mg_hog_time_is_up", str(), "config/curves/fx_mg_end_text.xml");
        mState = kEnding;
        mTimeLeft = 0.0f;
        mTimeWarning->Stop();
    }
    else if (mWantedObjects.empty() && !FindsInFlight())
    {
        // Everything found and landed: the win text, then the status panel's bonus dish.
        new TVLFlyText(kWinTextLayer, levelui::Label("mg_hog_complete"), kWinTextPosition, kWinCurves, kWinTextBox);
        if (TDataContainer* data = TDataContainer::GetInstance())
        {
            data->SetInt(hogkeys::kCreateBonusDish, 1);
            // With win curves 3 seconds long, the dish waits 2.5 seconds.
            data->SetFloat(hogkeys::kBonusDishDelay, LastWinTextTime() - kBonusDishLead);
        }
        mState = kEnding;
        mTimeWarning->Stop();
    }
    UpdateTutorialStep();
    GrantComboBonus();
}

void TVLHogLevel::GrantComboBonus()
{
    TDataContainer* data = TDataContainer::GetInstance();
    // The flag is a one-time request: it is cleared before the bonus is paid, so one combo does
    // not add time again in the next frame.
    if (!data || data->GetInt(hogkeys::kComboBonus, 0) != 1)
        return;
    data->SetInt(hogkeys::kComboBonus, 0);
    // Never above the total time.
    const float bonus = std::min(mTotalTime - mTimeLeft, mBonusTime);
    // With 90 seconds in total, 85 left and a bonus of 10, the smaller value 5 is added and the
    // clock is full again.
    mTimeLeft += bonus;
    SendTimeBonus("minigame_hog/heart", bonus,
                  {hogkeys::kCurrTimeBonus, hogkeys::kBonusBeginX, hogkeys::kBonusBeginY, hogkeys::kBonusEndX,
                   hogkeys::kBonusEndY});
}

void TVLHogLevel::UpdateEnding()
{
    // The set count is read below only once this passes, because a landing find or bonus dish can
    // still add a set.
    if (FlyTextAlive() || FindsInFlight() || !TStorage<TVLHogFxBonusDish>::mHolder.empty())
        return;
    mState = kFinished;
    // mPlayedTime leaves out the countdown and is passed in milliseconds, so 42.5 seconds become
    // 42500.
    TMetrics::MinigameEnd(TMetrics::kHiddenObjects, hogkeys::ReadInt(hogkeys::kCurrSubs), int(mPlayedTime * 1000.0f));
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    progress->GetHighLevelDataForWorld(unsigned(progress->mWorld))->mDishDay1Count =
        hogkeys::ReadInt(hogkeys::kCurrSubs);
    progress->UpdateDishDay();
}

void TVLHogLevel::UpdateTime()
{
    mTimeBar->Update(mTimeLeft, mTotalTime, hogkeys::ReadFloat(hogkeys::kCurrTimeBonus));
}

void TVLHogLevel::UpdateTutorialStep()
{
    TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (!tutorial || tutorial->Active())
        return;
    const unsigned step = tutorial->GetCurrentStep();
    if (step != kHogCollectItem1 && step != kHogCollectItem2)
        return;
    // The target is the lowest-layer object still wanted. While the tutorial locks objects,
    // MayPick refuses the others; Find then clears the target and skips the step.
    mTutorialObject = mWantedObjects.empty() ? nullptr : mWantedObjects.begin()->second;
    tutorial->Resume();
}
