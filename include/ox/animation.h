// TAnimation: the asset base of every animation (the key-framed 2D timelines of animated
// textures, see ox/animation2d.h, and the skeletal animations of model files).
//
// TAnimationInstance: the playback state of one animation - which animation, on which clock,
// since when, and whether paused. All its times are milliseconds of its TClock; the animation
// time it reports is in seconds. Instances always live in a shared pointer.
//
//   auto instance = T2dAnimationInstance::Create(timeline, gameClock);
//   instance->Pause(true);            // the animation time stands still ...
//   instance->Pause(false);           // ... and goes on from where it stood
//   instance->SetTime(0.0f);          // back to the start
//
// Main thread only.
#pragma once

#include "ox/asset.h"
#include "ox/clock.h"
#include "ox/str.h"

#include <cstdint>
#include <memory>

namespace VtProtoBuf {
class SkeletalAnimation;
}

namespace VT51 {

class TAnimation;
using TAnimationPtr = std::shared_ptr<TAnimation>;

class TAnimation : public TAsset
{
public:
    // Class identity is written out by hand: an animation that stands for another (GetProxy)
    // is also of every kind that other animation is.
    using TOxClass = TAnimation;
    static TClassId ClassId() { return reinterpret_cast<TClassId>(&TAnimation::ClassId); }
    const char* GetTypeName() const override { return "TAnimation"; }
    bool IsKindOf(TClassId id) const override;

    explicit TAnimation(const str& name) : mName(name) {}
    ~TAnimation() override = default;

    // The animation this one stands for; none by default.
    virtual TAnimationPtr GetProxy() const { return nullptr; }
    // Length of one pass, in seconds.
    virtual float GetDuration() const = 0;
    // Fills a model-file record from the animation; this base writes nothing.
    virtual void CopyToP3dAnimation(VtProtoBuf::SkeletalAnimation& /*msg*/) const {}

    const str& GetName() const { return mName; }

    // This animation as a shared T: itself when it is a T, else its proxy's cast, else empty.
    template <class T>
    std::shared_ptr<T> GetCast()
    {
        if (T* self = dynamic_cast<T*>(this))
        {
            std::shared_ptr<TAsset> owner = weak_from_this().lock();
            return owner ? std::shared_ptr<T>(owner, self) : nullptr;
        }
        TAnimationPtr proxy = GetProxy();
        return proxy ? proxy->GetCast<T>() : nullptr;
    }

protected:
    str mName;
};

class TAnimationInstance;
using TAnimationInstancePtr = std::shared_ptr<TAnimationInstance>;

class TAnimationInstance : public std::enable_shared_from_this<TAnimationInstance>
{
public:
    // Plays the animation on the clock; without a clock the instance makes and starts one of
    // its own. The animation time starts at 0 now.
    TAnimationInstance(const TAnimationPtr& animation, const TClockPtr& clock);
    virtual ~TAnimationInstance() = default;
    TAnimationInstance(const TAnimationInstance&) = delete;
    TAnimationInstance& operator=(const TAnimationInstance&) = delete;

    // Follows the clock when it went back before the start time (a clock reset): the start
    // time moves back with it.
    virtual void Update();
    // The clock's time since the start, in seconds, limited to 0 .. the animation's duration.
    // Reads the clock even while paused.
    virtual float GetCurrentAnimTime() const;
    // Replace the animation or the clock; the start and pause times stay as they are.
    virtual void SetAnimation(const TAnimationPtr& animation) { mAnimation = animation; }
    virtual void SetAnimClock(const TClockPtr& clock) { mClock = clock; }
    // Pausing freezes the animation time; resuming moves the start time on by the paused span.
    virtual void Pause(bool pause);
    // The animation time in seconds (frozen while paused).
    virtual float GetTime() const;
    // Makes the animation time the given seconds (negative counts as 0), paused or not.
    virtual void SetTime(float seconds);
    // Ends the instance's use: resumes it and releases the animation.
    virtual void Reset();

    bool IsPaused() const { return mPaused; }
    const TAnimationPtr& GetAnimation() const { return mAnimation; }
    const TClockPtr& GetClock() const { return mClock; }

protected:
    // The animation time in whole milliseconds.
    uint32_t GetTimeMs() const;
    uint32_t ClockNow() const { return mClock ? mClock->GetTime() : 0; }

    TAnimationPtr mAnimation;
    uint32_t mStartTime = 0; // clock time of animation time 0
    uint32_t mPauseTime = 0; // clock time at which the instance was paused
    TClockPtr mClock;
    // Kept apart from the pause time so that a pause at clock time 0 pauses too.
    bool mPaused = false;
};

} // namespace VT51
