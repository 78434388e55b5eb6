// TVLFpObject: one plate of the flip-the-plate board. It lies empty at its place; a wave flips it
// over to show a dish picture (its type, from 1) for a while, after which it flips back empty. A
// right tap locks it instead, showing how many taps the set still needs; when the set completes
// its picture flies to the set counter (TVLFpFxFlyImage) and the plate pops back empty. The plate
// locked last also counts down the combo time on its combo timer.
//
// Its sprites live in the overlay (TSpriteHolder); all are placed by their translation with the
// picture centred there, and the touch outline ("bbox_object" of the level file) is relative to
// that point. The plate talks to the level through data-container values: it reads
// "fp_xml_level_name", "fp_mg_special_up_after_right", "fp_mg_combo_break",
// "fp_mg_curr_effect_target_x/_y" and writes "fp_mg_combo_break", "fp_mg_combo_bonus",
// "mg_fp_fx_bonus_begin_x/_y".
#pragma once

#include <vector>

#include "minigames/framework/outline.h"
#include "ox/animatedsprite.h"
#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/textsprite.h"
#include "ox/vectors.h"
#include "ox/xml.h"

class TVLFpObject
{
public:
    enum eState
    {
        kIdle = 0,
        kFlippingUp = 1,
        kShown = 2,
        kFlippingDown = 3,
        kLocked = 4,
        kCollected = 5,
    };

    // The touch outline: points relative to the plate's position and their bounding box.
    using TBounds = TMgOutline;

    TVLFpObject();
    virtual ~TVLFpObject();
    TVLFpObject(const TVLFpObject&) = delete;
    TVLFpObject& operator=(const TVLFpObject&) = delete;

    void SetShowTime(float seconds) { mShowTimeLeft = seconds; }
    void SetType(int type) { mType = type; }
    // Both the time left and the full combo time.
    void SetComboTime(float seconds);
    // The plate's place on the board; the shadow stays there.
    void SetStartPosition(const VT51::TVec2& position);
    void SetPosition(const VT51::TVec2& position);

    // Flips up to show its type; nothing for an empty plate.
    void StartShow();
    // Flips back empty; only a shown or locked plate reacts.
    void StartHide();
    void Hide();

    // The point lies in the outline of this shown plate; shows the highlight while it does.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec);
    // The point lies in the outline placed at the position (box test, then even-odd crossings);
    // an outline of fewer than three points is never hit.
    static bool HitBBox(const VT51::TPoint& point, const VT51::TVec2& position, const TBounds& bounds);
    // The element's attribute values, in order, as x, y pairs; an odd last value is ignored.
    static void InitBBox(const VT51::TiXmlElement* element, TBounds& bounds);

    // A right tap: locked, showing the taps still missing.
    void Lock(int missing);
    void SetTextureForType();
    // The set is complete: the picture flies to the counter and the plate pops back empty.
    void RunEffect();
    void Update(float dt);

    // The plate locked last, or null (cleared when any plate is built or that plate goes).
    static TVLFpObject* GetLastLocked();

    int GetState() const { return mState; }
    int GetType() const { return mType; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TVec2& GetStartPosition() const { return mStartPosition; }
    float GetShowTimeLeft() const { return mShowTimeLeft; }
    float GetComboTimeLeft() const { return mComboTimeLeft; }
    const TBounds& GetBounds() const { return mBounds; }
    const VT51::TSpritePtr& GetPlateSprite() const { return mPlate; }
    const VT51::TSpritePtr& GetHighlightSprite() const { return mHighlight; }
    const VT51::TSpritePtr& GetSelectionSprite() const { return mSelection; }
    const VT51::TSpritePtr& GetShadowSprite() const { return mShadow; }
    const VT51::TTextSpritePtr& GetNumberSprite() const { return mNumber; }
    const VT51::TAnimatedSpritePtr& GetComboTimerSprite() const { return mComboTimer; }

private:
    // One step of a flip; answers true at the turning point (the picture changes) through
    // turned, and true when the flip has ended.
    bool Flip(float dt, bool& turned);
    void UpdateLocked(float dt);
    void UpdateCollected(float dt);
    void SetScale(float sx, float sy);

    int mState = kIdle;
    VT51::TSpritePtr mPlate;
    VT51::TSpritePtr mSelection;
    VT51::TSpritePtr mHighlight;
    VT51::TSpritePtr mShadow;
    VT51::TTextSpritePtr mNumber;
    VT51::TAnimatedSpritePtr mComboTimer;
    TBounds mBounds;
    VT51::TVec2 mPosition;
    VT51::TVec2 mNumberOffset{10.0f, 10.0f};
    float mShowTimeLeft = 0.0f;
    int mType = 0;
    VT51::TVec2 mStartPosition;
    float mRiseOffset = -30.0f;
    float mFlipSpeed = 11.0f;
    float mRiseSpeed = -300.0f;
    float mPopDelay = 0.3f;
    float mPopDelayLeft = 0.3f;
    float mPopGrowth = 5.0f;
    float mComboTimeLeft = 0.0f;
    float mComboTime = 0.0f;
};
