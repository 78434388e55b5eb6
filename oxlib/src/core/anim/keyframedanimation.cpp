/*
 * Works out how long key frames last and readies a timeline for playing. ProcessFrames needs all
 * key frames in place: it turns jump labels into indexes, then sums the duration, which a new
 * default time sums again.
 */
#include "ox/animatedtexture.h"
#include "ox/animation2d.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/utf8.h"

namespace VT51 {

int T2dAnimation::GetFrameTime(int time, int overrideTime) const
{
    if (time == T2dKeyFrame::kTimeHold)
        return 0;
    // The override replaces only the default; a key frame with its own time keeps it.
    if (time == T2dKeyFrame::kTimeDefault)
        return overrideTime != T2dKeyFrame::kTimeDefault ? overrideTime : int(GetDefaultFrameTime());
    return time;
}

int T2dAnimation::GetFrameTime(const T2dKeyFrame& keyFrame, int overrideTime) const
{
    switch (keyFrame.mKind)
    {
    // Commands take no time whatever their mTime says, which makes T2dAnimationInstance::Update
    // run them again instead of stepping over them.
    case T2dKeyFrame::kJump:
    case T2dKeyFrame::kSwitch:
    case T2dKeyFrame::kLua: return 0;
    default: return GetFrameTime(keyFrame.mTime, overrideTime);
    }
}

TKeyFramedAnimation::TKeyFramedAnimation(const str& name, uint32_t defaultFrameTime)
    : T2dAnimation(name), mDefaultFrameTime(defaultFrameTime)
{
}

int TKeyFramedAnimation::GetKeyFrameByName(const str& name) const
{
    // With duplicate names the first key frame wins.
    for (int i = 0; i < mKeyFrames.Size(); ++i)
        if (mKeyFrames[i].mName == name)
            return i;
    return -1;
}

void TKeyFramedAnimation::SetDefaultFrameTime(uint32_t milliseconds)
{
    mDefaultFrameTime = milliseconds;
    CalcDuration();
}

TAnimatedTexturePtr TKeyFramedAnimation::GetTexture() const
{
    return mTexture.lock();
}

void TKeyFramedAnimation::SetTexture(const TAnimatedTexturePtr& texture)
{
    mTexture = texture;
}

void TKeyFramedAnimation::ProcessFrames()
{
    // Jump labels are resolved once here, so playing never searches by name.
    for (T2dKeyFrame& keyFrame : mKeyFrames)
    {
        if (keyFrame.mKind != T2dKeyFrame::kJump)
            continue;
        // A leading digit marks an index, so a second pass leaves resolved jumps alone.
        if (!keyFrame.mText.empty() && oxUtf8::is_digit(keyFrame.mText[0]))
            continue;
        int index = GetKeyFrameByName(keyFrame.mText);
        if (index < 0)
        {
            oxWriteDbg(str::getFormatted("Frame name not found: %s", keyFrame.mText));
            index = 0;
        }
        // The index goes first because CheckActions reads the text with to_int: "loop" at key
        // frame 3 becomes "3;loop".
        keyFrame.mText = str::getFormatted("%d;%s", index, keyFrame.mText);
    }
    CalcDuration();
}

void TKeyFramedAnimation::CalcDuration()
{
    uint64_t milliseconds = 0;
    // Jumps are not followed and holds count 0: frames of 100 and 50 ms plus a jump back give 0.15
    // s.
    for (const T2dKeyFrame& keyFrame : mKeyFrames)
        if (keyFrame.mKind == T2dKeyFrame::kFrame || keyFrame.mKind == T2dKeyFrame::kWait)
            milliseconds += uint32_t(GetFrameTime(keyFrame, T2dKeyFrame::kTimeDefault));
    mDuration = float(double(milliseconds) / 1000.0);
}

} // namespace VT51
