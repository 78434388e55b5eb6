/*
 * Answers yes-or-no questions about the running restaurant for feed lines.
 * RegisterRestaurantFeedConditions hands the functions to the shell under their words, and each
 * gets its argument as text. They keep no state of their own: every call reads the current level
 * or tutorial afresh and changes nothing. Arguments with "@" are looked up by FindFeedObject,
 * whose error text is dropped here, so an unknown name simply gives false.
 */
#include "restaurant/play/feedconditions.h"

#include <cstdio>

#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trigger.h"
#include "restaurant/play/feedpoints.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"
#include "shell/feedconditions.h"

namespace {

TLRKetta* Heroine()
{
    TLRLevel* level = TLRLevel::m_this;
    return level ? level->GetKetta() : nullptr;
}

// Without a tutorial manager the step counts as none, so "none" is true and any other name false.
bool StepIsCurrent(const std::string& name)
{
    const TLRTutorialManager* tutorial = TLRTutorialManager::m_this;
    const eTutorial step = tutorial ? tutorial->GetCurrentStep() : kTutorialNone;
    if (step == kTutorialNone)
        return name == "none";
    return tutorial && TTags<eTutorial>::getTag(step) == name.c_str();
}

// Either hand will do. A tag that parses to kProductNone is never held.
bool HoldsProduct(const std::string& tag)
{
    const TLRKetta* heroine = Heroine();
    const eProduct product = TTags<eProduct>::parse(tag.c_str());
    return heroine && product != kProductNone &&
           (heroine->GetHand(TLRKetta::kRight).FindProduct(product) ||
            heroine->GetHand(TLRKetta::kLeft).FindProduct(product));
}

// Both the current target and the queue must be empty; without a heroine the answer is false.
bool HasNoErrand(const std::string&)
{
    const TLRKetta* heroine = Heroine();
    return heroine && !heroine->GetTarget() && heroine->GetQueue().empty();
}

// "@seat<n>", or "x,y" for the seat there.
const TLRCustomerPlace* SeatOf(const std::string& argument)
{
    const TLRLevel* level = TLRLevel::m_this;
    if (!level)
        return nullptr;
    if (!argument.empty() && argument[0] == '@')
    {
        std::string error;
        const TLRObject* object = FindFeedObject(argument.substr(1), error);
        // A name can lead to something other than a seat, such as a guest in line, so the kind is
        // checked before the cast.
        return object && object->IsObjectID(kObjCustomerPlace) ? static_cast<const TLRCustomerPlace*>(object) : nullptr;
    }
    VT51::TPoint at;
    // Both numbers must be read: "400,300" is a point, "400" alone gives no seat.
    if (std::sscanf(argument.c_str(), "%d,%d", &at.x, &at.y) != 2)
        return nullptr;
    for (const TLRCustomerPlace* seat : level->GetPlaces())
        if (seat->HitTestBBoxSitting(at))
            return seat;
    return nullptr;
}

// The seat waits for its payment to be taken or its dirty dishes cleared.
bool SeatNeedsHeroine(const std::string& argument)
{
    const TLRCustomerPlace* seat = SeatOf(argument);
    return seat && (seat->IsNeedGetMoney() || seat->HaveDirtyItem());
}

// "@name product": the station there holds the finished product and is done working on it.
bool StationHolds(const std::string& argument)
{
    // The first space divides the argument: in "@pan2 soup" it is at 5, so the name is the 4
    // characters from 1, "pan2", and the product starts at 6.
    const size_t space = argument.find(' ');
    if (argument.size() < 2 || argument[0] != '@' || space == std::string::npos)
        return false;
    std::string error;
    const auto* station = dynamic_cast<const TLRStation*>(FindFeedObject(argument.substr(1, space - 1), error));
    const eProduct product = TTags<eProduct>::parse(argument.substr(space + 1).c_str());
    return station && product != kProductNone && !station->IsWork() && station->GetProductType() == product;
}

// "@name": the order or quality button there takes taps now (a guest has ordered its dish).
bool ButtonIsActive(const std::string& argument)
{
    std::string error;
    const TLRObject* object =
        argument.size() > 1 && argument[0] == '@' ? FindFeedObject(argument.substr(1), error) : nullptr;
    // The cast of a null object gives null, so a failed lookup falls through to false.
    if (const auto* trigger = dynamic_cast<const TLRTrigger*>(object))
        return trigger->Active();
    if (const auto* button = dynamic_cast<const TLRButton*>(object))
        return button->Active();
    return false;
}

} // namespace

// The functions above are local to this file, so a new condition needs its line here to be
// reachable.
void RegisterRestaurantFeedConditions()
{
    RegisterFeedCondition("step", StepIsCurrent);
    RegisterFeedCondition("hand", HoldsProduct);
    RegisterFeedCondition("idle", HasNoErrand);
    RegisterFeedCondition("seat", SeatNeedsHeroine);
    RegisterFeedCondition("holds", StationHolds);
    RegisterFeedCondition("active", ButtonIsActive);
}
