// The screen checks' oracle in the restaurant worlds (2 to 5): from the level's state, what the
// player needs now (each with the pictures that draw it), the heroine's visits, what a visit
// changes and what a served dish and its bubble are.
#include <algorithm>
#include <cmath>
#include <string>

#include "level_run.h"
#include "progress/userdata.h"
#include "restaurant/guests/car.h"
#include "restaurant/guests/carcloud.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "screen_checks.h"
#include "support/restaurant_pictures.h"

namespace VT51::Testing {
namespace {

// Lists the products by their tags in stored order, with a space after each one, so two products
// read as "[a b ]" and none as "[]". The same order of products gives the same text, which lets
// StateOf compare hands, holders and car orders as strings.
std::string ProductsOf(const TLROrder& order)
{
    std::string text = "[";
    for (eProduct product : order.GetProducts())
        text += std::string(TTags<eProduct>::getTag(product).get_utf8()) + " ";
    return text + "]";
}

// Keeps no data of its own: every answer is read from the running level at the time of the call,
// so nothing goes stale when the level changes. Objects are passed around as plain addresses, and
// the methods that take such a key look it up with Alive before they read through it.
class TRestaurantOracle : public TScreenOracle
{
public:
    // Goes through the tables, the line, the car window and then the kitchen objects, and appends
    // one need for each thing that wants attention. Without a level or a cooking manager the list
    // stays as it was.
    void Needs(std::vector<TNeed>& needs) override
    {
        TLRLevel* level = Level();
        TLRCookingManager* kitchen = TLRCookingManager::m_this;
        if (!level || !kitchen)
            return;
        const TLRRoom01* room = Room(*level);
        const std::vector<TLRCustomerPlace*>& seats = level->GetPlaces();
        // Seats go in pairs: table 0 has seats 0 and 1, table 1 has seats 2 and 3. With an odd
        // count of 5 the last pass is table 2, where seat 4 is read and index 5 is skipped by the
        // bounds check.
        for (int table = 0; 2 * table < int(seats.size()); ++table)
        {
            bool needed = false;
            for (size_t index : {size_t(2 * table), size_t(2 * table + 1)})
            {
                if (index >= seats.size())
                    continue;
                const TLRCustomerPlace& seat = *seats[index];
                const TLRCustomer* guest = seat.GetCustomer();
                // Read before the check for a guest, because an empty seat with dirty items still
                // makes the table a need. The flag gathers over both seats, so one of them is
                // enough.
                needed = needed || seat.HaveDirtyItem();
                if (!guest)
                    continue;
                const int state = guest->GetState();
                needed = needed || guest->WaitsForFood() || state == TLRCustomer::kStateWaitingToPay ||
                         state == TLRCustomer::kStatePhoto;
                // The order is read off the bubble.
                if (guest->WaitsForFood())
                {
                    std::vector<TSpritePtr> bubble = DishPictures(guest->GetCloud().GetDishVisual());
                    for (const TSpritePtr& sprite :
                         {guest->GetCloud().GetBubbleSprite(), guest->GetCloud().GetBlinkSprite(),
                          guest->GetCloud().GetPhotoSprite()})
                        bubble.push_back(sprite);
                    // The bubble is a need of its own, keyed by the cloud, besides the need of the
                    // table. A table with two guests waiting for food therefore gives three
                    // entries: two bubbles and the table.
                    needs.push_back(
                        {&guest->GetCloud(), "the order bubble of seat " + std::to_string(seat.GetNumber()), bubble});
                }
            }
            if (needed)
                needs.push_back({seats[size_t(2 * table)], "table " + std::to_string(table + 1),
                                 GuestTablePictures(room, seats, table)});
        }
        // A level may have no line, and then this part is skipped. The front guest's state decides
        // for the whole party, while the pictures are the bodies of all its guests.
        if (TLRCustomerQueue* line = level->GetCustomerQueue())
            for (int place = 0; place < line->GetPlaceCount(); ++place)
                if (const TLRCustomerGroup* party = line->GetGroup(place); party && !party->GetCustomers().empty())
                {
                    const TLRCustomer* front = party->GetCustomers().front();
                    const int state = front->GetState();
                    // This range test relies on the numeric order of the state constants: the
                    // waiting states must stay together between these two, both ends included.
                    if (state < TLRCustomer::kStateWaitingInLine || state > TLRCustomer::kStateGladInLine)
                        continue;
                    std::vector<TSpritePtr> bodies;
                    for (const TLRCustomer* guest : party->GetCustomers())
                        bodies.push_back(guest->GetBody());
                    needs.push_back(
                        {party, "the party at place " + std::to_string(place + 1) + " of the line", bodies});
                }
        // The car counts only while its effective state is at the window. StateOf writes the plain
        // GetState instead, so the two can differ for the same car.
        if (TLRCarPlace* window = level->GetCarPlace())
            if (const TLRCar* car = window->GetCar(); car && car->GetEffectiveState() == TLRCar::kStateAtWindow)
                CarNeeds(
                    *car,
                    {car->GetCarBack(), car->GetBody(), car->GetMask(), car->GetCarSprite(), car->GetMoodSprite()},
                    {car->GetCloud().GetBubbleSprite(), car->GetCloud().GetBlinkSprite()}, int(car->GetOrders().size()),
                    [car](int order) { return DishPictures(car->GetCloud().GetDishVisual(order)); }, needs);
        // The first matching cast decides, even if its inner condition then fails: an inactive
        // trigger is not tried as a station or a source. The more special types must therefore
        // stay ahead of the general ones.
        for (TLRObject* object : level->GetObjects())
        {
            if (object->mLocked)
                continue;
            std::string what;
            if (auto* trigger = dynamic_cast<TLRTrigger*>(object))
            {
                // An active trigger is a stove's turn sign if it has the plain trigger ID and
                // belongs to no cook. Other active triggers count only when their product is in an
                // order; otherwise the text stays empty and the object is skipped below.
                if (trigger->Active())
                    what = object->IsObjectID(kObjTrigger) && !IsCookButton(*level, *trigger) ? "a stove's turn sign"
                           : Ordered(*kitchen, trigger->GetProductType()) ? "a cook's button for an order"
                                                                          : "";
            }
            else if (auto* stove = dynamic_cast<TLRHeatStation*>(object))
            {
                // Food counts as done from the cooked state up to, but not including, the burnt
                // one, which again relies on the order of the state constants.
                const int state = stove->GetState();
                if (!stove->IsEmpty() && state >= TLRHeatStation::kStateCooked && state < TLRHeatStation::kStateBurnt)
                    what = "a stove with food done";
            }
            else if (auto* station = dynamic_cast<TLRStation*>(object))
            {
                if (!station->IsWork() && !station->IsEmpty() && Ordered(*kitchen, station->GetProductType()))
                    what = "a station with what an order needs";
            }
            else if (auto* source = dynamic_cast<TLRSource*>(object))
            {
                // A source matters in two ways: its product is itself in an order, or a station
                // turns that product into one that is.
                if (Ordered(*kitchen, source->GetProductType()) || Cooked(*level, *kitchen, source->GetProductType()))
                    what = "a source of what an order needs";
            }
            else if (auto* holder = dynamic_cast<TLRHolder*>(object))
            {
                // The empty test comes first, so the dish is dereferenced only when the holder has
                // one.
                if (!holder->IsEmpty() && kitchen->ContainOrder(*holder->GetDish()))
                    what = "a holder with an ordered dish";
            }
            else if (auto* counter = dynamic_cast<TLRDishOfTheDay*>(object))
            {
                if (!counter->IsEmpty() && kitchen->ContainOrder(*counter->GetDish()))
                    what = "the dish of the day, ordered";
            }
            if (what.empty())
                continue;
            const auto* station = dynamic_cast<const TLRStation*>(object);
            // Stations have their own list of pictures; the other objects are looked up with the
            // room, which is null if the level has none. An object without pictures is left out,
            // as there would be nothing on the screen to check.
            const std::vector<TSpritePtr> sprites =
                station ? StationPictures(*station) : KitchenObjectPictures(room, *object);
            if (!sprites.empty())
                needs.push_back({object, what + " (" + object->GetName().get_utf8() + ")", sprites});
        }
    }

    std::vector<const void*> Visits() override { return VisitsOf<TLRKetta, TLRObject>(Heroine()); }
    const void* HeroineAt() override { return Heroine() ? Heroine()->GetTarget() : nullptr; }
    bool HeroineWalks() override { return Heroine() && !Heroine()->GetPath().empty(); }
    std::vector<TSpritePtr> HeroinePictures() override
    {
        return Heroine() ? Testing::HeroinePictures(*Heroine()) : std::vector<TSpritePtr>{};
    }

    // Describes the object and the heroine's hands as text, so that a change shows as a difference
    // between two calls. The casts are separate tests, not a chain, so one object may add several
    // parts. The cooks' queues are added whatever the key, because pressing an order button
    // changes the cook and not the button; the text can thus also change when a cook moves on by
    // herself.
    std::string StateOf(const void* key) override
    {
        const TLRKetta* heroine = Heroine();
        TLRLevel* level = Level();
        if (!heroine || !level)
            return "";
        std::string state =
            "hands " + ProductsOf(heroine->GetHand(TLRKetta::kRight)) + ProductsOf(heroine->GetHand(TLRKetta::kLeft));
        const auto* object = static_cast<const TLRObject*>(key);
        if (!Alive(*level, object))
            return state + " gone";
        if (const auto* trigger = dynamic_cast<const TLRTrigger*>(object))
            state += " active " + std::to_string(trigger->Active());
        if (const auto* stove = dynamic_cast<const TLRHeatStation*>(object))
            state += " state " + std::to_string(stove->GetState());
        if (const auto* station = dynamic_cast<const TLRStation*>(object))
            state +=
                " holds " + std::to_string(station->GetProductType()) + " works " + std::to_string(station->IsWork());
        // Both seats of the table are written, since a visit to one may change the other; a
        // missing table mate is skipped. The guest's address is part of the text, so another guest
        // in the same state still reads as a change. A seat without a guest has state -1.
        if (const auto* seat = dynamic_cast<const TLRCustomerPlace*>(object))
            for (const TLRCustomerPlace* at : {seat, static_cast<const TLRCustomerPlace*>(
                                                         TLRCustomerPlace::FindTableMate(level->GetPlaces(), *seat))})
                if (at)
                {
                    const TLRCustomer* guest = at->GetCustomer();
                    state += " seat " + std::to_string(at->GetNumber()) + " guest " +
                             std::to_string(reinterpret_cast<uintptr_t>(guest)) + " state " +
                             std::to_string(guest ? guest->GetState() : -1) + " dirty " +
                             std::to_string(at->HaveDirtyItem());
                }
        // Every order's products are written after the car's state, so a change in one order shows
        // even while the state stays the same.
        if (const auto* window = dynamic_cast<const TLRCarPlace*>(object))
            if (const TLRCar* car = window->GetCar())
            {
                state += " car " + std::to_string(car->GetState());
                for (const TLROrder& order : car->GetOrders())
                    state += ProductsOf(order);
            }
        if (const auto* jukebox = dynamic_cast<const TLRJukeBox*>(object))
            state += " jukebox " + std::to_string(jukebox->GetState());
        if (const auto* phone = dynamic_cast<const TLRHelpCaller*>(object))
            state += " phone " + std::to_string(int(phone->GetState()));
        if (const auto* tray = dynamic_cast<const TLRMincedMeat*>(object))
            state += " portions " + std::to_string(tray->GetPortions());
        if (const auto* holder = dynamic_cast<const TLRHolder*>(object))
            state += " holder " + ProductsOf(*holder->GetDish());
        if (const auto* counter = dynamic_cast<const TLRDishOfTheDay*>(object))
            state += " counter " + std::to_string(counter->IsEmpty());
        // A cook's order button queues her an order.
        for (TLRObject* other : level->GetObjects())
            if (const auto* cook = dynamic_cast<const TLRGrannyCook*>(other))
                state += " cook " + std::to_string(cook->GetQueue().size()) + "/" +
                         std::to_string(cook->GetCurrentProduct());
        return state;
    }

    std::string NameOf(const void* key) override
    {
        TLRLevel* level = Level();
        const auto* object = static_cast<const TLRObject*>(key);
        if (!level || !Alive(*level, object))
            return "gone";
        // Seats are named by number, as in the needs' bubble texts, and not by their object name.
        if (const auto* seat = dynamic_cast<const TLRCustomerPlace*>(object))
            return "seat " + std::to_string(seat->GetNumber());
        return object->GetName().get_utf8();
    }

    bool RefusalAt(const TPoint& at) override { return RefusalShownAt(Heroine(), at); }
    std::vector<TSpritePtr> RefusalPictures() override { return RefusalPicturesOf(Heroine()); }

    int PartiesWaiting() override
    {
        TLRLevel* level = Level();
        return PartiesIn(level ? level->GetCustomerQueue() : nullptr);
    }

    // Gives one address for each occupied seat, in seat order, so the size of the list is the
    // number of guests seated.
    std::vector<const void*> GuestsSeated() override
    {
        std::vector<const void*> seated;
        if (TLRLevel* level = Level())
            for (const TLRCustomerPlace* seat : level->GetPlaces())
                if (seat->GetCustomer())
                    seated.push_back(seat->GetCustomer());
        return seated;
    }

    // Lets the level itself decide what lies at the point. A null result has two meanings: with
    // elsewhere set, there is no level or the point is on a button or the line; with elsewhere
    // clear, nothing is hovered.
    const void* Under(const TPoint& at, bool& elsewhere) override
    {
        TLRLevel* level = Level();
        elsewhere = !level;
        if (!level)
            return nullptr;
        // The hover object is updated by a mouse move, so this must come before it is read. It
        // really moves the level's hover, which stays at this point after the call.
        level->OnMouseMove(at);
        const TLRObject* hover = level->GetHoverObject();
        elsewhere = hover && (hover->IsObjectID(kObjButton) || hover->IsObjectID(kObjCustomerQueue));
        return elsewhere ? nullptr : hover;
    }

    // Fills in what is ordered at the key, what the heroine carries and what her dish lacks. The
    // lists are appended to and not cleared, and a false result may leave some of them filled, so
    // the caller should pass a fresh serving.
    bool Serving(const void* key, TServing& serving) override
    {
        TLRLevel* level = Level();
        const TLRKetta* heroine = Heroine();
        const auto* object = static_cast<const TLRObject*>(key);
        if (!level || !heroine || !Alive(*level, object))
            return false;
        std::vector<TLROrder> orders;
        if (const auto* seat = dynamic_cast<const TLRCustomerPlace*>(object))
        {
            for (const TLRCustomerPlace* at : {seat, static_cast<const TLRCustomerPlace*>(
                                                         TLRCustomerPlace::FindTableMate(level->GetPlaces(), *seat))})
                if (const TLRCustomer* guest = at ? at->GetCustomer() : nullptr; guest && guest->WaitsForFood())
                {
                    orders.push_back(guest->GetOrder());
                    serving.orders.push_back(DishPictures(guest->GetCloud().GetDishVisual()));
                }
        }
        else if (const auto* window = dynamic_cast<const TLRCarPlace*>(object))
        {
            // Empty orders are skipped, but the picture keeps the order's own index in the car. If
            // order 0 is empty and order 1 is not, the visual asked for is 1, though it becomes
            // the first entry here.
            if (const TLRCar* car = window->GetCar())
                for (size_t order = 0; order < car->GetOrders().size(); ++order)
                    if (!car->GetOrders()[order].empty())
                    {
                        orders.push_back(car->GetOrders()[order]);
                        serving.orders.push_back(DishPictures(car->GetCloud().GetDishVisual(int(order))));
                    }
        }
        const TLRDish* offered = nullptr;
        // The right hand is looked at first, so its dish is the one offered when both hands hold
        // food. If the right hand has a dirty plate, the left hand's dish is offered. Pictures of
        // both dishes are kept either way.
        for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
        {
            const TLRDish& dish = heroine->GetHand(hand);
            if (dish.empty() || dish.FindProduct(kProductDirtyPlate) || dish.FindProduct(kProductDirtyGlass))
                continue;
            serving.dishes.push_back(DishPictures(heroine->GetHandVisual(hand)));
            offered = offered ? offered : &dish;
        }
        // Past this point there is at least one order, which the fallback to the first order below
        // needs.
        if (orders.empty() || !offered)
            return false;
        // What the first order holding the dish (else the first order) has that the dish lacks.
        const auto holds = std::find_if(orders.begin(), orders.end(),
                                        [offered](const TLROrder& order) { return order.Contain(*offered); });
        // With orders [a b] and [c d] and a dish of c, the second order is chosen and d is
        // lacking. A dish that fits neither is compared with the first, and what it lacks of a and
        // b is listed. The test is by kind, so an order with the same product twice lacks nothing
        // once the dish has one.
        const TLROrder& order = holds != orders.end() ? *holds : orders.front();
        for (eProduct product : order.GetProducts())
            if (!offered->FindProduct(product))
                serving.lacking.push_back(TTags<eProduct>::getTag(product).get_utf8());
        return true;
    }

private:
    // Null both when no game window is open and when the window has no level yet, so callers have
    // to test it on every call.
    static TLRLevel* Level() { return GameWindow() ? GameWindow()->GetLevel() : nullptr; }
    static const TLRKetta* Heroine()
    {
        const TLRLevel* level = Level();
        return level ? level->GetKetta() : nullptr;
    }
    static const TLRRoom01* Room(const TLRLevel& level)
    {
        // The static cast relies on the object ID alone, so objects with the room's ID must be of
        // this class.
        for (const TLRObject* object : level.GetObjects())
            if (object->IsObjectID(kObjRoom))
                return static_cast<const TLRRoom01*>(object);
        return nullptr;
    }
    // The object is still one of the level's (a guest seat or an object of its list).
    static bool Alive(const TLRLevel& level, const TLRObject* object)
    {
        // Compares addresses only and never reads through the object, so it can be asked about one
        // that has been destroyed. A new object at the same address would pass as the old one.
        const auto& objects = level.GetObjects();
        const auto& seats = level.GetPlaces();
        return std::find(objects.begin(), objects.end(), object) != objects.end() ||
               std::find(seats.begin(), seats.end(), object) != seats.end() || object == level.GetCarPlace();
    }
    static bool IsCookButton(const TLRLevel& level, const TLRTrigger& trigger)
    {
        for (const TLRObject* object : level.GetObjects())
            if (const auto* cook = dynamic_cast<const TLRGrannyCook*>(object))
                for (const TLRGrannyCook::TTrigger& button : cook->GetOrderButtons())
                    if (button.button == &trigger)
                        return true;
        return false;
    }
    static bool Ordered(const TLRCookingManager& kitchen, eProduct product)
    {
        // A product of none is ruled out first, so empty stations and sources never match an
        // order.
        return product != kProductNone && kitchen.FindInOrders(product);
    }
    // Some station cooks the product into one an order holds.
    static bool Cooked(const TLRLevel& level, const TLRCookingManager& kitchen, eProduct raw)
    {
        // Follows one cooking step only. A station that gives the raw product back unchanged does
        // not count, as that case is already covered by Ordered.
        for (const TLRObject* object : level.GetObjects())
            if (const auto* station = dynamic_cast<const TLRStation*>(object))
                if (const eProduct cooked = station->WhatCook(raw); cooked != raw && Ordered(kitchen, cooked))
                    return true;
        return false;
    }
};

} // namespace

std::unique_ptr<TScreenOracle> MakeRestaurantOracle()
{
    // The caller owns the oracle. It may be made before a level is open, since the level is looked
    // up on each call.
    return std::make_unique<TRestaurantOracle>();
}

} // namespace VT51::Testing
