/*
 * Adds a second picture to a shop look and finds out where three such pictures belong. Each finder
 * reads the level's own configuration and returns a picture with a room position, or an empty
 * piece if its element is missing. Init turns the piece into a child of the look's sprite, and the
 * state and tint overrides keep it in step with the look.
 */
#include "shop/lookwithpiece.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "ox/animatedsprite.h"
#include "restaurant/kitchen/cola.h"
#include "restaurant/kitchen/place.h"
#include "restaurant/play/kitchenparts.h"
#include "shop/roomlooks.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/roompieces.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Drawn before (under) or after (over) the look's own picture.
constexpr int kUnderTheLook = -1;
constexpr int kOverTheLook = 1;

} // namespace

shop_pieces::TPiece shop_pieces::SecondColaBack()
{
    // Index 1 is the second machine; its file and level name the element to look up, such as
    // "level1" for level 1.
    const TLRColaMachine machine = ColaMachines(1, 1)[1];
    const TiXmlElement* root = kitchen_parts::ObjectRoot(machine.file);
    const str name = str::getFormatted("level%d", machine.level);
    const TiXmlElement* element = root ? root->FirstChildElement(name) : nullptr;
    if (!element)
    {
        oxWriteDbg(str::getFormatted("shop second cola: no \"%s\" in config/{world}/%s.xml: the look shows no back",
                                     name.get_utf8(), machine.file));
        return {};
    }
    const TLRColaBack back = ColaBackOf(element);
    return {back.picture, back.at};
}

shop_pieces::TPiece shop_pieces::WideCentreTable()
{
    constexpr const char* kElement = "center_table_w2";
    const TiXmlElement* place = room::PieceElement(
        room::Interior("config/{world}/interior.xml", "shop burners", false, false).element, kElement, "shop burners");
    if (!place)
        return {};
    return {"restaurants/{world}/interior/center_table_w2",
            TVec2(xmlattr::AttributeFloat(place, "pos_x"), xmlattr::AttributeFloat(place, "pos_y"))};
}

shop_pieces::TPiece shop_pieces::SecondBlender()
{
    const TiXmlElement* root = kitchen_parts::ObjectRoot("o_granny");
    const TiXmlElement* first = kitchen_parts::UpgradeElement(root, "o_granny", str(), 1);
    const TiXmlElement* second = kitchen_parts::UpgradeElement(root, "o_granny", str(), 2);
    int firstPlaces = 0;
    // The first element's places are counted so that the ones added by the second can be told
    // apart.
    xmlattr::ForEachChildElement(first, "place", [&firstPlaces](const TiXmlElement*) { ++firstPlaces; });
    int places = 0;
    const TiXmlElement* added = nullptr;
    xmlattr::ForEachChildElement(second, "place", [&](const TiXmlElement* place) {
        // Places past the first element's count are new, and a later one replaces an earlier one.
        // With one place before and two now, index 0 is passed over and index 1 is taken.
        if (places++ >= firstPlaces)
            added = place;
    });
    if (!added)
        return {};
    // The place's offset is relative to the cook, so her position is added to get a room position.
    // The two flags put the blender over the look, as an animated sheet.
    return {TLRBlender::kTexture, xmlattr::AttributeVec2(second, "pos") + xmlattr::AttributeVec2(added, "offset"), true,
            true};
}

TSHLookWithPiece::TSHLookWithPiece(int id, std::function<shop_pieces::TPiece()> piece)
    : TSHShopObject(id), mFindPiece(std::move(piece))
{
}

void TSHLookWithPiece::Init()
{
    // The base goes first, since the piece is placed and tinted from the sprite it sets up.
    TSHShopObject::Init();
    const shop_pieces::TPiece piece = mFindPiece();
    // Without a picture mPiece stays null, which the overrides below check for, and the object
    // behaves as a plain look.
    if (piece.picture.empty())
        return;
    const int layer = piece.over ? kOverTheLook : kUnderTheLook;
    if (piece.animated)
    {
        TAnimatedSpritePtr sheet = TAnimatedSprite::Create(layer);
        if (TResourceManager* resources = TResourceManager::GetInstance())
            sheet->SetTexture(resources->GetAnimTexture(piece.picture));
        mPiece = sheet;
    }
    else
        mPiece = TSprite::Create(layer, fx::Texture(piece.picture));
    // The piece's position is in room coordinates but a child stands relative to its parent, so
    // the look's own position is taken off. A look at (300, 200) and a piece at (340, 180) give
    // (40, -20).
    const TVec3& look = mSprite->mDrawSpec.mMatrix[2];
    room_looks::MoveTo(*mPiece, piece.at - TVec2(look.x, look.y));
    mPiece->mDrawSpec.mTint = mSprite->mDrawSpec.mTint;
    mSprite->AddChild(mPiece);
    // Applies the current state again, now that the piece exists, so that it starts hidden under a
    // resting look.
    SetState(mState);
}

void TSHLookWithPiece::SetState(int state)
{
    TSHShopObject::SetState(state);
    // Reads mState after the base call rather than the argument, so the piece follows the state
    // the look really has.
    if (mPiece)
        mPiece->SetVisible(mState == room_looks::kBlink || mState == room_looks::kUpgraded);
}

void TSHLookWithPiece::SetTint(TColor tint)
{
    TSHShopObject::SetTint(tint);
    if (mPiece)
        mPiece->mDrawSpec.mTint = tint;
}
