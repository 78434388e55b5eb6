// The paced player's eyes and hands on the pirate ship (world 1). It decides from one frame as
// drawn, read the way a player reads the screen (ps_drawn_reading.h): the parties by the door and
// the free chairs, the guests' bubbles and trays, the car's bubble, the stoves and what lies on
// them, the counters, holders, supplies and taps, the heroine's hands and the check marks of the
// visits she still has to make. For each thing it can tap it reckons by the game's rules what a
// visit there would do to her hands (ps_hands_rules.h), after the visits already marked, and
// makes the visit that brings an order nearest: a dish to the guest who wants it, the money, a
// stove's turn, what an order needs, the dirty dishes, the bin. What is not drawn, or covered
// where a player would look, it does not know and does not tap.
//
// It reads the frame drawn just before it decides (once a pace, or twice a second while it has
// nothing to do), and the frame after each tap, where a refusal shows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "paced_player.h"
#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/itemcodes.h"
#include "ps_drawn_reading.h"
#include "ps_hands_rules.h"
#include "support/drawn_scene.h"

namespace VT51::Testing {
namespace {

using namespace psitems;

// A visit that changes nothing in her hands (a word to the cook, a tap started) is not made again
// at once: a player sees it under way. Repeated with the same hands it waits twice as long each
// time, up to 8 times as long.
constexpr float kShipRepeatSeconds = 8.0f;
constexpr int kShipMostBackOffs = 3;
// Visits a player keeps queued ahead of her.
constexpr int kShipMostQueued = 3;
// Her hands full and nothing to do with them for this long: a player bins what she holds.
constexpr float kShipJammedSeconds = 12.0f;
// With nothing worth doing a player looks again after this long.
constexpr float kShipGlanceSeconds = 0.5f;
// A refusal sign this near the point tapped answers the tap; what a lesson holds back is left
// alone for this long.
constexpr int kShipRefusalReach = 60;
constexpr float kShipRefusedSeconds = 15.0f;

enum eShipWorth
{
    kShipNothing = 0,
    kShipUnjam = 10,
    kShipStart = 20,
    kShipClear = 40,
    kShipNeeded = 60,
    // What nobody wants, or a dirty dish, takes a hand an order needs.
    kShipBin = 65,
    kShipClearForAParty = 66,
    kShipCook = 70,
    kShipFinish = 75,
    kShipTurn = 80,
    // A part done on a stove burns unless it is taken soon.
    kShipRescue = 85,
    kShipMoney = 90,
    kShipServe = 100,
    // Added to what a lesson's arrow points at.
    kShipPointed = 1000,
};

bool IsStove(const TPSSpot& spot)
{
    return spot.kind == ePSSpot::kLeftStove || spot.kind == ePSSpot::kRightStove;
}

// The part a pot or a grill cooks the raw food into, else 0.
int CookedFrom(int raw)
{
    switch (raw)
    {
    case kLeftRaw: return kLeftUnit;
    case kLeftRaw2: return 2 * kRightUnit;
    case kRightRaw: return kRightUnit;
    default: return 0;
    }
}

// The dish (or part) holds the cooked part's digit.
bool HoldsPart(int code, int part)
{
    const int unit = part < kRightUnit ? kLeftUnit : kRightUnit;
    return code >= kPlate && (code - kPlate) / unit % 10 == part / unit;
}

// The item is, or grows into, what the order asks: a dish on its way to the ordered one, the raw
// food one of its parts is cooked from, the glass of ice and the cola of a cola with ice, else
// the very drink or snack.
bool Fits(int order, int code)
{
    if (order <= kDirtyPlate)
        return false;
    if (code >= kPlate)
        return order >= kPlate && psdish::MatchesOrder(order, code);
    switch (code)
    {
    case kLeftRaw:
    case kLeftRaw2: return psdish::OrderNeedsRaw(order, code);
    // Dipped in batter it becomes the other pot's raw food.
    case kRightRaw: return psdish::OrderNeedsRaw(order, code) || psdish::OrderNeedsRaw(order, kLeftRaw2);
    case kEmptyGlass: return order == kColaIce;
    case kCola: return order == kCola || order == kColaIce;
    default: return order == code;
    }
}

class TPirateShipBrain : public TPacedBrain
{
public:
    explicit TPirateShipBrain(bool careless) : mCareless(careless) {}

    bool Choose(const TDrawnScene& scene, TPacedMove& move) override
    {
        // The player's frame, redrawn each step: the one after a tap shows whether the game took it.
        mScene = &scene;
        if (mClock < mIdleUntil)
            return false;
        mReading.Read(scene, mLook);
        if (!mLook.heroineSeen)
            return Idle();
        Remember();
        PlanTheHands();
        const bool log = std::getenv("OX_PACED_LOG") != nullptr;
        if (log)
            LogTheLook();
        // A player queues a visit or two ahead while she walks, planned on what her hands will
        // hold then; but what a cooking stove will hand her by the time she gets there is not yet
        // to be seen.
        if (mLook.marks >= kShipMostQueued || CookingStoveAhead())
            return SeatAParty(move) ? Moved(move) : Idle();
        const TPSSpot* best = nullptr;
        int bestWorth = kShipNothing;
        int bestMood = 100;
        for (const TPSSpot& spot : mLook.spots)
        {
            int worth = Worth(spot);
            // What a lesson's arrow points at is what it waits for: done first.
            if (worth != kShipNothing && LessonPoints(spot))
                worth += kShipPointed;
            // Among visits worth the same, the guest closest to leaving comes first.
            const int mood = spot.mood < 0 ? 100 : spot.mood;
            if (worth > bestWorth || (worth == bestWorth && worth != kShipNothing && mood < bestMood))
            {
                best = &spot;
                bestWorth = worth;
                bestMood = mood;
            }
        }
        // A stove that asks for its turn or holds a part about to burn comes before the party by
        // the door, which waits far longer.
        if (bestWorth < kShipTurn && SeatAParty(move))
            return Moved(move);
        if (!best)
            return Idle();
        if (log)
            std::printf("  ship: spot %d seat %d worth %d gives %d orders %d planned %d/%d\n", int(best->kind),
                        best->seat, bestWorth, best->gives, best->orders[0], mPlanned.first, mPlanned.second);
        // A visit that changes nothing in her hands (a word to the cook, a tap started) is tried
        // again later each time while her hands stay as they are: once after a while, then ever
        // more rarely.
        if (!(mLastPlanned == mPlanned))
            mFruitless.clear();
        const int key = Key(*best);
        const int tries = bestWorth == kShipStart ? std::min(mFruitless[key]++, kShipMostBackOffs) : 0;
        mRecent[key] = kShipRepeatSeconds * float(1 << tries);
        mLastPlanned = mPlanned;
        mTapped = key;
        move = TPacedMove{false, best->at, best->at, "visit"};
        return Moved(move);
    }

    // The frame after an action shows whether the game took it.
    bool ReadsTheNextFrame() const override { return mWatchTheTap; }

    void Tick(float seconds) override
    {
        mClock += seconds;
        for (auto& [key, wait] : mRecent)
            wait -= seconds;
        if (mWatchTheTap && mScene)
            NoticeARefusal(*mScene);
        mWatchTheTap = false;
    }

private:
    bool Moved(const TPacedMove& move)
    {
        mIdleUntil = 0.0f;
        mTapAt = move.drag ? move.to : move.from;
        mTappedLast = !move.drag;
        // The frame after the action shows whether the game took it.
        mWatchTheTap = true;
        return true;
    }

    bool Idle()
    {
        mIdleUntil = mClock + kShipGlanceSeconds;
        return false;
    }

    // A tap the game refused shows its sign where it was made: a lesson holds that back.
    void NoticeARefusal(const TDrawnScene& scene)
    {
        for (const TDrawnThing& thing : scene.Things())
            if (thing.picture.find("restaurants/refusal_cross") == 0 &&
                std::abs(thing.Middle().x - mTapAt.x) < kShipRefusalReach &&
                std::abs(thing.Middle().y - mTapAt.y) < kShipRefusalReach)
            {
                if (mTappedLast)
                    mRefused[mTapped] = mClock + kShipRefusedSeconds;
                if (std::getenv("OX_PACED_LOG"))
                    std::printf("  ship: refused at %d,%d\n", mTapAt.x, mTapAt.y);
            }
    }

    // A spot's name from one look to the next: a guest's chair, else where its picture lies.
    static int Key(const TPSSpot& spot)
    {
        const TPoint middle((spot.box.left + spot.box.right) / 2, (spot.box.top + spot.box.bottom) / 2);
        return int(spot.kind) * 1000000 + (spot.seat > 0 ? spot.seat : middle.x / 16 * 1000 + middle.y / 16);
    }

    bool Recent(const TPSSpot& spot) const
    {
        const auto found = mRecent.find(Key(spot));
        return found != mRecent.end() && found->second > 0.0f;
    }

    bool Refused(const TPSSpot& spot) const
    {
        const auto found = mRefused.find(Key(spot));
        return found != mRefused.end() && found->second > mClock;
    }

    // ---- what she holds and will hold ----

    // What her hands hold as read, each hand whose item is covered as it was last seen; how long
    // they have been full with nothing under way.
    void Remember()
    {
        for (size_t hand = 0; hand < 2; ++hand)
        {
            if (mLook.hands[hand] >= 0)
                mSeenHands[hand] = mLook.hands[hand];
        }
        const bool full = mSeenHands[0] != kEmpty && mSeenHands[1] != kEmpty;
        if (!full || mLook.marks > 0 || mLook.heroineWalks)
            mFullSince = mClock;
    }

    // What her hands will hold after the visits marked, in their turn.
    void PlanTheHands()
    {
        mPlanned = TPSHands{mSeenHands[0], mSeenHands[1]};
        OpenOrders(mOrders, false);
        mAhead.clear();
        for (const TPSSpot& spot : mLook.spots)
            if (spot.marks > 0)
                mAhead.push_back(&spot);
        std::sort(mAhead.begin(), mAhead.end(),
                  [](const TPSSpot* a, const TPSSpot* b) { return a->firstMark < b->firstMark; });
        for (const TPSSpot* spot : mAhead)
            PSVisit(*spot, mOrders, mPlanned);
        OpenOrders(mOrders, true);
    }

    // The orders the bubbles show: the guests' and the car's. With the marked guests left out, a
    // guest she is already on her way to serve no longer counts: nothing more is fetched for her.
    void OpenOrders(std::vector<int>& orders, bool leaveOutMarked) const
    {
        orders.clear();
        for (const TPSSpot& spot : mLook.spots)
        {
            if (spot.kind == ePSSpot::kGuest && spot.orders[0] > 0 && !(leaveOutMarked && spot.marks > 0))
                orders.push_back(spot.orders[0]);
            if (spot.kind == ePSSpot::kCar)
                for (int order : spot.orders)
                    if (order > 0)
                        orders.push_back(order);
        }
    }

    // A visit to a cooking stove is under way: by the time she gets there it may hand her its part,
    // which a look at the stove now cannot tell. A player sees what she comes back with first.
    bool CookingStoveAhead() const
    {
        return std::any_of(mAhead.begin(), mAhead.end(),
                           [](const TPSSpot* spot) { return IsStove(*spot) && spot->stove != ePSStove::kEmpty; });
    }

    // ---- what a visit is worth ----

    int Worth(const TPSSpot& spot)
    {
        if (!spot.aimable || spot.marks > 0 || Refused(spot))
            return kShipNothing;
        if (IsStove(spot) && spot.turn)
            return CarelessNow() ? kShipNothing : kShipTurn;
        // A stove cooks on by itself; a player waits for what it shows next.
        if (IsStove(spot) && spot.stove == ePSStove::kCooking)
            return kShipNothing;
        const TPSHands before = mPlanned;
        TPSHands after = before;
        if (!PSVisit(spot, mOrders, after))
            return kShipNothing;
        if (spot.kind == ePSSpot::kGuest || spot.kind == ePSSpot::kCar)
        {
            if (CarelessNow())
                return kShipNothing;
            if (after.Count() < before.Count())
                return kShipServe;
            if (after.Count() == before.Count())
                return Recent(spot) ? kShipNothing : kShipMoney;
            // The dirty dishes: a table for the party by the door.
            return !mLook.line.empty() ? kShipClearForAParty : kShipClear;
        }
        if (spot.kind == ePSSpot::kTrash)
            return CarelessNow() ? kShipNothing : BinWorth(before, after);
        if (after.Count() < before.Count())
        {
            // Her raw food went onto a stove: worth it when an order still wants what it cooks into.
            const bool firstGone = !Holds(after, before.first);
            const int gone = firstGone ? before.first : before.second;
            const int kept = firstGone ? before.second : before.first;
            if (IsStove(spot) && !CookedWanted(gone, kept))
                return kShipNothing;
            // A holder only keeps what she puts there: no step nearer an order.
            return spot.kind == ePSSpot::kHolder ? kShipNothing : kShipCook;
        }
        if (after == before)
            return Recent(spot) || !CookWanted(spot) || !DrinkWanted(spot) ? kShipNothing : kShipStart;
        // Her hands' items only changed places: a walk for nothing.
        if (after.first == before.second && after.second == before.first)
            return kShipNothing;
        // Something new in her hands: worth it when it leads to an order.
        const bool firstNew = after.first != kEmpty && Count(after, after.first) > Count(before, after.first);
        const bool secondNew = after.second != kEmpty && Count(after, after.second) > Count(before, after.second);
        if ((firstNew && !Leads(after.first, after.second)) || (secondNew && !Leads(after.second, after.first)))
            return kShipNothing;
        if (Recent(spot))
            return kShipNothing;
        // The careless player leaves what is done on the stove until it burns.
        if (IsStove(spot))
            return CarelessNow() ? kShipNothing : kShipRescue;
        // A dish made whole for a guest waiting for it comes before starting another.
        const auto ordered = [this](int code) {
            return code >= kPlate && std::find(mOrders.begin(), mOrders.end(), code) != mOrders.end();
        };
        return (firstNew && ordered(after.first)) || (secondNew && ordered(after.second)) ? kShipFinish : kShipNeeded;
    }

    // How many of her hands hold the code.
    static int Count(const TPSHands& hands, int code)
    {
        return (hands.first == code ? 1 : 0) + (hands.second == code ? 1 : 0);
    }

    static bool Holds(const TPSHands& hands, int code)
    {
        return code != kEmpty && (hands.first == code || hands.second == code);
    }

    // The bin takes what it takes from both hands: never a dish on its way to an order.
    int BinWorth(const TPSHands& before, const TPSHands& after) const
    {
        const auto useless = [this](int code, int other) {
            return code == kDirtyGlass || code == kDirtyPlate || !Leads(code, other);
        };
        const bool firstGoes = before.first != kEmpty && !Holds(after, before.first);
        const bool secondGoes = before.second != kEmpty && !Holds(after, before.second);
        if ((firstGoes && !useless(before.first, before.second)) ||
            (secondGoes && !useless(before.second, before.first)))
            return mClock - mFullSince > kShipJammedSeconds ? kShipUnjam : kShipNothing;
        return firstGoes || secondGoes ? kShipBin : kShipNothing;
    }

    // The item leads to an order no other thing in her hands or on the stoves is on its way to: a
    // player does not pick up a second glass for one cola.
    bool Leads(int code, int other) const
    {
        if (code <= kEmpty)
            return false;
        const int asked =
            int(std::count_if(mOrders.begin(), mOrders.end(), [code](int order) { return Fits(order, code); }));
        // Raw food for the grill is also what the batter turns into the pot's second raw food.
        const int dipped = code == kRightRaw ? OnTheStoves(kLeftRaw2, other) : 0;
        return asked > (other == code ? 1 : 0) + OnTheStoves(code, other) + dipped;
    }

    // More open orders want the part the raw food cooks into than the stoves and the other hand
    // already hold.
    bool CookedWanted(int raw, int other) const
    {
        const int cooked = CookedFrom(raw);
        if (cooked == 0)
            return true;
        const int asked = int(
            std::count_if(mOrders.begin(), mOrders.end(), [cooked](int order) { return HoldsPart(order, cooked); }));
        return asked > OnTheStoves(raw, other);
    }

    // For raw food: the parts it cooks into already on the stoves, in the other hand, or raw in her
    // hands now on its way onto a stove by the visits marked.
    int OnTheStoves(int raw, int other) const
    {
        const int cooked = CookedFrom(raw);
        if (cooked == 0)
            return 0;
        const auto holds = [raw, cooked](int code) { return code == raw || code == cooked || HoldsPart(code, cooked); };
        int made = other != raw && holds(other) ? 1 : 0;
        for (int held : mSeenHands)
            if (held == raw && !Holds(mPlanned, raw))
                ++made;
        for (const TPSSpot& spot : mLook.spots)
            if (IsStove(spot) &&
                ((spot.stove == ePSStove::kCooking && holds(spot.cooks)) ||
                 ((spot.stove == ePSStove::kReady || spot.stove == ePSStove::kOvercooking) && holds(spot.gives))))
                ++made;
        return made;
    }

    // A word to the cook at a centre basket: worth it while more open orders ask for her part than
    // she shows she makes, her counters and the hands already hold. Other visits pass.
    bool CookWanted(const TPSSpot& spot) const
    {
        if (spot.kind != ePSSpot::kCentreSupply)
            return true;
        const int part = spot.gives;
        const auto holds = [part](int code) {
            return code >= kPlate && (code - kPlate) % kSauceUnit / kCentreUnit == part / kCentreUnit;
        };
        const int asked = int(std::count_if(mOrders.begin(), mOrders.end(), holds));
        int made = int(std::count(mLook.cookMakes.begin(), mLook.cookMakes.end(), part));
        for (const TPSSpot& counter : mLook.spots)
            if (counter.kind == ePSSpot::kCounter && counter.gives > 0 && holds(counter.gives + kPlate))
                ++made;
        made += (holds(mPlanned.first) ? 1 : 0) + (holds(mPlanned.second) ? 1 : 0);
        return asked > made;
    }

    // A cola tap is started only while an open order asks for a cola.
    bool DrinkWanted(const TPSSpot& spot) const
    {
        if (spot.kind != ePSSpot::kColaTap && spot.kind != ePSSpot::kCoffee)
            return true;
        return std::any_of(mOrders.begin(), mOrders.end(), [&spot](int order) {
            return spot.kind == ePSSpot::kCoffee ? order == kCoffee : order == kCola || order == kColaIce;
        });
    }

    // ---- the lesson ----

    // The careless player does what a running lesson asks (the lesson, and the level's clock with
    // it, waits for that), and is careless otherwise.
    bool CarelessNow() const { return mCareless && !mLook.hint; }

    // A lesson's arrow points at the spot (or beside it).
    bool LessonPoints(const TPSSpot& spot) const
    {
        return mLook.hint && std::any_of(mLook.arrows.begin(), mLook.arrows.end(), [&spot](const TPoint& tip) {
                   return tip.x >= spot.box.left - kShipRefusalReach && tip.x < spot.box.right + kShipRefusalReach &&
                          tip.y >= spot.box.top - kShipRefusalReach && tip.y < spot.box.bottom + kShipRefusalReach;
               });
    }

    // ---- the party by the door ----

    bool SeatAParty(TPacedMove& move) const
    {
        for (const TPSParty& party : mLook.line)
        {
            const TPSSeat* chosen = nullptr;
            int chosenReach = 0;
            for (const TPSSeat& seat : mLook.freeSeats)
            {
                // A party of two takes a table whose two chairs are free.
                if (party.size > 1 &&
                    std::count_if(mLook.freeSeats.begin(), mLook.freeSeats.end(),
                                  [&seat](const TPSSeat& other) { return other.table == seat.table; }) < 2)
                    continue;
                // A lesson points at the table it opens.
                int reach = 0;
                for (const TPoint& tip : mLook.arrows)
                    reach = std::max(reach, 2000 - std::abs(tip.x - seat.at.x) - std::abs(tip.y - seat.at.y));
                if (!chosen || reach > chosenReach)
                {
                    chosen = &seat;
                    chosenReach = reach;
                }
            }
            if (chosen)
            {
                move = TPacedMove{true, party.at, chosen->at, "seat a party"};
                return true;
            }
        }
        return false;
    }

    void LogTheLook() const
    {
        std::printf("  ship %.1f s: hands %d/%d (planned %d/%d), marks %d, orders", double(mClock), mSeenHands[0],
                    mSeenHands[1], mPlanned.first, mPlanned.second, mLook.marks);
        for (int order : mOrders)
            std::printf(" %d", order);
        std::printf(", stoves");
        for (const TPSSpot& spot : mLook.spots)
            if (IsStove(spot))
                std::printf(" %d:%d%s", int(spot.stove), spot.stove == ePSStove::kCooking ? spot.cooks : spot.gives,
                            spot.turn ? "!" : "");
        std::printf(", line %zu, free chairs %zu%s\n", mLook.line.size(), mLook.freeSeats.size(),
                    mLook.hint ? ", hint" : "");
        // OX_PACED_LOG=spots lists each spot as read, too.
        if (std::strcmp(std::getenv("OX_PACED_LOG"), "spots") != 0)
            return;
        for (const TPSSpot& spot : mLook.spots)
            std::printf("     spot %d seat %d gives %d orders %d/%d/%d mood %d marks %d at %d,%d%s\n", int(spot.kind),
                        spot.seat, spot.gives, spot.orders[0], spot.orders[1], spot.orders[2], spot.mood, spot.marks,
                        spot.at.x, spot.at.y, spot.aimable ? "" : " (covered)");
        for (const TPoint& tip : mLook.arrows)
            std::printf("     arrow at %d,%d\n", tip.x, tip.y);
    }

    bool mCareless;
    const TDrawnScene* mScene = nullptr; // the player's frame, as last passed
    TPSReading mReading;
    TPSLook mLook;
    float mClock = 0.0f;
    float mIdleUntil = 0.0f; // with nothing to do, the player looks again then
    bool mWatchTheTap = false;
    bool mTappedLast = false;
    TPoint mTapAt;
    int mTapped = 0;
    float mFullSince = 0.0f;
    int mSeenHands[2] = {0, 0};
    TPSHands mPlanned;
    TPSHands mLastPlanned;
    std::vector<int> mOrders;
    std::vector<const TPSSpot*> mAhead;
    std::map<int, float> mRecent;
    std::map<int, int> mFruitless; // visits that changed nothing, by spot
    std::map<int, float> mRefused; // taps a lesson held back, until when they are left alone
};

} // namespace

std::unique_ptr<TPacedBrain> MakePirateShipBrain(bool careless)
{
    return std::make_unique<TPirateShipBrain>(careless);
}

} // namespace VT51::Testing
