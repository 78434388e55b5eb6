/*
 * Builds the backdrop sprites from a table of pieces and keeps them in mPieces, which tinting,
 * lookup and removal then walk. Build reads the interior file and the next level's seat count
 * once, decides for each piece whether it shows and whether it is placed, and hands the sprites to
 * the overlay in table order.
 */
#include "shop/roompieces.h"

#include <cstring>

#include "progress/userdata.h"
#include "shop/nextlevelrecord.h"
#include "toolkit/fxsupport.h"
#include "toolkit/roompieces.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

bool Shown(TSHRoomPieces::eShow show, int seats)
{
    // Without saved progress the short-circuit tests skip the record, and the room falls back to
    // one place and no fresh box.
    const TUserData* progress = TUserData::GetInstance();
    switch (show)
    {
    case TSHRoomPieces::kShowAlways: return true;
    case TSHRoomPieces::kShowOnePlace: return !progress || shop_next_level::Record().mUpgVegetPlace == 0;
    case TSHRoomPieces::kShowTwoPlaces: return progress && shop_next_level::Record().mUpgVegetPlace != 0;
    case TSHRoomPieces::kShowFreshBox: return progress && shop_next_level::Record().mUpgMcFreshBox == 1;
    // The thresholds go up by two seats a table: 3 seats show tables 1 and 2, and 5 seats show all
    // three.
    case TSHRoomPieces::kShowGuestTable1: return seats > 0;
    case TSHRoomPieces::kShowGuestTable2: return seats > 2;
    case TSHRoomPieces::kShowGuestTable3: return seats > 4;
    }
    return false;
}

// The guest tables stand at their places whether the next level's seats show them or not,
// as the restaurant's own guest tables do; any other hidden piece keeps no placement.
bool PlacedWhenHidden(TSHRoomPieces::eShow show)
{
    return show == TSHRoomPieces::kShowGuestTable1 || show == TSHRoomPieces::kShowGuestTable2 ||
           show == TSHRoomPieces::kShowGuestTable3;
}

} // namespace

void TSHRoomPieces::Build(const char* interiorFile, const char* room, const TPiece* pieces, int count)
{
    // A second Build would otherwise leave the earlier sprites in the overlay beside the new ones.
    Clear();
    const room::TInterior interior = room::Interior(interiorFile, room, true, false);
    const int seats = room::SeatCount(shop_next_level::Element(), room);
    mPieces.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        const TPiece& piece = pieces[i];
        TSpritePtr sprite = room::Piece(nullptr);
        const bool shown = Shown(piece.show, seats);
        if (shown)
            sprite->SetTexture(fx::Texture(piece.texture));
        if (shown || PlacedWhenHidden(piece.show))
            room::Place(interior, piece.element, *sprite);
        // Hidden pieces are kept too, so Find and Count cover the whole table. The element pointer
        // is stored as it is, so the table's strings must outlive the room.
        mPieces.push_back(TBuilt{piece.element, sprite, piece.tinted});
    }
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TBuilt& piece : mPieces)
            holder->AddChild(piece.sprite);
}

void TSHRoomPieces::Clear()
{
    // Sprites are released from the overlay before the list forgets them.
    for (TBuilt& piece : mPieces)
        fx::ReleaseSprite(piece.sprite);
    mPieces.clear();
}

void TSHRoomPieces::SetTint(const TColor& tint)
{
    for (TBuilt& piece : mPieces)
        if (piece.tinted)
            piece.sprite->mDrawSpec.mTint = tint;
}

TSpritePtr TSHRoomPieces::Find(const char* element) const
{
    for (const TBuilt& piece : mPieces)
        if (std::strcmp(piece.element, element) == 0)
            return piece.sprite;
    return nullptr;
}
