// The game's own pirate-ship pack, level by level in both modes: each level builds on a fresh
// profile without a debug line, with a table for every seat and the equipment its keys name; the
// walk grid reaches, from the heroine's start cell and from both of the apprentice's spots, every
// control point of the level's objects, of the world's object files and of the level's seats;
// every object and seat keeps a spot where a tap reaches it first, with the seats free or taken,
// and none reaches under the status bar; the heroine working in front of an object is drawn in
// front of it;
// every dish its guests and cars order, and every dish of the day they may take instead, can be
// made from the equipment its "is_" keys raise; its minimum goal, goal and expert goal come in
// that order; its guests are of the world's kinds, with celebrities only from level 7 and cars only
// from level 6; its seats fill whole barrel tables, each seat of its own colour; and the panels'
// texts of the level exist. The story levels that teach with a tutorial hold what the tutorial
// points at and send first the guests whose orders it waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/xml.h"
#include "pirateship/play/feedpoints.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/gameobject.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/supplyst.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "support/debug_capture.h"
#include "support/level_build_budget.h"
#include "support/ps_level_fixture.h"
#include "support/walk_in_times.h"
#include "toolkit/guestschedule.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace ps_test {
namespace {

// The heroine's start cell, and where the apprentice turns on the deck and waits outside it:
// every cell anybody walks to must be reached from each.
const TPoint kStartCells[] = {TPoint(23, 15), TPoint(61, 36), TPoint(69, 36)};
constexpr int kLevels = 10;
// The first levels with celebrities (the file's guest type 3) and with cars.
constexpr int kCelebrityLevel = 7, kCarLevel = 6;
constexpr int kCelebrityType = 3;
// The big guest, who may order a second time (the centre dish, the snack or a cola).
constexpr int kBigGuestType = 6;

struct TRow
{
    bool expert;
    int level; // 1 to 10
};

std::string RowName(const ::testing::TestParamInfo<TRow>& info)
{
    return std::string(info.param.expert ? "expert_" : "story_") + std::to_string(info.param.level);
}

void PrintTo(const TRow& row, std::ostream* out)
{
    *out << (row.expert ? "expert" : "story") << " level " << row.level;
}

int Int(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? std::atoi(value) : 0;
}

// The cells one can walk to from the start cell, four ways.
std::vector<bool> Reachable(const TWalkGrid& grid, const TPoint& start)
{
    std::vector<bool> seen(size_t(TWalkGrid::kColumns * TWalkGrid::kRows), false);
    std::deque<TPoint> open{start};
    seen[size_t(start.y * TWalkGrid::kColumns + start.x)] = true;
    while (!open.empty())
    {
        const TPoint at = open.front();
        open.pop_front();
        for (const TPoint step : {TPoint(1, 0), TPoint(-1, 0), TPoint(0, 1), TPoint(0, -1)})
        {
            const TPoint next(at.x + step.x, at.y + step.y);
            if (!grid.IsWalkable(next) || seen[size_t(next.y * TWalkGrid::kColumns + next.x)])
                continue;
            seen[size_t(next.y * TWalkGrid::kColumns + next.x)] = true;
            open.push_back(next);
        }
    }
    return seen;
}

// Every "control_pnt_x", "control_pnt_y" pair in the element and below it, with its element's name.
void ControlPoints(const TiXmlElement* element, std::vector<std::pair<std::string, TPoint>>& points)
{
    if (element->Attribute("control_pnt_x"))
        points.emplace_back(element->Value(), TPoint(Int(element, "control_pnt_x"), Int(element, "control_pnt_y")));
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        ControlPoints(child, points);
}

// The level's status bar covers the screen's bottom rows from here (scripts/level_statusbar.lua).
constexpr int kStatusBarTop = 678;

// Whether the object's pictures show on the screen, whole, above the status bar.
bool DrawnOnScreen(TPSGameObject& object, TRect& picture)
{
    return PSObjectPicture(object, picture) && picture.left >= 0 && picture.top >= 0 && picture.right <= 1024 &&
           picture.bottom <= kStatusBarTop;
}

// What each digit of a dish's item code (the plate, 100, aside) needs raised above 0: the left
// pot's fried part (1000) its pot and supply; the grill's part (10000) its grill and supply, the
// batter part (20000) a left pot only (every level has the batter); the cook's parts (100000,
// 200000) their centre supplies; the sauces (1000000, 2000000) theirs, the second only beside
// the first.
struct TDigit
{
    int place, digit;
    std::vector<const char*> keys;
};
const TDigit kDigits[] = {
    {1000, 1, {"is_main_left_st1", "is_ml_prod1"}},
    {10000, 1, {"is_main_right_st1", "is_mr_prod1"}},
    {10000, 2, {"is_main_left_st1"}},
    {100000, 1, {"is_mc_prod1"}},
    {100000, 2, {"is_mc_prod2"}},
    {1000000, 1, {"is_souse1"}},
    {1000000, 2, {"is_souse1", "is_souse2"}},
};

// The simple items by the key of the station or supply that gives them (order numbers 2 to 4).
const char* const kSimpleKeys[] = {"is_snack_top1", "is_snack_top2", "is_snack_bottom"};

// Empty when the level's equipment makes the item; else what is missing.
std::string Missing(int code, const TiXmlElement* level)
{
    for (int order = 2; order <= 4; ++order)
        if (code == psitems::OrderCode(order))
            return Int(level, kSimpleKeys[order - 2]) > 0 ? std::string() : std::string("no ") + kSimpleKeys[order - 2];
    if (code < 100 || code % 1000 != 100)
        return "an order of no dish";
    std::string missing;
    int matched = 100;
    for (const TDigit& part : kDigits)
    {
        if ((code / part.place) % 10 != part.digit)
            continue;
        matched += part.place * part.digit;
        for (const char* key : part.keys)
            if (Int(level, key) <= 0)
                missing += std::string(" no ") + key;
    }
    return matched == code ? missing : "parts no station makes";
}

class PSPackCheck : public PSLevelTest, public ::testing::WithParamInterface<TRow>
{
protected:
    // The levels of the pack build one after another on the world's pictures, read once.
    bool KeepsGround() const override { return true; }

    void SetUp() override
    {
        PSLevelTest::SetUp();
        const std::string folder = "config/levels/version1/";
        mPack = Root(folder + (GetParam().expert ? "pack_expert1.xml" : "pack1.xml"), "levels");
        mPath = Root(folder + "path1.xml", "path");
        ASSERT_NE(nullptr, mPack);
        ASSERT_NE(nullptr, mPath);
        mElement = mPack->FirstChildElement(("level" + std::to_string(GetParam().level)).c_str());
        ASSERT_NE(nullptr, mElement) << Where() << "no level element";
    }

    // The root element of a file, loaded as the game loads it.
    static TiXmlElement* Root(const std::string& path, const char* name)
    {
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->LoadXml(str(path.c_str()));
        TiXmlDocument* document = resources->GetXml(str(path.c_str()));
        return document ? document->FirstChildElement(name) : nullptr;
    }

    std::string Where() const
    {
        return std::string(GetParam().expert ? "expert" : "story") + " level " + std::to_string(GetParam().level) +
               ": ";
    }

    // The row's level in its mode, selected on the fresh profile and built.
    TPSLevel& BuildTheRowsLevel()
    {
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = GetParam().expert ? 1 : 0;
        progress->SetCurrLevelNum(unsigned(GetParam().level));
        return BuildSelected();
    }

    TiXmlElement* mPack = nullptr;
    TiXmlElement* mPath = nullptr;
    TiXmlElement* mElement = nullptr;
};

TEST_P(PSPackCheck, BuildsOnAFreshProfileWithoutADebugLineAndTheHeroineReachesEveryObject)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = GetParam().expert ? 1 : 0;
    Testing::TDebugCapture debug;
    progress->SetCurrLevelNum(unsigned(GetParam().level));
    ASSERT_EQ(mElement, progress->mLevelElement) << Where() << "the level selected is not the pack's";
    TPSLevel& level = BuildSelected();
    // The harness's progress has no preferences database; that line is not the pack's.
    for (const std::string& line : debug.Lines())
        EXPECT_NE(std::string::npos, line.find("no preferences database"))
            << Where() << "built with \"" << line << "\"";

    int seats = 0;
    for (const TiXmlElement* place = mElement->FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        ++seats;
    EXPECT_EQ(size_t(seats), level.GetTables().size()) << Where();
    EXPECT_EQ(Int(mElement, "is_mc_prod1") > 0, level.GetRawCenter(1) != nullptr) << Where();
    EXPECT_EQ(Int(mElement, "is_main_left_st1") > 0, level.GetLeftSt(1) != nullptr) << Where();
    EXPECT_EQ(Int(mElement, "is_snack_top1") > 0, level.GetColaLeft() != nullptr) << Where();
    EXPECT_EQ(Int(mElement, "is_souse1") > 0, level.GetSauce(1) != nullptr) << Where();

    TWalkGrid grid;
    grid.Load(mPath);
    const std::vector<bool> reachable = Reachable(grid, kStartCells[0]);
    for (TPSGameObject* object : level.GetObjects())
    {
        const TPoint cell = object->GetControlPoint();
        if (cell.x < 0 && cell.y < 0)
            continue; // the room, the walkers and the line are never walked to
        EXPECT_TRUE(TWalkGrid::IsOnGrid(cell) && reachable[size_t(cell.y * TWalkGrid::kColumns + cell.x)])
            << Where() << "object kind " << object->GetObjectID() << " at (" << cell.x << ", " << cell.y
            << ") is out of the heroine's reach";
    }
}

// A level built again, its pictures and sounds already loaded, as when its screen opens; the
// fastest of three builds in the building thread's CPU time, so a busy machine is not counted.
TEST_P(PSPackCheck, BuildsInUnderAFifthOfASecond)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = GetParam().expert ? 1 : 0;
    progress->SetCurrLevelNum(unsigned(GetParam().level));
    BuildSelected();
    const long took = Testing::FastestOf(3, [this] {
        DeleteLevel();
        BuildSelected();
    });
    EXPECT_LT(took, Testing::LevelBuildBudgetMs()) << Where() << "built in " << took << " ms";
}

TEST_P(PSPackCheck, EveryObjectAndSeatHasAPointWhereATapReachesItFirstWithTheSeatsFreeAndTaken)
{
    TPSLevel& level = BuildTheRowsLevel();
    level.SetLockAll(false); // a lesson's locks end with the lesson
    // Every touch area of the level, seats included, keeps a spot the areas tested before it leave
    // free: first with the seats free, then with a guest waiting for food at each (a taken seat
    // reaches higher, over the guest).
    for (const bool taken : {false, true})
    {
        if (taken)
            for (int table = 1; table <= int(level.GetTables().size()); ++table)
                Seat(table, kWaitingForFood);
        for (TPSGameObject* object : level.GetObjects())
        {
            if (Inside(*object) == TPoint(-1, -1))
                continue; // nothing to tap
            EXPECT_NE(TPoint(-1, -1), Uncovered(*object))
                << Where() << (taken ? "seats taken: " : "seats free: ") << "object kind " << object->GetObjectID()
                << " at (" << object->GetPosition().x << ", " << object->GetPosition().y << ") is covered whole";
        }
    }
}

TEST_P(PSPackCheck, NoObjectOrSeatReachesUnderTheStatusBar)
{
    // What the player taps stands above the status bar.
    TPSLevel& level = BuildTheRowsLevel();
    const TDrawSpec neutral(TVec2(), 1.0f, 1.0f, 0);
    // The first point under the bar within 200 pixels of the object's centre that touches it.
    const auto touchedUnderTheBar = [&](TPSGameObject& object) {
        const int centre = int(object.GetPosition().x);
        for (int y = kStatusBarTop; y < 768; y += 2)
            for (int x = std::max(0, centre - 200); x < std::min(1024, centre + 200); x += 2)
                if (object.HitTest(TPoint(x, y), neutral))
                    return TPoint(x, y);
        return TPoint(-1, -1);
    };
    for (TPSGameObject* object : level.GetObjects())
    {
        const TPoint under = touchedUnderTheBar(*object);
        EXPECT_EQ(TPoint(-1, -1), under) << Where() << "object kind " << object->GetObjectID() << " at ("
                                         << object->GetPosition().x << ", " << object->GetPosition().y
                                         << ") is touched under the status bar, at (" << under.x << ", " << under.y
                                         << ")";
    }
}

TEST_P(PSPackCheck, TheHeroineWorkingInFrontOfAnObjectIsDrawnInFrontOfIt)
{
    TPSLevel& level = BuildTheRowsLevel();
    TPSKetta& heroine = *level.GetKetta();
    for (TPSGameObject* object : level.GetObjects())
    {
        const TPoint cell = object->GetControlPoint();
        if (object == &heroine || (cell.x == 0 && cell.y == 0))
            continue; // nowhere to stand
        const TVec2 feet = TWalkGrid::CalcNetToScreen(cell);
        if (feet.y <= object->GetPosition().y)
            continue; // she works behind it or beside it
        heroine.SetPosition(feet);
        EXPECT_GT(heroine.GetLayer(), object->GetLayer())
            << Where() << "standing at (" << feet.x << ", " << feet.y << ") she is drawn behind object kind "
            << object->GetObjectID() << " at (" << object->GetPosition().x << ", " << object->GetPosition().y << ")";
    }
}

// The cook puts a finished dish on his counter place, where the player must see it to fetch it:
// no picture drawn over it (a barrel table, a chair, a tray) hides more than a sliver of it.
TEST_P(PSPackCheck, TheCooksFinishedDishIsDrawnWhereNothingHidesIt)
{
    TPSLevel& level = BuildTheRowsLevel();
    const TDrawSpec screen(TVec2(), 1.0f, 1.0f, 0);
    const auto area = [](const TRect& r) {
        return r.right > r.left && r.bottom > r.top ? long(r.right - r.left) * long(r.bottom - r.top) : 0L;
    };
    int places = 0;
    for (int number : {1, 2})
    {
        TPSItemPlace* place = level.GetItemPlace(number);
        if (!place)
            continue;
        ++places;
        place->SetItem(TPSItemInfo{.code = psitems::OrderCode(5)});
        const TSpritePtr& dish = place->GetDishPicture().GetComponent(0);
        ASSERT_TRUE(dish && dish->IsVisible()) << Where() << "no dish shown on counter place " << number;
        const TRect drawn = dish->GetRect(screen, 0);
        // The dish's own parts, its quality mark and the place's box lie in the place's own
        // layers, over the plate.
        for (const TSpritePtr& sprite : TSpriteHolder::GetInstance()->GetSprites())
        {
            if (!sprite->IsVisible() || !sprite->GetTexture() || sprite->GetLayer() <= place->GetLayer())
                continue;
            const TRect over = sprite->GetRect(screen, 0);
            TRect shared;
            shared.left = std::max(over.left, drawn.left), shared.right = std::min(over.right, drawn.right);
            shared.top = std::max(over.top, drawn.top), shared.bottom = std::min(over.bottom, drawn.bottom);
            EXPECT_LT(area(shared) * 5, area(drawn))
                << Where() << "the dish on counter place " << number << " at (" << drawn.left << ", " << drawn.top
                << ")-(" << drawn.right << ", " << drawn.bottom << ") lies under a picture of layer "
                << sprite->GetLayer() << " at (" << over.left << ", " << over.top << ")-(" << over.right << ", "
                << over.bottom << ")";
        }
    }
    EXPECT_LT(0, places) << Where() << "no counter place for the cook's dishes";
}

TEST_P(PSPackCheck, EveryControlPointAndSeatIsReachedFromTheHeroinesAndTheApprenticesCells)
{
    TWalkGrid grid;
    grid.Load(mPath);
    std::vector<std::vector<bool>> reachable;
    for (const TPoint& start : kStartCells)
    {
        ASSERT_TRUE(grid.IsWalkable(start)) << Where() << "(" << start.x << ", " << start.y << ") is off the floor";
        reachable.push_back(Reachable(grid, start));
    }

    std::vector<std::pair<std::string, TPoint>> points;
    for (const char* file :
         {"o_supply_st.xml", "o_food_holder_st.xml", "o_main_center.xml", "o_main_left.xml", "o_main_right.xml",
          "o_coffee_st.xml", "o_cola_st.xml", "o_trashbin.xml", "c_car_window.xml"})
    {
        const TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(str("config/pirate_ship/") + file);
        ASSERT_NE(nullptr, document) << file << " is not loaded";
        const size_t before = points.size();
        ControlPoints(document->FirstChildElement(), points);
        EXPECT_LT(before, points.size()) << file << " gives no control point";
    }
    const TiXmlElement* places = mElement->FirstChildElement("places");
    ASSERT_NE(nullptr, places) << Where() << "no places";
    for (const TiXmlElement* place = places->FirstChildElement(); place; place = place->NextSiblingElement())
        points.emplace_back("a seat", TPoint(Int(place, "x"), Int(place, "y")));
    for (const TPoint& cell : kStartCells)
        points.emplace_back("the heroine's or the apprentice's cell", cell);

    for (size_t from = 0; from < reachable.size(); ++from)
        for (const auto& [name, cell] : points)
            EXPECT_TRUE(TWalkGrid::IsOnGrid(cell) && reachable[from][size_t(cell.y * TWalkGrid::kColumns + cell.x)])
                << Where() << name << " at (" << cell.x << ", " << cell.y << ") is not reached from ("
                << kStartCells[from].x << ", " << kStartCells[from].y << ")";
}

TEST_P(PSPackCheck, SeatsComeInTwosOfOneBarrelTableWithColoursOfTheirOwn)
{
    std::vector<int> types;
    for (const TiXmlElement* place = mElement->FirstChildElement("places")->FirstChildElement(); place;
         place = place->NextSiblingElement())
        types.push_back(Int(place, "type"));
    ASSERT_FALSE(types.empty()) << Where() << "no seats";
    EXPECT_LE(types.size(), 6u) << Where() << "more seats than the deck's six chairs";
    EXPECT_EQ(0u, types.size() % 2) << Where() << "a barrel table with one seat";
    for (int type : types)
        EXPECT_TRUE(type >= 2 && type <= 7) << Where() << "seat type " << type << " has no colour";
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types.end(), std::adjacent_find(types.begin(), types.end())) << Where() << "two seats of one colour";
}

// (What the goals ask of serving every guest well: level_worth_test.cpp.)
TEST_P(PSPackCheck, EveryOrderedItemCanBeMadeAndTheGoalsAreOrdered)
{
    const TGuestSchedule schedule = ReadGuestSchedule(mElement);
    ASSERT_FALSE(schedule.walkIns.empty()) << Where() << "no guests";
    int orders = 0;
    for (const auto* line : {&schedule.walkIns, &schedule.cars})
        for (const TGuestEntry& entry : *line)
            for (int slot : {0, 1, 2})
            {
                const int order = entry.orders[slot];
                if (order == 0)
                    continue;
                ++orders;
                const int code = psitems::OrderCode(order);
                EXPECT_EQ("", Missing(code, mElement)) << Where() << "order " << order << " (item " << code << ")";
            }
    // The dish of the day a guest takes instead when the counter has portions: made by the level
    // too (when the counter is empty), and one the counter can serve.
    const TiXmlDocument* supplies = TResourceManager::GetInstance()->GetXml(str("config/pirate_ship/o_supply_st.xml"));
    ASSERT_NE(nullptr, supplies);
    for (const TGuestEntry& entry : schedule.walkIns)
    {
        const int order = entry.orders[3];
        if (order == 0)
            continue;
        const int code = psitems::OrderCode(order);
        EXPECT_EQ("", Missing(code, mElement)) << Where() << "dish of the day " << order << " (item " << code << ")";
        const std::string counter = "dish_day_sub_" + std::to_string(code);
        EXPECT_NE(nullptr, supplies->FirstChildElement()->FirstChildElement(counter.c_str()))
            << Where() << "no counter serves the dish of the day " << code;
    }
    for (const TGuestEntry& entry : schedule.walkIns)
        if (entry.orders[4] == 1)
        {
            EXPECT_LT(0, Int(mElement, "is_dessert")) << Where() << "a dessert wish without desserts";
        }
    EXPECT_LT(0, orders) << Where() << "nobody orders";
    const int goal = Int(mElement, "goal"), minGoal = Int(mElement, "min_goal"), expert = Int(mElement, "expert");
    EXPECT_LT(0, minGoal) << Where();
    EXPECT_LE(minGoal, goal) << Where() << "the minimum goal lies above the goal";
    EXPECT_LT(goal, expert) << Where() << "the expert goal does not lie above the goal";
    EXPECT_LT(0, Int(mElement, "level_time")) << Where();
}

// Every item a guest or a car of the level can order (its orders, its dish of the day when the
// counter has none, its dessert wish, a big guest's second order) has its sources in the level's
// kitchen as the player has it by then (the equipment the level's keys raise on a fresh profile):
// each source present, drawn on the screen above the status bar, its control point on the
// heroine's floor and a spot where a tap reaches it.
TEST_P(PSPackCheck, EveryItemAGuestCanOrderHasASourcePresentDrawnAndReachable)
{
    TPSLevel& level = BuildTheRowsLevel();
    level.SetLockAll(false); // a lesson's locks end with the lesson
    TWalkGrid grid;
    grid.Load(mPath);
    const std::vector<bool> floor = Reachable(grid, kStartCells[0]);

    // What the guests and cars can order, with who orders it.
    std::vector<std::pair<int, std::string>> wanted;
    const TGuestSchedule schedule = ReadGuestSchedule(mElement);
    for (const auto* line : {&schedule.walkIns, &schedule.cars})
        for (size_t i = 0; i < line->size(); ++i)
        {
            const TGuestEntry& entry = (*line)[i];
            const std::string who = std::string(line == &schedule.cars ? "car " : "guest ") + std::to_string(i + 1);
            for (int slot : {0, 1, 2, 3})
                if (entry.orders[slot] != 0)
                    wanted.emplace_back(psitems::OrderCode(entry.orders[slot]), who);
            if (line == &schedule.walkIns && entry.orders[4] == 1)
                wanted.emplace_back(psitems::kDessert, who + "'s dessert");
            if (line == &schedule.walkIns && entry.type == kBigGuestType)
                for (int second : {psitems::OrderCode(5), psitems::kSnack, psitems::kCola})
                    wanted.emplace_back(second, who + "'s second order");
        }
    ASSERT_FALSE(wanted.empty()) << Where() << "nobody orders";

    // Each need is met by any one of its objects.
    using TNeed = std::pair<const char*, std::vector<TPSGameObject*>>;
    const std::vector<TPSGameObject*> leftRaw = {level.GetRawLeft(1), level.GetRawLeft(2), level.GetRawLeft(3)};
    const std::vector<TPSGameObject*> rightRaw = {level.GetRawRight(1), level.GetRawRight(2), level.GetRawRight(3)};
    const std::vector<TPSGameObject*> leftPots = {level.GetLeftSt(1), level.GetLeftSt(2)};
    const std::vector<TPSGameObject*> rightPots = {level.GetRightSt(1), level.GetRightSt(2), level.GetRightSt(3)};
    const std::vector<TPSGameObject*> counters = {level.GetItemPlace(1), level.GetItemPlace(2)};
    const std::vector<TPSGameObject*> colas = {level.GetColaLeft(), level.GetColaRight()};
    TPSGameObject* const cook = level.GetCook();
    const auto one = [](TPSGameObject* object) { return std::vector<TPSGameObject*>{object}; };
    const auto needsOf = [&](int code) {
        std::vector<TNeed> needs;
        if (code == psitems::kSnack)
            needs = {{"the snack supply", one(level.GetSnackBottom())}};
        else if (code == psitems::kDessert)
            needs = {{"the dessert supply", one(level.GetDessert())}};
        else if (code == psitems::kCola)
            needs = {{"a cola station", colas}};
        else if (code == psitems::kColaIce)
            needs = {{"a cola station", colas}, {"the ice", one(level.GetIce())}};
        else if (code > 100 && code % 1000 == 100)
        {
            const int parts = code - 100;
            const int sauce = parts / 1000000 % 10, centre = parts / 100000 % 10, right = parts / 10000 % 10,
                      left = parts / 1000 % 10;
            if (left == 1)
                needs.insert(needs.end(), {{"raw food for the left pot", leftRaw}, {"a left pot", leftPots}});
            if (right == 1)
                needs.insert(needs.end(), {{"raw food for the right pot", rightRaw}, {"a right pot", rightPots}});
            if (right == 2)
                needs.insert(needs.end(), {{"raw food for the batter", rightRaw},
                                           {"the batter", one(level.GetBatter())},
                                           {"a left pot", leftPots}});
            if (centre >= 1)
                needs.insert(needs.end(), {{"the cook's raw food", one(level.GetRawCenter(centre))},
                                           {"the cook", one(cook)},
                                           {"a counter place", counters}});
            if (sauce >= 1)
                needs.push_back({"its sauce", one(level.GetSauce(sauce))});
            if (left > 1 || right > 2 || centre > 2 || sauce > 2)
                needs.push_back({"a station for its parts", {}});
        }
        else
            needs.push_back({"a station that makes it", {}});
        return needs;
    };
    const auto usable = [&](TPSGameObject* object, std::string& why) {
        if (!object)
            return why = "none in the level", false;
        TRect picture;
        // A counter place shows only the dish on it (the dish's own check is above).
        if (object->GetObjectID() != kPsObjectItemPlace && !DrawnOnScreen(*object, picture))
            return why = "not drawn", false;
        const TPoint cell = object->GetControlPoint();
        if (object != cook && !(TWalkGrid::IsOnGrid(cell) && floor[size_t(cell.y * TWalkGrid::kColumns + cell.x)]))
            return why = "its control point is off the heroine's floor", false;
        if (object != cook && object->GetObjectID() != kPsObjectItemPlace && Uncovered(*object) == TPoint(-1, -1))
            return why = "no tap reaches it", false;
        return true;
    };
    for (const auto& [code, who] : wanted)
        for (const TNeed& need : needsOf(code))
        {
            std::string why = "none in the level";
            const bool met = std::any_of(need.second.begin(), need.second.end(),
                                         [&](TPSGameObject* object) { return usable(object, why); });
            EXPECT_TRUE(met) << Where() << who << " orders " << code << ": " << need.first << ": " << why;
        }
}

TEST_P(PSPackCheck, EachGuestComesItsTimeAfterTheGuestBeforeIt)
{
    Testing::ExpectEachWalkInComesItsTimeAfterTheOneBefore(mElement, Where());
}

TEST_P(PSPackCheck, GuestsAreOfTheWorldsKindsWithCelebritiesFromLevelSevenAndCarsFromLevelSix)
{
    const TGuestSchedule schedule = ReadGuestSchedule(mElement);
    int celebrities = 0;
    for (const TGuestEntry& entry : schedule.walkIns)
    {
        // The pirate ship's guests: types 1 and 2, and 3 the celebrity; 4 and 5 never arrive.
        EXPECT_TRUE(entry.type >= 1 && entry.type <= kCelebrityType) << Where() << "guest type " << entry.type;
        celebrities += entry.type == kCelebrityType ? 1 : 0;
    }
    const int level = GetParam().level;
    if (level < kCelebrityLevel)
        EXPECT_EQ(0, celebrities) << Where() << "a celebrity before level " << kCelebrityLevel;
    else
        EXPECT_LT(0, celebrities) << Where() << "no celebrity";
    if (level < kCarLevel)
        EXPECT_TRUE(schedule.cars.empty()) << Where() << "a car before level " << kCarLevel;
    else
        EXPECT_FALSE(schedule.cars.empty()) << Where() << "no car";
}

TEST_P(PSPackCheck, ThePanelsFindTheLevelsTexts)
{
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    for (const char* ending : {"intro", "succeed", "fail"})
    {
        const std::string label =
            std::string(GetParam().expert ? "expert_" : "story_") + std::to_string(GetParam().level) + "_" + ending;
        EXPECT_NE(label, strings->GetString(str(label.c_str()), str(), str(), str(), str(), str()).get_utf8())
            << Where() << "no text " << label;
    }
}

// The parties of a level in arrival order: a pair is its entry of count 2 and the entry after it.
std::vector<std::vector<TGuestEntry>> Parties(const TGuestSchedule& schedule)
{
    std::vector<std::vector<TGuestEntry>> parties;
    for (size_t i = 0; i < schedule.walkIns.size(); ++i)
    {
        parties.push_back({schedule.walkIns[i]});
        if (schedule.walkIns[i].count == 2 && i + 1 < schedule.walkIns.size())
            parties.back().push_back(schedule.walkIns[++i]);
    }
    return parties;
}

// The first orders of a party's guests, sorted.
std::vector<int> Orders(const std::vector<TGuestEntry>& party)
{
    std::vector<int> orders;
    for (const TGuestEntry& guest : party)
        orders.push_back(guest.orders[0]);
    std::sort(orders.begin(), orders.end());
    return orders;
}

// The story levels that teach, with the tutorial the tutorial file names for them (checked with
// that file); each level sends first the parties the tutorial waits for and holds the objects it
// unlocks and points at.
struct TLesson
{
    int level;
    const char* tutorial;
};

void PrintTo(const TLesson& lesson, std::ostream* out)
{
    *out << "level " << lesson.level << " (" << lesson.tutorial << ")";
}

class PSLessonLevel : public PSLevelTest, public ::testing::WithParamInterface<TLesson>
{
protected:
    void SetUp() override
    {
        PSLevelTest::SetUp();
        TResourceManager::GetInstance()->LoadXml(str("config/levels/version1/pack1.xml"));
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = 0;
        progress->SetCurrLevelNum(unsigned(GetParam().level));
        mElement = progress->mLevelElement;
        ASSERT_NE(nullptr, mElement);
        mParties = Parties(ReadGuestSchedule(mElement));
        ASSERT_FALSE(mParties.empty());
    }

    std::string Where() const
    {
        return "story level " + std::to_string(GetParam().level) + " (" + GetParam().tutorial + "): ";
    }

    const TiXmlElement* mElement = nullptr;
    std::vector<std::vector<TGuestEntry>> mParties;
};

TEST_P(PSLessonLevel, TheFirstGuestsOrderWhatTheLessonWaitsForAndItsObjectsAreThere)
{
    const std::string tutorial = GetParam().tutorial;
    const std::vector<TGuestEntry>& first = mParties[0];
    TUserData* progress = TUserData::GetInstance();
    if (tutorial == "general")
    {
        // One guest for the cook's dish, then a pair for the right stove's and the battered dish;
        // nobody else.
        ASSERT_EQ(2u, mParties.size()) << Where();
        EXPECT_EQ(std::vector<int>{5}, Orders(first)) << Where();
        EXPECT_EQ((std::vector<int>{14, 17}), Orders(mParties[1])) << Where();
        EXPECT_EQ(psitems::OrderCode(5), 100100);
        EXPECT_EQ(psitems::OrderCode(14), 10100);
        EXPECT_EQ(psitems::OrderCode(17), 20100);
        EXPECT_TRUE(ReadGuestSchedule(mElement).cars.empty()) << Where();
    }
    else if (tutorial == "cola")
    {
        // A pair: a cola and a cola with ice (the two glasses the lesson fills, one iced).
        EXPECT_EQ((std::vector<int>{2, 3}), Orders(first)) << Where();
    }
    else if (tutorial == "dessert")
    {
        ASSERT_EQ(1u, first.size()) << Where();
        EXPECT_EQ(5, first[0].orders[0]) << Where() << "the cook's dish first";
        EXPECT_EQ(1, first[0].orders[4]) << Where() << "then a dessert";
    }
    else if (tutorial == "day_dish")
    {
        ASSERT_EQ(1u, first.size()) << Where();
        EXPECT_EQ(17, first[0].orders[3]) << Where() << "the battered dish as the dish of the day";
        EXPECT_EQ(17, first[0].orders[0]) << Where() << "the same dish without portions on the counter";
        // What the minigame before the level leaves in the record: the counter's dish and portions.
        progress->mLevelData.mDishDay1Type = psitems::OrderCode(17);
        progress->mLevelData.mDishDay1Count = 3;
    }
    else if (tutorial == "complex_dish")
    {
        ASSERT_EQ(1u, first.size()) << Where();
        EXPECT_EQ(20, first[0].orders[0]) << Where();
        EXPECT_EQ(11100, psitems::OrderCode(20));
    }
    else if (tutorial == "car")
    {
        EXPECT_FALSE(ReadGuestSchedule(mElement).cars.empty()) << Where();
    }
    else if (tutorial == "celebrity")
    {
        // The two parties the lesson brings are single guests, one of them a celebrity.
        ASSERT_LE(2u, mParties.size()) << Where();
        EXPECT_EQ(1u, mParties[0].size()) << Where();
        EXPECT_EQ(1u, mParties[1].size()) << Where();
        EXPECT_TRUE(mParties[0][0].type == kCelebrityType || mParties[1][0].type == kCelebrityType) << Where();
    }

    Testing::TDebugCapture debug;
    TPSLevel& level = BuildSelected();
    struct TObject
    {
        const char* lesson;
        const char* name;
        const void* object; // present or not
    };
    const TObject objects[] = {
        {"general", "the centre supply", level.GetRawCenter(1)},
        {"general", "the counter place", level.GetItemPlace(1)},
        {"general", "the left stove", level.GetLeftSt(1)},
        {"general", "the right stove", level.GetRightSt(1)},
        {"general", "the right supply", level.GetRawRight(1)},
        {"general", "the batter", level.GetBatter()},
        {"general", "the trash bin", level.GetTrashSt()},
        {"cola", "the cola station", level.GetColaLeft()},
        {"cola", "the ice", level.GetIce()},
        {"dessert", "the centre supply", level.GetRawCenter(1)},
        {"dessert", "the counter place", level.GetItemPlace(1)},
        {"dessert", "the dessert box", level.GetDessert()},
        {"day_dish", "the dish-of-the-day counter", level.GetDishDaySt()},
        {"day_dish", "the left stove", level.GetLeftSt(1)},
        {"day_dish", "the batter", level.GetBatter()},
        {"complex_dish", "the left supply", level.GetRawLeft(1)},
        {"complex_dish", "the right supply", level.GetRawRight(1)},
        {"complex_dish", "the left stove", level.GetLeftSt(1)},
        {"complex_dish", "the right stove", level.GetRightSt(1)},
        {"car", "the drive-up window", level.GetCarPlace()},
        {"objects", "the coffee machine", level.GetCoffeeSt()},
        {"objects", "the food holder", level.GetHolder(1)},
    };
    for (const TObject& object : objects)
        if (tutorial == object.lesson)
        {
            EXPECT_NE(nullptr, object.object) << Where() << "no " << object.name;
        }
    if (tutorial == "general")
    {
        // Exactly the lesson's galley: two seats, one counter place, no left supply.
        EXPECT_EQ(2u, level.GetTables().size()) << Where();
        EXPECT_EQ(nullptr, level.GetItemPlace(2)) << Where();
        EXPECT_EQ(nullptr, level.GetRawLeft(1)) << Where();
    }
    if (tutorial == "objects")
    {
        // The lesson shows the features new in this level: the level before has neither.
        const TiXmlElement* before =
            mElement->Parent()->FirstChildElement(("level" + std::to_string(GetParam().level - 1)).c_str());
        ASSERT_NE(nullptr, before);
        EXPECT_GT(Int(mElement, "is_coffee"), Int(before, "is_coffee")) << Where();
        EXPECT_GT(Int(mElement, "is_heater"), Int(before, "is_heater")) << Where();
    }
    for (const std::string& line : debug.Lines())
        EXPECT_NE(std::string::npos, line.find("no preferences database"))
            << Where() << "built with \"" << line << "\"";
}

INSTANTIATE_TEST_SUITE_P(PirateShip, PSLessonLevel,
                         ::testing::Values(TLesson{1, "general"}, TLesson{2, "cola"}, TLesson{3, "dessert"},
                                           TLesson{4, "day_dish"}, TLesson{5, "complex_dish"}, TLesson{6, "car"},
                                           TLesson{7, "celebrity"}, TLesson{8, "objects"}),
                         [](const ::testing::TestParamInfo<TLesson>& info) {
                             return std::string(info.param.tutorial);
                         });

std::vector<TRow> AllRows()
{
    std::vector<TRow> rows;
    for (bool expert : {false, true})
        for (int level = 1; level <= kLevels; ++level)
            rows.push_back({expert, level});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(PirateShip, PSPackCheck, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace ps_test
