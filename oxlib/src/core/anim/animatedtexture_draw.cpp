// TAnimatedTexture: drawing and the texture operations handed on to the sheet or the current
// frame's texture.
#include "ox/animatedtexture.h"

#include "core/render/drawwatch_scope.h"

#include "ox/drawspec.h"

namespace VT51 {

// Draws the current frame's own texture with the frame's center, transform and alpha worked into a
// copy of the caller's spec. Nothing is drawn when the frame or its texture is missing.
void TAnimatedTexture::DrawSprite(const TDrawSpec& spec)
{
    // Stands before the early returns, so its scope also covers calls that draw nothing.
    const oxDrawWatch::TPictureScope watched(*this, spec);
    // Tested before LoadNow, so a texture set to show nothing is not loaded just by being drawn.
    if (mData->mCurrentFrame == -1)
        return;
    LoadNow();
    const TAnimationFrame* frame = GetFrame(mData->mCurrentFrame);
    TTexturePtr texture = GetCurrentFrameTexture();
    if (!frame || !texture)
        return;

    TDrawSpec placed(spec);
    // A center given by the caller wins over the frame's registration point.
    if (!(placed.mFlags & TDrawSpec::kCenterGiven))
    {
        placed.mFlags |= TDrawSpec::kCenterGiven;
        placed.mCenter = TVec2(float(frame->mRegX), float(frame->mRegY));
    }
    if (frame->HasTransform())
    {
        const float* t = frame->mXform;
        const TMat3 own(t[0], t[1], 0, t[2], t[3], 0, t[4], t[5], 1);
        // The frame's transform stands on the left of the caller's matrix, the same order
        // TAnimatedSprite::GetRect uses. Changing one alone would make the measured rectangle
        // differ from the picture.
        placed.mMatrix = own * placed.mMatrix;
    }
    // The two alphas multiply: 0.5 from the caller and 0.5 from the frame give 0.25.
    placed.mAlpha *= frame->mAlpha;
    texture->DrawSprite(placed);
}

// Packs the loose values into a spec and goes on through the overload above, so the frame's own
// values apply here too.
void TAnimatedTexture::DrawSprite(float x, float y, float alpha, float scale, float rotation, unsigned flags)
{
    TDrawSpec spec(TVec2(x, y), alpha, scale, flags);
    spec.mMatrix.Rotate(rotation);
    DrawSprite(spec);
}

void TAnimatedTexture::CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination)
{
    if (TTexturePtr texture = GetCurrentFrameTexture())
        texture->CopyPixels(x, y, source, destination);
}

// Chooses the texture that the pixel operations below work on: the whole sheet while there is one,
// otherwise the current frame's texture. It doesn't load, so before loading the result can be
// null.
TTexturePtr TAnimatedTexture::PixelTarget() const
{
    if (mData->mSheet)
        return mData->mSheet;
    const int current = mData->mCurrentFrame;
    if (mData->IsValidFrame(current) && size_t(current) < mData->mFrameTextures.size())
        return mData->mFrameTextures[size_t(current)];
    return nullptr;
}

// The locked texture is remembered only on success. Unlock needs it, because a change of frame or
// sheet in between could make PixelTarget choose another texture.
bool TAnimatedTexture::Lock(TColor32** pixels, uint32_t* pitch, ELockModes mode)
{
    TTexturePtr target = PixelTarget();
    if (!target || !target->Lock(pixels, pitch, mode))
        return false;
    mLockedTexture = target;
    return true;
}

void TAnimatedTexture::Unlock()
{
    // Takes the remembered texture and leaves the member empty. If none was remembered, the
    // present target is used.
    TTexturePtr target = mLockedTexture ? std::move(mLockedTexture) : PixelTarget();
    mLockedTexture.reset();
    if (target)
        target->Unlock();
}

// False when there is no target as well as when the target can't save.
bool TAnimatedTexture::Save(const str& fileName, float quality)
{
    TTexturePtr target = PixelTarget();
    return target && target->Save(fileName, quality);
}

void TAnimatedTexture::Clear()
{
    if (TTexturePtr target = PixelTarget())
        target->Clear();
}

// Answers for the sheet alone; without one the result is false, even if frame textures exist.
bool TAnimatedTexture::IsSlow()
{
    return mData->mSheet && mData->mSheet->IsSlow();
}

bool TAnimatedTexture::IsRenderTarget()
{
    return mData->mSheet && mData->mSheet->IsRenderTarget();
}

// Without a sheet the answer comes from the value kept in mData.
bool TAnimatedTexture::HasAlpha()
{
    return mData->mSheet ? mData->mSheet->HasAlpha() : mData->mHasAlpha;
}

// Asks the current frame's texture and not the sheet. The slot itself may be empty, hence the test
// before the call.
bool TAnimatedTexture::IsRotated()
{
    const int current = mData->mCurrentFrame;
    if (!mData->IsValidFrame(current) || size_t(current) >= mData->mFrameTextures.size())
        return false;
    const TTexturePtr& texture = mData->mFrameTextures[size_t(current)];
    return texture && texture->IsRotated();
}

} // namespace VT51
