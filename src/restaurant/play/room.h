// TLRRoom01: the restaurant room of worlds 2 to 6, the still picture the level's objects stand
// in: walls, floors, counters, the guests' tables, the upgrades the player bought (decor, food
// holders, centre table, fresh box), the dish-of-the-day sign (on, off, blinking while
// highlighted) and the closed sign with its text once the level time has run out. It also owns
// the world's rollercoaster scenery and moves it every frame.
//
// Every piece is placed by a child of "config/{world}/interior.xml" ("pos_x", "pos_y",
// "layer"); a missing child leaves the piece at (0, 0) on layer 0. Its sprites live in the
// overlay for as long as the room does.
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "restaurant/kitchen/object.h"
#include "toolkit/bezierunion.h"
#include "toolkit/roompieces.h"

class TSpriteText;

class TLRRoom01 : public TLRObject
{
public:
    TLRRoom01();
    ~TLRRoom01() override;

    eObjectID GetObjectID() const override { return kObjRoom; }
    bool IsObjectID(eObjectID id) const override { return id == kObjRoom; }
    // The room is never tapped.
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }
    void Update(float seconds) override;
    // Starts or stops the dish-of-the-day sign's blinking.
    void HighLight(bool on) override;

    // Builds every piece from the interior file.
    void Init();
    // The sign shows "on" while the first dish of the day has portions left, else "off".
    void UpdateDishOfTheDay();

    // For tests and the level: the pieces the room shows.
    const VT51::TSpritePtr& GetWall() const { return mWall; }
    const VT51::TSpritePtr& GetGuestTable(int index) const { return mGuestTables[index]; }
    const VT51::TSpritePtr& GetGreenBin() const { return mGreenBin; }
    const VT51::TSpritePtr& GetTrashbinCover() const { return mTrashbinCover; }
    const VT51::TSpritePtr& GetDecor(int index) const { return mDecors[index]; }
    const VT51::TSpritePtr& GetKitchenFloor() const { return mKitchenFloor; }
    const VT51::TSpritePtr& GetFloorDecor() const { return mFloorDecor; }
    const VT51::TSpritePtr& GetDishOfTheDaySign() const { return mDishOfTheDay; }
    const VT51::TSpritePtr& GetDishOfTheDayHighlight() const { return mDishOfTheDayHighlight; }
    const VT51::TSpritePtr& GetClosedSign() const { return mClosedSign; }
    const std::shared_ptr<TSpriteText>& GetClosedText() const { return mClosedText; }
    const TBezierFunctionUnion& GetBlinkPlayer() const { return *mBlink; }

private:
    static constexpr int kGuestTables = room::kGuestTables;
    static constexpr int kDecors = room::kDecors;
    static constexpr int kFoodHolderTables = room::kFoodHolderTables;

    void BuildFixedPieces(const room::TInterior& interior);
    void BuildUpgrades(const room::TInterior& interior);
    void BuildGuestTables(const room::TInterior& interior);
    void BuildClosedText(const room::TInterior& interior);
    // Every sprite the overlay holds, in the overlay's order.
    template <class Visit>
    void ForEachOverlaySprite(Visit visit);

    VT51::TSpritePtr mFloor;
    VT51::TSpritePtr mWall;
    VT51::TSpritePtr mRightKitchenTable;
    VT51::TSpritePtr mLeftKitchenTable;
    VT51::TSpritePtr mCounter;
    VT51::TSpritePtr mKitchenFloor;
    VT51::TSpritePtr mFloorDecor;
    VT51::TSpritePtr mFoodHolderTables[kFoodHolderTables];
    VT51::TSpritePtr mGuestTables[kGuestTables];
    VT51::TSpritePtr mClosedSign;
    VT51::TSpritePtr mGreenBin;
    VT51::TSpritePtr mDishOfTheDay;
    VT51::TSpritePtr mTrashbinCover;
    VT51::TSpritePtr mCentreTable;
    VT51::TSpritePtr mDecors[kDecors];
    std::shared_ptr<TSpriteText> mClosedText;
    VT51::TSpritePtr mFreshBox;
    VT51::TSpritePtr mDishOfTheDayHighlight;
    std::unique_ptr<TBezierFunctionUnion> mBlink;
    VT51::TTexturePtr mSignOn;
    VT51::TTexturePtr mSignOff;
};
