// The heroine's walking: paths on the walk grid, steps along them, animation states and her
// placement (depth band, perspective scale, hand items).
#include "pirateship/sim/ketta.h"

#include "pirateship/sim/item.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

// The speed-bonus effect is drawn this far above her picture.
constexpr float kBonusAbove = 70.0f;
// Perspective: her picture has scale 1 at this y and shrinks by kShrinkPerPixel for every pixel
// further up the screen.
constexpr float kFullSizeY = 585.0f;
constexpr float kShrinkPerPixel = 0.0005f;

} // namespace

bool TPSKetta::CalcPath(const TPoint& goal)
{
    return mWalker.CalcPath(GetPosition(), goal);
}

float TPSKetta::GetStepSpeed() const
{
    float speed = mSpeed;
    if (mBonusLeft > 0.0f)
        speed *= mBonusModifier;
    if (ApprenticeOnDuty())
        speed *= mApprenticeModifier;
    return speed;
}

void TPSKetta::Move(float dt)
{
    mWalker.WalkFrame(*this, GetStepSpeed() * dt);
}

void TPSKetta::SetState(int state)
{
    if (state != kStateStand)
        mFullLabel.StartFade();
    const int occupied = int(mRightHand->GetItem().code != 0) + int(mLeftHand->GetItem().code != 0);
    mState = state;
    mSprite->Stop();
    mSprite->SetTexture(mAnims[state * kHandCounts + occupied]);
    fx::SetMirrored(*mSprite, state == kStateWalkLeft);
    if (state == kStateStand)
        mSprite->Play("main");
    else
        mSprite->Play(mBonusLeft > 0.0f || ApprenticeOnDuty() ? "accelerated" : "normal");
}

void TPSKetta::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    const TVec2 picture = position + mSpriteOffset;
    if (mSprite)
        fx::SetTranslation(*mSprite, picture);
    if (mBonusSprite)
        fx::SetTranslation(*mBonusSprite, picture - TVec2(0.0f, kBonusAbove));
    mRightHand->SetPosition(position + mHandOffsets[mState][kRight]);
    mLeftHand->SetPosition(position + mHandOffsets[mState][kLeft]);

    if (!mSprite)
        return;
    if (const TLayer* band = mWalker.LayerBelow(picture.y); band && mSprite->GetLayer() != band->layer)
        SetLayer(band->layer);
    fx::SetUniformScale(*mSprite, 1.0f - (kFullSizeY - position.y) * kShrinkPerPixel);
}

void TPSKetta::SetLayer(int layer)
{
    if (mBonusSprite)
        mBonusSprite->SetLayer(layer + 1);
    if (mSprite)
        mSprite->SetLayer(layer);
    mRightHand->SetLayer(layer + 1);
    mLeftHand->SetLayer(layer + 1);
    TPSGameObject::SetLayer(layer);
}
