// The screen checks' oracle on the pirate ship (world 1): from the level's state, what the player
// needs now (each with the pictures that draw it), the heroine's visits, what a visit changes and
// what a served dish and its bubble are.
#include <algorithm>
#include <cmath>
#include <string>

#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "screen_checks.h"
#include "support/ps_picking.h"

namespace VT51::Testing {
namespace {

// Collects the sprites in the item's component slots, in slot order. Empty slots are skipped, so
// no null pointer gets into the list; an item with no components gives an empty list.
std::vector<TSpritePtr> ItemPictures(const TPSItem& item)
{
    std::vector<TSpritePtr> sprites;
    for (int slot = 0; slot < TPSItem::kSlots; ++slot)
        if (item.GetComponent(slot))
            sprites.push_back(item.GetComponent(slot));
    return sprites;
}

// Keeps no state of its own: each query reads TPSLevel::m_this afresh, so one oracle can outlive a
// level and answers with nothing while there is none. StateOf, NameOf and Serving take an untyped
// key and cast it back to TPSGameObject, so they look it up with Alive before they read anything
// through it.
class TPirateShipOracle : public TScreenOracle
{
public:
    void Needs(std::vector<TNeed>& needs) override
    {
        const TPSLevel* level = TPSLevel::m_this;
        if (!level)
            return;
        // Gathered once, before the loops, because each supply, counter and holder further down is
        // tested against the same list.
        const std::vector<int> orders = Orders(*level);
        // Two neighbouring seats share one table: pair 1 covers seat indexes 2 and 3 and is
        // reported as "table 2". The table is listed at most once, however many of its guests need
        // something.
        for (int pair = 0; pair < PSTablePairs(*level); ++pair)
        {
            bool needed = false;
            // The second bound covers an odd number of seats: with 5 seats, pair 2 looks at index
            // 4 only.
            for (size_t seat = size_t(2 * pair); seat < size_t(2 * pair + 2) && seat < level->GetTables().size();
                 ++seat)
            {
                const TPSCustomer* guest = level->GetTables()[seat]->GetCustomer();
                const int state = guest ? guest->GetState() : -1;
                const bool waits =
                    state == TPSCustomer::kStateWaitingForOrder || state == TPSCustomer::kStateWaitingForDessert;
                // Starts from the earlier value so that an idle second seat does not wipe out the
                // need found at the first.
                needed = needed || waits || state == TPSCustomer::kStatePhotoWish ||
                         state == TPSCustomer::kStateReadyToPay || state == TPSCustomer::kStateGoneDishesLeft;
                // A waiting guest yields two needs: its bubble, keyed by its own cloud so that two
                // guests at one table stay apart, and the shared table, added after the seat loop.
                if (waits)
                {
                    std::vector<TSpritePtr> bubble = ItemPictures(guest->GetCloud().GetItemPicture());
                    bubble.push_back(guest->GetCloud().GetBubbleSprite());
                    bubble.push_back(guest->GetCloud().GetGlowSprite());
                    needs.push_back(
                        {&guest->GetCloud(), "the order bubble of seat " + std::to_string(seat + 1), bubble});
                }
            }
            // The key is the pair's first seat even when the guest in need sits at the second. The
            // index is valid here, since a need can only come from a seat that exists, and the
            // first seat comes before it.
            if (needed)
                needs.push_back({level->GetTables()[size_t(2 * pair)], "table " + std::to_string(pair + 1),
                                 PSTablePictures(*level, pair)});
        }
        // Empty places and parties without guests are passed over, which also makes the front()
        // below valid.
        if (const TPSCustomerQueue* line = level->GetQueue())
            for (int place = 0; place < line->GetPlaceCount(); ++place)
                if (const TPSCustomerGroup* party = line->GetGroup(place); party && !party->GetCustomers().empty())
                {
                    const int state = party->GetCustomers().front()->GetState();
                    // The first guest's state stands for the whole party. This is a range test, so
                    // it relies on the waiting states lying together between these two
                    // enumerators; a state inserted between them would count as waiting too.
                    if (state < TPSCustomer::kStateWaitingInRow || state > TPSCustomer::kStateUpsetStanding)
                        continue;
                    std::vector<TSpritePtr> bodies;
                    for (const TPSCustomer* guest : party->GetCustomers())
                        bodies.push_back(guest->GetBodySprite());
                    needs.push_back(
                        {party, "the party at place " + std::to_string(place + 1) + " of the line", bodies});
                }
        // Uses the effective state, as Orders does, so that the car's bubble and the kitchen items
        // its orders call for are listed under the same condition.
        if (const TPSCarPlace* window = level->GetCarPlace())
            if (const TPSCar* car = window->GetCar(); car && car->GetEffectiveState() == TPSCar::kStateWaiting)
                CarNeeds(
                    *car, {car->GetCarSprite(), car->GetBody()},
                    {car->GetCloud().GetBubbleSprite(), car->GetCloud().GetGlowSprite()},
                    car->GetCloud().GetItemCount(),
                    [car](int index) { return ItemPictures(car->GetCloud().GetItemPicture(index)); }, needs);
        for (TPSGameObject* object : level->GetObjects())
        {
            if (object->mLocked)
                continue;
            // Stays empty unless a reason is found, and an object without a reason is skipped.
            std::string what;
            // A requested turn is named ahead of finished food. A stove is judged by its state
            // alone and does not reach the comparison with the open orders.
            if (const auto* station = dynamic_cast<const TPSMainSt*>(object))
            {
                if (station->IsOperationRequested())
                    what = "a stove asking for its turn";
                else if (station->GetState() == TPSMainSt::kStateReady ||
                         station->GetState() == TPSMainSt::kStateOvercooking)
                    what = "a stove with food done";
            }
            else if (object->GetObjectID() == kPsObjectSupplySt || object->GetObjectID() == kPsObjectItemPlace ||
                     object->GetObjectID() == kPsObjectDishDaySupplySt || object->GetObjectID() == kPsObjectHolderSt)
            {
                // One open order that the item leads to is enough. An empty counter or holder is
                // ruled out first, so the empty code is not compared with the orders.
                const int code = object->GetItem().code;
                if (code != psitems::kEmpty &&
                    std::any_of(orders.begin(), orders.end(), [code](int order) { return Leads(order, code); }))
                    what = "what an order needs";
            }
            if (what.empty())
                continue;
            std::vector<TSpritePtr> sprites = PSKitchenPictures(*level, *object);
            // What the object draws over itself is its own: a stove's signs and effects, the
            // quality mark of the dish on a counter.
            if (const auto* station = dynamic_cast<const TPSMainSt*>(object))
                for (const TSpritePtr& sprite :
                     {TSpritePtr(station->GetCookEffect()), TSpritePtr(station->GetPreBurnTimer()),
                      station->GetBurnIcon(), TSpritePtr(station->GetGreenBar()), TSpritePtr(station->GetRedBar()),
                      TSpritePtr(station->GetSteam()), TSpritePtr(station->GetSteamBad()),
                      TSpritePtr(station->GetTurboEffect()), TSpritePtr(station->GetOilLayer()), station->GetOvenGlow(),
                      station->GetStoveGlow(), TSpritePtr(station->GetOilBubbles())})
                    if (sprite)
                        sprites.push_back(sprite);
            if (auto* place = dynamic_cast<TPSItemPlace*>(object))
                if (const TFxQuality* mark = place->GetDishPicture().GetQualityMark())
                    sprites.insert(sprites.end(), {mark->GetCircle(), mark->GetHeart()});
            // An object with no pictures is left out, as there would be nothing on the screen to
            // check it by.
            if (!sprites.empty())
                needs.push_back({object,
                                 what + " (kind " + std::to_string(object->GetObjectID()) + ", item " +
                                     std::to_string(object->GetItem().code) + ")",
                                 sprites});
        }
    }

    std::vector<const void*> Visits() override { return VisitsOf<TPSKetta, TPSGameObject>(Heroine()); }
    // Null both when there is no heroine and when she has no target.
    const void* HeroineAt() override { return Heroine() ? Heroine()->GetTarget() : nullptr; }
    // Walking is judged by path points still to go, not by her target, which HeroineAt reports
    // separately.
    bool HeroineWalks() override { return Heroine() && !Heroine()->GetPath().empty(); }
    std::vector<TSpritePtr> HeroinePictures() override
    {
        return Heroine() ? PSHeroinePictures(*Heroine()) : std::vector<TSpritePtr>{};
    }

    // Packs what a visit can change into one text, so that comparing the texts from before and
    // after shows whether anything happened. It is empty without a level or heroine.
    std::string StateOf(const void* key) override
    {
        const TPSKetta* heroine = Heroine();
        const TPSLevel* level = TPSLevel::m_this;
        if (!heroine || !level)
            return "";
        // The hands come first and are written even if the object has gone, so picking something
        // up or putting it down still shows.
        std::string state = "hands " + std::to_string(heroine->GetHand(TPSKetta::kRight)->GetItem().code) + "/" +
                            std::to_string(heroine->GetHand(TPSKetta::kLeft)->GetItem().code);
        auto* object = const_cast<TPSGameObject*>(static_cast<const TPSGameObject*>(key));
        // Must come before any use of the object: the key may be older than the object's removal.
        if (!Alive(*level, object))
            return state + " gone";
        state += " item " + std::to_string(object->GetItem().code);
        // The type checks are separate, each adding its own words, so a text holds only the fields
        // its object has.
        if (const auto* station = dynamic_cast<const TPSMainSt*>(object))
            state += " state " + std::to_string(station->GetState()) + " asks " +
                     std::to_string(station->IsOperationRequested());
        if (const auto* cola = dynamic_cast<const TPSColaSt*>(object))
            state += " cola " + std::to_string(cola->GetState());
        if (const auto* coffee = dynamic_cast<const TPSCoffeeSt*>(object))
            state += " coffee " + std::to_string(coffee->GetState());
        // The guest's address is part of the text, so a new guest who sits down in the same state
        // as the last one still reads as a change.
        if (const auto* seat = dynamic_cast<const TPSCustomerPlace*>(object))
            if (const TPSCustomer* guest = seat->GetCustomer())
                state += " guest " + std::to_string(reinterpret_cast<uintptr_t>(guest)) + " state " +
                         std::to_string(guest->GetState());
        if (const auto* window = dynamic_cast<const TPSCarPlace*>(object))
            if (const TPSCar* car = window->GetCar())
            {
                // The orders are written one by one after the state, so a change in the list shows
                // even while the car's state stays the same.
                state += " car " + std::to_string(car->GetState());
                for (int order : car->GetOrders())
                    state += " " + std::to_string(order);
            }
        // Added for whichever object is asked about, because a visit may change nothing but the
        // cook's list: "cook 0" becoming "cook 1" is then the only difference.
        if (const TPSCook* cook = level->GetCook())
            state += " cook " + std::to_string(cook->GetOrders().size());
        return state;
    }

    std::string NameOf(const void* key) override
    {
        const TPSLevel* level = TPSLevel::m_this;
        auto* object = const_cast<TPSGameObject*>(static_cast<const TPSGameObject*>(key));
        if (!level || !Alive(*level, object))
            return "gone";
        return "kind " + std::to_string(object->GetObjectID()) + ", item " + std::to_string(object->GetItem().code);
    }

    bool RefusalAt(const TPoint& at) override { return RefusalShownAt(Heroine(), at); }
    std::vector<TSpritePtr> RefusalPictures() override { return RefusalPicturesOf(Heroine()); }

    int PartiesWaiting() override
    {
        const TPSLevel* level = TPSLevel::m_this;
        return PartiesIn(level ? level->GetQueue() : nullptr);
    }

    // These keys are customers, not seats, so they are not the game-object keys that StateOf,
    // NameOf and Serving cast back.
    std::vector<const void*> GuestsSeated() override
    {
        std::vector<const void*> seated;
        if (const TPSLevel* level = TPSLevel::m_this)
            for (const TPSCustomerPlace* seat : level->GetTables())
                if (seat->GetCustomer())
                    seated.push_back(seat->GetCustomer());
        return seated;
    }

    // A null result has two meanings, told apart by the flag: with elsewhere false nothing lies
    // under the point; with it true there is no level, or the point is on the line of guests,
    // whose parties Needs keys by group and not by the queue object.
    const void* Under(const TPoint& at, bool& elsewhere) override
    {
        const TPSLevel* level = TPSLevel::m_this;
        const TPSGameObject* under = level ? level->ObjectUnder(at) : nullptr;
        elsewhere = !level || (under && under->GetObjectID() == kPsObjectCustomerQueue);
        return elsewhere ? nullptr : under;
    }

    // Fills the answer as it goes, so its contents count only when the result is true. It is false
    // when the object has no open order, being neither a seat nor the car window included, or when
    // the heroine holds nothing that can be served.
    bool Serving(const void* key, TServing& serving) override
    {
        const TPSLevel* level = TPSLevel::m_this;
        const TPSKetta* heroine = Heroine();
        auto* object = const_cast<TPSGameObject*>(static_cast<const TPSGameObject*>(key));
        if (!level || !heroine || !Alive(*level, object))
            return false;
        std::vector<int> orders;
        if (const auto* seat = dynamic_cast<const TPSCustomerPlace*>(object))
        {
            const TPSCustomer* guest = seat->GetCustomer();
            if (!guest || (guest->GetState() != TPSCustomer::kStateWaitingForOrder &&
                           guest->GetState() != TPSCustomer::kStateWaitingForDessert))
                return false;
            // Taken from the picture in the bubble, not from the guest's order, so the comparison
            // uses what the player is shown.
            orders.push_back(guest->GetCloud().GetItemPicture().GetItem().code);
            serving.orders.push_back(ItemPictures(guest->GetCloud().GetItemPicture()));
        }
        else if (const auto* window = dynamic_cast<const TPSCarPlace*>(object))
        {
            const TPSCar* car = window->GetCar();
            if (!car)
                return false;
            for (int index = 0; index < car->GetCloud().GetItemCount(); ++index)
            {
                orders.push_back(car->GetCloud().GetItemPicture(index).GetItem().code);
                serving.orders.push_back(ItemPictures(car->GetCloud().GetItemPicture(index)));
            }
        }
        int offered = psitems::kEmpty;
        // Both hands' dishes are listed, but the one offered is the first servable one, the right
        // hand before the left. Empty hands and dirty glasses and plates do not count.
        for (int hand : {TPSKetta::kRight, TPSKetta::kLeft})
        {
            TPSItem* item = heroine->GetHand(hand);
            const int code = item ? item->GetItem().code : psitems::kEmpty;
            if (code == psitems::kEmpty || code == psitems::kDirtyGlass || code == psitems::kDirtyPlate)
                continue;
            serving.dishes.push_back(ItemPictures(*item));
            offered = offered == psitems::kEmpty ? code : offered;
        }
        if (orders.empty() || offered == psitems::kEmpty)
            return false;
        // Only the first order is compared with the offered dish, also for a car with several. If
        // the order's parts were 3, 7 and 9 and the dish held 3 and 9, the list would get "item
        // 7". The test is for presence, so a part is not counted.
        const int order = orders.front();
        const psdish::TOrderParts held(offered);
        for (int part : psdish::TOrderParts(order))
            if (std::find(held.begin(), held.end(), part) == held.end())
                serving.lacking.push_back("item " + std::to_string(part));
        // True means that an order and a dish were there to compare; whether the dish falls short
        // is told by the lacking list.
        return true;
    }

private:
    static const TPSKetta* Heroine() { return TPSLevel::m_this ? TPSLevel::m_this->GetKetta() : nullptr; }

    // Compares addresses only and does not read through the pointer, so a key to a removed object
    // can be passed. Seats and the car window are searched besides the level's object list.
    static bool Alive(const TPSLevel& level, const TPSGameObject* object)
    {
        const auto& objects = level.GetObjects();
        const auto& seats = level.GetTables();
        return std::find(objects.begin(), objects.end(), object) != objects.end() ||
               std::find(seats.begin(), seats.end(), object) != seats.end() ||
               object == static_cast<const TPSGameObject*>(level.GetCarPlace());
    }

    // The open orders: the seated guests' and the car's at the window.
    static std::vector<int> Orders(const TPSLevel& level)
    {
        // A guest waiting for dessert counts as ordering the dessert item, whatever its main order
        // was. Equal orders are kept twice, which does no harm to a search for any match.
        std::vector<int> orders;
        for (const TPSCustomerPlace* seat : level.GetTables())
            if (const TPSCustomer* guest = seat->GetCustomer();
                guest && (guest->GetState() == TPSCustomer::kStateWaitingForOrder ||
                          guest->GetState() == TPSCustomer::kStateWaitingForDessert))
                orders.push_back(guest->GetState() == TPSCustomer::kStateWaitingForDessert ? psitems::kDessert
                                                                                           : guest->GetOrder());
        if (const TPSCarPlace* window = level.GetCarPlace())
            if (const TPSCar* car = window->GetCar(); car && car->GetEffectiveState() == TPSCar::kStateWaiting)
                for (int order : car->GetOrders())
                    orders.push_back(order);
        return orders;
    }

    // The item is the order, a part of it, the raw food of one of its parts or grows into it.
    static bool Leads(int order, int code)
    {
        // The plate clause depends on the numbering of the item codes: a bare plate is useful for
        // any order whose code is above the plate's own.
        if (order == code || psdish::MatchesOrder(order, code) || psdish::OrderNeedsRaw(order, code) ||
            (code == psitems::kPlate && order > psitems::kPlate))
            return true;
        const psdish::TOrderParts parts(order);
        return std::find(parts.begin(), parts.end(), code) != parts.end();
    }
};

} // namespace

// The caller owns the oracle. It may be made before a level exists, since nothing is read until a
// query is asked.
std::unique_ptr<TScreenOracle> MakePirateShipOracle()
{
    return std::make_unique<TPirateShipOracle>();
}

} // namespace VT51::Testing
