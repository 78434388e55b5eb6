// The pirate ship's named points and conditions for feed files, on a level of the test's own: a
// name stands for the level's object of that kind and number, its point is one where a tap
// reaches that object first, a locked or missing object has none (with the reason), and the
// heroine's conditions follow her hands and her errands.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/play/feedconditions.h"
#include "pirateship/play/feedpoints.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "ps_play/level_guests.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

class PSFeedTest : public ps_test::PSLevelTest
{
protected:
    void SetUp() override
    {
        PSLevelTest::SetUp();
        RegisterPirateShipFeedPoints();
        RegisterPirateShipFeedConditions();
    }

    // The first object of the level's list that a tap at the point reaches.
    const TPSGameObject* Reached(const TPoint& point) const
    {
        const TDrawSpec neutral(TVec2(), 1.0f, 1.0f, 0);
        for (TPSGameObject* object : Level().GetObjects())
            if (object->HitTest(point, neutral))
                return object;
        return nullptr;
    }
    static bool Holds(const std::string& condition)
    {
        std::string error;
        return FeedConditionHolds(condition, error);
    }
};

TEST_F(PSFeedTest, NamesStandForTheLevelsObjectsWhereATapReachesThem)
{
    TPSLevel& level = Build(ps_test::ThreePlaces(R"(is_mc_prod1="1" is_main_right_st1="1" is_mr_prod1="1")"));
    const struct
    {
        const char* name;
        TPSGameObject* object;
    } cases[] = {
        {"seat1", level.GetTables()[0]},        {"seat3", level.GetTables()[2]},
        {"raw_center1", level.GetRawCenter(1)}, {"raw_center", level.GetRawCenter(1)},
        {"raw_right1", level.GetRawRight(1)},   {"right_st1", level.GetRightSt(1)},
        {"item_place1", level.GetItemPlace(1)}, {"trashbin", level.GetTrashSt()},
        {"batter", level.GetBatter()},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(nullptr, c.object) << c.name;
        std::string error;
        EXPECT_EQ(c.object, FindPSFeedObject(c.name, error)) << c.name;
        TPoint point;
        ASSERT_TRUE(ResolveFeedPoint(c.name, point, error)) << c.name << ": " << error;
        EXPECT_EQ(c.object, Reached(point)) << c.name << " at " << point.x << "," << point.y;
    }
}

// A player serves a car by tapping the car waiting at the window: its picture is what a player
// aims at, and a tap at its middle reaches the window.
TEST_F(PSFeedTest, ACarAtTheWindowIsAimedAtWhereItIsDrawn)
{
    Select(ps_test::WithChildren(ps_test::ThreePlaces(), ps_test::kCarOfThreeOrders), OpenFloor(), 10);
    TPSLevel& level = BuildSelected();
    ASSERT_NE(nullptr, RunUntilACarWaits()) << "no car at the window";
    TPSCarPlace* window = level.GetCarPlace();
    TRect picture;
    ASSERT_TRUE(PSObjectPicture(*window, picture)) << "nothing drawn for the car at the window";
    const TPoint middle((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2);
    EXPECT_EQ(window, level.ObjectUnder(middle)) << middle.x << "," << middle.y;
    std::string error;
    TPoint named;
    EXPECT_TRUE(ResolveFeedPicture("car", named, error)) << error;
}

// A stove asking for its tool shows its bubble over the barrel table in front of it, and the
// bubble takes the taps made where it is drawn: a player aiming at the table sees the bubble over
// its middle and taps beside it, on the table. A slow run tapped the middle of table 3 under right
// stove 1's bubble and sent the heroine to the stove instead of clearing the table.
TEST_F(PSFeedTest, ATableIsAimedAtBesideTheStoveBubbleDrawnOverItsMiddle)
{
    // The deck's six seats, as from level 4 on.
    TPSLevel& level = Build(R"(<level1 level_time="60" goal="1000" expert="2000" is_main_right_st1="1" is_mr_prod1="1">)"
                            R"(<places><place x="12" y="20" type="2"/><place x="20" y="20" type="3"/>)"
                            R"(<place x="26" y="20" type="4"/><place x="34" y="20" type="5"/>)"
                            R"(<place x="41" y="20" type="6"/><place x="48" y="20" type="7"/></places></level1>)");
    TPSMainSt* stove = level.GetRightSt(1);
    ASSERT_NE(nullptr, stove);
    ASSERT_TRUE(stove->SetItem(TPSItemInfo{.code = TPSMainSt::kRightRaw}));
    for (int frame = 0; frame < 1200 && !(stove->IsOperationRequested() && stove->GetCloud().GetAlpha() >= 1.0f);
         ++frame)
        stove->Update(0.05f);
    ASSERT_TRUE(stove->IsOperationRequested()) << "the stove never asked for its tool";
    // Every guest gone, her dirty plate left on the table to clear.
    for (int seat = 1; seat <= int(level.GetTables().size()); ++seat)
    {
        TPSCustomer& guest = Seat(seat, ps_test::kGone);
        guest.GetPlate().SetItem(0, false);
        guest.GetPlate().SetItem(psitems::kDirtyPlate, false);
    }
    for (int frame = 0; frame < 60; ++frame)
        for (TPSCustomerPlace* seat : level.GetTables())
            seat->Update(0.05f);
    int underTheBubble = 0;
    for (size_t seat = 0; seat < level.GetTables().size(); ++seat)
    {
        const std::string name = "seat" + std::to_string(seat + 1);
        TRect picture;
        ASSERT_TRUE(PSObjectPicture(*level.GetTables()[seat], picture)) << name;
        if (!stove->SignCovers(TPoint((picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2)))
            continue;
        ++underTheBubble;
        std::string error;
        TPoint aimed;
        ASSERT_TRUE(ResolveFeedPicture(name, aimed, error)) << name << ": " << error;
        EXPECT_FALSE(stove->SignCovers(aimed)) << name << " aimed at " << aimed.x << "," << aimed.y;
        EXPECT_EQ(level.GetTables()[seat], level.ObjectUnder(aimed)) << name << " aimed at " << aimed.x << "," << aimed.y;
        EXPECT_TRUE(picture.left < aimed.x && aimed.x < picture.right && picture.top < aimed.y && aimed.y < picture.bottom)
            << name << " aimed at " << aimed.x << "," << aimed.y << ", off its picture";
    }
    EXPECT_GT(underTheBubble, 0) << "the bubble lies over no table's middle: the case is not met";
}

TEST_F(PSFeedTest, ALockedMissingOrUnknownThingHasNoPointAndSaysWhy)
{
    TPSLevel& level = Build(ps_test::ThreePlaces(R"(is_mc_prod1="1")"));
    level.GetRawCenter(1)->mLocked = true;
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {
        {"raw_center1", "no point is named \"@raw_center1\" (a tap reaches it nowhere now)"},
        {"seat4", "no point is named \"@seat4\" (the level has 3 tables)"},
        {"line1", "no point is named \"@line1\" (no party waits at that place)"},
        {"raw_right1", "no point is named \"@raw_right1\" (the level has no raw_right1)"},
        {"trashbin2", "no point is named \"@trashbin2\" (the level has no trashbin2)"},
        {"mast", "no point is named \"@mast\" (the level has no mast)"},
    };
    for (const auto& c : cases)
    {
        TPoint point;
        std::string error;
        EXPECT_FALSE(ResolveFeedPoint(c.name, point, error)) << c.name;
        EXPECT_EQ(c.error, error);
    }
}

TEST_F(PSFeedTest, TheHeroinesConditionsFollowHerHandsAndErrands)
{
    TPSLevel& level = Build(ps_test::ThreePlaces(R"(is_mc_prod1="1")"));
    EXPECT_TRUE(Holds("hands 0"));
    EXPECT_FALSE(Holds("hands 1"));
    EXPECT_TRUE(Holds("idle"));
    EXPECT_TRUE(Holds("tutorial over")) << "no tutorial panel: none runs";
    EXPECT_FALSE(Holds("tutorial frame 0 current"));

    TPSItemInfo dish;
    dish.code = 100100;
    level.GetKetta()->GetHand(TPSKetta::kRight)->SetItem(dish);
    EXPECT_TRUE(Holds("hands 1"));
    EXPECT_FALSE(Holds("hands 0"));

    TPoint bin;
    ASSERT_TRUE(PSTapPoint(level, *level.GetTrashSt(), bin));
    level.OnMouseDown(bin);
    level.OnMouseUp(bin);
    EXPECT_FALSE(Holds("idle")) << "she walks to the bin";

    DeleteLevel();
    EXPECT_FALSE(Holds("hands 0")) << "no level runs";
    EXPECT_FALSE(Holds("idle"));
    EXPECT_FALSE(Holds("tutorial over"));
}

} // namespace
