// TPSRoom01: the pirate ship's room (world 1), the still picture its working objects stand in:
// wall, floors, the centre table with its top for one or two item places, the raw-food tables,
// counter, bins, the guests' tables the level's seats ask for, the upgrades the player bought
// (wall, floors, decorations, holder tables), the dish-of-the-day sign (lit while portions
// last, glowing on request) and the closed sign with its text once the shift's time has run out.
//
// Every piece is placed by a child of "config/pirate_ship/interior.xml" ("pos_x", "pos_y",
// "layer"); a missing child leaves its picture empty, with a debug line. The pictures follow the
// upgrades at construction: a purchase shows in the next level's room. Its sprites live in the
// overlay for as long as the room does; it is never tapped.
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/bezierunion.h"
#include "toolkit/roompieces.h"

class TSpriteText;

class TPSRoom01 : public TPSGameObject
{
public:
    TPSRoom01();
    ~TPSRoom01() override;

    int GetObjectID() const override { return kPsObjectRoom; }
    // Builds every piece from the interior file and the working level record's upgrades.
    void Init() override;
    void Update(float dt) override;
    // Shows or hides the sign's glow.
    void HighLight(bool on) override;
    // The sign is lit while the first dish of the day has portions left; unlit it has no glow.
    virtual void UpdateDishOfTheDay();

    // For tests and the level: the pieces the room shows.
    const VT51::TSpritePtr& GetFloor() const { return mFloor; }
    const VT51::TSpritePtr& GetWall() const { return mWall; }
    const VT51::TSpritePtr& GetCentreTable() const { return mCentreTable; }
    const VT51::TSpritePtr& GetCentreTableTop() const { return mCentreTableTop; }
    const VT51::TSpritePtr& GetCounter() const { return mCounter; }
    const VT51::TSpritePtr& GetKitchenFloor() const { return mKitchenFloor; }
    const VT51::TSpritePtr& GetFloorDecor() const { return mFloorDecor; }
    const VT51::TSpritePtr& GetFoodHolderTable(int index) const { return mFoodHolderTables[index]; }
    const VT51::TSpritePtr& GetGuestTable(int index) const { return mGuestTables[index]; }
    const VT51::TSpritePtr& GetDecor(int index) const { return mDecors[index]; }
    const VT51::TSpritePtr& GetGreenBin() const { return mGreenBin; }
    const VT51::TSpritePtr& GetDishOfTheDaySign() const { return mDishOfTheDay; }
    const VT51::TSpritePtr& GetSignGlow() const { return mSignGlow; }
    const VT51::TSpritePtr& GetClosedSign() const { return mClosedSign; }
    const std::shared_ptr<TSpriteText>& GetClosedText() const { return mClosedText; }
    bool IsGlowing() const { return mGlowing; }

private:
    void BuildFixedPieces(const room::TInterior& interior);
    void BuildUpgrades(const room::TInterior& interior);
    void BuildGuestTables(const room::TInterior& interior);
    // Every sprite the overlay holds, in the overlay's order.
    template <class Visit>
    void ForEachOverlaySprite(Visit visit);

    VT51::TSpritePtr mFloor;
    VT51::TSpritePtr mWall;
    VT51::TSpritePtr mCentreTable;
    VT51::TSpritePtr mCentreTableTop;
    VT51::TSpritePtr mRightRawTable;
    VT51::TSpritePtr mLeftRawTable;
    VT51::TSpritePtr mCounter;
    VT51::TSpritePtr mKitchenFloor;
    VT51::TSpritePtr mFloorDecor;
    VT51::TSpritePtr mFoodHolderTables[room::kFoodHolderTables];
    VT51::TSpritePtr mGuestTables[room::kGuestTables];
    VT51::TSpritePtr mClosedSign;
    VT51::TSpritePtr mGreenBin;
    VT51::TSpritePtr mDishOfTheDay;
    VT51::TSpritePtr mTrashbinFront;
    VT51::TSpritePtr mDecors[room::kDecors];
    std::shared_ptr<TSpriteText> mClosedText;
    VT51::TSpritePtr mSignGlow;
    std::unique_ptr<TBezierFunctionUnion> mBlink;
    bool mGlowing = false;
    // The interior file places the dish-of-the-day sign; without a place it neither shows nor glows.
    bool mSignPlaced = false;
    VT51::TTexturePtr mSignOn;
    VT51::TTexturePtr mSignOff;
};
