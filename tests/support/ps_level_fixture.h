// The ground of the pirate-ship level's tests: the pirate-ship ground with a level element and a
// walk grid of the test's own (a TiXml text each), selected as the current level of world 1, and
// a real TPSLevel built on them from the world's object files and the working record's upgrades.
//
//   class RulesTest : public ps_test::PSLevelTest {};
//   Upgrades().mUpgCoffee = 1;                          // the player's upgrades, before Build
//   TPSLevel& level = Build(ps_test::ThreePlaces("is_heater=\"2\""));
//   level.OnMouseDown(Inside(*level.GetBatter()));
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ox/rect.h"
#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/gameobject.h"
#include "progress/leveldata.h"
#include "support/guest_kinds_kept.h"
#include "support/ps_fixture.h"

namespace ps_test {

// A level element "level1" (time 60 s, goal 1000, expert 2000) with three places at the deck's
// table spots, of types 2, 3 and 4 (colours 1 to 3), and the given extra attributes (the "is_"
// keys, "apprentice_points", ...).
std::string ThreePlaces(const std::string& attributes = "");

// Line 7 with a car that comes at once and orders a right-part dish, a cola and a snack: the
// widest shape of its bubble.
inline constexpr const char* kCarOfThreeOrders =
    R"(<line7><customer1 type="1" color="1" time="0.1" abs_time="0" order_1="14" order_2="2" order_3="4"/></line7>)";

// A main dish, a guest's usual order.
constexpr int kSeatedOrder = 1011100;

// One entry of a level's guest schedule as the level files write it: the file's guest type (1 a
// plain guest), colour, party size, up to three orders (the file's order numbers, 2 a cola, 20
// the two-station dish), the seconds it waits once it is the current entry and its "abs_time".
struct TScheduledGuest
{
    int type = 1;
    int color = 1;
    int count = 1;
    std::array<int, 3> orders = {};
    float time = 1.0f;
    float absTime = 0.0f;
};

// The element "line<number>" of the entries: lines 1 to 6 walk in, line 7 drives up.
std::string GuestLine(int number, const std::vector<TScheduledGuest>& guests);
// The level element with the children (guest lines, ...) added at its end.
std::string WithChildren(const std::string& levelXml, const std::string& children);

class PSLevelTest : public PSTest
{
protected:
    // The walk grid of every test level: the rows 10 to 40 of the room, all walkable.
    static std::string OpenFloor();

    void TearDown() override;

    // The player's upgrades in the working level record; set them before Build.
    static TLevelData& Upgrades();
    // Selects the element (with the grid, the open floor by default) as level 1 of world 1 and
    // builds the level; its time, goal and expert goal come from the element's attributes.
    TPSLevel& Build(const std::string& levelXml, const std::string& pathXml = OpenFloor());
    // Selects the element and the level number in world 1 without building a level.
    void Select(const std::string& levelXml, const std::string& pathXml = OpenFloor(), int levelInWorld = 1);
    // Builds the level of the selected element.
    TPSLevel& BuildSelected();
    void DeleteLevel() { mLevel.reset(); }
    TPSLevel& Level() { return *mLevel; }
    const TPSLevel& Level() const { return *mLevel; }

    // The first object of that kind in the object list, or null; how many there are.
    TPSGameObject* Find(ePSObjectKind kind) const;
    int Count(ePSObjectKind kind) const;
    // The kinds of the object list, front to back.
    std::vector<int> Kinds() const;
    // A guest of the type seated at the table (from 1) as the waiting line seats one, then put in
    // the state; the table owns it.
    TPSCustomer& Seat(int table, int state, int type = 0, int order = kSeatedOrder);
    // Runs the built level until a car of its line 7 waits at the service window (at most 25 s of
    // frames): that car, or null.
    TPSCar* RunUntilACarWaits();
    // A point that hits the object: its control point's screen position is not a touch point, so
    // this scans the object's neighbourhood for a point its HitTest accepts ((-1, -1) for none).
    static VT51::TPoint Inside(TPSGameObject& object);
    // A point where a tap on the level reaches the object: its HitTest accepts it and no object
    // before it in the level's touch order does ((-1, -1) for none).
    VT51::TPoint Uncovered(TPSGameObject& object) const;

private:
    std::unique_ptr<VT51::TiXmlDocument> mLevelDocument;
    std::unique_ptr<VT51::TiXmlDocument> mPathDocument;
    std::unique_ptr<TPSLevel> mLevel;
    // The picture tables of the guest kinds seated so far, kept for the test: a check that seats
    // and clears guest after guest reads each kind's pictures once, not whenever its last guest
    // goes.
    VT51::Testing::TGuestPicturesKept mGuestPictures;
};

} // namespace ps_test
