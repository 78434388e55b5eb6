/*
 * Shows one frame of an animated texture as a sprite and lets a playing timeline choose which.
 * Play makes an instance from a timeline and the sprite's clock; each Draw updates that instance,
 * takes over its frame and possibly a new texture, and then leaves the drawing to TSprite. The
 * sprite keeps its own frame number because the texture, which has a single current frame, can be
 * shared by several sprites. Draw, GetRect and HitTest therefore set that number on the texture
 * before calling the base class.
 */
#include "ox/animatedsprite.h"

namespace VT51 {

TAnimatedSpritePtr TAnimatedSprite::Create(int layer)
{
    return std::make_shared<TAnimatedSprite>(layer);
}

// Goes through Stop so that a running instance is reset before the sprite lets go of it.
TAnimatedSprite::~TAnimatedSprite()
{
    Stop();
}

// A texture of another kind still goes to TSprite, but the cast leaves mAnimatedTexture empty and
// the sprite counts as having one frame. A new texture starts at frame 0. A running timeline is
// not stopped.
void TAnimatedSprite::SetTexture(const TTexturePtr& texture)
{
    TSprite::SetTexture(texture);
    if (!texture)
    {
        mAnimatedTexture.reset();
        return;
    }
    mAnimatedTexture = oxClassCast<TAnimatedTexture>(texture);
    SetCurrentFrame(0);
}

// Kept for later calls of Play and also handed to the timeline running now.
void TAnimatedSprite::SetClock(const TClockPtr& clock)
{
    mClock = clock;
    if (mInstance)
        mInstance->SetAnimClock(clock);
}

// Does nothing without an animated texture. With one, an unknown name gives a null timeline, which
// stops the current animation.
void TAnimatedSprite::Play(const str& name)
{
    if (mAnimatedTexture)
        Play(T2dAnimationPtr(mAnimatedTexture->Get2dAnimation(name)));
}

void TAnimatedSprite::Play(const T2dAnimationPtr& timeline)
{
    if (!timeline)
    {
        Stop();
        return;
    }
    mInstance = T2dAnimationInstance::Create(timeline, mClock);
}

void TAnimatedSprite::Stop()
{
    if (!mInstance)
        return;
    mInstance->Reset();
    mInstance.reset();
}

// "depth" is the number of child levels to search: 0 asks this sprite alone, 1 adds its direct
// children. A negative depth never counts down to 0 and so searches the whole tree. Children that
// are not animated sprites are passed over together with everything below them.
bool TAnimatedSprite::IsPlaying(int depth)
{
    if (mInstance && mInstance->IsPlaying())
        return true;
    if (depth == 0)
        return false;
    for (const TSpritePtr& child : mChildren)
    {
        TAnimatedSprite* animated = child->TOxObject::GetCast<TAnimatedSprite>();
        if (animated && animated->IsPlaying(depth - 1))
            return true;
    }
    return false;
}

// -1 is allowed and makes the texture draw nothing. The number is stored before it is compared
// with the texture's count: with 10 frames, 12 is remembered in mCurrentFrame, but the texture and
// the running instance keep their frames.
void TAnimatedSprite::SetCurrentFrame(int frame)
{
    if (frame < -1)
        return;
    mCurrentFrame = frame;
    if (!mAnimatedTexture || frame >= mAnimatedTexture->GetNumFrames())
        return;
    mAnimatedTexture->SetCurrentFrame(frame);
    if (mInstance)
        mInstance->SetShownFrame(frame);
}

int TAnimatedSprite::GetNumFrames()
{
    return mAnimatedTexture ? mAnimatedTexture->GetNumFrames() : 1;
}

void TAnimatedSprite::Draw(const TDrawSpec& parentSpec, int depth)
{
    if (mInstance)
    {
        mInstance->Update();
        // The frame is read first: taking a new texture shows its frame 0 otherwise.
        const int frame = mInstance->GetCurrentFrame();
        if (TAnimatedTexturePtr texture = mInstance->GetNewTexture())
            SetTexture(texture);
        SetCurrentFrame(frame);
    }
    // Repeated even without a timeline, since another sprite using the same texture may have
    // changed its frame since the last call.
    if (mAnimatedTexture)
        mAnimatedTexture->SetCurrentFrame(mCurrentFrame);
    TSprite::Draw(parentSpec, depth);
}

TRect TAnimatedSprite::GetRect(const TDrawSpec& parentSpec, int depth)
{
    TDrawSpec spec(parentSpec);
    bool centerSetHere = false;
    if (mAnimatedTexture)
    {
        const TAnimationFrame* shown = mAnimatedTexture->GetFrame(mAnimatedTexture->GetCurrentFrameIndex());
        if (shown && shown->HasTransform())
        {
            const float* t = shown->mXform;
            spec.mMatrix = TMat3(t[0], t[1], 0, t[2], t[3], 0, t[4], t[5], 1) * spec.mMatrix;
        }
        // Unless a center was given, the frame's registration point is lent to mDrawSpec so that
        // TSprite measures around the same point the texture draws around. The flag is taken back
        // after the call; left set, it would make the point of this frame look like a center
        // chosen by the user for all later frames.
        if (!(mDrawSpec.mFlags & TDrawSpec::kCenterGiven))
        {
            const TPoint registration = mAnimatedTexture->GetRegistrationPoint(mCurrentFrame);
            mDrawSpec.mFlags |= TDrawSpec::kCenterGiven;
            mDrawSpec.mCenter = TVec2(float(registration.x), float(registration.y));
            centerSetHere = true;
        }
        mAnimatedTexture->SetCurrentFrame(mCurrentFrame);
    }
    const TRect rect = TSprite::GetRect(spec, depth);
    if (centerSetHere)
        mDrawSpec.mFlags &= ~uint32_t(TDrawSpec::kCenterGiven);
    return rect;
}

bool TAnimatedSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int ignored, int depth)
{
    // The hit must be tested against this sprite's frame, not the one last set by another sprite.
    if (mAnimatedTexture)
        mAnimatedTexture->SetCurrentFrame(mCurrentFrame);
    return TSprite::HitTest(point, parentSpec, ignored, depth);
}

} // namespace VT51
