// The drive-up, cola and two-station-dish lessons played through to their last frame on a real
// level, as a player plays them: guests and cars come by the level's schedule, the test taps the
// objects a frame unlocks and drags the party to its table, and the level answers (the heroine
// walks, the taps fill, the stations cook). Each lesson is one script, a table of what happens
// and the frame and the unlocked objects after it; then its records in order and, after its end,
// no lock, no protection and a running clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pirateship/play/tutorial_car.h"
#include "pirateship/play/tutorial_cola.h"
#include "pirateship/play/tutorial_complex_dish.h"
#include "pirateship/play/tutorial_dessert.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "ps_play/level_guests.h"
#include "ps_play/tutorial_fixture.h"
#include "support/drawn_rect.h"
#include "support/screen_rects.h"

using namespace VT51;

namespace {

using ps_test::kEating;

// The level files' order numbers.
constexpr int kOrderCola = 2;
// How far beside its picture an arrow's tip may end.
constexpr int kArrowReach = 8;
constexpr int kOrderColaWithIce = 3;
constexpr int kOrderTwoStationDish = 20;
constexpr int kTwoStationDish = 11100;

// What happens, then the frame the lesson is on once it has happened: reached within a minute of
// game frames, or, for a hold, still on after that many seconds.
struct TTutorialEvent
{
    const char* what;
    std::function<void()> act;
    int frameAfter;
    // The lesson's objects left unlocked then, in the script's naming.
    const char* unlocked;
    float hold = 0.0f;
};

class PSLessonDriveTest : public ps_test::PSTutorialLevelTest
{
protected:
    // The objects a script names, each with its name; absent ones are left out.
    using TNamed = std::vector<std::pair<const char*, TPSGameObject*>>;

    // The named objects that are unlocked, in the list's order, space-separated.
    static std::string Unlocked(const TNamed& objects)
    {
        std::string names;
        for (const auto& [name, object] : objects)
            if (object && !object->mLocked)
                names += (names.empty() ? "" : " ") + std::string(name);
        return names;
    }

    // Plays the script; every event's frame and unlocked objects are checked.
    void Play(const std::vector<TTutorialEvent>& script, const std::function<TNamed()>& objects)
    {
        for (const TTutorialEvent& event : script)
        {
            SCOPED_TRACE(event.what);
            if (event.act)
                event.act();
            if (event.hold > 0.0f)
                StepUntil([] { return false; }, event.hold);
            else
                StepUntil([&] { return Tutorial().GetFrame() == event.frameAfter; }, 60.0f);
            ASSERT_EQ(event.frameAfter, Tutorial().GetFrame());
            EXPECT_EQ(event.unlocked, Unlocked(objects()));
        }
    }

    // A tap the frame allows: the object takes it.
    void TapOpen(TPSGameObject* object)
    {
        ASSERT_NE(nullptr, object);
        ASSERT_TRUE(Tap(*object)) << "the object takes no tap";
    }

    // Ends the lesson past its last frame; the level is released, the seated guests (as many as
    // given) among them.
    void EndAfterLastFrame(const std::vector<int>& records, int seatedGuests)
    {
        EXPECT_TRUE(Tutorial().IsOver()) << "past the pack's last frame";
        EXPECT_EQ(Tutorial().GetFramesCount() + 1, Tutorial().GetFrame());
        EXPECT_EQ(records, RecordedSteps());
        Tutorial().OnEnd();
        EXPECT_EQ(seatedGuests, ExpectReleased());
    }

    TPSCustomerPlace* Table(int number) const { return Level().GetTables().at(size_t(number - 1)); }
    TPSCustomerGroup* FirstParty() const { return Level().GetQueue()->GetGroup(0); }
};

// The car's hint ("Serve the car's order at the window") waits for the player: the kitchen and
// the window open, the car keeps its patience, and the hint stays until the car is served.
TEST_F(PSLessonDriveTest, TheCarLessonOpensTheWindowAndWaitsUntilTheFirstCarIsServed)
{
    Upgrades().mUpgYoghurt1 = 1; // the cola tap, for the car's cola
    // Level 6 of the story: the window boarded until the lesson takes the planks off.
    Select(ps_test::WithChildren(ps_test::ThreePlaces(),
                                 ps_test::GuestLine(7, {{.orders = {kOrderCola}, .time = 1.0f, .absTime = 1.0f}})),
           OpenFloor(), 6);
    TPSLevel& level = BuildSelected();
    TPSCarPlace& window = *level.GetCarPlace();
    TPSColaSt* cola = level.GetColaLeft();
    ASSERT_NE(nullptr, cola);
    Start(std::make_unique<TPSTutorial_Car>(), "car");
    ASSERT_EQ(3, Tutorial().GetFramesCount());
    EXPECT_TRUE(level.IsTimeFrozen());
    auto objects = [&]() -> TNamed { return {{"line", level.GetQueue()}, {"window", &window}, {"cola", cola}}; };
    const auto fillAndTake = [&] {
        TapOpen(cola);
        ASSERT_TRUE(StepUntil([&] { return level.IsColaReady(); }, 30.0f)) << "the glass never filled";
        TapOpen(cola);
    };

    // Every arrow of the hint on screen ends on the picture it points at: the window's opening
    // before the car comes, the car once it waits there.
    const auto arrowsOn = [&](const TSprite& picture, const char* what) {
        const TRect drawn = Testing::DrawnRect(picture);
        EXPECT_TRUE(picture.IsVisible()) << what;
        for (const TPSTutorial::TArrow& arrow : Tutorial().GetArrows())
            if (arrow.present)
                EXPECT_TRUE(arrow.end.x >= drawn.left - kArrowReach && arrow.end.x <= drawn.right + kArrowReach &&
                            arrow.end.y >= drawn.top - kArrowReach && arrow.end.y <= drawn.bottom + kArrowReach)
                    << "the arrow at " << arrow.end.x << "," << arrow.end.y << " misses " << what << " "
                    << Testing::Text(drawn);
    };
    const auto arrowsOnTheWindow = [&] { arrowsOn(*window.GetOpening(), "the window"); };

    const std::vector<TTutorialEvent> script = {
        {"a second passes: the planks come off", {}, 1, ""},
        {"the hint lasts, the line locked: no car",
         [&] {
             EXPECT_TRUE(window.IsOpening());
             arrowsOnTheWindow();
         },
         1, "", 4.5f},
        {"the hint's 5 s are over: the line opens", [&] { EXPECT_EQ(nullptr, window.GetCar()); }, 2, "line"},
        {"the car drives up to the window: the kitchen and the window open", arrowsOnTheWindow, 3, "window cola"},
        {"a slow player: the serving hint stays while the car waits",
         [&] {
             ASSERT_NE(nullptr, window.GetCar());
             arrowsOn(*window.GetCar()->GetCarSprite(), "the car");
         },
         3, "window cola", 20.0f},
        {"the heroine fills a glass and takes it", fillAndTake, 3, "window cola", 3.0f},
        {"the car is served: the hint is over", [&] { TapOpen(&window); }, 4, "window cola"},
    };
    ASSERT_NO_FATAL_FAILURE(Play(script, objects));
    EXPECT_FALSE(window.GetShutters()->IsVisible()) << "the planks are gone";
    EXPECT_EQ(psitems::kEmpty, level.GetKetta()->GetItem(0).code) << "the cola went to the car";
    EndAfterLastFrame({1, 2, 3}, 0);

    EXPECT_TRUE(Tap(window)) << "the open window takes the heroine's visit";
}

TEST_F(PSLessonDriveTest, TheColaLessonFillsTwoGlassesIcesOneAndServesThePair)
{
    TLevelData& upgrades = Upgrades();
    upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1; // the cola tap and the ice
    // A pair: one cola, one cola with ice.
    const std::string line =
        ps_test::GuestLine(1, {{.count = 2, .orders = {kOrderCola}}, {.count = 2, .orders = {kOrderColaWithIce}}});
    Select(ps_test::WithChildren(ps_test::ThreePlaces(), line), OpenFloor(), 2);
    TPSLevel& level = BuildSelected();
    Start(std::make_unique<TPSTutorial_Cola>(), "cola");
    ASSERT_EQ(14, Tutorial().GetFramesCount());
    ASSERT_NE(nullptr, level.GetColaLeft());
    ASSERT_NE(nullptr, level.GetIce());
    auto objects = [&]() -> TNamed {
        return {{"line", level.GetQueue()}, {"party", FirstParty()},       {"table1", Table(1)},   {"table2", Table(2)},
                {"table3", Table(3)},       {"cola", level.GetColaLeft()}, {"ice", level.GetIce()}};
    };
    TPSKetta& heroine = *level.GetKetta();

    const std::vector<TTutorialEvent> script = {
        {"the pair walks into the line", {}, 1, ""},
        {"the first hint's 7 s", {}, 2, ""},
        {"the second hint's 7 s: two tables and the pair open", {}, 3, "party table1 table2"},
        {"a slow player: the seating hint stays until the pair sits", {}, 3, "party table1 table2", 10.0f},
        {"the pair is taken to tables 1 and 2", [&] { DragFirstParty(1); }, 4, "table1 table2"},
        {"the pair orders: their tables lock", {}, 5, ""},
        {"the order's hint's 7 s: the tap opens", {}, 6, "cola"},
        {"a tap on the tap: a glass fills", [&] { TapOpen(level.GetColaLeft()); }, 7, ""},
        {"the glass is full", {}, 8, "cola"},
        {"the heroine takes it", [&] { TapOpen(level.GetColaLeft()); }, 9, "cola"},
        {"a second glass fills", [&] { TapOpen(level.GetColaLeft()); }, 10, ""},
        {"it is full", {}, 11, "cola"},
        {"she takes it: the ice opens", [&] { TapOpen(level.GetColaLeft()); }, 12, "ice"},
        {"ice in one glass: the guests' tables open", [&] { TapOpen(level.GetIce()); }, 13, "table1 table2"},
        {"both drinks served",
         [&] {
             TapOpen(Table(1));
             TapOpen(Table(2));
         },
         14, ""},
        {"the last hint's 5 s", {}, 15, ""},
    };
    ASSERT_NO_FATAL_FAILURE(Play(script, objects));
    EXPECT_EQ(0, heroine.ItemCount(true));
    EndAfterLastFrame({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 2);
}

// The dessert lesson's first hint points at the second barrel table (seats 3 and 4): a guest
// dropped on either of its chairs sits, however long the player took.
TEST_F(PSLessonDriveTest, TheDessertLessonSeatsTheGuestAtTheTableItsArrowPointsAt)
{
    constexpr int kOrderCentreDish = 1;
    for (int seat : {3, 4})
    {
        SCOPED_TRACE(seat);
        mWrites.clear();
        Upgrades().mUpgDessert = 1;
        const std::string places =
            R"(<level1 level_time="60" goal="1000" expert="2000"><places>)"
            R"(<place x="12" y="22" type="2"/><place x="20" y="22" type="3"/>)"
            R"(<place x="26" y="22" type="4"/><place x="34" y="22" type="5"/></places></level1>)";
        Select(ps_test::WithChildren(places, ps_test::GuestLine(1, {{.orders = {kOrderCentreDish}}})), OpenFloor(), 3);
        BuildSelected();
        Start(std::make_unique<TPSTutorial_Dessert>(), "dessert");
        ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 1; }, 5.0f));
        const TPSTutorial::TArrows arrows = Tutorial().GetArrows();
        ASSERT_TRUE(arrows[1].present);
        const float tableMiddle = (Table(3)->GetPosition().x + Table(4)->GetPosition().x) / 2;
        EXPECT_NEAR(tableMiddle, arrows[1].end.x, 40.0f) << "the arrow points at the table of seats 3 and 4";
        StepUntil([] { return false; }, 8.0f); // the player reads the hint
        ASSERT_NO_FATAL_FAILURE(DragFirstParty(seat));
        EXPECT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 2; }, 5.0f)) << "the guest sits";
        EXPECT_EQ(std::vector<int>{1}, RecordedSteps());
        Tutorial().OnEnd();
    }
}

TEST_F(PSLessonDriveTest, TheTwoStationLessonCooksBothPartsToTheDish)
{
    TLevelData& upgrades = Upgrades();
    upgrades.mUpgGarnishSt1 = upgrades.mUpgMeatSt1 = 1;
    upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
    const std::string line = ps_test::GuestLine(1, {{.orders = {kOrderTwoStationDish}}});
    Select(ps_test::WithChildren(ps_test::ThreePlaces(), line), OpenFloor(), 5);
    TPSLevel& level = BuildSelected();
    Start(std::make_unique<TPSTutorial_ComplexDish>(), "complex_dish");
    ASSERT_EQ(15, Tutorial().GetFramesCount());
    auto objects = [&]() -> TNamed {
        return {{"line", level.GetQueue()},
                {"table1", Table(1)},
                {"table2", Table(2)},
                {"table3", Table(3)},
                {"rawleft", level.GetRawLeft(1)},
                {"rawright", level.GetRawRight(1)},
                {"leftst", level.GetLeftSt(1)},
                {"rightst", level.GetRightSt(1)}};
    };
    TPSMainSt& left = *level.GetLeftSt(1);
    TPSMainSt& right = *level.GetRightSt(1);

    const std::vector<TTutorialEvent> script = {
        {"a guest walks into the line", {}, 1, "table1 table2 table3"},
        {"the guest is seated", [&] { DragFirstParty(1); }, 2, ""},
        {"the guest orders the two-station dish", {}, 3, ""},
        {"the reading hint waits for its skip", {}, 3, "", 10.0f},
        {"skipped: the rice opens", [&] { Tutorial().SkipFrame(); }, 4, "rawleft"},
        {"rice taken: the meat opens", [&] { TapOpen(level.GetRawLeft(1)); }, 5, "rawright"},
        {"meat taken: the left station opens", [&] { TapOpen(level.GetRawRight(1)); }, 6, "leftst"},
        {"rice on the left station: the right opens", [&] { TapOpen(&left); }, 7, "rightst"},
        {"meat on the right station: all locked", [&] { TapOpen(&right); }, 8, ""},
        {"the left station asks for its operation", {}, 9, "leftst"},
        // A slow player: both stations hold their requests (and their cooking) meanwhile.
        {"half a minute without an answer", {}, 9, "leftst", 30.0f},
        {"the heroine answers it",
         [&] {
             EXPECT_TRUE(left.IsOperationRequested());
             EXPECT_TRUE(right.IsOperationRequested());
             TapOpen(&left);
         },
         10, ""},
        {"the right station's request, held meanwhile", {}, 11, "rightst"},
        {"the heroine answers it", [&] { TapOpen(&right); }, 12, ""},
        {"the meat is done", {}, 13, "rightst"},
        {"the meat waits for her, never over-cooked", {}, 13, "rightst", 30.0f},
        {"she takes the meat",
         [&] {
             EXPECT_EQ(TPSMainSt::kStateReady, right.GetState());
             TapOpen(&right);
         },
         14, ""},
        {"the rice is done: the tables open", {}, 15, "table1 table2 table3 leftst"},
        {"she takes the rice onto the meat", [&] { TapOpen(&left); }, 16, "table1 table2 table3 leftst"},
    };
    ASSERT_NO_FATAL_FAILURE(Play(script, objects));
    EXPECT_TRUE(level.GetKetta()->HasItem(kTwoStationDish)) << "she carries the finished dish";
    EXPECT_TRUE(right.IsDenyOverCook() && left.IsDenyOverCook()) << "until the lesson ends";
    EndAfterLastFrame({1, 2, 3, 4, 5, 6, 6, 7, 8}, 1);
    EXPECT_FALSE(left.IsDenyOverCook() || right.IsDenyOverCook() || left.IsDenyLoseHeart() || right.IsDenyLoseHeart());

    TPSCustomer* guest = Table(1)->GetCustomer();
    ASSERT_NE(nullptr, guest);
    TapOpen(Table(1));
    EXPECT_TRUE(StepUntil([&] { return guest->GetState() == kEating; }, 20.0f)) << "the guest eats the dish";
}

} // namespace
