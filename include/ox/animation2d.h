// Key-framed 2D animation: the timelines of animated textures and their playback.
//
// A timeline (TKeyFramedAnimation, the one kind of T2dAnimation) is a named list of key frames
// that say which frame of its animated texture to show for how long, where to jump, when to
// switch to another timeline and which Lua command to run. Timelines are built by the animated
// texture's file readers and then only read.
//
// A T2dAnimationInstance plays one timeline on a clock: each Update advances through the key
// frames by the time that passed (at most 200 ms per update), and GetCurrentFrame then answers
// the texture frame to show. Key frame kinds:
//
//   0 frame    show `frame`, then wait `time`
//   1 jump     go on at the key frame whose index (or "index;label") is in `text`
//   2 switch   go on with the timeline named in `text` ("texture<timeline>" for another texture)
//   3 Lua      run `text` in the window script (see below)
//   4 wait     keep the picture, wait `time`
//   5 comment  skipped
//
// Times are milliseconds; -1 holds (the instance pauses there until resumed with Pause(false)),
// -2 takes the timeline's default frame time (or the instance's override).
//
// Lua key frames run in the window script's state. Each instance that runs one owns an entry of
// the global table "gAnimData" (removed when the instance dies); before the command runs, the
// global "thisAnim" is that entry with thisAnim.current = { a = timeline, kf = key index }. The
// command may set thisAnim.jumpto, .switchtotimeline, .delay, .textureframe and .defaulttime;
// the instance acts on each and sets it back to nil.
//
// Main thread only.
#pragma once

#include "ox/animation.h"
#include "ox/str.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VT51 {

class TAnimatedTexture;
class TLuaTable;
using TAnimatedTexturePtr = std::shared_ptr<TAnimatedTexture>;

struct T2dKeyFrame
{
    enum EKind : int32_t
    {
        kFrame = 0,
        kJump = 1,
        kSwitch = 2,
        kLua = 3,
        kWait = 4,
        kComment = 5,
    };
    static constexpr int32_t kTimeHold = -1;
    static constexpr int32_t kTimeDefault = -2;

    int32_t mTime = kTimeHold;
    int32_t mFrame = 0;
    int32_t mKind = kWait;
    str mName;
    str mText;

    bool operator==(const T2dKeyFrame& other) const
    {
        return mTime == other.mTime && mFrame == other.mFrame && mKind == other.mKind && mName == other.mName &&
               mText == other.mText;
    }
};

// The key frames of a timeline in order; index 0 is the first.
class T2dKeyFrameList
{
public:
    void PushBack(const T2dKeyFrame& keyFrame) { mKeyFrames.push_back(keyFrame); }
    int Size() const { return int(mKeyFrames.size()); }
    bool IsEmpty() const { return mKeyFrames.empty(); }
    T2dKeyFrame& operator[](int index) { return mKeyFrames[size_t(index)]; }
    const T2dKeyFrame& operator[](int index) const { return mKeyFrames[size_t(index)]; }
    auto begin() { return mKeyFrames.begin(); }
    auto end() { return mKeyFrames.end(); }
    auto begin() const { return mKeyFrames.begin(); }
    auto end() const { return mKeyFrames.end(); }

private:
    std::vector<T2dKeyFrame> mKeyFrames;
};

class T2dAnimation;
using T2dAnimationPtr = std::shared_ptr<T2dAnimation>;

class T2dAnimation : public TAnimation
{
    OX_CLASS(T2dAnimation, TAnimation)

    explicit T2dAnimation(const str& name) : TAnimation(name) {}

    virtual T2dKeyFrameList& GetKeyFrames() = 0;
    virtual const T2dKeyFrameList& GetKeyFrames() const = 0;
    // Index of the first key frame labelled exactly name, or -1.
    virtual int GetKeyFrameByName(const str& name) const = 0;
    virtual uint32_t GetDefaultFrameTime() const = 0;
    virtual void SetDefaultFrameTime(uint32_t milliseconds) = 0;
    // The animated texture the timeline belongs to; empty when it is gone or was never set.
    virtual TAnimatedTexturePtr GetTexture() const = 0;

    // Waiting time of a raw time: 0 for a hold, the override (unless -2) or the default frame
    // time for -2, any other value as it is.
    int GetFrameTime(int time, int overrideTime) const;
    // Waiting time of a key frame: 0 for jumps, switches and Lua commands.
    int GetFrameTime(const T2dKeyFrame& keyFrame, int overrideTime) const;
};

class TKeyFramedAnimation;
using TKeyFramedAnimationPtr = std::shared_ptr<TKeyFramedAnimation>;

class TKeyFramedAnimation : public T2dAnimation
{
    OX_CLASS(TKeyFramedAnimation, T2dAnimation)

    TKeyFramedAnimation(const str& name, uint32_t defaultFrameTime);

    T2dKeyFrameList& GetKeyFrames() override { return mKeyFrames; }
    const T2dKeyFrameList& GetKeyFrames() const override { return mKeyFrames; }
    int GetKeyFrameByName(const str& name) const override;
    uint32_t GetDefaultFrameTime() const override { return mDefaultFrameTime; }
    void SetDefaultFrameTime(uint32_t milliseconds) override;
    TAnimatedTexturePtr GetTexture() const override;
    void SetTexture(const TAnimatedTexturePtr& texture);
    float GetDuration() const override { return mDuration; }

    // Finishes a timeline after its key frames were added: jump labels become "index;label"
    // (an unknown label jumps to 0, with a debug line), then the duration is computed.
    void ProcessFrames();
    // Duration: the sum of the waiting times of the frame and wait key frames (jumps are not
    // followed, so a loop reports one pass).
    void CalcDuration();

private:
    T2dKeyFrameList mKeyFrames;
    float mDuration = 0.0f;
    uint32_t mDefaultFrameTime;
    std::weak_ptr<TAnimatedTexture> mTexture; // never keeps the texture alive
};

class T2dAnimationInstance;
using T2dAnimationInstancePtr = std::shared_ptr<T2dAnimationInstance>;

class T2dAnimationInstance : public TAnimationInstance
{
public:
    // A new instance playing the animation (a 2D timeline) on the clock; without a clock it
    // runs on a started clock of its own.
    static T2dAnimationInstancePtr Create(const TAnimationPtr& animation, const TClockPtr& clock);

    T2dAnimationInstance(const TAnimationPtr& animation, const TClockPtr& clock);
    ~T2dAnimationInstance() override;

    // Advances the timeline by the clock time since the last update (at most 200 ms).
    void Update() override;
    void SetAnimation(const TAnimationPtr& animation) override;
    // Moves to the clock and rewinds to the first key frame (see SetTime).
    void SetAnimClock(const TClockPtr& clock) override;
    // Resuming an instance held on a hold key frame goes on after that key frame.
    void Pause(bool pause) override;
    // Plays again from key frame 0; arbitrary offsets are not supported (a debug line says so
    // for any time but 0).
    void SetTime(float seconds) override;

    // The texture frame to show, or -1 before the first update (and when none is selected).
    int GetCurrentFrame() const { return mKeyIndex == -1 ? -1 : mShownFrame; }
    // Makes the frame the shown one until the next frame key frame.
    void SetShownFrame(int frame) { mShownFrame = frame; }
    // Number of key frames of the timeline.
    int GetNumFrames() const;
    // The current key frame, or a hold when there is none.
    const T2dKeyFrame& GetKeyFrame() const;
    // The texture of a timeline switched to from another animated texture; cleared by the call.
    TAnimatedTexturePtr GetNewTexture();
    bool IsPlaying() const { return mPlaying; }
    int GetKeyIndex() const { return mKeyIndex; }
    const T2dAnimationPtr& Get2dAnimation() const { return m2dAnimation; }
    // The key of this instance's entry in "gAnimData".
    const str& GetLuaKey() const { return mLuaKey; }

    // When the key index ran past the last key frame: stops playing, goes back to the last key
    // frame and answers true.
    bool CheckEnd();
    // Runs the current key frame; answers the milliseconds to wait on it (at least 1), or 0 to
    // go on at once with the key frame now current.
    int CheckActions();
    // Makes the named timeline ("name" of this texture, or "texture<name>") the animation,
    // starting at its beginning; false when there is no such timeline.
    bool SwitchToTimeline(const str& name);
    // Creates this instance's "gAnimData" entry once.
    void CheckLuaInit();

    // Most key frames one update may run: a timeline whose jumps or switches loop without ever
    // waiting stops there until the next update instead of looping forever.
    static constexpr int kMaxStepsPerUpdate = 1024;
    // Most animation time one update advances, in milliseconds.
    static constexpr int kMaxElapsedPerUpdate = 200;

private:
    // CheckActions until a key frame waits; answers the wait, or 1 when the step budget ran out.
    int RunActions(int& budget);
    // Leaves a key frame the interpreter cannot carry out: on to the next one (or the end).
    int SkipKeyFrame();
    int CheckLuaActions();
    // Applies what the command asked for through "thisAnim"; answers the wait.
    int ApplyLuaRequests(TLuaTable& requests, int& next);
    // Waiting times with this instance's frame-time override.
    int FrameTime(const T2dKeyFrame& keyFrame) const;
    int FrameTime(int time) const;
    // The text for thisAnim.current.a: "texture<timeline>", or the timeline's own name.
    str CurrentTimelineName() const;
    void ReportEndlessLoop();

    T2dAnimationPtr m2dAnimation;
    uint32_t mLastUpdate = 0;
    int32_t mWaitBalance = 0;
    int32_t mKeyIndex = -1;
    int32_t mShownFrame = -1;
    int32_t mFrameTimeOverride = T2dKeyFrame::kTimeDefault;
    bool mDelayPending = false;
    int32_t mResumeIndex = 0;
    bool mPlaying = true;
    bool mLuaDataCreated = false;
    bool mSwitched = false;
    bool mLoopReported = false;
    TAnimatedTexturePtr mPendingTexture;
    str mLuaKey;

    static const T2dKeyFrame mNullKeyframe;
};

// Names of the form "container<contained>": the text before the last '<' (the whole name
// without one), and the text between the last '<' and the last '>' after it (empty without '<').
str oxContainerName(const str& name);
str oxContainedName(const str& name);

} // namespace VT51
