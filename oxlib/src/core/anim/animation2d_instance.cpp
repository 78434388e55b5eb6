// T2dAnimationInstance: the key-frame interpreter (Lua key frames are in animation2d_lua.cpp).
//
// Timing: the wait balance is set to minus a key frame's waiting time when it starts and is
// raised by the elapsed time at each update; the key frame is over once it reaches 0. Time
// left over from a finished key frame carries into the next one, also across timeline
// switches, so a slow frame catches up over several key frames (by at most 200 ms).
#include "ox/animatedtexture.h"
#include "ox/animation2d.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <algorithm>

namespace VT51 {

const T2dKeyFrame T2dAnimationInstance::mNullKeyframe{};

T2dAnimationInstancePtr T2dAnimationInstance::Create(const TAnimationPtr& animation, const TClockPtr& clock)
{
    return std::make_shared<T2dAnimationInstance>(animation, clock);
}

T2dAnimationInstance::T2dAnimationInstance(const TAnimationPtr& animation, const TClockPtr& clock)
    : TAnimationInstance(animation, clock), m2dAnimation(animation ? animation->GetCast<T2dAnimation>() : nullptr),
      mLastUpdate(GetTimeMs())
{
}

void T2dAnimationInstance::SetAnimation(const TAnimationPtr& animation)
{
    TAnimationInstance::SetAnimation(animation);
    m2dAnimation = animation ? animation->GetCast<T2dAnimation>() : nullptr;
}

int T2dAnimationInstance::GetNumFrames() const
{
    return m2dAnimation ? m2dAnimation->GetKeyFrames().Size() : 0;
}

const T2dKeyFrame& T2dAnimationInstance::GetKeyFrame() const
{
    if (!m2dAnimation || mKeyIndex < 0 || mKeyIndex >= m2dAnimation->GetKeyFrames().Size())
        return mNullKeyframe;
    return m2dAnimation->GetKeyFrames()[mKeyIndex];
}

TAnimatedTexturePtr T2dAnimationInstance::GetNewTexture()
{
    return std::move(mPendingTexture);
}

int T2dAnimationInstance::FrameTime(const T2dKeyFrame& keyFrame) const
{
    return m2dAnimation ? m2dAnimation->GetFrameTime(keyFrame, mFrameTimeOverride) : 0;
}

int T2dAnimationInstance::FrameTime(int time) const
{
    return m2dAnimation ? m2dAnimation->GetFrameTime(time, mFrameTimeOverride) : 0;
}

bool T2dAnimationInstance::CheckEnd()
{
    const int count = GetNumFrames();
    if (mKeyIndex < count)
        return false;
    mPlaying = false;
    mKeyIndex = count - 1;
    return true;
}

int T2dAnimationInstance::SkipKeyFrame()
{
    ++mKeyIndex;
    return CheckEnd() ? 1 : 0;
}

int T2dAnimationInstance::CheckActions()
{
    const T2dKeyFrame& keyFrame = GetKeyFrame();
    switch (keyFrame.mKind)
    {
    case T2dKeyFrame::kFrame: mShownFrame = keyFrame.mFrame; [[fallthrough]];
    case T2dKeyFrame::kWait:
        if (keyFrame.mTime == T2dKeyFrame::kTimeHold)
        {
            Pause(true);
            return 1;
        }
        return std::max(FrameTime(keyFrame), 1);
    case T2dKeyFrame::kJump: {
        int target = keyFrame.mText.to_int();
        if (target < 0 || target >= GetNumFrames())
        {
            oxWriteDbg(str::getFormatted(
                "Animation failure: Timeline %s has a jumpto command that references an illegal keyframe %d",
                m2dAnimation->GetName(), target));
            target = 0;
        }
        mKeyIndex = target;
        return CheckEnd() ? 1 : 0;
    }
    case T2dKeyFrame::kSwitch: {
        const str target = keyFrame.mText; // the switch replaces the timeline holding the key frame
        if (SwitchToTimeline(target))
            return 1;
        oxWriteDbg(str::getFormatted("Animation switch-to command has invalid target animation %s", target));
        return SkipKeyFrame();
    }
    case T2dKeyFrame::kLua: return CheckLuaActions();
    case T2dKeyFrame::kComment: return SkipKeyFrame();
    default:
        oxWriteDbg(str::getFormatted("Animation failure: Timeline %s has a keyframe %d of unknown kind %d",
                                     m2dAnimation->GetName(), mKeyIndex, keyFrame.mKind));
        return SkipKeyFrame();
    }
}

int T2dAnimationInstance::RunActions(int& budget)
{
    for (;;)
    {
        if (budget <= 0)
        {
            ReportEndlessLoop();
            return 1;
        }
        --budget;
        if (const int wait = CheckActions())
            return wait;
    }
}

void T2dAnimationInstance::ReportEndlessLoop()
{
    if (mLoopReported)
        return;
    mLoopReported = true;
    oxWriteDbg(str::getFormatted(
        "Animation failure: Timeline %s ran %d keyframes in one update without waiting; it goes on next update",
        m2dAnimation ? m2dAnimation->GetName() : str(), kMaxStepsPerUpdate));
}

bool T2dAnimationInstance::SwitchToTimeline(const str& name)
{
    TAnimatedTexturePtr texture;
    TKeyFramedAnimationPtr timeline;
    const bool ofAnotherTexture = name.find(uint32_t('<')) >= 0;
    if (!ofAnotherTexture)
    {
        texture = m2dAnimation ? m2dAnimation->GetTexture() : nullptr;
        timeline = texture ? texture->Get2dAnimation(name) : nullptr;
    }
    else
    {
        texture = TAnimatedTexture::Get(oxContainerName(name), false);
        timeline = texture ? texture->Get2dAnimation(oxContainedName(name)) : nullptr;
    }
    if (!timeline)
        return false;
    if (ofAnotherTexture)
        mPendingTexture = texture;
    SetAnimation(timeline);
    mKeyIndex = -1;
    mShownFrame = -1;
    mSwitched = true;
    return true;
}

void T2dAnimationInstance::Update()
{
    TAnimationInstance::Update();
    const uint32_t now = GetTimeMs();
    if (now == mLastUpdate && mKeyIndex != -1)
        return;
    if (!mPlaying || IsPaused())
        return;

    int budget = kMaxStepsPerUpdate;
    // A clock that went back gives no time; a long pause between updates gives at most 200 ms.
    int32_t elapsed = std::clamp(int32_t(now - mLastUpdate), int32_t(0), int32_t(kMaxElapsedPerUpdate));
    bool starting = mKeyIndex == -1 || mShownFrame == -1;
    for (;;)
    {
        if (starting)
        {
            starting = false;
            // A timeline starts: at its first key frame, showing frame 0 until a frame key frame.
            if (mKeyIndex == -1)
                mKeyIndex = 0;
            mShownFrame = 0;
            mSwitched = false;
            mWaitBalance = -RunActions(budget);
            if (mSwitched)
            {
                mSwitched = false;
                if (!mPlaying || IsPaused())
                    return;
                starting = true;
                continue;
            }
        }

        if (!mPlaying || mWaitBalance + elapsed < 0 || budget <= 0)
        {
            mWaitBalance += elapsed;
            mLastUpdate = now;
            return;
        }
        // The current key frame is over. Key frames that wait no time (commands waiting for a
        // delay, holds) are not stepped over: the interpreter meets them again.
        if (FrameTime(GetKeyFrame()) != 0)
        {
            ++mKeyIndex;
            if (CheckEnd())
                return;
        }
        const int32_t carried = mWaitBalance;
        mWaitBalance = 0;
        mWaitBalance = -RunActions(budget);
        if (IsPaused())
        {
            // Held: the time up to here is spent, so resuming goes on from the hold.
            mSwitched = false;
            mLastUpdate = now;
            return;
        }
        elapsed += carried;
        if (mSwitched)
        {
            mSwitched = false;
            if (!mPlaying)
                return;
            starting = true;
        }
    }
}

void T2dAnimationInstance::Pause(bool pause)
{
    const bool wasPaused = IsPaused();
    TAnimationInstance::Pause(pause);
    if (!wasPaused || pause || GetKeyFrame().mTime != T2dKeyFrame::kTimeHold)
        return;
    // Resumed from a hold: go on after it.
    ++mKeyIndex;
    const int count = GetNumFrames();
    if (mKeyIndex >= count)
    {
        mPlaying = false;
        mKeyIndex = count - 1;
        return;
    }
    int budget = kMaxStepsPerUpdate;
    mWaitBalance = -RunActions(budget);
}

void T2dAnimationInstance::SetTime(float seconds)
{
    TAnimationInstance::SetTime(seconds);
    mPlaying = true;
    mKeyIndex = 0;
    mWaitBalance = 0;
    mDelayPending = false;
    mLastUpdate = GetTimeMs();
    if (seconds != 0.0f)
        oxWriteDbg("Vantor doesn't support arbitrary time offsets within a keyframed animation; rewinding.");
}

void T2dAnimationInstance::SetAnimClock(const TClockPtr& clock)
{
    const float time = GetTime();
    TAnimationInstance::SetAnimClock(clock);
    SetTime(time);
}

str oxContainerName(const str& name)
{
    const int open = name.find(uint32_t('<'), str::StrFlag(str::kReverse));
    return open < 0 ? name : name.substr(0, open);
}

str oxContainedName(const str& name)
{
    const int open = name.find(uint32_t('<'), str::StrFlag(str::kReverse));
    if (open < 0)
        return str();
    const int close = name.find(uint32_t('>'), str::StrFlag(str::kReverse));
    return close > open ? name.substr(open + 1, close - open - 1) : name.substr(open + 1);
}

} // namespace VT51
