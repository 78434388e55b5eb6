#include "ps_hands_rules.h"

#include <algorithm>
#include <utility>

#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/itemcodes.h"
#include "ps_drawn_reading.h"

namespace VT51::Testing {
namespace {

using namespace psitems;

TPSItemInfo Held(int code)
{
    TPSItemInfo item;
    item.code = code;
    return item;
}

bool ColaOrGlass(int code)
{
    return code == kCola || code == kColaIce || code == kEmptyGlass;
}

// Some order needs the raw food for one of its parts.
bool RawNeeded(const std::vector<int>& orders, int raw)
{
    return std::any_of(orders.begin(), orders.end(),
                       [raw](int order) { return order > kPlate && psdish::OrderNeedsRaw(order, raw); });
}

// A cola and an empty glass make a cola with ice: the hand that becomes one, by the first of the
// rules (each a pair: the hand changed, whether it applies) that holds; null for none.
int* Iced(std::initializer_list<std::pair<int*, bool>> rules)
{
    for (const auto& [hand, applies] : rules)
        if (applies)
            return hand;
    return nullptr;
}

// A part, a sauce or a dish joins what a hand holds, or lies on a new plate in an empty hand: the
// first hand where it grows into an order, else where the hand is not on its way to one, else any
// it fits.
bool Stack(const std::vector<int>& orders, TPSHands& hands, int offered)
{
    const int part = psdish::HasPlate(offered) ? offered - kPlate : offered;
    int* const both[] = {&hands.first, &hands.second};
    for (int pass = 0; pass < 3; ++pass)
        for (int* hand : both)
        {
            if (!psdish::Stackable(Held(*hand), Held(offered)))
                continue;
            const int plate = *hand == kEmpty ? kPlate : 0;
            const bool takes = pass == 0   ? PSOrdered(orders, *hand + part + plate)
                               : pass == 1 ? !PSOrdered(orders, *hand + plate)
                                           : true;
            if (!takes)
                continue;
            *hand += part + (pass < 2 ? plate : 0);
            return true;
        }
    return false;
}

// What she takes when offered the item.
bool Take(const std::vector<int>& orders, TPSHands& hands, int offered)
{
    int& first = hands.first;
    int& second = hands.second;
    if (offered == kPayment)
        return true;
    const bool iceWanted = PSOrdered(orders, kColaIce);
    int* iced = nullptr;
    if (offered == kCola)
        iced = Iced({{&first, first == kEmptyGlass && iceWanted},
                     {&second, second == kEmptyGlass && iceWanted},
                     {&first, first == kEmptyGlass && ColaOrGlass(second)},
                     {&second, ColaOrGlass(first) && second == kEmptyGlass}});
    else if (offered == kEmptyGlass)
    {
        const bool colaWanted = PSOrdered(orders, kCola);
        iced = Iced({{&first, first == kCola && iceWanted},
                     {&second, second == kCola && iceWanted},
                     {&first, first == kCola && !colaWanted},
                     {&second, second == kCola && !colaWanted},
                     {&first, first == kCola && ColaOrGlass(second)},
                     {&second, (first == kColaIce || first == kEmptyGlass) && second == kCola}});
    }
    if (iced)
    {
        *iced = kColaIce;
        return true;
    }
    if (offered == kLeftRaw2)
    {
        // The batter dips raw food for the grill.
        int* dipped = first == kRightRaw ? &first : second == kRightRaw ? &second : nullptr;
        if (dipped)
            *dipped = kLeftRaw2;
        return dipped != nullptr;
    }
    if (offered > kPayment && offered < kPlate)
    {
        int* empty = first == kEmpty ? &first : second == kEmpty ? &second : nullptr;
        if (empty)
            *empty = offered;
        return empty != nullptr;
    }
    return offered > kPlate && Stack(orders, hands, offered);
}

// A heated holder keeps what it is given and gives it back, onto a dish in hand where it makes it
// grow into an order.
bool AtTheHolder(const std::vector<int>& orders, TPSHands& hands, int kept)
{
    if (kept == kEmpty)
    {
        const auto keeps = [](int code) { return code >= kSnack && code % kSauceUnit != 0; };
        int* given = keeps(hands.first) ? &hands.first : keeps(hands.second) ? &hands.second : nullptr;
        if (given)
            *given = kEmpty;
        return given != nullptr;
    }
    const int bare = psdish::HasPlate(kept) ? kept - kPlate : kept;
    const auto grows = [&orders, bare](int held) {
        return psdish::Stackable(Held(held), Held(bare)) && PSOrdered(orders, held + bare);
    };
    if (hands.first == kEmpty)
        hands.first = kept;
    else if (grows(hands.first))
        hands.first += bare;
    else if (hands.second == kEmpty)
        hands.second = kept;
    else if (grows(hands.second))
        hands.second += bare;
    else
    {
        // Both hands full: the first hand's item stays on the holder instead.
        hands.first = hands.second;
        hands.second = kept;
    }
    return true;
}

// The bin takes what is burnt or dirty first; with nothing of that, everything.
bool AtTheBin(TPSHands& hands)
{
    const auto spoilt = [](int code) {
        return code == kDirtyGlass || code == kDirtyPlate || code == kLeftBurnt || code == kRightBurnt ||
               code == kLeftBurnt2;
    };
    if (spoilt(hands.first) || spoilt(hands.second))
    {
        for (int* hand : {&hands.first, &hands.second})
            if (spoilt(*hand))
                *hand = kEmpty;
        return true;
    }
    const bool held = hands.Count() > 0;
    hands = TPSHands{};
    return held;
}

bool AtTheStove(const TPSSpot& stove, const std::vector<int>& orders, TPSHands& hands)
{
    if (stove.stove == ePSStove::kCooking)
        return true; // she turns it when it asks, else looks on
    if (stove.stove != ePSStove::kEmpty)
        return Take(orders, hands, stove.gives);
    const auto cooks = [&stove](int code) {
        return stove.kind == ePSSpot::kLeftStove ? code == kLeftRaw || code == kLeftRaw2 : code == kRightRaw;
    };
    int* raw = cooks(hands.first) ? &hands.first : cooks(hands.second) ? &hands.second : nullptr;
    if (raw)
        *raw = kEmpty;
    return raw != nullptr;
}

// A guest takes the dish she asked for from either hand; her money, the dish she left or a bonus
// on her tray goes into a hand.
bool AtTheGuest(const TPSSpot& guest, const std::vector<int>& orders, TPSHands& hands)
{
    const int wanted = guest.orders[0];
    if (wanted > kDirtyPlate && (hands.first == wanted || hands.second == wanted))
    {
        (hands.first == wanted ? hands.first : hands.second) = kEmpty;
        return true;
    }
    return guest.gives >= kPayment && guest.gives <= kDirtyPlate && Take(orders, hands, guest.gives);
}

// The car takes each of its orders once, from the first hand first.
bool AtTheCar(const TPSSpot& car, TPSHands& hands)
{
    std::array<int, 3> open = car.orders;
    bool served = false;
    for (int* hand : {&hands.first, &hands.second})
    {
        auto order = std::find(open.begin(), open.end(), *hand);
        if (*hand == kEmpty || order == open.end())
            continue;
        *order = kEmpty;
        *hand = kEmpty;
        served = true;
    }
    return served;
}

} // namespace

bool PSOrdered(const std::vector<int>& orders, int code)
{
    return code != kPlate && code != kEmpty &&
           std::any_of(orders.begin(), orders.end(), [code](int order) { return psdish::MatchesOrder(order, code); });
}

bool PSVisit(const TPSSpot& spot, const std::vector<int>& orders, TPSHands& hands)
{
    TPSHands after = hands;
    // She offers the raw food an order needs first.
    if (RawNeeded(orders, after.second) && !RawNeeded(orders, after.first))
        std::swap(after.first, after.second);
    const auto rightFirst = [&after] {
        if (after.first == kEmpty)
            std::swap(after.first, after.second);
    };
    bool done = false;
    switch (spot.kind)
    {
    case ePSSpot::kGuest: done = AtTheGuest(spot, orders, after); break;
    case ePSSpot::kCar: done = AtTheCar(spot, after); break;
    case ePSSpot::kLeftStove:
    case ePSSpot::kRightStove: done = AtTheStove(spot, orders, after); break;
    case ePSSpot::kHolder: done = spot.gives >= 0 && AtTheHolder(orders, after, spot.gives); break;
    case ePSSpot::kCentreSupply: done = true; break; // the cook takes the order
    case ePSSpot::kColaTap:
        done = spot.gives == kEmpty ? !spot.busy : (rightFirst(), Take(orders, after, spot.gives));
        break;
    case ePSSpot::kTrash: done = AtTheBin(after); break;
    default:
        rightFirst();
        done = spot.gives > 0 && Take(orders, after, spot.gives);
        break;
    }
    if (!done)
        return false;
    rightFirst();
    hands = after;
    return true;
}

} // namespace VT51::Testing
