/*
 * Runs one plate through its life: idle, flipping up, shown, then flipping down, or locked by a
 * right tap and later collected. The level starts the changes with StartShow, StartHide, Lock and
 * RunEffect, and Update carries them on frame by frame until Hide brings the plate back to idle. A
 * plate is a stack of overlay sprites that SetPosition moves together, while the shadow stays at
 * the start position. The plates share the last locked plate and, through the data container, the
 * combo flags, so the combo timer runs on one plate at a time.
 */
#include "minigames/flip_the_plate/plate.h"

#include <algorithm>

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// Higher layers cover lower ones: the shadow lies under the plate, and the timer, highlight,
// selection and number lie over it.
constexpr int kPlateLayer = 100;
constexpr int kComboTimerLayer = 101;
constexpr int kHighlightLayer = 102;
constexpr int kSelectionLayer = 102;
constexpr int kPlateShadowLayer = 98;
constexpr int kNumberLayer = 105;
constexpr float kPlateShadowDrop = 5.0f;

const char* const kFolder = "minigame_flip_the_plate/{world}/";

// Shared by all plates and not owning. The constructor and the destructor clear it, so it does not
// outlive the plate it points to.
TVLFpObject* s_last_locked = nullptr;

void SetDataInt(const str& key, int value)
{
    if (TDataContainer* data = TDataContainer::GetInstance())
        data->SetInt(key, value);
}

// Type 0 is the plate without a dish, shown before the turn of a flip up and after the turn of a
// flip down.
str TypeTexture(int type)
{
    return type != 0 ? str::getFormatted("%splate_%d", kFolder, type) : str::getFormatted("%splate_empty", kFolder);
}

// The "bbox_object" element of the level file the level chose.
const TiXmlElement* OutlineElement()
{
    TDataContainer* data = TDataContainer::GetInstance();
    TResourceManager* resources = TResourceManager::GetInstance();
    // Null stands for a missing manager, document or element alike; the constructor hands it on to
    // InitBBox unchecked.
    if (!data || !resources)
        return nullptr;
    const TiXmlDocument* document = resources->GetXml(data->GetStr(fpkeys::kLevelFile, str()));
    const TiXmlElement* root = document ? document->FirstChildElement("minigame") : nullptr;
    return root ? root->FirstChildElement("bbox_object") : nullptr;
}

} // namespace

TVLFpObject::TVLFpObject()
{
    s_last_locked = nullptr;
    InitBBox(OutlineElement(), mBounds);

    mPlate = TSprite::Create(kPlateLayer);
    mHighlight = TSprite::Create(kHighlightLayer);
    mSelection = TSprite::Create(kSelectionLayer, fx::Texture("minigame_flip_the_plate/plate_select"));
    mShadow = TSprite::Create(kPlateShadowLayer, fx::Texture("minigame_flip_the_plate/shadow"));
    mComboTimer = TAnimatedSprite::Create(kComboTimerLayer);
    if (TResourceManager* resources = TResourceManager::GetInstance())
        mComboTimer->SetTexture(resources->GetAnimTexture("minigame_flip_the_plate/combo_timer"));
    mComboTimer->mDrawSpec.mBlendMode = 0;
    mNumber = TTextSprite::Create(500, 500, 0, str(), 28, TColor(0.0f, 0.0f, 0.0f, 1.0f), kNumberLayer);

    mNumber->SetVisible(false);
    mNumber->mDrawSpec.mBlendMode = 2;
    fx::SetTranslation(*mNumber, mNumberOffset);
    mSelection->SetVisible(false);
    mComboTimer->SetVisible(false);
    mHighlight->SetVisible(false);
    mHighlight->mDrawSpec.mBlendMode = 2;
    mHighlight->mDrawSpec.mAlpha = 0.2f;

    mType = 0;
    SetTextureForType();
    // With no offset the mark in UpdateLocked equals the start position, so a locked plate stays
    // where it is.
    if (fpkeys::ReadInt(fpkeys::kUpAfterRight) == 0)
        mRiseOffset = 0.0f;

    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mPlate);
        holder->AddChild(mHighlight);
        holder->AddChild(mSelection);
        holder->AddChild(mShadow);
        holder->AddChild(mComboTimer);
        holder->SetResort();
    }
    // The number hangs on the plate sprite, which is why SetPosition does not move it and the
    // holder does not get it separately.
    mPlate->AddChild(mNumber, false);
}

TVLFpObject::~TVLFpObject()
{
    // Otherwise GetLastLocked would return a pointer to a destroyed plate.
    if (s_last_locked == this)
        s_last_locked = nullptr;
    fx::RemoveFromOverlay(mPlate);
    fx::RemoveFromOverlay(mHighlight);
    fx::RemoveFromOverlay(mSelection);
    fx::RemoveFromOverlay(mShadow);
    fx::RemoveFromOverlay(mComboTimer);
    mPlate->RemoveChild(mNumber);
}

TVLFpObject* TVLFpObject::GetLastLocked()
{
    return s_last_locked;
}

// Sets the full and the remaining time together, so the timer starts from its first frame.
void TVLFpObject::SetComboTime(float seconds)
{
    mComboTimeLeft = seconds;
    mComboTime = seconds;
}

// The shadow is placed here and not in SetPosition, so it stays put while a locked plate rises.
void TVLFpObject::SetStartPosition(const TVec2& position)
{
    mStartPosition = position;
    fx::SetTranslation(*mShadow, TVec2(position.x, position.y + kPlateShadowDrop));
    SetPosition(position);
}

void TVLFpObject::SetPosition(const TVec2& position)
{
    fx::SetTranslation(*mPlate, position);
    fx::SetTranslation(*mHighlight, position);
    fx::SetTranslation(*mSelection, position);
    fx::SetTranslation(*mComboTimer, position);
    mPosition = position;
}

// The type must be set first, since type 0 is refused. The plate picture is left alone: Update
// changes it at the turn of the flip.
void TVLFpObject::StartShow()
{
    if (mType == 0)
        return;
    mState = kFlippingUp;
    mHighlight->SetVisible(false);
    mShadow->SetVisible(false);
    mComboTimer->SetVisible(false);
    SetPosition(mStartPosition);
}

// Plates that are idle, flipping or collected ignore the call, so callers may repeat it in every
// frame without restarting a flip.
void TVLFpObject::StartHide()
{
    if (mState != kShown && mState != kLocked)
        return;
    mState = kFlippingDown;
    mShowTimeLeft = 0.0f;
    mNumber->SetVisible(false);
    mSelection->SetVisible(false);
    mHighlight->SetVisible(false);
    mComboTimer->SetVisible(false);
    mShadow->SetVisible(false);
    SetPosition(mStartPosition);
}

// Ends both a flip down and a pop-in. It leaves the type alone; both paths have already set it to
// 0.
void TVLFpObject::Hide()
{
    mState = kIdle;
    mHighlight->SetVisible(false);
    mComboTimer->SetVisible(false);
    mShadow->SetVisible(true);
}

// Only a fully shown plate can be hit. The highlight follows the result, so a miss also clears an
// earlier hover.
bool TVLFpObject::HitTest(const TPoint& point, const TDrawSpec&)
{
    const bool hit = HitBBox(point, mPosition, mBounds) && mState == kShown;
    mHighlight->SetVisible(hit);
    return hit;
}

bool TVLFpObject::HitBBox(const TPoint& point, const TVec2& position, const TBounds& bounds)
{
    return bounds.Contains(point, position);
}

void TVLFpObject::InitBBox(const TiXmlElement* element, TBounds& bounds)
{
    bounds = ReadOutlineAttributes(element);
}

// The argument is the number of right taps still due for the set. Becoming the last locked plate
// stops the previous one's combo timer, and the stored position, taken before the rise, is where a
// time bonus starts its flight.
void TVLFpObject::Lock(int missing)
{
    mState = kLocked;
    mNumber->SetText(str::getFormatted(
        "<font size='28' color='000000'><outline color='FFFFFF' size='3'>%d</outline></font>", missing));
    mNumber->SetVisible(true);
    mSelection->SetVisible(true);
    mShadow->SetVisible(true);
    mComboTimer->SetVisible(true);
    mHighlight->SetVisible(false);
    s_last_locked = this;
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetFloat(fpkeys::kBonusBeginX, mPosition.x);
        data->SetFloat(fpkeys::kBonusBeginY, mPosition.y);
    }
}

void TVLFpObject::SetTextureForType()
{
    const TTexturePtr texture = fx::Texture(TypeTexture(mType));
    mPlate->SetTexture(texture);
    mHighlight->SetTexture(texture);
}

// Sends a picture of the plate to the status panel and leaves an empty plate to pop in at the
// start position. The flight must be created before the type and position are reset, as it takes
// both from the plate.
void TVLFpObject::RunEffect()
{
    mHighlight->SetVisible(false);
    mNumber->SetVisible(false);
    mSelection->SetVisible(false);
    mShadow->SetVisible(false);
    mComboTimer->SetVisible(false);
    mState = kCollected;
    SetScale(0.0f, 0.0f);
    mPopDelayLeft = mPopDelay;
    const TVec2 target(fpkeys::ReadFloat(fpkeys::kEffectTargetX), fpkeys::ReadFloat(fpkeys::kEffectTargetY));
    new TVLFpFxFlyImage(TypeTexture(mType), mPosition, target, 0.05f, 1.0f, 1.0f, 0.0f);
    // Only the last locked plate may grant the bonus, and only if no combo timer ran out in this
    // set. With a combo time of 2 s, a wait of 2.1 s between two right taps sets the break and the
    // set earns nothing extra.
    if (fpkeys::ReadInt(fpkeys::kComboBreak) == 0 && s_last_locked == this)
        SetDataInt(fpkeys::kComboBonus, 1);
    mType = 0;
    SetTextureForType();
    SetPosition(mStartPosition);
}

void TVLFpObject::SetScale(float sx, float sy)
{
    mPlate->mDrawSpec.mMatrix[0][0] = sx;
    mPlate->mDrawSpec.mMatrix[1][1] = sy;
}

// Squeezes the plate vertically to nothing and opens it again; the sign of mFlipSpeed holds the
// phase and is positive again at the end. At speed 4 and 0.1 s frames the scale goes 0.6, 0.2, 0
// with turned set, then 0.4, 0.8, 1 with true returned. Turned and the return value are never both
// true in one call.
bool TVLFpObject::Flip(float dt, bool& turned)
{
    float scale = mPlate->mDrawSpec.mMatrix[1][1] - dt * mFlipSpeed;
    turned = false;
    bool ended = false;
    if (mFlipSpeed > 0.0f && scale <= 0.0f)
    {
        mFlipSpeed = -mFlipSpeed;
        scale = 0.0f;
        turned = true;
    }
    else if (mFlipSpeed < 0.0f && scale >= 1.0f)
    {
        mFlipSpeed = -mFlipSpeed;
        scale = 1.0f;
        ended = true;
    }
    mPlate->mDrawSpec.mMatrix[1][1] = scale;
    return ended;
}

void TVLFpObject::Update(float dt)
{
    bool turned = false;
    switch (mState)
    {
    case kFlippingUp:
        if (Flip(dt, turned))
        {
            mState = kShown;
            mShadow->SetVisible(true);
        }
        // The scale is 0 at the turn, so the picture changes while nothing of it can be seen.
        if (turned)
            SetTextureForType();
        break;
    case kShown:
        mShowTimeLeft -= dt;
        if (mShowTimeLeft <= 0.0f)
            StartHide();
        break;
    case kFlippingDown:
        if (Flip(dt, turned))
            Hide();
        // The turn comes frames before the end of the flip, so the type is already 0 when Hide
        // makes the plate idle.
        if (turned)
        {
            mType = 0;
            SetTextureForType();
        }
        break;
    case kLocked: UpdateLocked(dt); break;
    case kCollected: UpdateCollected(dt); break;
    default: break;
    }
}

void TVLFpObject::UpdateLocked(float dt)
{
    // The rise stops at its mark, however long the frame: one step past it would reach over the
    // plate above.
    const float mark = mStartPosition.y + mRiseOffset;
    // Up is toward smaller y. With a start of 300, an offset of -20 and a speed of -100, a plate
    // at 283 would reach 278 in 0.05 s, but max holds it at 280.
    if (mPosition.y > mark)
        SetPosition(TVec2(mPosition.x, std::max(mark, mPosition.y + dt * mRiseSpeed)));
    // A locked plate that is no longer the last one, or whose combo is broken, just hides its
    // timer. Its remaining time then stands still.
    if (fpkeys::ReadInt(fpkeys::kComboBreak) == 0 && s_last_locked == this)
    {
        mComboTimeLeft -= dt;
        if (mComboTimeLeft <= 0.0f)
            SetDataInt(fpkeys::kComboBreak, 1);
        // The timer runs from its first frame to its last as the combo time passes.
        const int frames = mComboTimer->GetNumFrames();
        const float left = mComboTime > 0.0f ? mComboTimeLeft / mComboTime : 0.0f;
        // With 10 frames and half the time left this picks 9 - 5 = 4.
        mComboTimer->SetCurrentFrame(frames - 1 - int(float(frames) * left));
    }
    else
        mComboTimer->SetVisible(false);
}

// Waits out the delay at scale 0, then grows the plate evenly on both axes. Hide makes it idle at
// full size, which lets the next wave begin; the scale is cut to 1 so that the next flip starts
// from there.
void TVLFpObject::UpdateCollected(float dt)
{
    mPopDelayLeft -= dt;
    if (mPopDelayLeft > 0.0f)
        return;
    mPopDelayLeft = 0.0f;
    float scale = mPlate->mDrawSpec.mMatrix[0][0] + dt * mPopGrowth;
    if (scale >= 1.0f)
    {
        Hide();
        scale = 1.0f;
    }
    SetScale(scale, scale);
}
