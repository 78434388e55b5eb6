// TPSDishDaySupplySt: the counter that serves the dish of the day on the pirate ship: a plate
// with the dish on it, a small counter board and a label with the portions left. Every taking
// counts one down; at none the plate, the board and the label go and the counter cannot be
// touched for the rest of the level. The minigame before the level decides the dish (its code
// is the held item) and the portions.
//
// The level builds it from the supply element "dish_day_sub_<dish code>" of
// "config/pirate_ship/o_supply_st.xml" and the interior's "dish_of_the_day_on" sign, whose
// position is where the counter is touched, then gives it its portions.
//
//   TPSDishDaySupplySt counter(supply, sign);
//   counter.SetItemQuantity(3);
//   int dish = counter.GetItem().code; counter.SetItem({});   // one portion taken
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"

class TGlowBlink;
class TSpriteText;

class TPSDishDaySupplySt : public TPSGameObject
{
public:
    static constexpr const char* kSupplyFile = "config/pirate_ship/o_supply_st.xml";
    static constexpr const char* kInteriorFile = "config/pirate_ship/interior.xml";

    // Either element may be missing: its values read as 0 (and its textures as empty).
    TPSDishDaySupplySt(const VT51::TiXmlElement* supply, const VT51::TiXmlElement* sign);
    ~TPSDishDaySupplySt() override;

    int GetObjectID() const override { return kPsObjectDishDaySupplySt; }
    // Stores the portions; none hides the counter and clears the dish. The label shows the count.
    // A count below 0 reads as none, with a debug line.
    void SetItemQuantity(int portions);
    int GetItemQuantity() const { return mQuantity; }

    // The blinking while highlighted.
    void Update(float dt) override;
    // Nothing while locked or empty; otherwise the touch area at the sign's position.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The plate on the layer, board and label by their own offsets, check marks one up.
    void SetLayer(int layer) override;
    // The argument is not looked at: one portion is taken (counted in the statistics) while any
    // is left; always true.
    bool SetItem(TPSItemInfo item) override;
    // Moves the plate, board and label; the touch area stays at the sign.
    void SetPosition(const VT51::TVec2& position) override;
    // Portions are taken through GetItem and SetItem, never on arrival.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    // Tints the dish and the plate.
    void SetTint(VT51::TColor tint) override;
    bool IsAIReady() override { return true; }
    void HighLight(bool on) override;
    void DrawTouchAreas() override;

    bool IsHighlighted() const { return mHighlighted; }
    const VT51::TVec2& GetTouchPosition() const { return mTouchPosition; }
    const VT51::TSpritePtr& GetDishSprite() const { return mDish; }
    const VT51::TSpritePtr& GetPlateSprite() const { return mPlate; }
    const VT51::TSpritePtr& GetCounterSprite() const { return mCounter; }
    const VT51::TSpritePtr& GetDishGlow() const { return mDishGlow; }
    const VT51::TSpritePtr& GetPlateGlow() const { return mPlateGlow; }
    const std::shared_ptr<TSpriteText>& GetLabel() const { return mLabel; }

private:
    int mQuantity = 0;
    VT51::TSpritePtr mDish;
    VT51::TSpritePtr mPlate;
    VT51::TSpritePtr mCounter;
    VT51::TSpritePtr mDishGlow;
    VT51::TSpritePtr mPlateGlow;
    std::shared_ptr<TSpriteText> mLabel;
    VT51::TVec2 mLabelOffset;
    int mLabelLayer = 0;
    VT51::TVec2 mCounterOffset;
    int mCounterLayer = 0;
    std::unique_ptr<TGlowBlink> mBlink;
    bool mHighlighted = false;
    TBounds mTouchArea;
    VT51::TVec2 mTouchPosition;
};
