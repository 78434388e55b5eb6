#include "ps_player_watch.h"

#include <string>

#include "pirateship/play/feedpoints.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/table.h"
#include "shell/feedconditions.h"

namespace VT51::Testing {
namespace {

constexpr const char* kWatchOwner = "ps_player_watch";
// The guest's states (pirateship/sim/customerstates.cpp) a player acts on.
constexpr int kReacting = 5;
constexpr int kGlad = 9;
constexpr int kNoise = 20;
constexpr int kWaitingOrder = 11;
constexpr int kWaitingDessert = 12;
constexpr int kReadyToPay = 25;
constexpr int kDishesLeft = 28;

TPSGameObject* Named(const std::string& argument)
{
    std::string error;
    return argument.size() > 1 && argument[0] == '@' ? FindPSFeedObject(argument.substr(1), error) : nullptr;
}

// The state of the guest at the seat, a short reaction counted as what it interrupted; -1: none.
int GuestState(const std::string& argument)
{
    const auto* seat = dynamic_cast<const TPSCustomerPlace*>(Named(argument));
    const TPSCustomer* guest = seat ? seat->GetCustomer() : nullptr;
    if (!guest)
        return -1;
    const int state = guest->GetState();
    return state == kReacting || state == kGlad || state == kNoise ? guest->GetOldState() : state;
}

bool Wants(const std::string& argument)
{
    const int state = GuestState(argument);
    return state == kWaitingOrder || state == kWaitingDessert;
}

bool NeedsHeroine(const std::string& argument)
{
    const int state = GuestState(argument);
    return state == kReadyToPay || state == kDishesLeft;
}

// The table needs the heroine, or nothing is left on it: the guest may have left its money with
// its dishes, which one tap clears.
bool NeedsHeroineOrIsClear(const std::string& argument)
{
    const auto* seat = dynamic_cast<const TPSCustomerPlace*>(Named(argument));
    return seat && (!seat->GetCustomer() || NeedsHeroine(argument));
}

bool HasSomethingToTake(const std::string& argument)
{
    TPSGameObject* object = Named(argument);
    if (const auto* station = dynamic_cast<const TPSMainSt*>(object))
    {
        // Ready, or past it and not yet burnt: a dish to take either way.
        const int state = station->GetState();
        return (state == TPSMainSt::kStateReady || state == TPSMainSt::kStateOvercooking) &&
               !station->IsOperationRequested();
    }
    if (const auto* cola = dynamic_cast<const TPSColaSt*>(object))
        return cola->GetState() == TPSColaSt::kStateReady;
    if (auto* counter = dynamic_cast<TPSItemPlace*>(object))
        return counter->GetItem().code > psitems::kPlate; // a dish on its plate, not the bare plate
    return false;
}

bool AsksForTurn(const std::string& argument)
{
    const auto* station = dynamic_cast<const TPSMainSt*>(Named(argument));
    return station && station->IsOperationRequested();
}

void RegisterAll(bool watching)
{
    const auto never = [](const std::string&) { return false; };
    RegisterFeedCondition("wants", watching ? TFeedCondition(Wants) : never, kWatchOwner);
    RegisterFeedCondition("seat", watching ? TFeedCondition(NeedsHeroine) : never, kWatchOwner);
    RegisterFeedCondition("table", watching ? TFeedCondition(NeedsHeroineOrIsClear) : never, kWatchOwner);
    RegisterFeedCondition("ready", watching ? TFeedCondition(HasSomethingToTake) : never, kWatchOwner);
    RegisterFeedCondition("turn", watching ? TFeedCondition(AsksForTurn) : never, kWatchOwner);
}

} // namespace

TPSPlayerWatch::TPSPlayerWatch()
{
    RegisterAll(true);
}

TPSPlayerWatch::~TPSPlayerWatch()
{
    RegisterAll(false);
}

} // namespace VT51::Testing
