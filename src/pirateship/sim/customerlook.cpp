// The customer's look: textures by state and anger, colour masks, fading, placement, layers and
// touch areas.
#include "pirateship/sim/customer.h"

#include "ox/animatedtexture.h"
#include "ox/drawspec.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customeritem.h"
#include "pirateship/sim/plate.h"
#include "toolkit/fxsupport.h"
#include "toolkit/guestpictures.h"
#include "toolkit/guestsprites.h"
#include "toolkit/picturehit.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;

namespace {

// The body animation each state plays.
const str& AnimationOf(int state)
{
    static const str sMain("main"), sEat("eat"), sEatFast("eatfast"), sEatVeryFast("eatveryfast"), sExit("exit"),
        sHandDown("handdown");
    switch (state)
    {
    case TPSCustomer::kStateEatingDessert:
    case TPSCustomer::kStateEating:
    case TPSCustomer::kStateEatingSnack:
    case TPSCustomer::kStateEatingYoghurt:
    case TPSCustomer::kStateDrinking: return sEat;
    case TPSCustomer::kStateEatingFast: return sEatFast;
    case TPSCustomer::kStateEatingVeryFast: return sEatVeryFast;
    case TPSCustomer::kStateLeavingRowAngry:
    case TPSCustomer::kStateUpsetStanding:
    case TPSCustomer::kStateAnnoyedByNoise:
    case TPSCustomer::kStateLeavingTableAngry: return sExit;
    case TPSCustomer::kStateLoweringHand: return sHandDown;
    default: return sMain;
    }
}

// The seated pictures stand by the chair offset from the customer's place.
bool IsSeatedState(int state)
{
    return state >= TPSCustomer::kStateHeld;
}

// Fully there and not yet leaving the table: from the row's wait to ready to pay.
bool IsTouchable(int state)
{
    return state >= TPSCustomer::kStateWaitingInRow && state <= TPSCustomer::kStateReadyToPay;
}

void ResortOverlay()
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

} // namespace

void TPSCustomer::ChangeTexture()
{
    mBody->Stop();
    mBodyMask->Stop();
    const bool known = mPictures && mState >= 0 && mState < kStates;
    mBody->SetTexture(known ? mPictures->Body(mState, mAnger) : nullptr);
    mBodyMask->SetTexture(known ? mPictures->Mask(mState, mAnger) : nullptr);
    ApplyColorTint();
    const bool legs = mState >= kStateHeld && mState <= kStateLeavingTableAngry && mState != kStatePhotoWish;
    mLegs->SetVisible(legs);
    mLegsMask->SetVisible(legs);
    if (mBody->GetAnimatedTexture())
        mBody->Play(AnimationOf(mState));
}

void TPSCustomer::ChangeTextureToState(int state, int anger)
{
    const int ownState = mState, ownAnger = mAnger;
    mState = state;
    mAnger = anger;
    ChangeTexture();
    mState = ownState;
    mAnger = ownAnger;
}

void TPSCustomer::ApplyColorTint()
{
    TColor tint;
    if (!guests::ColorTint(GetColor(), tint))
        return; // an unknown colour keeps the tints it had
    mBodyMask->mDrawSpec.mTint = tint;
    mLegsMask->mDrawSpec.mTint = tint;
}

void TPSCustomer::SetFadeAlpha(float alpha, bool withSteam)
{
    for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mBodyMask.get()),
                            static_cast<TSprite*>(mMoodSprite.get()), static_cast<TSprite*>(mLegs.get()),
                            static_cast<TSprite*>(mLegsMask.get())})
        sprite->mDrawSpec.mAlpha = alpha;
    if (withSteam)
    {
        mSteamLeft->mDrawSpec.mAlpha = alpha;
        mSteamRight->mDrawSpec.mAlpha = alpha;
    }
}

bool TPSCustomer::Appear(float dt)
{
    const float alpha = std::min(mBody->mDrawSpec.mAlpha + kFadeSpeed * dt, 1.0f);
    SetFadeAlpha(alpha, false);
    return alpha < 1.0f;
}

bool TPSCustomer::Disappear(float dt)
{
    const float alpha = std::max(mBody->mDrawSpec.mAlpha - kFadeSpeed * dt, 0.0f);
    SetFadeAlpha(alpha, mSteamLeft->IsPlaying(0));
    return alpha > 0.0f;
}

void TPSCustomer::SetPosition(const TVec2& position, bool withTableItems)
{
    TPSGameObject::SetPosition(position);
    const bool seated = IsSeatedState(mState);
    const TVec2 seat = seated ? mChairOffset : TVec2(0.0f, 0.0f);
    if (withTableItems && seated)
    {
        fx::SetTranslation(*mMoney, position + mMoneyOffset);
        // The bonus stands over the plate: the chair offset once, x with x and y with y.
        fx::SetTranslation(*mBonusSprite, TVec2(position.x + mChairOffset.x + mPlateOffset.x + 10.0f,
                                                position.y + mChairOffset.y + mPlateOffset.y - 22.0f));
    }
    fx::SetTranslation(*mBody, position + seat);
    fx::SetTranslation(*mLegs, position + seat + mLegsOffset);
    mCloud->SetPosition(position + mCloudOffset);
    if (withTableItems)
        mPlate->SetPosition(position + mPlateOffset);

    // Steam and hearts are children of the body: their places are relative to it.
    if (seated)
    {
        const TVec2& c = mChairOffset;
        const TVec2& s = mSitSteamOffset;
        const TVec2& e = mSteamOffset;
        fx::Place(*mSteamLeft, TVec2(c.x + s.x - e.x, c.y + s.y + e.y), 1.0f, 1.0f, mSteamRotation);
        fx::Place(*mSteamRight, TVec2(c.x + s.x + e.x, c.y + s.y + e.y), 1.0f, 1.0f, -mSteamRotation);
        fx::SetTranslation(*mMoodSprite, mSitHeartsOffset);
        guests::SetMirrored(*mSteamLeft, !mFacingLeft);
        guests::SetMirrored(*mSteamRight, mFacingLeft);
    }
    else
    {
        fx::Place(*mSteamLeft, TVec2(-mSteamOffset.x, mSteamOffset.y), 1.0f, 1.0f, 0.0f);
        fx::Place(*mSteamRight, mSteamOffset, 1.0f, 1.0f, 0.0f);
        fx::SetTranslation(*mMoodSprite, mStandHeartsOffset);
        guests::SetMirrored(*mSteamLeft, true);
        guests::SetMirrored(*mSteamRight, false);
    }
}

void TPSCustomer::SetLayer(int layer)
{
    if (mBody->GetLayer() != layer + 3)
    {
        mCustomerItem->SetLayer(mSnackLayerOffset > 0 ? layer + 6 : layer + 2);
        mBody->SetLayer(layer + 3);
        mLegs->SetLayer(layer - 15);
        mPlate->SetLayer(layer - 4);
        mCloud->SetLayer(layer + 7);
        mMoney->SetLayer(layer + 1);
        TPSGameObject::SetLayer(layer); // marks the overlay for re-sorting
    }
    if (layer != mPhotoLayer)
        mLayerBeforePhoto = layer;
}

void TPSCustomer::SetScale(float scale)
{
    TPSGameObject::SetScale(scale);
    fx::SetUniformScale(*mBody, scale);
}

void TPSCustomer::SetColor(int color)
{
    TPSGameObject::SetColor(color);
    ChangeTexture();
}

void TPSCustomer::SetLeftDir(bool left)
{
    guests::SetMirrored(*mBody, left);
    guests::SetMirrored(*mLegs, left);
    guests::SetMirrored(*mMoodSprite, left);
    if (left != mFacingLeft)
    {
        for (TVec2* offset : {&mSitHeadOffset, &mSitHeartsOffset, &mCloudOffset, &mPlateOffset, &mMoneyOffset,
                              &mLegsOffset, &mChairOffset, &mSitSteamOffset})
            offset->x = -offset->x;
        mCloudOffset.y += left ? -40.0f : 40.0f;
    }
    mCloud->SetLeftDir(left);
    mFacingLeft = left;
}

void TPSCustomer::SetCustomerPictureLayer(int layer)
{
    mBody->SetLayer(mPhotoSide == 0 ? layer + 4 : layer + 6);
    ResortOverlay();
}

bool TPSCustomer::HitTest(const TPoint& point, const TDrawSpec& /*spec*/)
{
    if (mLocked || !IsTouchable(mState))
        return false;
    // A standing guest (in the line, walking) is taken wherever she is drawn (her figure, the mood
    // hearts over her head, her steam), and nowhere else: her box is not her picture (it cut off her
    // feet and hearts, and one waiting by the door reaches over the kitchen beside her).
    const bool hit = IsSeatedState(mState) ? HitBBox(point, GetPosition() + mChairOffset, mSitBounds)
                                           : StandingDrawnAt(point);
    SetOver(hit);
    return hit;
}

bool TPSCustomer::StandingDrawnAt(const TPoint& point) const
{
    // Greeting the finger changes her pose under it: while she reacts to it, her whole picture's
    // frame holds the finger, or the press that follows would find the raised arm moved away.
    if (mState == kStateGreeting || mState == kStateLoweringHand)
    {
        const TRect frame = PictureBounds(*mBody);
        if (point.x >= frame.left && point.x < frame.right && point.y >= frame.top && point.y < frame.bottom)
            return true;
    }
    TSprite* const pictures[] = {mBody.get(),        mBodyMask.get(),  mLegs.get(),      mLegsMask.get(),
                                 mMoodSprite.get(), mSteamLeft.get(), mSteamRight.get()};
    for (TSprite* picture : pictures)
        if (picture && PictureCovers(*picture, point))
            return true;
    return false;
}

void TPSCustomer::DrawTouchAreas()
{
    if (!IsTouchable(mState))
        return;
    if (IsSeatedState(mState))
        DrawBBox(GetPosition() + mChairOffset, mSitBounds);
    else
        DrawBBox(GetPosition(), mStandBounds);
}

void TPSCustomer::SetOver(bool over)
{
    if (over && mState == kStateWaitingInRow)
        SetState(kStateGreeting);
    else if (!over && mState == kStateGreeting)
        SetState(kStateLoweringHand);
}

void TPSCustomer::GraphicsSync()
{
    mBodyMask->SetCurrentFrame(mBody->GetCurrentFrame());
}
