// The shop room backdrops: the fixed furniture of the world's restaurant behind the shop's
// preview, as the room of the level the shop leads to has it (the centre table with its one or
// two places, the work tables, counter, bins, the switched-off dish-of-the-day sign, the guest
// tables that level's seats ask for) and the four borders that frame
// it. The preview dims the furniture through SetTint; the borders, and in the first world the
// trash bin cover, keep their colours.
//
//   TSHRoom01        the pirate ship (world 1), read from "config/pirate_ship/interior.xml"
//   TSHRoom02        worlds 3, 4 and 5, read from "config/{world}/interior.xml"
//   TSHRoomLogRide   worlds 2 and 6, read from "config/{world}/interior.xml"
//
// A room is complete once constructed: it needs the current world and level, the start record
// and the next level's element of the saved progress (nextlevelrecord.h).
#pragma once

#include "pirateship/sim/gameobject.h"
#include "restaurant/kitchen/object.h"
#include "shop/roompieces.h"

class TSHRoom01 : public TPSGameObject
{
public:
    static constexpr int kObjectId = 7; // the pirate-ship room's kind

    TSHRoom01();
    ~TSHRoom01() override = default;

    int GetObjectID() const override { return kObjectId; }
    // Builds the pieces; the constructor has run it.
    void Init() override;
    void SetTint(VT51::TColor tint) override { mPieces.SetTint(tint); }

    const TSHRoomPieces& GetPieces() const { return mPieces; }

private:
    TSHRoomPieces mPieces;
};

// One design for the rooms of worlds 2 to 6; the two classes differ in their pieces.
class TSHRestaurantRoom : public TLRObject
{
public:
    ~TSHRestaurantRoom() override = default;

    eObjectID GetObjectID() const override { return kObjRoom; }
    bool IsObjectID(eObjectID id) const override { return id == kObjRoom; }
    void SetTint(const VT51::TColor& tint) override { mPieces.SetTint(tint); }
    // The room is never tapped.
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }
    // Builds the pieces; the constructor has run it.
    virtual void Init();

    const TSHRoomPieces& GetPieces() const { return mPieces; }

protected:
    TSHRestaurantRoom(const TSHRoomPieces::TPiece* pieces, int count, const char* name);

private:
    const TSHRoomPieces::TPiece* mTable;
    int mTableSize;
    const char* mName;
    TSHRoomPieces mPieces;
};

class TSHRoom02 : public TSHRestaurantRoom
{
public:
    TSHRoom02();
};

class TSHRoomLogRide : public TSHRestaurantRoom
{
public:
    TSHRoomLogRide();
};
