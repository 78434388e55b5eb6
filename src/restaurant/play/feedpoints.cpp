/*
 * Finds the restaurant object that a feed name means, and gives its touch centre or the rectangle
 * of its picture. FindFeedObject sorts the name by its prefix into seats, the waiting line, stove
 * triggers or the remaining kitchen objects. CentreOfNamed and PictureOfNamed both start from it,
 * and the latter passes the object on to RestaurantObjectPicture. Names are resolved against the
 * level running at the time of the call, and a failed lookup gives null, in some cases with an
 * error text.
 */
#include "restaurant/play/feedpoints.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/level.h"
#include "shell/feedpoints.h"

namespace {

// Seats count from 1 in names and from 0 in the level's list: "seat3" arrives here as "3" and
// gives index 2. Only the upper bound is checked here, so ReadFeedNumber has to deliver at least
// 1. A number that cannot be read returns null and leaves the error text alone.
const TLRObject* Seat(const TLRLevel& level, const std::string& argument, std::string& error)
{
    int n = 0;
    if (!ReadFeedNumber(argument, n))
        return nullptr;
    if (size_t(n) > level.GetPlaces().size())
    {
        error = "the level has " + std::to_string(level.GetPlaces().size()) + " seats";
        return nullptr;
    }
    return level.GetPlaces()[size_t(n - 1)];
}

// The party is represented by its first guest, so the touch centre and the picture are his. Places
// count from 1.
const TLRObject* PartyInLine(const TLRLevel& level, const std::string& argument, std::string& error)
{
    const TLRCustomerQueue* queue = level.GetCustomerQueue();
    int n = 0;
    if (!queue || !ReadFeedNumber(argument, n))
        return nullptr;
    const TLRCustomerGroup* party = n <= queue->GetPlaceCount() ? queue->GetGroup(n - 1) : nullptr;
    // A guest still appearing (or already leaving the line) cannot be taken, nor a party that has
    // just sat down (the line lets it go at its next frame).
    const int state = party && !party->GetCustomers().empty() ? party->GetCustomers().front()->GetState() : -1;
    // This relies on the order of the state constants: any state numbered between the two counts
    // as waiting in line.
    const bool waiting = state >= TLRCustomer::kStateWaitingInLine && state <= TLRCustomer::kStateGladInLine;
    if (!waiting)
    {
        error = "no party waits at that place";
        return nullptr;
    }
    return party->GetCustomers().front();
}

// The n-th object of the level that the test accepts.
const TLRObject* NthObject(const TLRLevel& level, int n, const std::function<bool(const TLRObject&)>& test)
{
    // The count goes down only for accepted objects, since the test stands before the decrement.
    // With n = 2 the first match leaves 1 and the second 0, which is returned. Fewer than n
    // matches give null.
    for (const TLRObject* object : level.GetObjects())
        if (test(*object) && --n == 0)
            return object;
    return nullptr;
}

// Without a number the first stove is meant, and "stove_turn2" means the second in the level's
// list. The result is the stove's quality trigger, not the stove.
const TLRObject* StoveTurn(const TLRLevel& level, const std::string& argument)
{
    int n = 1;
    if (!argument.empty() && !ReadFeedNumber(argument, n))
        return nullptr;
    const TLRObject* stove = NthObject(level, n, [](const TLRObject& object) { return object.IsObjectID(kObjStove); });
    return stove ? static_cast<const TLRStove*>(stove)->GetQualityTrigger() : nullptr;
}

// "<name>[n]", "<kind>[n]" or "<product>[n]"; a name that ends in digits itself is looked up whole first.
const TLRObject* KitchenObject(const TLRLevel& level, const std::string& text)
{
    const auto named = [](const std::string& name) {
        // The inner test holds its own copy of the name, because it lives on after the call that
        // made it.
        return [name](const TLRObject& object) { return object.GetName() == name.c_str(); };
    };
    // The whole text goes first: if an object is called "pan2", that one is found. Otherwise the
    // text is split, and the second object called "pan" is looked for.
    if (const TLRObject* object = NthObject(level, 1, named(text)))
        return object;
    std::string name;
    int n = 0;
    if (!SplitFeedNumber(text, name, n))
        return nullptr;
    if (const TLRObject* object = NthObject(level, n, named(name)))
        return object;
    const eObjectID kind = TTags<eObjectID>::parse(name.c_str());
    // A word that is a kind of object ends the search here, even if the level has too few of them;
    // it is not tried as a product.
    if (kind != kObjUnknown)
        return NthObject(level, n, [kind](const TLRObject& object) { return object.IsObjectID(kind); });
    const eProduct product = TTags<eProduct>::parse(name.c_str());
    if (product == kProductNone)
        return nullptr;
    // Only sources are searched by product; a station or tray holding it does not count.
    return NthObject(level, n, [product](const TLRObject& object) {
        return object.IsObjectID(kObjSource) && static_cast<const TLRSource&>(object).GetProductType() == product;
    });
}

// The point is written only when the object was found.
bool CentreOfNamed(const std::string& name, VT51::TPoint& point, std::string& error)
{
    const TLRObject* object = FindFeedObject(name, error);
    if (object)
        point = object->GetTouchCentre();
    return object != nullptr;
}

// What a player sees of a seat: the guest sitting there, else the chair with the tray on the
// table (and what lies on it).
void AddSeat(const TLRCustomerPlace& seat, VT51::TRect& picture, bool& drawn)
{
    // A guest whose body is missing or hidden counts as absent, and the chair and tray are used.
    if (const TLRCustomer* guest = seat.GetCustomer(); guest && guest->GetBody() && guest->GetBody()->IsVisible())
    {
        AddFeedPicture(guest->GetBody(), picture, drawn);
        return;
    }
    AddFeedPicture(seat.GetChairSprite(), picture, drawn);
    AddFeedPicture(seat.GetTraySprite(), picture, drawn);
}

// Fails in two ways: the name leads to no object, or the object has no picture at the moment, such
// as a car window without a car.
bool PictureOfNamed(const std::string& name, VT51::TRect& picture, std::string& error)
{
    const TLRObject* object = FindFeedObject(name, error);
    if (!object)
        return false;
    if (RestaurantObjectPicture(*object, picture))
        return true;
    error = "nothing is drawn for it";
    return false;
}

} // namespace

// The first matching branch decides. The casts also accept derived classes, so a class that needs
// a picture other than its base's must be tested before that base. The rectangle is of use only
// when the result is true; an object of a kind not listed gives false.
bool RestaurantObjectPicture(const TLRObject& object, VT51::TRect& picture)
{
    bool drawn = false;
    if (object.IsObjectID(kObjCustomer))
        AddFeedPicture(static_cast<const TLRCustomer&>(object).GetBody(), picture, drawn);
    else if (object.IsObjectID(kObjCustomerPlace))
        AddSeat(static_cast<const TLRCustomerPlace&>(object), picture, drawn);
    else if (const auto* station = dynamic_cast<const TLRStation*>(&object))
        AddFeedPicture(station->GetMainSprite(), picture, drawn);
    else if (const auto* source = dynamic_cast<const TLRSource*>(&object))
        AddFeedPicture(source->GetPicture(), picture, drawn);
    else if (const auto* bin = dynamic_cast<const TLRTrashbin*>(&object))
        AddFeedPicture(bin->GetPicture(), picture, drawn);
    else if (const auto* tray = dynamic_cast<const TLRMincedMeat*>(&object))
        AddFeedPicture(tray->GetTray(), picture, drawn);
    else if (const auto* holder = dynamic_cast<const TLRHolder*>(&object))
        AddFeedPicture(holder->GetPicture(), picture, drawn);
    else if (const auto* cook = dynamic_cast<const TLRGrannyCook*>(&object))
        AddFeedPicture(cook->GetBody(), picture, drawn);
    else if (const auto* button = dynamic_cast<const TLRButton*>(&object))
        AddFeedPicture(button->GetPicture(), picture, drawn);
    else if (const auto* counter = dynamic_cast<const TLRDishOfTheDay*>(&object))
        AddFeedPicture(counter->GetBack(), picture, drawn);
    else if (const auto* jukebox = dynamic_cast<const TLRJukeBox*>(&object))
        AddFeedPicture(jukebox->GetPicture(), picture, drawn);
    else if (const auto* window = dynamic_cast<const TLRCarPlace*>(&object))
    {
        // The car standing there, where a player taps to serve it.
        if (const TLRCar* car = window->GetCar())
            AddFeedPicture(car->GetCarSprite(), picture, drawn);
    }
    return drawn;
}

const TLRObject* FindFeedObject(const std::string& name, std::string& error)
{
    const TLRLevel* level = TLRLevel::m_this;
    if (!level)
    {
        error = "no level is running";
        return nullptr;
    }
    // Comparing from position 0 is fine for names shorter than the prefix: they just do not match.
    const auto prefixed = [&name](const char* prefix) { return name.compare(0, std::strlen(prefix), prefix) == 0; };
    // The prefixes are tested before the objects' own names, so a kitchen object whose name begins
    // with one of them cannot be reached by name. The number given to substr is the length of the
    // prefix, 4 for "seat" and "line" and 10 for "stove_turn", and has to change with it.
    if (prefixed("seat"))
        return Seat(*level, name.substr(4), error);
    if (prefixed("line"))
        return PartyInLine(*level, name.substr(4), error);
    if (prefixed("stove_turn"))
        return StoveTurn(*level, name.substr(10));
    return KitchenObject(*level, name);
}

// Centre and picture are registered separately but share FindFeedObject, so one name means the
// same object for both.
void RegisterRestaurantFeedPoints()
{
    RegisterFeedPoint("", CentreOfNamed);
    RegisterFeedPicture("", PictureOfNamed);
}
