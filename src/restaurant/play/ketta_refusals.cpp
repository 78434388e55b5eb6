// Why the heroine's visit of an object was refused, said on the refusal sign's note: what a dish
// lacks for the guest waiting for it, what a hand must hold before a product can join it, that
// both hands are full, that a station is not done yet.
#include "restaurant/play/ketta.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "restaurant/guests/car.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trigger.h"
#include "toolkit/foodwords.h"
#include "toolkit/gametags.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace {

bool IsDirtyDish(const TLRDish& dish)
{
    return dish.size() == 1 && (dish.FindProduct(kProductDirtyPlate) || dish.FindProduct(kProductDirtyGlass));
}

bool IsSauce(eProduct product)
{
    return product == kProductSouseWhite || product == kProductSouseRed;
}

// "the spaghetti and the white sauce": the products in value order, the sauces last (they go on
// top of a dish).
str FoodsOf(const TLROrder& products)
{
    std::vector<str> names;
    for (const bool sauces : {false, true})
        for (eProduct product : products.GetProducts())
            if (IsSauce(product) == sauces)
                names.push_back(FoodName(TTags<eProduct>::getTag(product)));
    return FoodList(names);
}

// The products of the order the dish does not hold.
TLROrder Lacking(const TLROrder& order, const TLROrder& dish)
{
    TLROrder lacking;
    for (eProduct product : order.GetProducts())
        if (!dish.FindProduct(product))
            lacking.AddToOrder(product);
    return lacking;
}

// What a guest at a serving place waits for: a seated guest's order (or her table mate's, as a
// tap on a table is for either), or the car's open orders.
std::vector<TLROrder> WaitedFor(TLRObject* place, const TLRCustomerPlace* mate)
{
    std::vector<TLROrder> orders;
    if (place->IsObjectID(kObjCustomerPlace))
    {
        // In seat order: the first of equally near orders is the lower seat's.
        const TLRCustomerPlace* seats[] = {static_cast<const TLRCustomerPlace*>(place), mate};
        if (mate && mate->GetNumber() < seats[0]->GetNumber())
            std::swap(seats[0], seats[1]);
        for (const TLRCustomerPlace* seat : seats)
            if (const TLRCustomer* guest = seat ? seat->GetCustomer() : nullptr; guest && guest->WaitsForFood())
                orders.push_back(guest->GetOrder());
    }
    else if (place->IsObjectID(kObjCarPlace))
        if (const TLRCar* car = static_cast<TLRCarPlace*>(place)->GetCar();
            car && car->GetState() == TLRCar::kStateAtWindow)
            for (const TLROrder& order : car->GetOrders())
                if (!order.empty())
                    orders.push_back(order);
    return orders;
}

// No guest at the table waits for anything the heroine brings: what the guest the tap was for is
// doing says why (the tapped seat's, else her table mate's).
str WhyNobodyWaits(const TLRCustomerPlace& seat, const TLRCustomerPlace* mate)
{
    const TLRCustomer* guest = seat.GetCustomer();
    if ((!guest || guest->HasLeftSeat()) && mate && mate->GetCustomer() && !mate->GetCustomer()->HasLeftSeat())
        guest = mate->GetCustomer();
    if (!guest || guest->HasLeftSeat())
        return LocalString("refusal_guest_gone");
    const int state = guest->GetEffectiveState();
    if (state < TLRCustomer::kStateOverTable)
        return str(); // still in the line: nothing a table could say
    if (state < TLRCustomer::kStateWaitingForDish)
        return LocalString("refusal_still_choosing");
    return LocalString("refusal_still_eating");
}

// The products of the stages before the product's own, in the first recipe (the ones open orders
// need first) that has the product in a later stage than its first: what a hand must hold first.
TLROrder NeededBefore(eProduct product, const TLRDish* hands)
{
    const TLRCookingManager* cooking = TLRCookingManager::m_this;
    if (!cooking)
        return TLROrder();
    TLROrder best;
    size_t fewest = size_t(-1);
    for (const auto* recipes : {&cooking->GetPriorityRecipes(), &cooking->GetRecipes()})
    {
        for (const TLRRecipe& recipe : *recipes)
        {
            TLROrder before;
            bool found = false;
            for (const TLRRecipe::TStage& stage : recipe.GetStages())
            {
                if (stage.count(product))
                {
                    found = true;
                    break;
                }
                for (eProduct earlier : stage)
                    before.AddToOrder(earlier);
            }
            if (!found || before.empty())
                continue;
            // The recipe a hand has begun needs the least more.
            for (int hand : {TLRKetta::kRight, TLRKetta::kLeft})
                if (const TLROrder lacking = Lacking(before, hands[hand]); lacking.size() < fewest)
                {
                    fewest = lacking.size();
                    best = lacking;
                }
        }
        if (!best.empty())
            return best;
    }
    return best;
}

} // namespace

str TLRKetta::WhyRefused(TLRObject* object) const
{
    if (!object)
        return str();
    const bool bothFull = !mHands[kRight].empty() && !mHands[kLeft].empty();
    if (object->IsObjectID(kObjCustomerPlace) || object->IsObjectID(kObjCarPlace))
        return WhyNotServed(object);
    if (object->IsObjectID(kObjTrigger))
        return static_cast<TLRTrigger*>(object)->IsFull() ? LocalString("refusal_cook_busy") : str();
    // The cook herself gives nothing: what she makes comes to her burners or places.
    if (object->IsObjectID(kObjGranny) || object->IsObjectID(kObjSimpleGranny))
        return LocalString(static_cast<const TLRGrannyCook*>(object)->GetQueue().empty() ? "refusal_cook_order"
                                                                                         : "refusal_not_ready");
    eProduct product = kProductNone;
    if (object->IsObjectID(kObjStation))
    {
        const auto* station = static_cast<const TLRStation*>(object);
        if (station->IsWork())
            return LocalString("refusal_not_ready");
        product = station->GetProductType();
    }
    else if (object->IsObjectID(kObjMincedMeat))
    {
        const auto* tray = static_cast<const TLRMincedMeat*>(object);
        product = tray->GetPortions() > 0 ? tray->GetProductType() : kProductNone;
    }
    else if (object->IsObjectID(kObjSource))
        product = static_cast<const TLRSource*>(object)->GetProductType();
    else if (object->IsObjectID(kObjFoodHolder) || object->IsObjectID(kObjDishOfTheDay))
        return bothFull ? LocalString("refusal_hands_full") : str();
    else
        return str();
    if (product == kProductNone)
        return LocalString("refusal_nothing_here");
    // Full hands refuse what an empty hand would take.
    if (bothFull)
    {
        TLRDish right, left;
        if (TLRCookingManager* cooking = TLRCookingManager::m_this;
            cooking && cooking->PerformAction(right, left, product, false))
            return LocalString("refusal_hands_full");
    }
    const TLROrder before = NeededBefore(product, mHands);
    return before.empty() ? str() : LocalString("refusal_take_first", FoodsOf(before));
}

str TLRKetta::WhyNotServed(TLRObject* place) const
{
    const TLRCustomerPlace* mate =
        place->IsObjectID(kObjCustomerPlace) ? TableMateOf(*static_cast<TLRCustomerPlace*>(place)) : nullptr;
    const std::vector<TLROrder> orders = WaitedFor(place, mate);
    if (orders.empty())
    {
        // A table's dirty dish waits for an empty hand.
        if (place->IsObjectID(kObjCustomerPlace) && static_cast<TLRCustomerPlace*>(place)->HaveDirtyItem() &&
            !mHands[kRight].empty() && !mHands[kLeft].empty())
            return LocalString("refusal_hands_full");
        return place->IsObjectID(kObjCustomerPlace) ? WhyNobodyWaits(*static_cast<TLRCustomerPlace*>(place), mate)
                                                    : str();
    }
    // The dish in a hand that needs the fewest more products for one of the orders.
    TLROrder lacking;
    bool carried = false;
    for (const TLRDish& hand : mHands)
    {
        if (hand.empty() || IsDirtyDish(hand))
            continue;
        carried = true;
        // The very dish ordered, not taken now (its guest not ready for it): the cross says it.
        if (std::any_of(orders.begin(), orders.end(), [&](const TLROrder& order) { return order.Compare(hand); }))
            return str();
        for (const TLROrder& order : orders)
            if (order.Contain(hand) && !order.Compare(hand))
                if (const TLROrder missing = Lacking(order, hand); lacking.empty() || missing.size() < lacking.size())
                    lacking = missing;
    }
    if (!lacking.empty())
        return LocalString("refusal_not_finished", FoodsOf(lacking));
    return LocalString(carried ? "refusal_not_ordered" : "refusal_bring", FoodsOf(orders.front()));
}
