#include "ps_drawn_reading.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pirateship/sim/itemcodes.h"
#include "support/drawn_scene.h"

namespace VT51::Testing {
namespace {

// A bubble or an item counts as read once it has faded in (a fading bubble shows no order yet,
// or no longer).
constexpr float kLookReadableAlpha = 0.95f;
// An item a player cannot make out: more than this share of its plate (or glass) is covered.
constexpr float kLookUnreadableShare = 0.5f;
// Every this many pixels of a picture are looked at to tell how much of it is covered.
constexpr int kLookCoverStep = 3;
// Her hands are drawn this far beside and above the middle of her feet (c_ketta.xml's offsets),
// and read within this distance of there.
constexpr int kLookHandBeside = 28;
constexpr int kLookHandAbove = 58;
constexpr int kLookHandSlack = 18;
// A check mark stands at most this far above or below the top of what it marks.
constexpr int kLookMarkReach = 70;
// Trays' things and hearts lie within this of their chair or guest.
constexpr int kLookTrayAbove = 20;
constexpr int kLookMoodReach = 40;
// A party of two stands side by side: their feet within this of each other.
constexpr int kLookPartyRow = 30;
// The frames of the cola tap and the coffee machine.
constexpr int kLookTapEmptyFrame = 0;
constexpr int kLookTapFullFrame = 3;
constexpr int kLookCoffeeReadyFrame = 3;

constexpr const char* kLookObjects = "restaurants/pirate_ship/objects/";
constexpr const char* kLookSupplies = "restaurants/pirate_ship/objects/supply/";
constexpr const char* kLookDishOfTheDay = "restaurants/pirate_ship/objects/dish_day/dish_";

// The picture's name without its file ending.
void PictureBare(const std::string& name, std::string& bare)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    const bool ending = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    bare.assign(name, 0, ending ? dot : name.size());
}

// The item code a picture's name (without its ending) shows, else 0.
int BareItemCode(const std::string& name)
{
    for (const psitems::TItemPicture& item : psitems::ItemPictures())
        if (name == item.texture)
            return item.code;
    return 0;
}

bool NameStarts(const std::string& name, const char* prefix)
{
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

bool NameEnds(const std::string& name, const char* end)
{
    const size_t length = std::strlen(end);
    return name.size() >= length && name.compare(name.size() - length, length, end) == 0;
}

bool BoxHolds(const TRect& box, const TPoint& at)
{
    return at.x >= box.left && at.x < box.right && at.y >= box.top && at.y < box.bottom;
}

int BoxWidth(const TRect& box)
{
    return box.right - box.left;
}

TPoint BoxMiddle(const TRect& box)
{
    return TPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// A picture a player knows by name, and what it means.
struct TLookNamed
{
    const char* name;
    int code;
};

// What each supply hands out; the centre baskets' parts go to the cook.
constexpr TLookNamed kLookSupplyItems[] = {
    {"raw_left", psitems::kLeftRaw},        {"raw_right", psitems::kRightRaw},
    {"batter", psitems::kLeftRaw2},         {"ice_bucket", psitems::kEmptyGlass},
    {"snack_bottom", psitems::kSnack},      {"dessert", psitems::kDessert},
    {"souse_1", psitems::kSauceUnit},       {"souse_2", 2 * psitems::kSauceUnit},
    {"raw_center_1", psitems::kCentreUnit}, {"raw_center_2", 2 * psitems::kCentreUnit},
};

// The food lying on a stove: raw while it cooks, the done part, the burnt one.
constexpr TLookNamed kLookStoveRaw[] = {
    {"main_left/item_raw01", psitems::kLeftRaw},
    {"main_right/item_raw01", psitems::kRightRaw},
    {"main_right/item_raw02", psitems::kLeftRaw2},
};
constexpr TLookNamed kLookStoveDone[] = {
    {"main_left/item01", psitems::kLeftUnit},
    {"main_right/item01", psitems::kRightUnit},
    {"main_right/item02", 2 * psitems::kRightUnit},
};
constexpr TLookNamed kLookStoveBurnt[] = {
    {"main_left/item_bad01", psitems::kLeftBurnt},
    {"main_right/item_bad01", psitems::kRightBurnt},
    {"main_right/item_bad02", psitems::kLeftBurnt2},
};

// What the cook shows she is making: her waiting icons, the salad she cuts, the dish she carries.
constexpr TLookNamed kLookCookWork[] = {
    {"chef/pirate_ship/item01", psitems::kCentreUnit},
    {"chef/pirate_ship/item02", 2 * psitems::kCentreUnit},
    {"restaurants/pirate_ship/objects/main_center/salad1_anim", psitems::kCentreUnit},
    {"restaurants/pirate_ship/objects/main_center/salad2_anim", 2 * psitems::kCentreUnit},
    {"restaurants/pirate_ship/objects/main_center/station01", psitems::kCentreUnit},
    {"restaurants/pirate_ship/objects/main_center/station02", 2 * psitems::kCentreUnit},
};

template <size_t N>
int NamedMeaning(const TLookNamed (&table)[N], const std::string& name, size_t skip = 0)
{
    for (const TLookNamed& named : table)
        if (name.compare(skip, std::string::npos, named.name) == 0)
            return named.code;
    return 0;
}

// One item as it is drawn stacked: the plate (or simple item) and the parts on it.
struct TLookItem
{
    const TDrawnThing* base = nullptr;
    int code = 0;
    bool readable = true;
    bool owned = false;
};

// A chair and who or what is at it.
struct TLookChair
{
    const TDrawnThing* picture = nullptr;
    int table = 0; // its table's middle, x
    const TDrawnThing* guest = nullptr;
    const TDrawnThing* tray = nullptr; // the dirty dish or bonus left on its tray
    int gives = 0;
    bool eats = false;
};

} // namespace

struct TPSReading::TBuffers
{
    std::vector<std::string> names; // the pictures' names without endings, by drawing order
    std::vector<int> codes;         // the item code each picture shows, by drawing order
    std::vector<TLookItem> items;
    std::vector<TLookChair> chairs;
    std::vector<const TDrawnThing*> over;
};

namespace {

class TLookReader
{
public:
    TLookReader(const TDrawnScene& scene, TPSLook& look, std::vector<std::string>& names, std::vector<int>& codes,
                std::vector<TLookItem>& items, std::vector<TLookChair>& chairs, std::vector<const TDrawnThing*>& over)
        : mScene(scene), mLook(look), mNames(names), mCodes(codes), mItems(items), mChairs(chairs), mOver(over)
    {
    }

    void Read()
    {
        mLook.spots.clear();
        mLook.line.clear();
        mLook.freeSeats.clear();
        mLook.arrows.clear();
        mLook.cookMakes.clear();
        mLook.heroineSeen = mLook.heroineWalks = mLook.hint = mLook.closed = false;
        mLook.hands = {0, 0};
        mLook.handsShown = mLook.marks = 0;
        mItems.clear();
        mChairs.clear();
        const std::vector<TDrawnThing>& things = mScene.Things();
        mNames.resize(things.size());
        mCodes.resize(things.size());
        for (const TDrawnThing& thing : things)
        {
            PictureBare(thing.picture, mNames[size_t(thing.order)]);
            mCodes[size_t(thing.order)] = BareItemCode(mNames[size_t(thing.order)]);
        }
        ReadItems();
        ReadHeroine();
        ReadFixtures();
        ReadTables();
        ReadCar();
        ReadLine();
        ReadStoveTurns();
        ReadCounters();
        ReadMarks();
        for (TPSSpot& spot : mLook.spots)
            spot.aimable = spot.picture && mScene.Aim(*spot.picture, spot.at);
    }

private:
    const std::string& Name(const TDrawnThing& thing) const { return mNames[size_t(thing.order)]; }
    int Code(const TDrawnThing& thing) const { return mCodes[size_t(thing.order)]; }

    bool Covered(const TDrawnThing& thing) const
    {
        return mScene.Cover(thing, kLookCoverStep).Share() > kLookUnreadableShare;
    }

    // A plate cannot be made out when things drawn over it other than what lies on it (the parts
    // and snacks stacked on it) cover it.
    bool StackCovered(const TDrawnThing& plate)
    {
        mOver.clear();
        const std::vector<TDrawnThing>& things = mScene.Things();
        for (size_t index = size_t(plate.order) + 1; index < things.size(); ++index)
        {
            const TDrawnThing& over = things[index];
            const bool meets = over.box.left < plate.box.right && plate.box.left < over.box.right &&
                               over.box.top < plate.box.bottom && plate.box.top < over.box.bottom;
            if (meets && !(Code(over) > 0 && BoxHolds(plate.box, over.Middle())))
                mOver.push_back(&over);
        }
        if (mOver.empty())
            return false;
        int drawn = 0;
        int covered = 0;
        for (int y = plate.box.top; y < plate.box.bottom; y += kLookCoverStep)
            for (int x = plate.box.left; x < plate.box.right; x += kLookCoverStep)
            {
                if (!mScene.DrawnAt(plate, x, y))
                    continue;
                ++drawn;
                for (const TDrawnThing* over : mOver)
                    if (BoxHolds(over->box, TPoint(x, y)) && mScene.DrawnAt(*over, x, y))
                    {
                        ++covered;
                        break;
                    }
            }
        return drawn > 0 && float(covered) > float(drawn) * kLookUnreadableShare;
    }

    const TDrawnThing* Find(const char* name) const
    {
        for (const TDrawnThing& thing : mScene.Things())
            if (Name(thing) == name)
                return &thing;
        return nullptr;
    }

    // The picture drawn right after the thing, named as the thing with the ending added (the
    // tinted mask drawn over a guest).
    const TDrawnThing* DrawnAfter(const TDrawnThing& thing, const char* ending) const
    {
        const size_t next = size_t(thing.order) + 1;
        if (next >= mScene.Things().size())
            return nullptr;
        const TDrawnThing& after = mScene.Things()[next];
        const std::string& name = Name(after);
        const std::string& own = Name(thing);
        return name.size() == own.size() + std::strlen(ending) && NameStarts(name, own.c_str()) &&
                       NameEnds(name, ending)
                   ? &after
                   : nullptr;
    }

    // The hearts over the top of the box.
    int MoodOver(const TRect& box) const
    {
        for (const TDrawnThing& thing : mScene.Things())
            if (Name(thing) == "customers/mood" && thing.Middle().x >= box.left && thing.Middle().x < box.right &&
                thing.Middle().y < box.bottom && thing.Middle().y > box.top - kLookMoodReach)
                return thing.frame;
        return -1;
    }

    TPSSpot& Add(ePSSpot kind, const TDrawnThing& picture)
    {
        TPSSpot spot;
        spot.kind = kind;
        spot.picture = &picture;
        spot.box = picture.box;
        mLook.spots.push_back(spot);
        return mLook.spots.back();
    }

    // Each not yet owned item whose middle lies in the box, now owned, to the call.
    template <class TTake>
    void TakeItemsIn(const TRect& box, TTake take)
    {
        for (TLookItem& item : mItems)
            if (!item.owned && BoxHolds(box, item.base->Middle()))
            {
                item.owned = true;
                take(item);
            }
    }

    // ---- items: the plates and simple items, and what is stacked on them ----

    void ReadItems()
    {
        const std::vector<TDrawnThing>& things = mScene.Things();
        for (const TDrawnThing& thing : things)
        {
            const int code = Code(thing);
            if (code > 0 && code <= psitems::kPlate && thing.alpha >= kLookReadableAlpha)
                mItems.push_back(
                    TLookItem{&thing, code, code == psitems::kPlate ? !StackCovered(thing) : !Covered(thing), false});
        }
        // A snack or a dessert lies on a plate, a dish's parts are stacked on it.
        for (TLookItem& topping : mItems)
        {
            if (topping.code != psitems::kSnack && topping.code != psitems::kDessert)
                continue;
            if (TLookItem* plate = PlateUnder(*topping.base, true))
            {
                plate->code = topping.code;
                topping.code = 0;
            }
        }
        mItems.erase(std::remove_if(mItems.begin(), mItems.end(), [](const TLookItem& item) { return item.code == 0; }),
                     mItems.end());
        for (const TDrawnThing& thing : things)
        {
            const int part = Code(thing);
            if (part <= psitems::kPlate || thing.alpha < kLookReadableAlpha)
                continue;
            if (TLookItem* plate = PlateUnder(thing, false))
                plate->code += part;
        }
    }

    // The plate the thing lies on: of the plates under its middle, the one drawn last before it
    // (a plate's parts are drawn right after it, over whatever plate lies below). Only an empty
    // plate takes a snack or a dessert.
    TLookItem* PlateUnder(const TDrawnThing& thing, bool empty)
    {
        TLookItem* under = nullptr;
        for (TLookItem& plate : mItems)
            if ((empty ? plate.code == psitems::kPlate : plate.code >= psitems::kPlate) &&
                plate.base->order < thing.order && BoxHolds(plate.base->box, thing.Middle()) &&
                (!under || plate.base->order > under->base->order))
                under = &plate;
        return under;
    }

    // ---- the heroine and her hands ----

    void ReadHeroine()
    {
        const TDrawnThing* heroine = nullptr;
        for (const TDrawnThing& thing : mScene.Things())
            if (NameStarts(Name(thing), "ketta/"))
                heroine = &thing;
        if (!heroine)
            return;
        const std::string& name = Name(*heroine);
        mLook.heroineSeen = true;
        mLook.heroine = heroine->box;
        mLook.heroineWalks = name.find("run_") != std::string::npos;
        mLook.handsShown = NameEnds(name, "1") ? 1 : NameEnds(name, "2") ? 2 : 0;
        // Standing or walking down her first hand shows on the screen's left, walking up on its
        // right, walking sideways in front (the picture of walking right, mirrored to go left).
        const bool up = name.find("run_u") != std::string::npos;
        const bool sideways = name.find("run_r") != std::string::npos;
        const bool mirrored = (heroine->spec.mFlags & 1u) != 0;
        const bool firstOnTheLeft = sideways ? mirrored : !up;
        const TPoint hands(heroine->Middle().x, heroine->box.bottom - kLookHandAbove);
        std::array<const TLookItem*, 2> held{};
        for (TLookItem& item : mItems)
        {
            const TPoint at = item.base->Middle();
            if (std::abs(at.y - hands.y) > kLookHandSlack ||
                std::abs(at.x - hands.x) > kLookHandBeside + kLookHandSlack)
                continue;
            item.owned = true;
            const size_t hand = (at.x < hands.x) == firstOnTheLeft ? 0 : 1;
            held[held[hand] ? 1 - hand : hand] = &item;
        }
        // One thing carried is always in the first hand.
        if (!held[0])
            std::swap(held[0], held[1]);
        for (size_t hand = 0; hand < 2; ++hand)
            mLook.hands[hand] = !held[hand] ? 0 : held[hand]->readable ? held[hand]->code : -1;
        // She carries it, as her picture shows, but where a player cannot make it out.
        for (size_t hand = 0; hand < 2; ++hand)
            if (int(hand) < mLook.handsShown && mLook.hands[hand] == 0)
                mLook.hands[hand] = -1;
    }

    // ---- the kitchen's fixtures ----

    void ReadFixtures()
    {
        for (const TDrawnThing& thing : mScene.Things())
        {
            const std::string& name = Name(thing);
            if (NameStarts(name, kLookSupplies))
            {
                const int code = NamedMeaning(kLookSupplyItems, name, std::strlen(kLookSupplies));
                if (code != 0)
                    Add(code >= psitems::kCentreUnit && code < psitems::kSauceUnit ? ePSSpot::kCentreSupply
                                                                                   : ePSSpot::kSupply,
                        thing)
                        .gives = code;
            }
            else if (NameStarts(name, "restaurants/pirate_ship/objects/main_left/station"))
                ReadStove(thing, ePSSpot::kLeftStove);
            else if (NameStarts(name, "restaurants/pirate_ship/objects/main_right/station"))
                ReadStove(thing, ePSSpot::kRightStove);
            else if (name == "restaurants/pirate_ship/objects/cola_ice_st/tap")
            {
                TPSSpot& tap = Add(ePSSpot::kColaTap, thing);
                tap.gives = thing.frame == kLookTapFullFrame ? psitems::kCola : 0;
                tap.busy = thing.frame != kLookTapFullFrame && thing.frame != kLookTapEmptyFrame;
            }
            else if (NameStarts(name, "restaurants/pirate_ship/objects/coffee_st/"))
            {
                TPSSpot& machine = Add(ePSSpot::kCoffee, thing);
                machine.gives = thing.frame == kLookCoffeeReadyFrame ? psitems::kCoffee : 0;
                machine.busy = machine.gives == 0;
            }
            else if (name == "restaurants/pirate_ship/objects/trashbin/trashbin")
                Add(ePSSpot::kTrash, thing);
            else if (NameStarts(name, kLookDishOfTheDay))
                Add(ePSSpot::kDishOfTheDay, thing).gives = std::atoi(name.c_str() + std::strlen(kLookDishOfTheDay));
            else if (NameStarts(name, "restaurants/pirate_ship/objects/food_holder_st/food_holder"))
            {
                TPSSpot& holder = Add(ePSSpot::kHolder, thing);
                TakeItemsIn(thing.box,
                            [&holder](const TLookItem& item) { holder.gives = item.readable ? item.code : -1; });
            }
            else if (const int part = NamedMeaning(kLookCookWork, name))
                mLook.cookMakes.push_back(part);
            else if (name == "ui/surfaces/hint_box")
                mLook.hint = true;
            else if (name == "ui/surfaces/arrow")
                // The arrow is placed by its tip.
                mLook.arrows.push_back(TPoint(int(thing.spec.mMatrix[2].x), int(thing.spec.mMatrix[2].y)));
            else if (name == "restaurants/pirate_ship/interior/closed_rest")
                mLook.closed = true;
        }
    }

    void ReadStove(const TDrawnThing& base, ePSSpot side)
    {
        TPSSpot& stove = Add(side, base);
        const size_t skip = std::strlen(kLookObjects);
        for (const TDrawnThing& thing : mScene.Things())
        {
            if (!BoxHolds(base.box, thing.Middle()))
                continue;
            const std::string& name = Name(thing);
            if (!NameStarts(name, kLookObjects))
                continue;
            if (const int raw = NamedMeaning(kLookStoveRaw, name, skip))
            {
                stove.stove = ePSStove::kCooking;
                stove.cooks = raw;
            }
            else if (const int done = NamedMeaning(kLookStoveDone, name, skip))
            {
                stove.gives = done;
                if (stove.stove != ePSStove::kOvercooking)
                    stove.stove = ePSStove::kReady;
            }
            else if (const int burnt = NamedMeaning(kLookStoveBurnt, name, skip))
            {
                stove.gives = burnt;
                stove.stove = ePSStove::kBurnt;
            }
        }
        // The red bar runs while the done part overcooks.
        for (const TDrawnThing& thing : mScene.Things())
            if (Name(thing) == "progress/progress_red" && BoxHolds(base.box, thing.Middle()) &&
                stove.stove == ePSStove::kReady)
                stove.stove = ePSStove::kOvercooking;
        stove.busy = stove.stove == ePSStove::kCooking;
    }

    // A bubble over a stove asks for the turn: the tool in it, or the bubble itself (its body, the
    // cloud filling as the time to turn runs, shows where a lesson's arrow covers the tool).
    void ReadStoveTurns()
    {
        for (TLookItem& item : mItems)
        {
            if (item.owned || item.code < psitems::kSalt || item.code > psitems::kPaddle)
                continue;
            item.owned = true;
            if (item.readable)
                AskTheTurn(*item.base);
        }
        for (const TDrawnThing& thing : mScene.Things())
            if (Name(thing) == "progress/cloud_progress" && thing.alpha >= kLookReadableAlpha && !Covered(thing))
                AskTheTurn(thing);
    }

    // The stove nearest below the bubble asks for its turn.
    void AskTheTurn(const TDrawnThing& bubble)
    {
        const int x = bubble.Middle().x;
        TPSSpot* nearest = nullptr;
        for (TPSSpot& spot : mLook.spots)
            if ((spot.kind == ePSSpot::kLeftStove || spot.kind == ePSSpot::kRightStove) &&
                (!nearest || std::abs(BoxMiddle(spot.box).x - x) < std::abs(BoxMiddle(nearest->box).x - x)))
                nearest = &spot;
        if (nearest)
            nearest->turn = true;
    }

    // ---- the tables: the guests at them, what their trays hold, their bubbles ----

    void ReadTables()
    {
        std::vector<int> tables; // small: a look or two a pace
        for (const TDrawnThing& thing : mScene.Things())
        {
            const std::string& name = Name(thing);
            if (NameStarts(name, "restaurants/pirate_ship/chairs/chair_") && !NameEnds(name, "nums"))
                mChairs.push_back(TLookChair{&thing});
            else if (name == "restaurants/pirate_ship/chairs/table01")
                tables.push_back(thing.Middle().x);
        }
        std::sort(mChairs.begin(), mChairs.end(), [](const TLookChair& a, const TLookChair& b) {
            return a.picture->Middle().x < b.picture->Middle().x;
        });
        for (TLookChair& chair : mChairs)
            for (int table : tables)
                if (chair.table == 0 ||
                    std::abs(table - chair.picture->Middle().x) < std::abs(chair.table - chair.picture->Middle().x))
                    chair.table = table;
        const TDrawnThing* car = Find("restaurants/pirate_ship/car");
        for (const TDrawnThing& thing : mScene.Things())
        {
            const std::string& name = Name(thing);
            if (NameStarts(name, "customers/") && name.find("/sit_") != std::string::npos && !NameEnds(name, "_mask") &&
                !(car && BoxHolds(car->box, thing.Middle())))
            {
                if (TLookChair* chair = ChairUnder(thing))
                {
                    chair->guest = &thing;
                    chair->eats = name.find("_eat") != std::string::npos || name.find("_drink") != std::string::npos ||
                                  name.find("read_menu") != std::string::npos;
                }
                continue;
            }
            const bool dirty = name == "restaurants/pirate_ship/items/dirty_plate_anim01" ||
                               name == "restaurants/pirate_ship/items/dirty_glass_anim01";
            // The plate a guest eats from (its parts lie beside its middle).
            const bool eaten = name == "restaurants/pirate_ship/items/empty_plate_anim01";
            // Her own speed shows with the same picture as a guest's speed bonus, over her.
            const bool bonus = name == "restaurants/common/hearts_bonus" ||
                               (name == "restaurants/common/ketta_speed_bonus" &&
                                !(mLook.heroineSeen && BoxHolds(mLook.heroine, thing.Middle())));
            if (!dirty && !bonus && !eaten)
                continue;
            TLookChair* chair = TrayChair(thing);
            if (!chair)
                continue;
            if (eaten)
                chair->eats = true;
            else if (!chair->tray)
            {
                chair->tray = &thing;
                chair->gives = bonus                                     ? psitems::kPayment
                               : name.find("glass") != std::string::npos ? psitems::kDirtyGlass
                                                                         : psitems::kDirtyPlate;
            }
        }
        for (size_t index = 0; index < mChairs.size(); ++index)
        {
            TLookChair& chair = mChairs[index];
            if (!chair.guest && !chair.tray)
            {
                if (!chair.eats)
                    mLook.freeSeats.push_back(TPSSeat{int(index) + 1, chair.table, chair.picture->Middle()});
                continue;
            }
            // Her figure is what a player taps (its tinted mask is drawn over it); a tray's dish
            // where she is gone.
            const TDrawnThing* mask = chair.guest ? DrawnAfter(*chair.guest, "_mask") : nullptr;
            TPSSpot& seat = Add(ePSSpot::kGuest, mask ? *mask : chair.guest ? *chair.guest : *chair.tray);
            seat.seat = int(index) + 1;
            seat.gives = chair.gives;
            seat.busy = chair.eats;
            if (chair.guest)
            {
                seat.mood = MoodOver(chair.guest->box);
                for (const TDrawnThing& thing : mScene.Things())
                    if (Name(thing) == "restaurants/common/money" && BoxHolds(chair.guest->box, thing.Middle()))
                        seat.gives = psitems::kPayment;
            }
        }
        // Each bubble is the order of the guest under it.
        for (const TDrawnThing& bubble : mScene.Things())
        {
            if (Name(bubble) != "customers/cloud" || bubble.alpha < kLookReadableAlpha)
                continue;
            int order = 0;
            TakeItemsIn(bubble.box, [&order](const TLookItem& item) { order = item.readable ? item.code : -1; });
            TPSSpot* guest = nullptr;
            for (TPSSpot& spot : mLook.spots)
                if (spot.kind == ePSSpot::kGuest &&
                    std::abs(BoxMiddle(spot.box).x - bubble.Middle().x) < BoxWidth(spot.box) &&
                    (!guest || std::abs(BoxMiddle(spot.box).x - bubble.Middle().x) <
                                   std::abs(BoxMiddle(guest->box).x - bubble.Middle().x)))
                    guest = &spot;
            if (guest)
                guest->orders[0] = order;
        }
    }

    // The chair a sitting guest is over.
    TLookChair* ChairUnder(const TDrawnThing& guest)
    {
        TLookChair* best = nullptr;
        const int x = guest.Middle().x;
        for (TLookChair& chair : mChairs)
        {
            const int distance = std::abs(chair.picture->Middle().x - x);
            if (distance < BoxWidth(chair.picture->box) &&
                (!best || distance < std::abs(best->picture->Middle().x - x)))
                best = &chair;
        }
        return best;
    }

    // The chair whose tray the thing lies on: on its side of the nearest table.
    TLookChair* TrayChair(const TDrawnThing& thing)
    {
        const TPoint at = thing.Middle();
        TLookChair* best = nullptr;
        for (TLookChair& chair : mChairs)
        {
            const TRect& box = chair.picture->box;
            const bool sameSide = (chair.picture->Middle().x < chair.table) == (at.x < chair.table);
            if (!sameSide || std::abs(chair.table - at.x) > BoxWidth(box) * 2 || at.y > box.bottom ||
                at.y < box.top - kLookTrayAbove)
                continue;
            if (!best || std::abs(chair.table - at.x) < std::abs(best->table - at.x))
                best = &chair;
        }
        return best;
    }

    // ---- the car at the window ----

    void ReadCar()
    {
        const TDrawnThing* car = Find("restaurants/pirate_ship/car");
        if (!car)
            return;
        TPSSpot& spot = Add(ePSSpot::kCar, *car);
        for (const TDrawnThing& thing : mScene.Things())
            if (Name(thing) == "customers/mood" && (BoxHolds(car->box, thing.Middle()) || spot.mood < 0))
                if (std::abs(thing.Middle().x - car->Middle().x) < BoxWidth(car->box))
                    spot.mood = thing.frame;
        // Its bubble, the one with room for one to three dishes.
        for (const TDrawnThing& bubble : mScene.Things())
        {
            const std::string& name = Name(bubble);
            if (!NameStarts(name, "customers/car_cloud") || NameEnds(name, "_a") || bubble.alpha < kLookReadableAlpha)
                continue;
            size_t index = 0;
            TakeItemsIn(bubble.box, [&spot, &index](const TLookItem& item) {
                if (index < spot.orders.size())
                    spot.orders[index++] = item.readable ? item.code : -1;
            });
        }
    }

    // ---- the waiting line by the door ----

    void ReadLine()
    {
        const int tablesStart = mChairs.empty() ? 0 : mChairs.front().picture->box.left;
        for (const TDrawnThing& thing : mScene.Things())
        {
            const std::string& name = Name(thing);
            if (!NameStarts(name, "customers/") || name.find("/stand_") == std::string::npos ||
                NameEnds(name, "_mask") || thing.Middle().x >= tablesStart)
                continue;
            auto party = std::find_if(mLook.line.begin(), mLook.line.end(), [&thing](const TPSParty& other) {
                return std::abs(other.box.bottom - thing.box.bottom) < kLookPartyRow;
            });
            if (party != mLook.line.end())
            {
                ++party->size;
                continue;
            }
            TPSParty waiting;
            waiting.box = thing.box;
            waiting.mood = MoodOver(thing.box);
            const TDrawnThing* mask = DrawnAfter(thing, "_mask");
            if (mScene.Aim(mask ? *mask : thing, waiting.at))
                mLook.line.push_back(waiting);
        }
        // The first in line, nearest the gangway (lowest on the screen), first.
        std::sort(mLook.line.begin(), mLook.line.end(),
                  [](const TPSParty& a, const TPSParty& b) { return a.box.bottom > b.box.bottom; });
    }

    // ---- what is left: the dishes the cook set down on her counter ----

    void ReadCounters()
    {
        for (TLookItem& item : mItems)
        {
            if (item.owned)
                continue;
            item.owned = true;
            // What guests hold while they eat or drink, and what the apprentice carries, is nobody's
            // to take; a waiting guest sitting behind the cook's counter holds nothing.
            bool held = false;
            for (const TDrawnThing& thing : mScene.Things())
            {
                const std::string& name = Name(thing);
                const bool eats = NameStarts(name, "customers/") &&
                                  (name.find("_eat") != std::string::npos || name.find("_drink") != std::string::npos);
                held = held || ((eats || NameStarts(name, "helper1/")) && BoxHolds(thing.box, item.base->Middle()));
            }
            if (!held && item.code > psitems::kPlate)
                Add(ePSSpot::kCounter, *item.base).gives = item.readable ? item.code - psitems::kPlate : -1;
        }
    }

    // ---- the check marks of her walk: each over what it marks, numbered in turn ----

    void ReadMarks()
    {
        const std::vector<TDrawnThing>& things = mScene.Things();
        for (const TDrawnThing& mark : things)
        {
            if (Name(mark) != "restaurants/pointer")
                continue;
            ++mLook.marks;
            const size_t next = size_t(mark.order) + 1;
            const int number = next < things.size() && things[next].IsText() ? std::atoi(things[next].text.c_str()) : 0;
            const TPoint at = mark.Middle();
            TPSSpot* marked = nullptr;
            int nearest = 0;
            for (TPSSpot& spot : mLook.spots)
            {
                const int dx = std::abs(BoxMiddle(spot.box).x - at.x);
                const int dy = std::abs(spot.box.top - at.y);
                if (dx > BoxWidth(spot.box) / 2 + kLookTrayAbove || dy > kLookMarkReach ||
                    (marked && dx + dy >= nearest))
                    continue;
                marked = &spot;
                nearest = dx + dy;
            }
            if (!marked)
                continue;
            ++marked->marks;
            if (number > 0 && (marked->firstMark == 0 || number < marked->firstMark))
                marked->firstMark = number;
        }
    }

    const TDrawnScene& mScene;
    TPSLook& mLook;
    std::vector<std::string>& mNames;
    std::vector<int>& mCodes;
    std::vector<TLookItem>& mItems;
    std::vector<TLookChair>& mChairs;
    std::vector<const TDrawnThing*>& mOver; // what is drawn over the plate being read
};

} // namespace

int PSItemCodeOf(const std::string& picture)
{
    std::string name;
    PictureBare(picture, name);
    return BareItemCode(name);
}

TPSReading::TPSReading() : mBuffers(std::make_unique<TBuffers>()) {}

TPSReading::~TPSReading() = default;

void TPSReading::Read(const TDrawnScene& scene, TPSLook& look)
{
    TLookReader(scene, look, mBuffers->names, mBuffers->codes, mBuffers->items, mBuffers->chairs, mBuffers->over)
        .Read();
}

} // namespace VT51::Testing
