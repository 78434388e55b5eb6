#include "pirateship/play/feedpoints.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ox/drawspec.h"
#include "pirateship/play/level.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/coffeest.h"
#include "pirateship/sim/dishdayst.h"
#include "pirateship/sim/holderst.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "shell/feedpoints.h"

using namespace VT51;

namespace {

constexpr const char* kPointsOwner = "pirate_ship";
// Touch areas are boxes around or near the object's position of at most a few hundred pixels.
constexpr int kSearchRadius = 240;
constexpr int kSearchStep = 4;

// The first point, in rings of growing radius around the centre (up to reach), that accepted.
template <class TAccept>
bool SearchOutwards(const TPoint& centre, int reach, TAccept accepted, TPoint& point)
{
    for (int radius = 0; radius <= reach; radius += kSearchStep)
        for (int dy = -radius; dy <= radius; dy += kSearchStep)
            for (int dx = -radius; dx <= radius; dx += kSearchStep)
            {
                const TPoint at(centre.x + dx, centre.y + dy);
                if ((std::abs(dx) == radius || std::abs(dy) == radius) && accepted(at))
                {
                    point = at;
                    return true;
                }
            }
    return false;
}

// A guest waiting in line is reached through the line, which is what the list holds.
const TPSGameObject* Reached(const TPSLevel& level, const TPSGameObject& object)
{
    return object.GetObjectID() == kPsObjectCustomer ? level.GetQueue() : &object;
}

// The level's objects by kind name, numbered from 1.
TPSGameObject* Equipment(const TPSLevel& level, const std::string& kind, int n)
{
    const auto single = [n](TPSGameObject* object) { return n == 1 ? object : nullptr; };
    if (kind == "raw_center")
        return level.GetRawCenter(n);
    if (kind == "raw_right")
        return level.GetRawRight(n);
    if (kind == "raw_left")
        return level.GetRawLeft(n);
    if (kind == "left_st")
        return level.GetLeftSt(n);
    if (kind == "right_st")
        return level.GetRightSt(n);
    if (kind == "item_place")
        return level.GetItemPlace(n);
    if (kind == "sauce")
        return level.GetSauce(n);
    if (kind == "holder")
        return level.GetHolder(n);
    if (kind == "trashbin")
        return single(level.GetTrashSt());
    if (kind == "batter")
        return single(level.GetBatter());
    if (kind == "ice")
        return single(level.GetIce());
    if (kind == "dessert")
        return single(level.GetDessert());
    if (kind == "snack")
        return single(level.GetSnackBottom());
    if (kind == "cola_left")
        return single(level.GetColaLeft());
    if (kind == "cola_right")
        return single(level.GetColaRight());
    if (kind == "coffee")
        return single(level.GetCoffeeSt());
    if (kind == "dish_day")
        return single(level.GetDishDaySt());
    if (kind == "cook")
        return single(level.GetCook());
    if (kind == "room")
        return single(level.GetRoom());
    return nullptr;
}

TPSGameObject* Table(const TPSLevel& level, const std::string& argument, std::string& error)
{
    int n = 0;
    if (!ReadFeedNumber(argument, n))
        return nullptr;
    if (size_t(n) > level.GetTables().size())
    {
        error = "the level has " + std::to_string(level.GetTables().size()) + " tables";
        return nullptr;
    }
    return level.GetTables()[size_t(n - 1)];
}

TPSGameObject* PartyInLine(const TPSLevel& level, const std::string& argument, std::string& error)
{
    const TPSCustomerQueue* queue = level.GetQueue();
    int n = 0;
    if (!queue || !ReadFeedNumber(argument, n))
        return nullptr;
    const TPSCustomerGroup* party = n <= queue->GetPlaceCount() ? queue->GetGroup(n - 1) : nullptr;
    // A guest still appearing (or already walking out of the row) cannot be grabbed.
    const bool waiting = party && !party->GetCustomers().empty() &&
                         party->GetCustomers().front()->GetState() >= TPSCustomer::kStateWaitingInRow;
    if (!waiting)
    {
        error = "no party waits at that place";
        return nullptr;
    }
    return party->GetCustomers().front();
}

} // namespace

bool PSObjectPicture(TPSGameObject& object, TRect& picture)
{
    bool drawn = false;
    if (const auto* guest = dynamic_cast<const TPSCustomer*>(&object))
        AddFeedPicture(guest->GetBodySprite(), picture, drawn);
    else if (const auto* seat = dynamic_cast<const TPSCustomerPlace*>(&object))
    {
        const TPSCustomer* guest = seat->GetCustomer();
        if (guest && guest->GetBodySprite() && guest->GetBodySprite()->IsVisible())
            AddFeedPicture(guest->GetBodySprite(), picture, drawn);
        else
        {
            AddFeedPicture(seat->GetChairSprite(), picture, drawn);
            AddFeedPicture(seat->GetTraySprite(), picture, drawn);
        }
    }
    else if (const auto* supply = dynamic_cast<const TPSSupplySt*>(&object))
        AddFeedPicture(supply->GetPicture(), picture, drawn);
    else if (const auto* station = dynamic_cast<const TPSMainSt*>(&object))
        AddFeedPicture(station->GetStationSprite(), picture, drawn);
    else if (const auto* cola = dynamic_cast<const TPSColaSt*>(&object))
        AddFeedPicture(cola->GetBarrelSprite(), picture, drawn);
    else if (auto* place = dynamic_cast<TPSItemPlace*>(&object))
    {
        // The dish on the counter, and the fresh box around it.
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            AddFeedPicture(place->GetDishPicture().GetComponent(slot), picture, drawn);
        AddFeedPicture(place->GetBoxSprite(), picture, drawn);
    }
    else if (const auto* bin = dynamic_cast<const TPSTrashSt*>(&object))
        AddFeedPicture(bin->GetBinSprite(), picture, drawn);
    else if (const auto* cook = dynamic_cast<const TPSCook*>(&object))
        AddFeedPicture(cook->GetCookSprite(), picture, drawn);
    else if (const auto* holder = dynamic_cast<const TPSHolderSt*>(&object))
        AddFeedPicture(holder->GetHolderSprite(), picture, drawn);
    else if (const auto* counter = dynamic_cast<const TPSDishDaySupplySt*>(&object))
        AddFeedPicture(counter->GetCounterSprite(), picture, drawn);
    else if (const auto* coffee = dynamic_cast<const TPSCoffeeSt*>(&object))
        AddFeedPicture(coffee->GetMachineSprite(), picture, drawn);
    else if (const auto* window = dynamic_cast<const TPSCarPlace*>(&object))
    {
        // The car standing at the window, which is what a player serves.
        if (const TPSCar* car = window->GetCar())
            AddFeedPicture(car->GetCarSprite(), picture, drawn);
    }
    return drawn;
}

namespace {

// Whether another object's sign (a stove's tool bubble, the car's bubble) is drawn at the point.
bool OtherSignAt(const TPSLevel& level, const TPSGameObject& object, const TPoint& point)
{
    for (const TPSGameObject* other : level.GetObjects())
        if (other != &object && other->SignCovers(point))
            return true;
    return false;
}

// Where a sign of another object is drawn over the middle of the object's picture (a stove's tool
// bubble over the barrel table in front of it), a player sees the sign there and aims beside it:
// at the nearest point of the picture that no sign hides and where a tap reaches the object. The
// picture becomes the largest rectangle of it around that point; it stays as it is where the
// middle is in view or no such point is found.
void AimBesideSigns(const TPSLevel& level, TPSGameObject& object, TRect& picture)
{
    const TPoint middle((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
    if (!OtherSignAt(level, object, middle))
        return;
    const TPSGameObject* reached = Reached(level, object);
    const auto inView = [&](const TPoint& at) {
        return at.x > picture.left && at.x < picture.right && at.y > picture.top && at.y < picture.bottom &&
               !OtherSignAt(level, object, at) && level.ObjectUnder(at) == reached;
    };
    TPoint at;
    if (!SearchOutwards(middle, std::max(picture.Width(), picture.Height()) / 2, inView, at))
        return;
    const int halfWidth = std::min(at.x - picture.left, picture.right - at.x);
    const int halfHeight = std::min(at.y - picture.top, picture.bottom - at.y);
    picture = TRect(at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight);
}

bool PictureOfNamed(const std::string& name, TRect& picture, std::string& error)
{
    TPSGameObject* object = FindPSFeedObject(name, error);
    if (!object)
        return false;
    if (PSObjectPicture(*object, picture))
    {
        AimBesideSigns(*TPSLevel::m_this, *object, picture);
        return true;
    }
    error = "nothing is drawn for it";
    return false;
}

bool TapPointOfNamed(const std::string& name, TPoint& point, std::string& error)
{
    TPSGameObject* object = FindPSFeedObject(name, error);
    if (!object)
        return false;
    if (PSTapPoint(*TPSLevel::m_this, *object, point))
        return true;
    error = "a tap reaches it nowhere now";
    return false;
}

} // namespace

bool PSTapPoint(const TPSLevel& level, TPSGameObject& object, TPoint& point)
{
    const TPSGameObject* reached = Reached(level, object);
    static const TDrawSpec neutral(TVec2(0.0f, 0.0f), 1.0f, 1.0f, 0);
    const TVec2 centre = object.GetPosition();
    return SearchOutwards(
        TPoint(int(centre.x), int(centre.y)), kSearchRadius,
        [&](const TPoint& at) { return object.HitTest(at, neutral) && level.ObjectUnder(at) == reached; }, point);
}

TPSGameObject* FindPSFeedObject(const std::string& name, std::string& error)
{
    const TPSLevel* level = TPSLevel::m_this;
    if (!level)
        return nullptr; // not this world's level: the other world answers
    const auto prefixed = [&name](const char* prefix) { return name.compare(0, std::strlen(prefix), prefix) == 0; };
    if (prefixed("seat"))
        return Table(*level, name.substr(4), error);
    if (prefixed("line"))
        return PartyInLine(*level, name.substr(4), error);
    if (name == "car")
        return level->GetCarPlace();
    std::string kind;
    int n = 0;
    TPSGameObject* object = SplitFeedNumber(name, kind, n) ? Equipment(*level, kind, n) : nullptr;
    if (!object)
        error = "the level has no " + name;
    return object;
}

void RegisterPirateShipFeedPoints()
{
    RegisterFeedPoint("", TapPointOfNamed, kPointsOwner);
    RegisterFeedPicture("", PictureOfNamed, kPointsOwner);
}
