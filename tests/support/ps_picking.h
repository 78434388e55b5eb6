// What the pirate ship's picking checks draw for each object that takes taps or drops, as the
// player sees it: a barrel table is one object (the barrel, and each seat's chair, tray, guest and
// dishes); a kitchen object is its own pictures (the trash bin with the recycling bin beside it, a
// stove with the tool bubble it shows).
// Shared by the checks on the level's test ground and those on the whole game.
#pragma once

#include <vector>

#include "ox/sprite.h"
#include "pirateship/play/level.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/coffeest.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemlayout.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"

namespace VT51::Testing {

// The sprites that draw a tappable object of the kitchen; none for the objects that take no tap.
inline std::vector<TSpritePtr> PSKitchenPictures(const TPSLevel& level, TPSGameObject& object)
{
    std::vector<TSpritePtr> sprites;
    if (auto* supply = dynamic_cast<TPSSupplySt*>(&object))
        sprites.push_back(supply->GetPicture());
    else if (auto* station = dynamic_cast<TPSMainSt*>(&object))
    {
        sprites = {station->GetStationSprite(), station->GetBakeware(), station->GetLid(), station->GetItemSprite()};
        // The tool bubble over it while it shows: a tap there is the stove's.
        if (TPSCloud& sign = station->GetCloud(); sign.GetAlpha() >= TPSCloud::kDrawnAlpha)
        {
            sprites.push_back(sign.GetProgressSprite());
            for (int slot = 0; slot < TPSItem::kSlots; ++slot)
                sprites.push_back(sign.GetItemPicture().GetComponent(slot));
        }
    }
    else if (auto* cola = dynamic_cast<TPSColaSt*>(&object))
        sprites.push_back(cola->GetBarrelSprite());
    else if (auto* place = dynamic_cast<TPSItemPlace*>(&object))
    {
        // An empty counter takes no tap: there is nothing on it to fetch.
        if (place->GetItem().code == psitems::kEmpty)
            return sprites;
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            sprites.push_back(place->GetDishPicture().GetComponent(slot));
        sprites.push_back(place->GetBoxSprite());
    }
    else if (auto* bin = dynamic_cast<TPSTrashSt*>(&object))
        sprites = {bin->GetBinSprite(), level.GetRoom()->GetGreenBin()};
    else if (auto* holder = dynamic_cast<TPSHolderSt*>(&object))
        sprites.push_back(holder->GetHolderSprite());
    else if (auto* counter = dynamic_cast<TPSDishDaySupplySt*>(&object))
        sprites.push_back(counter->GetCounterSprite());
    else if (auto* coffee = dynamic_cast<TPSCoffeeSt*>(&object))
        sprites.push_back(coffee->GetMachineSprite());
    return sprites;
}

// The heroine's pictures: her body and the dishes in her hands, which she carries over what she
// passes and what she works at.
inline std::vector<TSpritePtr> PSHeroinePictures(const TPSKetta& heroine)
{
    std::vector<TSpritePtr> sprites{heroine.GetSprite()};
    for (int hand : {TPSKetta::kRight, TPSKetta::kLeft})
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            if (const TSpritePtr& part = heroine.GetHand(hand)->GetComponent(slot))
                sprites.push_back(part);
    return sprites;
}

// The sprites of a barrel table (pair from 0): the barrel, and each seat's chair, tray, guest and
// dishes.
inline std::vector<TSpritePtr> PSTablePictures(const TPSLevel& level, int pair)
{
    std::vector<TSpritePtr> sprites{level.GetRoom()->GetGuestTable(pair)};
    for (size_t seat = size_t(2 * pair); seat < size_t(2 * pair + 2) && seat < level.GetTables().size(); ++seat)
    {
        const TPSCustomerPlace& place = *level.GetTables()[seat];
        sprites.push_back(place.GetChairSprite());
        sprites.push_back(place.GetTraySprite());
        if (const TPSCustomer* guest = place.GetCustomer())
        {
            sprites.push_back(guest->GetBodySprite());
            for (int slot = 0; slot < TPSItemLayout::kSlots; ++slot)
                sprites.push_back(guest->GetPlate().GetSlotSprite(slot));
        }
    }
    return sprites;
}

// The barrel tables of the level: seats two by two.
inline int PSTablePairs(const TPSLevel& level)
{
    return (int(level.GetTables().size()) + 1) / 2;
}

} // namespace VT51::Testing
