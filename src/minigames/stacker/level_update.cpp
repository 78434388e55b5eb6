// The stacker level's frame: the countdown, the play time and the end of play, the heroine
// following the finger with her catch recoil, and the timer bar.
#include <algorithm>
#include <cmath>

#include "levelui/panelsupport.h"
#include "minigames/framework/screentexts.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/fxpools.h"
#include "minigames/stacker/level.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "toolkit/bezierset.h"
#include "toolkit/flytext.h"
#include "toolkit/fxsupport.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr int kTextLayer = 5000;
using mgtexts::kCountBox;
using mgtexts::kCountPosition;
using mgtexts::kMessageBox;
using mgtexts::kMessagePosition;
const char* const kBeginCurves = "config/curves/fx_mg_begin_text.xml";
const char* const kEndCurves = "config/curves/fx_mg_end_text.xml";

const str kRecoilCurve("ketta_recoil");

bool FlyTextAlive()
{
    return !TStorage<TVLFlyText>::mHolder.empty();
}

} // namespace

void TVLStackerLevel::Update(float dt)
{
    // The game clock stands still: nothing moves, not even the effects.
    if (dt == 0.0f)
        return;
    UpdateState(dt);
    ProcessProductsFalling(dt);
    ProcessProductsCreation(dt);
    ProcessProductsHighlight();
    ProcessKetta(dt);
    UpdateTime();
    stacker_fx::UpdateAll();
}

void TVLStackerLevel::UpdateState(float dt)
{
    switch (mState)
    {
    case kCountdown: UpdateCountdown(); break;
    case kPlay: UpdatePlay(dt); break;
    case kTimeUp: UpdateTimeUp(); break;
    default: break;
    }
}

void TVLStackerLevel::UpdateCountdown()
{
    // Each text waits until the one before it has gone.
    if (FlyTextAlive())
        return;
    if (mCountdown > 0)
        new TVLFlyText(kTextLayer, levelui::Label("mg_st_go_count", str::getFormatted("%d", mCountdown)),
                       kCountPosition, kBeginCurves, kCountBox);
    else if (mCountdown == 0)
        new TVLFlyText(kTextLayer, levelui::Label("mg_st_go"), kMessagePosition, kBeginCurves, kMessageBox);
    else
    {
        mState = kPlay;
        if (TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance())
            tutorial->Resume();
    }
    --mCountdown;
}

void TVLStackerLevel::UpdatePlay(float dt)
{
    mTimeLeft -= dt;
    mPlayedTime += dt;
    mTimeWarning->Update(mTimeLeft, dt);
    if (mTimeLeft >= 0.0f)
        return;
    new TVLFlyText(kTextLayer, levelui::Label("mg_st_time_is_up"), kMessagePosition, kEndCurves, kMessageBox);
    mState = kTimeUp;
    mTimeLeft = 0.0f;
    mTimeWarning->Stop();
}

void TVLStackerLevel::UpdateTimeUp()
{
    if (FlyTextAlive())
        return;
    mState = kDone;
    TMetrics::MinigameEnd(TMetrics::kStacker, stkeys::ReadInt(stkeys::kCurrSubs), int(mPlayedTime * 1000.0f));
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    progress->GetHighLevelDataForWorld(unsigned(progress->mWorld))->mDishDay1Count = stkeys::ReadInt(stkeys::kCurrSubs);
    progress->UpdateDishDay();
}

bool TVLStackerLevel::OnMouseMove(const TPoint& point)
{
    const float x = std::clamp(float(point.x) + mCursorOffset, mKettaLeft, std::max(mKettaLeft, mKettaRight));
    SetKettaPosition(TVec2(x, mKettaPosition.y));
    return true;
}

bool TVLStackerLevel::OnMouseDown(const TPoint& point)
{
    return OnMouseMove(point);
}

bool TVLStackerLevel::OnMouseUp(const TPoint&)
{
    return true;
}

void TVLStackerLevel::SetKettaPosition(const TVec2& position)
{
    mCatchPoly.Translate(position - mKettaPosition);
    mKettaPosition = position;
    fx::SetTranslation(*mKetta, position);
    UpdateProductPositions();
    UpdateHitPoly();
}

void TVLStackerLevel::ProcessKetta(float dt)
{
    if (!mRecoilRunning)
        return;
    // A weak catch plays the curve faster and smaller, a hard one slower and larger.
    mRecoilTime = float(double(mRecoilTime) + double(dt) / std::sqrt(double(mRecoilStrength)));
    const float end = mCurves ? mCurves->getMaxArgDefined(kRecoilCurve) : 0.0f;
    if (mRecoilTime >= end)
    {
        mRecoilTime = end;
        mRecoilRunning = false;
    }
    const float offset = mCurves ? mCurves->getValue(kRecoilCurve, mRecoilTime, 0.0f) : 0.0f;
    SetKettaPosition(TVec2(mKettaPosition.x, mKettaY + mRecoilStrength * offset));
}

void TVLStackerLevel::UpdateTime()
{
    mTimeBar->Update(mTimeLeft, mTotalTime, stkeys::ReadFloat(stkeys::kCurrTimeBonus));
}
