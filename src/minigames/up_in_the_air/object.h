// TVLUaObject: one product place of up in the air. It waits out of view at its start point; a
// wave gives it a product and throws it up to its end point in 0.35 s, where it stays for its
// show time and then falls away, speeding up, toward its fall point (850 below the end point),
// back to waiting. A tap collects it: it disappears and its picture flies to its ticket slot
// (TVLUaFxCollectImage). When the set completes the collected objects vanish and come back to
// waiting 0.4 s later.
//
// Its product, highlight and shadow sprites live in the overlay (TSpriteHolder), placed by their
// translation; the touch outline ("bbox_object" of the level file) is relative to the position.
// The product number 0 ("empty") never rises.
#pragma once

#include "minigames/framework/outline.h"
#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLUaObject
{
public:
    enum eState
    {
        kIdle = 0,
        kRising = 1,
        kUp = 2,
        kFalling = 3,
        kCollected = 4,
        kVanishing = 5,
    };

    // The touch outline: points relative to the position and their bounding box.
    using TBounds = TMgOutline;

    TVLUaObject();
    virtual ~TVLUaObject();
    TVLUaObject(const TVLUaObject&) = delete;
    TVLUaObject& operator=(const TVLUaObject&) = delete;

    // The product: its number and name; the pictures are "minigame_up_in_the_air/{world}/
    // products/" + name.
    void SetType(int number, const VT51::str& name);
    void SetShowTime(float seconds) { mShowTimeLeft = seconds; }
    void SetPoints(const VT51::TVec2& start, const VT51::TVec2& end);
    void SetPosition(const VT51::TVec2& position);
    // Moves toward the target by dt × speed; true (and at the target) on arrival.
    bool MoveTo(const VT51::TVec2& target, float dt, float speed);

    // Rises from the start point; nothing for the product 0.
    void StartShow();
    // Falls away; only an up or collected object reacts.
    void StartHide();
    // Back to waiting at the start point.
    void Hide();
    // A right tap: hidden, its picture flies to the ticket slot of its product.
    void Lock();
    // The set is complete: hidden, back to waiting after a short while.
    void RunEffect();
    void Update(float dt);

    // The point lies in the outline of this up or falling object; shows the highlight exactly
    // while it does.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec);

    int GetState() const { return mState; }
    int GetType() const { return mType; }
    const VT51::str& GetName() const { return mName; }
    const VT51::str& GetTexturePath() const { return mTexturePath; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetStartPoint() const { return mStartPoint; }
    const VT51::TVec2& GetEndPoint() const { return mEndPoint; }
    const VT51::TVec2& GetFallPoint() const { return mFallPoint; }
    float GetShowTimeLeft() const { return mShowTimeLeft; }
    const TBounds& GetBounds() const { return mBounds; }
    const VT51::TSpritePtr& GetProductSprite() const { return mProduct; }
    const VT51::TSpritePtr& GetHighlightSprite() const { return mHighlight; }
    const VT51::TSpritePtr& GetShadowSprite() const { return mShadow; }

    // The fall point lies this far below the end point.
    static constexpr float kFallDepth = 850.0f;
    static constexpr float kRiseTime = 0.35f;

private:
    void SetScale(float scale);
    void UpdateVanishing(float dt);

    int mState = kIdle;
    VT51::TSpritePtr mProduct;
    VT51::TSpritePtr mHighlight;
    VT51::TSpritePtr mShadow;
    TBounds mBounds;
    float mShowTimeLeft = 0.0f;
    int mType = 0;
    VT51::str mName;
    VT51::str mTexturePath;
    VT51::TVec2 mPosition;
    VT51::TVec2 mStartPoint;
    VT51::TVec2 mEndPoint;
    VT51::TVec2 mFallPoint;
    float mRiseSpeed = 0.0f;
    float mFallStartSpeed = 600.0f;
    float mFallSpeed = 0.0f;
    float mFallAcceleration = 2000.0f;
    float mVanishDelay = 0.2f;
    float mVanishTimer = 0.0f;
    float mVanishGrowth = 5.0f;
};
