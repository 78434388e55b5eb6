// TPSSupplySt: an endless supply of one item in the pirate-ship kitchen: a crate of raw food,
// the snack or dessert tray, a sauce pot, the ice bucket or the batter bowl. The heroine takes
// its item by her own rules; only the centre raw supplies (100000 and 200000) act on arrival,
// handing their part to the objects linked to them (the cook).
//
// The level builds one per element it names under "supply_st" of
// "config/pirate_ship/o_supply_st.xml" ("raw_left_1", "souse_1", "batter_1", ...).
//
//   TPSSupplySt crate(element);
//   crate.mLinked.push_back(cook);                 // centre supplies only
//   crate.AquireKettaItem(right, left, false);     // the cook gets 100000; the hands stay
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"

class TGlowBlink;

class TPSSupplySt : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_supply_st.xml";

    // A missing element reads as 0 everywhere: a supply of nothing at (0, 0).
    explicit TPSSupplySt(const VT51::TiXmlElement* element);
    ~TPSSupplySt() override;

    int GetObjectID() const override { return kPsObjectSupplySt; }
    // The blinking while highlighted.
    void Update(float dt) override;
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The picture on the layer, check marks one up.
    void SetLayer(int layer) override;
    // The argument is not looked at: the supply hands its own item to every linked object in
    // turn; true unless one of them refused.
    bool SetItem(TPSItemInfo item) override;
    void SetPosition(const VT51::TVec2& position) override;
    // A centre raw supply hands its part to the linked objects (not in a trial) and answers
    // true; any other answers false. The hands are never changed here.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    void SetTint(VT51::TColor tint) override;
    bool IsAIReady() override { return true; }
    void HighLight(bool on) override;
    void DrawTouchAreas() override;

    bool IsHighlighted() const { return mHighlighted; }
    const VT51::TSpritePtr& GetPicture() const { return mPicture; }
    const VT51::TSpritePtr& GetGlow() const { return mGlow; }

private:
    VT51::TSpritePtr mPicture;
    TBounds mTouchArea;
    VT51::TSpritePtr mGlow;
    std::unique_ptr<TGlowBlink> mBlink;
    bool mHighlighted = false;
};
