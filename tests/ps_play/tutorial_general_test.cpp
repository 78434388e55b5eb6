// The first level's lesson on a level of the test's own: the frames scripted through the level
// with the locks after each, the metrics records in order, a party dropped back into the line,
// a colour streak, the extra guest of a slow player and the release at the end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pirateship/play/tutorial_general.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "ps_play/tutorial_fixture.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

using ps_test::kCentreDish;
using ps_test::kEating;
using ps_test::kGone;
using ps_test::kWaitingForFood;
using ps_test::kWaitingToPay;

// Codes the tests put straight into Ketta's hands, so that a frame can end without a walk to a
// supply.
constexpr int kBatterItem = 16;
constexpr int kRawItem = 4;

// Three tables of colours 1 to 3 and a line of guests of the given colours, one every second.
std::string Lesson(float levelTime, std::initializer_list<int> colours)
{
    // The arrival time is the number of guests already in the list, so colours {2, 3} give a guest
    // at 0 s and one at 1 s. The place types 2 to 4 are the colours 1 to 3 raised by one.
    std::vector<ps_test::TScheduledGuest> guests;
    for (int colour : colours)
        guests.push_back({.color = colour, .absTime = float(guests.size())});
    return R"(<level1 level_time=")" + std::to_string(int(levelTime)) +
           R"(" goal="1000" expert="2000"><places><place x="12" y="22" type="2"/><place x="20" y="22" type="3"/>)"
           R"(<place x="26" y="22" type="4"/></places>)" +
           ps_test::GuestLine(1, guests) + "</level1>";
}

// A tutorial whose frame a test may place, to start a scene in the middle of the lesson.
class TGeneral : public TPSTutorial_General
{
public:
    // Sets the two frame numbers and nothing else: the locks, clock and guests stay as the skipped
    // frames would have found them, so the test must arrange what the scene needs.
    void JumpTo(int frame) { mFrame = mShownFrame = frame; }
};

// Plays the general lesson by forcing its conditions. The helpers set hands, orders, guest states
// and stations directly, FinishFrame then lets the tutorial notice, and Locks and Records turn the
// outcome into values that compare easily. Start comes first in each test, as the helpers work on
// its level and tutorial.
class GeneralTutorialTest : public ps_test::PSTutorialLevelTest
{
protected:
    void SetUp() override
    {
        PSTutorialLevelTest::SetUp();
        // The upgrades are in place before Start builds a level, because the lesson uses the
        // stations and supplies that go with them.
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgGarnishSt1 = upgrades.mUpgMeatSt1 = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
        upgrades.mUpgVegetProd1 = 1;
        upgrades.mUpgDonut = 1;
    }

    TPSLevel& Start(const std::string& levelXml)
    {
        TPSLevel& level = Build(levelXml);
        // Without a pack element the tutorial runs on a null element. The qualified name is needed
        // because this Start hides the inherited one.
        PSTutorialLevelTest::Start(std::make_unique<TGeneral>());
        return level;
    }
    // The cast holds only because Start above creates a TGeneral.
    TGeneral& General() { return static_cast<TGeneral&>(Tutorial()); }

    // Steps until the tutorial leaves the frame (at most a minute of game time).
    void FinishFrame(int frame)
    {
        // Running out of time is not reported here, so callers check the frame afterwards. If the
        // tutorial has already left the frame, no step is made.
        StepUntil([&] { return General().GetFrame() != frame; }, 60.0f);
    }

    // The objects of the lesson, each named.
    std::vector<std::pair<const char*, TPSGameObject*>> Objects() const
    {
        // The order of this list is the order of the names in Locks, so changing it changes the
        // expected strings.
        const TPSLevel& level = Level();
        return {{"line", level.GetQueue()},       {"ketta", level.GetKetta()},        {"table1", level.GetTables()[0]},
                {"table2", level.GetTables()[1]}, {"table3", level.GetTables()[2]},   {"centre", level.GetRawCenter(1)},
                {"place", level.GetItemPlace(1)}, {"rawright", level.GetRawRight(1)}, {"rightst", level.GetRightSt(1)},
                {"leftst", level.GetLeftSt(1)},   {"batter", level.GetBatter()},      {"trash", level.GetTrashSt()}};
    }
    // "all", "none" or "all but" the names of the unlocked objects.
    std::string Locks() const
    {
        // Each object is dereferenced, so all of them must exist; the test of the whole lesson
        // asserts that first. With only table1 and table2 open the answer is "all but table1
        // table2".
        std::string unlocked;
        bool anyLocked = false;
        for (const auto& [name, object] : Objects())
        {
            anyLocked = anyLocked || object->mLocked;
            if (!object->mLocked)
                unlocked += (unlocked.empty() ? "" : " ") + std::string(name);
        }
        if (!anyLocked)
            return "none";
        return unlocked.empty() ? "all" : "all but " + unlocked;
    }
    int Parties() const
    {
        int parties = 0;
        for (int place = 0; place < 2; ++place)
            parties += Level().GetQueue()->GetGroup(place) ? 1 : 0;
        return parties;
    }

    // Step and wrong-click values of the tutorial-text records so far.
    std::vector<std::pair<int, int>> Records() const
    {
        // A record's values 3, 1, 500, 2 become the pair (3, 2): the fourth from the end and the
        // last. Values between other statuses are skipped, since only an open TutorialTextExit
        // record collects them.
        std::vector<std::pair<int, int>> records;
        std::vector<int> values;
        bool inRecord = false;
        for (const std::string& write : mWrites)
        {
            if (write == "begin-status=TutorialTextExit")
            {
                inRecord = true;
                values.clear();
            }
            else if (write == "end-status=TutorialTextExit" && inRecord)
            {
                inRecord = false;
                if (values.size() >= 4)
                    records.emplace_back(values[values.size() - 4], values.back());
            }
            else if (inRecord && write.rfind("add-value=", 0) == 0)
                values.push_back(std::atoi(write.c_str() + 10));
        }
        return records;
    }

    // What the centre raw supply gives the cook for the centre dish.
    static TPSItemInfo CentrePart()
    {
        TPSItemInfo part;
        // Integer division drops the last three digits: 10100 would become 10000.
        part.code = kCentreDish / 1000 * 1000;
        return part;
    }
    static void SetWrongClicks(int count) { TDataContainer::GetInstance()->SetInt(str("wrong_clicks"), count); }
    void Hold(int code, int hand = TPSKetta::kRight)
    {
        TPSItemInfo item;
        // Replaces whatever the hand held; the other hand is untouched.
        item.code = code;
        Level().GetKetta()->GetHand(hand)->SetItem(item);
    }
    void EmptyHands()
    {
        Hold(psitems::kEmpty, TPSKetta::kRight);
        Hold(psitems::kEmpty, TPSKetta::kLeft);
    }
    void Order(int table, int code)
    {
        TPSCustomer* guest = Level().GetTables()[size_t(table - 1)]->GetCustomer();
        // A failed assertion leaves only this helper, not the test that called it. The guest must
        // already sit at the table, counted from 1.
        ASSERT_NE(nullptr, guest);
        guest->SetOrder(code);
        guest->SetState(kWaitingForFood);
        guest->MakeOrder();
    }
    void SetGuestState(int table, int state)
    {
        TPSCustomer* guest = Level().GetTables()[size_t(table - 1)]->GetCustomer();
        ASSERT_NE(nullptr, guest);
        guest->SetState(state);
    }
    // The first main station cooking until it asks for its operation.
    void RequestOperation(TPSMainSt& station)
    {
        TPSItemInfo raw;
        // Takes the lowest code the station accepts, so the test depends on no particular recipe.
        // The loop ends as soon as raw.code is set; if nothing fits, the assertion below reports
        // it.
        for (int code = 1; code < 1000000 && !raw.code; ++code)
            if (station.AcceptableItem(code))
                raw.code = code;
        ASSERT_NE(0, raw.code);
        // This only starts the cooking. The steps made afterwards by FinishFrame bring the station
        // to its request.
        ASSERT_TRUE(station.SetItem(raw));
    }
    static void Visit(TPSMainSt& station)
    {
        // Two fresh items go in, so the visit brings nothing to the station, and whatever comes
        // back is dropped.
        TPSItemInfo first, second;
        station.AquireKettaItem(first, second, false);
    }
};

// Walks a table of frames in order. Each row makes its frame's condition true, waits for the
// tutorial to move on and compares the locks it leaves behind; the records are compared as a whole
// at the end. Rows build on the scene left by the rows before, so they cannot be reordered or run
// alone.
TEST_F(GeneralTutorialTest, TheLessonRunsThroughEveryFrameWithItsLocksAndRecords)
{
    TPSLevel& level = Start(Lesson(300, {2, 3}));
    // Checked before the first use of Locks, which reads every object.
    for (const auto& [name, object] : Objects())
        ASSERT_NE(nullptr, object) << name;
    EXPECT_EQ("all but line", Locks());
    EXPECT_TRUE(level.IsTimeFrozen());

    struct TFrame
    {
        int frame;
        std::function<void()> act; // makes the frame's condition come true
        const char* locks;         // after the frame
    };
    // A row with an empty action is a frame that ends without help from the player. Frame 17 has
    // no row: the second party has colour 3 and table 2 has colour 2, so no streak arises and 16
    // leads to 18.
    const TFrame frames[] = {
        {0, [] {}, "all"},
        {1, [&] { level.OnMouseDown(Inside(*WaitingGuest())); }, "all but table1"},
        {2,
         [&] {
             // The move over the table decides where the party lands, not the point of the
             // release: without it, the same release puts the party back in the line.
             level.OnMouseMove(Inside(*level.GetTables()[0]));
             level.OnMouseUp(TPoint());
         },
         "all"},
        {3, [] {}, "all"},
        {4, [&] { Order(1, kCentreDish); }, "all but centre"},
        {5, [&] { ASSERT_TRUE(level.GetCook()->SetItem(CentrePart())); }, "all"},
        {6,
         [&] {
             TPSItemInfo dish;
             dish.code = kCentreDish;
             level.GetItemPlace(1)->SetItem(dish);
         },
         "all but place"},
        {7,
         [&] {
             // The dish leaves the place and appears in Ketta's hand within one action, so the
             // tutorial sees it as picked up.
             level.GetItemPlace(1)->SetItem(TPSItemInfo());
             Hold(kCentreDish);
         },
         "all but table1"},
        {8,
         [&] {
             EmptyHands();
             SetGuestState(1, kEating);
         },
         "all"},
        {9, [&] { SetGuestState(1, kWaitingToPay); }, "all but table1"},
        {10, [&] { SetGuestState(1, kGone); }, "all but table1"}, // a guest gone leaves the table
        {11, [] {}, "all but table1"},
        {12, [&] { Hold(psitems::kDirtyPlate); }, "all but trash"},
        {13, [&] { EmptyHands(); }, "all"},
        {14, [&] { level.OnMouseDown(Inside(*WaitingGuest())); }, "all but table1 table2"},
        {15,
         [&] {
             level.OnMouseMove(Inside(*level.GetTables()[1]));
             level.OnMouseUp(TPoint());
         },
         "all"},
        {16, [] {}, "all"},
        {18, [&] { Order(2, 10100); }, "all but rawright"},
        {19, [&] { Hold(kRawItem); }, "all but rightst"},
        {20, [&] { EmptyHands(); }, "all but rawright"},
        {21, [&] { Hold(kRawItem); }, "all but batter"},
        {22,
         [&] {
             EmptyHands();
             Hold(kBatterItem);
         },
         "all but leftst"},
        {23,
         [&] {
             EmptyHands();
             // Both stations start in the same frame, as later frames deal with each of them in
             // turn.
             RequestOperation(*level.GetRightSt(1));
             RequestOperation(*level.GetLeftSt(1));
         },
         "all"},
        {24, [] {}, "all but rightst"},
        {25, [&] { Visit(*level.GetRightSt(1)); }, "all"},
        {26, [] {}, "all"},
        {27, [] {}, "all but leftst"},
        {28, [&] { Visit(*level.GetLeftSt(1)); }, "all"},
        {29, [] {}, "all"},
        {30, [&] { level.GetRightSt(1)->SetState(TPSMainSt::kStateReady); }, "all but rightst"},
        {31, [&] { Hold(10100); }, "all"},
        {32, [&] { level.GetLeftSt(1)->SetState(TPSMainSt::kStateReady); }, "all but leftst"},
        {33, [&] { Hold(kBatterItem, TPSKetta::kLeft); }, "all"},
        {34, [&] { SetGuestState(2, kEating); }, "all but table2"},
        {35, [&] { EmptyHands(); }, "all"},
        {36, [&] { SetGuestState(2, kWaitingToPay); }, "all"},
        {37,
         [&] {
             // This frame has two stages. The extra step shows the table opening for the paying
             // guest before the guest goes and the frame can end.
             Step();
             EXPECT_EQ("all but table2", Locks()) << "the paying guest's table opens";
             SetGuestState(2, kGone);
         },
         "all but table2"},
        {38,
         [&] {
             // Both hands are filled here, where frame 12 needed a plate in only one.
             Hold(psitems::kDirtyPlate);
             Hold(psitems::kDirtyPlate, TPSKetta::kLeft);
         },
         "all but trash"},
        {39, [&] { EmptyHands(); }, "all"},
        {40, [] {}, "all"},
    };
    for (const TFrame& f : frames)
    {
        SCOPED_TRACE("frame " + std::to_string(f.frame));
        // Stops at the first wrong frame, because every later action would act on the wrong scene.
        ASSERT_EQ(f.frame, General().GetFrame());
        // Set anew for each frame, so every record starts from three wrong clicks: 2 are recorded
        // where one is forgiven, 1 where two are.
        SetWrongClicks(3);
        f.act();
        FinishFrame(f.frame);
        ASSERT_NE(f.frame, General().GetFrame()) << "the frame ends";
        EXPECT_EQ(f.locks, Locks());
        if (f.frame == 2)
        {
            EXPECT_FALSE(level.IsTimeFrozen()) << "the clock runs once the first party sits";
        }
    }
    EXPECT_EQ(41, General().GetFrame());

    // The list comes to 16 + 11 + 4 + 1 = 32 records. Step 17 is absent because the streak hint
    // was not shown.
    std::vector<std::pair<int, int>> expected;
    for (int step = 1; step <= 16; ++step)
        expected.emplace_back(step, 2);
    // From here on steps and frames part ways: 26 is recorded twice, and the last step is 32
    // although the frames run to 40.
    for (int step : {18, 19, 20, 21, 22, 23, 24, 25, 26, 26, 27})
        expected.emplace_back(step, 2);
    for (int step : {28, 29, 30, 31})
        expected.emplace_back(step, 1); // the serving frames forgive one tap more
    expected.emplace_back(32, 2);
    EXPECT_EQ(expected, Records());

    General().OnEnd();
    EXPECT_EQ("none", Locks());
    EXPECT_FALSE(level.IsTimeFrozen());
    // The default of -1 makes sure the key was really written as 0 and is not merely absent.
    EXPECT_EQ(0, TDataContainer::GetInstance()->GetInt(str("count_wrong_clicks"), -1));
}

// A party picked up and let go over the line takes the lesson back to its drag frame. Each hint
// tells its end once, when the player did what it asked: the drag's when the party was first
// picked up, the seat's only when the party sits, however often the player tries.
TEST_F(GeneralTutorialTest, APartyDroppedBackIntoTheLineReturnsToTheDragFrameAndEachHintEndsOnce)
{
    TPSLevel& level = Start(Lesson(300, {2}));
    FinishFrame(0);
    ASSERT_EQ(1, General().GetFrame());
    // The second round proves that picking the party up again writes no second record for step 1.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        level.OnMouseDown(Inside(*WaitingGuest()));
        FinishFrame(1);
        ASSERT_EQ(2, General().GetFrame());
        EXPECT_FALSE(level.GetTables()[0]->mLocked);

        level.OnMouseUp(TPoint()); // let go over the line
        FinishFrame(2);
        EXPECT_EQ(1, General().GetFrame());
        EXPECT_TRUE(level.GetTables()[0]->mLocked);
        EXPECT_TRUE(level.IsTimeFrozen());
    }
    // The wrong clicks were never set in this test, hence the 0.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}}), Records()) << "nobody sat: the seat's hint goes on";

    level.OnMouseDown(Inside(*WaitingGuest()));
    FinishFrame(1);
    level.OnMouseMove(Inside(*level.GetTables()[0]));
    level.OnMouseUp(TPoint());
    FinishFrame(2);
    EXPECT_EQ(3, General().GetFrame());
    // Only now, with the party seated, does step 2 join the single record of step 1.
    const std::vector<std::pair<int, int>> records = Records();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(1, records[0].first);
    EXPECT_EQ(2, records[1].first);
}

TEST_F(GeneralTutorialTest, AColourStreakShowsTheStreakHintInsteadOfThePlainOne)
{
    TPSLevel& level = Start(Lesson(300, {2, 2}));
    TPSCustomerPlace& second = *level.GetTables()[1];
    // Starts at the second party's drag, so the first party of the line can go straight to table
    // 2.
    General().JumpTo(14);
    level.OnMouseDown(Inside(*WaitingGuest()));
    FinishFrame(14);
    ASSERT_EQ(15, General().GetFrame());
    level.OnMouseMove(Inside(second));
    level.OnMouseUp(TPoint());
    FinishFrame(15);
    // Table 2 has colour 2 like the party, so this one party is enough for a streak of 2.
    ASSERT_EQ(2, second.GetColorStreak());
    EXPECT_EQ(17, General().GetFrame());
    FinishFrame(17);
    EXPECT_EQ(18, General().GetFrame());
    const std::vector<std::pair<int, int>> records = Records();
    // The three records belong to frames 14, 15 and 17; the plain hint's 16 is missing.
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ(15, records[1].first);
    EXPECT_EQ(17, records[2].first);
}

TEST_F(GeneralTutorialTest, ASlowPlayerGetsOneExtraGuestAndFrameThirteenBringsNoSecond)
{
    TPSLevel& level = Start(Lesson(300, {2, 3, 1}));
    FinishFrame(0);
    ASSERT_EQ(1, General().GetFrame());
    ASSERT_EQ(1, Parties()) << "the line is closed after the first party";

    // The level clock is still frozen in frame 1, so the time left stays where the test puts it,
    // and 16 against 15 shows exactly where the extra guest is due.
    TUserData::GetInstance()->mLevelTimeLeft = 16.0f;
    Step();
    EXPECT_EQ(1, Parties()) << "16 seconds left are still enough";
    TUserData::GetInstance()->mLevelTimeLeft = 15.0f;
    Step();
    EXPECT_EQ(2, Parties());
    // The extra guest comes in, yet the line stays closed to the player.
    EXPECT_TRUE(level.GetQueue()->mLocked);
    Step();
    EXPECT_EQ(2, Parties()) << "once";

    // Frame 13 otherwise leads to the next party's drag in frame 14; here the extra guest has
    // already taken that part.
    General().JumpTo(13);
    FinishFrame(13);
    ASSERT_EQ(14, General().GetFrame());
    // Thirty steps are 3 s, longer than the one-second gaps between the scheduled guests, so a
    // late arrival would have time to show.
    for (int step = 0; step < 30; ++step)
        Step();
    EXPECT_EQ(2, Parties()) << "frame 13 brings no second extra guest";
}

} // namespace
