// What draws each object of a restaurant level (worlds 2 to 5) that takes taps or drops, as the
// player sees it: a guest table is one object (the table, both chairs and trays, the guests and
// their dishes); a kitchen object is its own pictures (the trash bin with the recycling bin beside
// it, a holder or counter with the dish on it). Shared by the picking checks and the paced runs'
// screen checks.
#pragma once

#include <vector>

#include "ox/sprite.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"

namespace VT51::Testing {

// The sprites that draw a tappable kitchen object as the player sees it; none for the others.
inline std::vector<TSpritePtr> KitchenObjectPictures(const TLRRoom01* room, TLRObject& object)
{
    std::vector<TSpritePtr> sprites;
    // A turn sign takes taps only while its stove asks for the turn.
    if (auto* trigger = dynamic_cast<TLRTrigger*>(&object); trigger && !trigger->Active())
        return sprites;
    if (auto* station = dynamic_cast<TLRStation*>(&object))
        sprites.push_back(station->GetMainSprite());
    else if (auto* source = dynamic_cast<TLRSource*>(&object))
        sprites.push_back(source->GetPicture());
    else if (auto* bin = dynamic_cast<TLRTrashbin*>(&object))
    {
        sprites.push_back(bin->GetPicture());
        if (room)
            sprites.push_back(room->GetGreenBin());
    }
    else if (auto* tray = dynamic_cast<TLRMincedMeat*>(&object))
        sprites.push_back(tray->GetTray());
    else if (auto* holder = dynamic_cast<TLRHolder*>(&object))
    {
        sprites.push_back(holder->GetPicture());
        for (const TLRDishVisual::TDishPicture& dish : holder->GetVisual().GetShown())
            sprites.push_back(dish.sprite);
    }
    else if (auto* counter = dynamic_cast<TLRDishOfTheDay*>(&object))
    {
        sprites.push_back(counter->GetBack());
        for (const TLRDishVisual::TDishPicture& dish : counter->GetVisual().GetShown())
            sprites.push_back(dish.sprite);
    }
    return sprites;
}

// All a station shows of itself: its main picture, highlight and progress bar, and a heat station's
// pan, coals, product, bars, flame, burn icon, steam, cooking effect and ready sign (a stove's main
// picture is empty: the pan and the product show it).
inline std::vector<TSpritePtr> StationPictures(const TLRStation& station)
{
    std::vector<TSpritePtr> sprites{station.GetMainSprite(), station.GetHighlightSprite(), station.GetProgressSprite()};
    if (const auto* heat = dynamic_cast<const TLRHeatStation*>(&station))
        for (const TSpritePtr& sprite :
             {TSpritePtr(heat->GetProductSprite()), TSpritePtr(heat->GetCookProgress()),
              TSpritePtr(heat->GetBadProgress()), TSpritePtr(heat->GetSafeFlame()), TSpritePtr(heat->GetBurnIcon()),
              TSpritePtr(heat->GetSteam()), TSpritePtr(heat->GetBadSteam()), TSpritePtr(heat->GetCookEffect()),
              heat->GetReadySign()})
            sprites.push_back(sprite);
    if (const auto* stove = dynamic_cast<const TLRStove*>(&station))
    {
        sprites.push_back(stove->GetPan());
        sprites.push_back(stove->GetCoals());
    }
    return sprites;
}

// The sprites of a dish visual as it shows now.
inline std::vector<TSpritePtr> DishPictures(const TLRDishVisual& visual)
{
    std::vector<TSpritePtr> sprites;
    for (const TLRDishVisual::TDishPicture& dish : visual.GetShown())
        sprites.push_back(dish.sprite);
    return sprites;
}

// The heroine as drawn: her body and the dishes shown in her hands, on their plates.
inline std::vector<TSpritePtr> HeroinePictures(const TLRKetta& heroine)
{
    std::vector<TSpritePtr> sprites{heroine.GetBodySprite()};
    for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
    {
        const TLRDishVisual& visual = heroine.GetHandVisual(hand);
        for (const TSpritePtr& dish : DishPictures(visual))
            sprites.push_back(dish);
        // The plate under a dish and its chili mark are drawn with it.
        for (const TLRDishVisual::TDishPicture* mark : {&visual.GetPlate(), &visual.GetChili()})
            if (mark->sprite && mark->sprite->IsVisible())
                sprites.push_back(mark->sprite);
    }
    return sprites;
}

// The sprites of a guest table (its number from 0; the seats two by two): the table, and each
// seat's chair, tray, guest and the guest's dishes.
inline std::vector<TSpritePtr> GuestTablePictures(const TLRRoom01* room, const std::vector<TLRCustomerPlace*>& seats,
                                                  int table)
{
    std::vector<TSpritePtr> sprites;
    if (room)
        sprites.push_back(room->GetGuestTable(table));
    for (size_t index : {size_t(2 * table), size_t(2 * table + 1)})
    {
        if (index >= seats.size())
            continue;
        const TLRCustomerPlace& seat = *seats[index];
        sprites.push_back(seat.GetChairSprite());
        sprites.push_back(seat.GetTraySprite());
        if (const TLRCustomer* guest = seat.GetCustomer())
        {
            sprites.push_back(guest->GetBody());
            for (const TSpritePtr& dish : DishPictures(guest->GetPlate()))
                sprites.push_back(dish);
        }
    }
    return sprites;
}

} // namespace VT51::Testing
