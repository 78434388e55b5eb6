// TPSHolderSt: a food holder of the pirate-ship kitchen, a warming tray on a table by the
// counter that keeps one prepared item until the heroine takes it back. The heroine (or the
// apprentice) sets down a hand's item on arrival; taking it back is her own rule, which ends
// with SetItem of the empty item.
//
// The level builds one or two by the heater upgrade from a "food_holder_st_<n>" element of
// "config/pirate_ship/o_food_holder_st.xml" and the interior's "food_holder_table0<n>", whose
// position is where the holder is touched.
//
//   TPSHolderSt holder(station, table);
//   holder.AquireKettaItem(right, left, false);   // the first acceptable hand is set down
//   TPSItemInfo kept = holder.GetItem();
#pragma once

#include <list>
#include <memory>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"

class TPSItem;

class TPSHolderSt : public TPSGameObject
{
public:
    static constexpr const char* kFile = "config/pirate_ship/o_food_holder_st.xml";
    static constexpr const char* kInteriorFile = "config/pirate_ship/interior.xml";

    // Either element may be missing: its values read as 0 (and its picture as empty).
    TPSHolderSt(const VT51::TiXmlElement* station, const VT51::TiXmlElement* table);
    ~TPSHolderSt() override;

    int GetObjectID() const override { return kPsObjectHolderSt; }
    // Nothing while locked; otherwise the touch area at the table.
    bool HitTest(const VT51::TPoint& point, const VT51::TDrawSpec& spec) override;
    // The held item five below, the tray by its own offset, check marks one up.
    void SetLayer(int layer) override;
    // Shows and keeps the item (the empty item clears the holder); always true.
    bool SetItem(TPSItemInfo item) override;
    // The item sits at the position, the tray at its offset; the touch area stays at the table.
    void SetPosition(const VT51::TVec2& position) override;
    // An empty holder takes the first hand (then the second) holding a dish or simple food: not
    // nothing, not a dirty dish, not a sauce alone. The taken hand is emptied, in a trial too.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial) override;
    bool IsAIReady() override { return true; }
    // A kept dish already covers its parts of the apprentice's list.
    void FilterApprenticeList(std::vector<int>& codes) override;
    void DrawTouchAreas() override;

    // Whether a hand's item may be set down on an empty holder.
    static bool Accepts(int code);

    TPSItem& GetItemDisplay() const { return *mItemDisplay; }
    const VT51::TSpritePtr& GetHolderSprite() const { return mHolder; }
    const VT51::TVec2& GetTouchPosition() const { return mTouchPosition; }

private:
    std::unique_ptr<TPSItem> mItemDisplay;
    TBounds mTouchArea;
    VT51::TSpritePtr mHolder;
    int mHolderLayer = 0;
    VT51::TVec2 mHolderOffset;
    VT51::TVec2 mTouchPosition;
};
