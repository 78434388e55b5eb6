/*
 * Moves one thrown product through its states and keeps its three overlay sprites on one shared
 * position. StartShow begins the rise, Update carries it on through up and falling, and Lock takes
 * it out of that cycle until StartHide or RunEffect is called. Falling and vanishing both end in
 * Hide, which parks it at the start point again. The type, points and show time have to be set
 * before StartShow, because the rise and the wait at the top use them.
 */
#include "minigames/up_in_the_air/object.h"

#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/level.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr int kObjectShadowLayer = 99;
constexpr int kObjectProductLayer = 100;
constexpr int kHighlightLayer = 101;
constexpr float kFaintAlpha = 0.2f;
const TVec2 kObjectShadowOffset(30.0f, 50.0f);
const char* const kProductFolder = "minigame_up_in_the_air/{world}/products/";
const char* const kShadowTexture = "minigame_up_in_the_air/{world}/shadow";

} // namespace

TVLUaObject::TVLUaObject()
{
    mBounds = ReadOutlineAttributes(xmlattr::ChildElement(TVLUaLevel::LevelElement(), "bbox_object"));

    mProduct = TSprite::Create(kObjectProductLayer);
    mHighlight = TSprite::Create(kHighlightLayer);
    mShadow = TSprite::Create(kObjectShadowLayer, fx::Texture(kShadowTexture));
    mHighlight->SetVisible(false);
    mHighlight->mDrawSpec.mBlendMode = 2;
    mHighlight->mDrawSpec.mAlpha = kFaintAlpha;
    mShadow->mDrawSpec.mAlpha = kFaintAlpha;
    // With type 0 StartShow returns at once, so a new object stays idle until SetType gives it
    // another number.
    SetType(0, "empty");

    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mProduct);
        holder->AddChild(mHighlight);
        holder->AddChild(mShadow);
        holder->SetResort();
    }
    SetPosition(TVec2(-1000.0f, -1000.0f));
}

TVLUaObject::~TVLUaObject()
{
    fx::RemoveFromOverlay(mProduct);
    fx::RemoveFromOverlay(mHighlight);
    fx::RemoveFromOverlay(mShadow);
}

void TVLUaObject::SetType(int number, const str& name)
{
    mType = number;
    mName = name;
    mTexturePath = str(kProductFolder) + name;
    const TTexturePtr texture = fx::Texture(mTexturePath);
    mProduct->SetTexture(texture);
    mHighlight->SetTexture(texture);
}

void TVLUaObject::SetPoints(const TVec2& start, const TVec2& end)
{
    mStartPoint = start;
    mEndPoint = end;
    // Larger y is further down: an end point of (400, 200) gives a fall point of (400, 1050).
    mFallPoint = TVec2(end.x, end.y + kFallDepth);
}

void TVLUaObject::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mProduct, position);
    fx::SetTranslation(*mHighlight, position);
    fx::SetTranslation(*mShadow, position + kObjectShadowOffset);
    mPosition = position;
}

// A step that would reach or pass the target lands exactly on it: at dt 0.02 and speed 600 the
// step is 12, so a target 10 away is reached and one 30 away is left 18 away. A target at distance
// 0 counts as arrived, so a zero vector is not normalized.
bool TVLUaObject::MoveTo(const TVec2& target, float dt, float speed)
{
    TVec2 way = target - mPosition;
    const float step = dt * speed;
    const bool arrived = way.Length() <= step;
    if (arrived)
        SetPosition(target);
    else
    {
        way.Normalize();
        SetPosition(mPosition + way * step);
    }
    return arrived;
}

void TVLUaObject::StartShow()
{
    if (mType == 0)
        return;
    mState = kRising;
    mHighlight->SetVisible(false);
    mProduct->SetVisible(true);
    mShadow->SetVisible(true);
    SetPosition(mStartPoint);
    // Every rise takes the same time, whatever its length.
    mRiseSpeed = (mEndPoint - mStartPoint).Length() / kRiseTime;
}

// A collected object falls unseen, since Lock hid its sprites and nothing here shows them. From
// the end point the 850 take about 0.67 s, starting at 600 and gaining 2000 per second.
void TVLUaObject::StartHide()
{
    if (mState != kUp && mState != kCollected)
        return;
    mState = kFalling;
    mShowTimeLeft = 0.0f;
    mFallSpeed = mFallStartSpeed;
}

void TVLUaObject::Hide()
{
    mState = kIdle;
    mHighlight->SetVisible(false);
    SetPosition(mStartPoint);
}

// The flight's target is looked up by product name; the status panel publishes it when it loads
// the ticket, so that has to happen first.
void TVLUaObject::Lock()
{
    mState = kCollected;
    mProduct->SetVisible(false);
    mHighlight->SetVisible(false);
    mShadow->SetVisible(false);
    const TVec2 target(uakeys::ReadFloat(uakeys::EffectTargetX(mName)),
                       uakeys::ReadFloat(uakeys::EffectTargetY(mName)));
    new TVLUaFxCollectImage(mType, mTexturePath, mPosition, target, 1.0f, 1.0f, 0.0f);
}

void TVLUaObject::RunEffect()
{
    mProduct->SetVisible(false);
    mHighlight->SetVisible(false);
    mShadow->SetVisible(false);
    mState = kVanishing;
    SetScale(0.0f);
    mVanishTimer = mVanishDelay;
}

// Only the diagonal of the matrix is written, so the translation set by SetPosition survives.
void TVLUaObject::SetScale(float scale)
{
    for (TSprite* sprite : {mProduct.get(), mShadow.get()})
    {
        sprite->mDrawSpec.mMatrix[0][0] = scale;
        sprite->mDrawSpec.mMatrix[1][1] = scale;
    }
}

void TVLUaObject::Update(float dt)
{
    switch (mState)
    {
    case kRising:
        if (MoveTo(mEndPoint, dt, mRiseSpeed))
            mState = kUp;
        break;
    case kUp:
        mShowTimeLeft -= dt;
        if (mShowTimeLeft <= 0.0f)
            StartHide();
        break;
    case kFalling:
        mFallSpeed += dt * mFallAcceleration;
        if (MoveTo(mFallPoint, dt, mFallSpeed))
            Hide();
        break;
    case kVanishing: UpdateVanishing(dt); break;
    default: break;
    }
}

// After the 0.2 s delay the scale grows by 5 per second from 0, which takes another 0.2 s. The
// product sprite's own matrix holds the progress, so no separate counter exists.
void TVLUaObject::UpdateVanishing(float dt)
{
    mVanishTimer -= dt;
    if (mVanishTimer > 0.0f)
        return;
    mVanishTimer = 0.0f;
    // Unseen, the sprites grow back to full size for the next rise.
    float scale = dt * mVanishGrowth + mProduct->mDrawSpec.mMatrix[0][0];
    if (scale >= 1.0f)
    {
        Hide();
        scale = 1.0f;
    }
    SetScale(scale);
}

// A miss also switches the highlight off, so the test has an effect even when it answers false.
bool TVLUaObject::HitTest(const TPoint& point, const TDrawSpec&)
{
    const bool hit = (mState == kUp || mState == kFalling) && mBounds.Contains(point, mPosition);
    mHighlight->SetVisible(hit);
    return hit;
}
