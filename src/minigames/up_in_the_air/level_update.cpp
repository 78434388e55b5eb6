// The up-in-the-air level's frame: the countdown, play time and the end of play, the combo
// bonus, the objects, the time bar, and the tutorial's pointer at the next product to tap.
#include "minigames/up_in_the_air/level.h"

#include <algorithm>

#include "levelui/panelsupport.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/screentexts.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxfallimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

using mgtexts::kCountBox;
using mgtexts::kCountPosition;
using mgtexts::kMessageBox;
using mgtexts::kMessagePosition;
constexpr int kTextLayer = 5000;

// Looks at the holder shared by all fly texts, so any of them still showing delays the countdown
// and the end of play.
bool FlyTextAlive()
{
    return !TStorage<TVLFlyText>::mHolder.empty();
}

// Without a tutorial this answers kUaStepCount, which stands for no step, so callers can compare
// without a null check.
unsigned CurrentStep()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    return tutorial ? tutorial->GetCurrentStep() : unsigned(kUaStepCount);
}

} // namespace

void TVLUaLevel::Update(float dt)
{
    // The game clock stands still: nothing moves, not even the effects.
    if (dt == 0.0f)
        return;
    // The state moves on before the objects are updated: the frame that enters kPlay can already
    // start the first wave, and the frame that enters kTimeUp starts none.
    switch (mState)
    {
    case kCountdown: UpdateCountdown(); break;
    case kPlay: UpdatePlay(dt); break;
    case kTimeUp: UpdateTimeUp(); break;
    default: break;
    }
    const bool waveOver = UpdateObjects(dt);
    // The tutorial's set-complete step holds the next wave until the counter has shown the set.
    if (CurrentStep() != kUaCollectComplete && waveOver)
    {
        mSetPending = false;
        Swap();
    }
    TVLUaFxCollectImage::DeliverLanded();
    // Worked out anew each frame, so the 0 written by CompleteSet lasts as long as a collect image
    // is flying or waiting.
    uakeys::WriteInt(uakeys::kUpdateSubs,
                     TStorage<TVLUaFxCollectImage>::mHolder.empty() && TVLUaFxCollectImage::NoneWaiting() ? 1 : 0);
    UpdateTime();
    UpdateEffects();
}

// Objects are updated in every state, so those in view can still finish falling after time is up;
// a new wave, though, needs kPlay and every object idle or collected.
bool TVLUaLevel::UpdateObjects(float dt)
{
    bool allIdle = mState == kPlay;
    for (TVLUaObject* object : mObjects)
    {
        object->Update(dt);
        if (object->GetState() != TVLUaObject::kIdle && object->GetState() != TVLUaObject::kCollected)
            allIdle = false;
    }
    // After a set the ticket's flights to the dish finish before the next wave.
    if (mSetPending && (!TStorage<TVLUaFxFlyImage>::mHolder.empty() || !TStorage<TVLUaFxFallImage>::mHolder.empty()))
        allIdle = false;
    return allIdle;
}

// Each call that gets past the waits takes one step: mCountdown 3, 2 and 1 show a number, 0 shows
// the go text, and -1 starts play once that text has gone.
void TVLUaLevel::UpdateCountdown()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (CurrentStep() == kUaIntroIngredients || (tutorial && tutorial->Active()) || FlyTextAlive())
        return;
    if (mCountdown > 0)
        new TVLFlyText(kTextLayer, levelui::Label("mg_ua_go_count", str::getFormatted("%d", mCountdown)),
                       kCountPosition, "config/curves/fx_mg_begin_text.xml", kCountBox);
    else if (mCountdown == 0)
        new TVLFlyText(kTextLayer, levelui::Label("mg_ua_go"), kMessagePosition, "config/curves/fx_mg_begin_text.xml",
                       kMessageBox);
    else
        mState = kPlay; // the go text is gone
    --mCountdown;
}

void TVLUaLevel::UpdatePlay(float dt)
{
    mTimeLeft -= dt;
    // Kept apart from mTimeLeft, which combo bonuses push up again, so the end record holds the
    // time really played.
    mPlayedTime += dt;
    mTimeWarning->Update(mTimeLeft, dt);
    if (mTimeLeft < 0.0f)
    {
        new TVLFlyText(kTextLayer, levelui::Label("mg_ua_time_is_up"), kMessagePosition,
                       "config/curves/fx_mg_end_text.xml", kMessageBox);
        mState = kTimeUp;
        mTimeLeft = 0.0f;
        mTimeWarning->Stop();
    }

    const bool rising = std::any_of(mObjects.begin(), mObjects.end(), [](const TVLUaObject* object) {
        return object->GetState() == TVLUaObject::kRising;
    });
    // The tutorial's pointer waits until a first wave has been placed and none of its objects is
    // still on the way up.
    if (mPlaced && !rising)
        UpdateTutorialStep();

    if (uakeys::ReadInt(uakeys::kComboBonus) == 1)
        GiveComboBonus();

    // With 45 of 60 seconds left progress is 0.25, so a start of 4 and a range of 2 give a
    // quantity of 4.5, which Swap cuts to 4. A time bonus moves progress back and so eases the
    // next waves.
    const float progress = mLevelTime > 0.0f ? 1.0f - mTimeLeft / mLevelTime : 1.0f;
    mQuantity = mQuantityStart + mQuantityRange * progress;
    mShowTime = mShowTimeStart + mShowTimeRange * progress;
}

void TVLUaLevel::GiveComboBonus()
{
    TDataContainer* data = TDataContainer::GetInstance();
    if (!data)
        return;
    // The request is taken back before the bonus is given, so one request pays out once and not in
    // every frame.
    data->SetInt(uakeys::kComboBonus, 0);
    // The bonus grows with the current show time: 3 seconds at a factor of 2 give 6, and later,
    // shorter waves earn less.
    const float bonus = mShowTime * mComboBonusFactor;
    mTimeLeft += bonus;
    SendTimeBonus(
        "minigame_up_in_the_air/heart", bonus,
        {uakeys::kCurrTimeBonus, uakeys::kBonusBeginX, uakeys::kBonusBeginY, uakeys::kBonusEndX, uakeys::kBonusEndY});
}

void TVLUaLevel::UpdateTimeUp()
{
    if (FlyTextAlive())
        return;
    // Leaving kTimeUp first means the end record and the progress below are written once, even
    // when there is no user data.
    mState = kDone;
    TMetrics::MinigameEnd(TMetrics::kUpInTheAir, uakeys::ReadInt(uakeys::kCurrSubs), int(mPlayedTime * 1000.0f));
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    progress->GetHighLevelDataForWorld(unsigned(progress->mWorld))->mDishDay1Count = uakeys::ReadInt(uakeys::kCurrSubs);
    progress->UpdateDishDay();
}

void TVLUaLevel::UpdateTime()
{
    mTimeBar->Update(mTimeLeft, mLevelTime, uakeys::ReadFloat(uakeys::kCurrTimeBonus));
}

void TVLUaLevel::UpdateTutorialStep()
{
    const unsigned step = CurrentStep();
    if (step != kUaCollectPlate1 && step != kUaCollectPlate2)
        return;
    // Chosen again each frame, so the target does not linger on an object that was collected or no
    // longer carries a needed product.
    mTutorialTarget = nullptr;
    for (TVLUaObject* object : mObjects)
        if (object->GetState() != TVLUaObject::kCollected && IsNeeded(object->GetType()))
        {
            mTutorialTarget = object;
            // The instance is not null here: without one CurrentStep would have given kUaStepCount
            // and the method would have returned above.
            TVLMgTutorial::GetInstance()->Resume();
            return;
        }
}
