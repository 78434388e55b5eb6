/*
 * Keeps one item that the heroine or her apprentice puts down. AquireKettaItem takes the first
 * acceptable item from the two hands and passes it to SetItem, which stores it both in the base
 * item and in the display that draws it. Those two copies must agree, because the display decides
 * whether the holder is free while FilterApprenticeList reads the base item. The touch area sits
 * at the table's position, apart from the station's own.
 */
#include "pirateship/sim/holderst.h"

#include "ox/xml.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "progress/statistics.h"
#include "toolkit/fxsupport.h"
#include "toolkit/picturehit.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

// The held item is drawn below the holder's own layer: the tray's rim hides its foot.
constexpr int kItemLayerOffset = -5;

} // namespace

TPSHolderSt::TPSHolderSt(const TiXmlElement* station, const TiXmlElement* table)
{
    InitBBox(ChildElement(station, "bbox"), mTouchArea);
    InitPointers(station);
    const TVec2 position(AttributeFloat(station, "pos_x"), AttributeFloat(station, "pos_y"));
    const TPoint controlPoint(AttributeInt(station, "control_pnt_x"), AttributeInt(station, "control_pnt_y"));
    const int layer = AttributeInt(station, "layer");
    mHolderOffset = AttributeVec2(station, "sprite_pos");
    mHolderLayer = AttributeInt(station, "sprite_layer");
    mHolder = TSprite::Create(mHolderLayer, fx::Texture(AttributeText(station, "sprite_texture"), true));
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mHolder);

    mItem = TPSItemInfo{};
    // The display must exist before SetPosition and SetLayer run below, since both use it
    // unchecked.
    mItemDisplay = std::make_unique<TPSItem>();
    mItemDisplay->SetItem(mItem);
    mTouchPosition = TVec2(AttributeFloat(table, "pos_x"), AttributeFloat(table, "pos_y"));

    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
}

TPSHolderSt::~TPSHolderSt()
{
    mItemDisplay.reset();
    fx::RemoveFromOverlay(mHolder);
}

bool TPSHolderSt::Accepts(int code)
{
    // The remainder test refuses the empty code and a bare sauce such as 1000000, but lets a sauce
    // on a plate, 1000100, through because 100 is left over.
    return code >= psitems::kSnack && code % psitems::kSauceUnit != 0;
}

bool TPSHolderSt::AquireKettaItem(TPSItemInfo& first, TPSItemInfo& second, bool trial)
{
    // An occupied holder takes nothing and gives nothing back here; it has to be emptied through
    // SetItem first.
    if (mItemDisplay->GetItem().code != psitems::kEmpty)
        return false;
    // The first hand wins when both hold something acceptable, so the order in which the caller
    // passes them matters.
    TPSItemInfo* hand = Accepts(first.code) ? &first : Accepts(second.code) ? &second : nullptr;
    if (!hand)
        return false;
    const TPSItemInfo item = *hand;
    *hand = TPSItemInfo{};
    // The hand has already been emptied at this point, even in a trial, so a caller that only asks
    // must pass copies. The holder itself is still unchanged.
    if (trial)
        return true;
    SetItem(item);
    // Shown afresh, so a dish over what the display last showed never keeps a stale part.
    mItemDisplay->SetItem(TPSItemInfo{});
    mItemDisplay->SetItem(item);
    if (TStatistics* statistics = TStatistics::GetInstance())
        statistics->FoodWarmerUsed();
    return true;
}

bool TPSHolderSt::SetItem(TPSItemInfo item)
{
    // Both copies are written together; setting just one would let the occupancy check and the
    // apprentice's list disagree.
    mItemDisplay->SetItem(item);
    TPSGameObject::SetItem(item);
    return true;
}

void TPSHolderSt::FilterApprenticeList(std::vector<int>& codes)
{
    // Holding 1011100 removes one 1000000, one 10000 and one 1000 from the codes; further equal
    // entries stay wanted. An empty holder has no parts and removes nothing.
    for (int part : psdish::TOrderParts(mItem.code))
        ExcludeItemFromList(part, codes);
}

bool TPSHolderSt::HitTest(const TPoint& point, const TDrawSpec&)
{
    // Its touch area, and wherever its picture is drawn past it.
    return !mLocked && (HitBBox(point, mTouchPosition, mTouchArea) || PictureCovers(*mHolder, point));
}

void TPSHolderSt::DrawTouchAreas()
{
    DrawBBox(mTouchPosition, mTouchArea);
}

void TPSHolderSt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    // The item and the holder picture follow the station, while mTouchPosition stays where the
    // constructor set it.
    mItemDisplay->SetPosition(position);
    fx::SetTranslation(*mHolder, position + mHolderOffset);
}

void TPSHolderSt::SetLayer(int layer)
{
    // With layer 20 and a sprite_layer of 2, the item is drawn on 15, the holder on 22, and the
    // check marks and GetLayer are on 21.
    mItemDisplay->SetLayer(layer + kItemLayerOffset);
    mHolder->SetLayer(layer + mHolderLayer, true);
    TPSGameObject::SetLayer(layer + 1);
}
