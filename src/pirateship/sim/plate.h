// TPSPlate: the dish in front of a seated guest while it is eaten, and the dirty dish left
// afterwards. Its pictures are eating animations: while the guest eats, the frames of each part
// play in turn and each part disappears after its last frame, so the dish is gone when the
// eating time is over and only the plate remains.
//
//   plate.SetItem(1100100, true);   // plate, left part, sauce and centre part
//   plate.SetScale(0.75f);
//   plate.SetEatTime(5.1f);         // the parts' frames spread over 5 seconds
//   plate.mEating = true;           // Update now eats frame by frame
//   ...
//   plate.SetItem(0, false);
//   plate.SetItem(3, false);        // the dirty plate, until the table is cleared
#pragma once

#include <map>

#include "ox/animatedsprite.h"
#include "ox/animatedtexture.h"
#include "pirateship/sim/gameobject.h"
#include "pirateship/sim/itemlayout.h"

class TPSPlate : public TPSGameObject
{
public:
    TPSPlate();
    ~TPSPlate() override;

    int GetObjectID() const override { return kPsObjectPlate; }
    // The slot offsets and layers of the item layout, the eating animations and the five hidden
    // sprites, drawn at three quarters of their texture size.
    void Init() override;
    // Eats one frame each time the frame step has passed, while eating.
    void Update(float dt) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    using TPSGameObject::SetItem;
    // 0 clears; 2 to 100 on an empty plate shows that picture; a dish shows the parts it does
    // not show yet (with the plate under them when withPlate and the plate was empty). False, and
    // nothing changes, for a simple item over anything but an empty plate or anything over a
    // simple item.
    virtual bool SetItem(int code, bool withPlate);

    // Spreads the eating time (less 0.1 s) over the frames left and starts the frame timer.
    void SetEatTime(float seconds);
    // Hides every picture and stops the eating.
    void ClearItems();

    int GetFramesLeft() const { return mFramesLeft; }
    float GetFrameStep() const { return mFrameStep; }
    const VT51::TAnimatedSpritePtr& GetSlotSprite(int slot) const { return mSprites[slot]; }

    // Frames advance while true; the guest sets it after SetEatTime.
    bool mEating = false;

private:
    void SetSimpleItem(int code, int slot);
    // One part of a dish (1000, 10000, 20000, 100000, 200000, 1000000 or 2000000) into its slot.
    bool MakeMultilpeItem(int part, bool withPlate);

    static constexpr int kSlots = TPSItemLayout::kSlots;

    VT51::TAnimatedSpritePtr mSprites[kSlots];
    std::map<int, VT51::TAnimatedTexturePtr> mAnimations;
    TPSItemLayout mLayout;
    float mFrameStep = 0.0f;
    float mFrameTimer = 0.0f;
    int mFramesLeft = 0;
    // The slot the eating starts from: 1 once a dish was made, so the plate itself is never eaten.
    int mFirstEatenSlot = 0;
};
