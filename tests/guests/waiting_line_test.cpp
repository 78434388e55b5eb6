// The arrival schedule and the waiting line: guest lines read, sorted and converted, arrivals
// spaced by the delays, the line filled from place 1 and closed up, the tutorial lock and forced
// arrivals.
#include <string>

#include "line_fixture.h"
#include "restaurant/guests/guestlines.h"

using namespace VT51;

namespace guests_test {
namespace {

// The places of every world's waiting line.
constexpr int kLinePlaces = 3;

// The tests load a level from XML text, then either let time run or force arrivals, and look at
// who stands where. Entries from all lines become one schedule sorted by abs_time, and
// GetNextCustomer is the index of the next entry in it. A party enters at place 0 and moves deeper
// as others arrive, so the first arrival stands at the highest place. Setting a guest to
// kStateGone and stepping once makes room.
class WaitingLineTest : public LineTest
{
};

// Builds one customer element. The attributes must come with their own quotes, as they are pasted
// in unchanged.
std::string Entry(int n, const char* attributes)
{
    return "<customer" + std::to_string(n) + " " + attributes + "/>";
}

TEST_F(WaitingLineTest, EqualSortTimesKeepLineOrderAndColourZeroNeverComes)
{
    const std::string level = "<level><line1>" + Entry(1, R"(color="1" abs_time="5")") +
                              Entry(2, R"(color="0" abs_time="1")") + Entry(3, R"(color="7" abs_time="9")") +
                              "</line1><line2>" + Entry(1, R"(color="2" abs_time="5")") +
                              Entry(2, R"(color="3" abs_time="2")") + "</line2></level>";
    Load(level.c_str());
    const auto& schedule = Line().GetSchedule();
    ASSERT_EQ(4u, schedule.size()) << "the colour-0 entry is dropped";
    EXPECT_EQ(3, schedule[0].color);
    EXPECT_EQ(1, schedule[1].color) << "line 1 before line 2 at equal sort times";
    EXPECT_EQ(2, schedule[2].color);
    EXPECT_EQ(7, schedule[3].color);

    // Four are asked for but only three fit, so the colour-7 entry stays in the schedule.
    Line().ForceCustomer(4);
    ASSERT_NE(nullptr, Party(kLinePlaces - 1));
    Guest(kLinePlaces - 1, 0)->SetState(TLRCustomer::kStateGone); // room for the fourth
    // The step removes the gone party and moves the other two one place deeper, which leaves place
    // 0 open for the last one.
    StepLine();
    Line().ForceCustomer(1);
    ASSERT_NE(nullptr, Party(0));
    EXPECT_EQ(kColorPurple, Guest(0, 0)->GetColor()) << "colours above 5 are purple";
    EXPECT_EQ(kColorGreen, Guest(1, 0)->GetColor());
}

TEST_F(WaitingLineTest, FirstPartyComesOneSecondAfterTheFirstAttemptThenEachEntrysOwnDelay)
{
    // The first entry's time of 30 would show at once if it were used, since nobody could come
    // within this test. The abs_time values only sort the entries.
    Load(R"(<level><line1><customer1 color="1" time="30" abs_time="1"/>
            <customer2 color="2" time="2" abs_time="2"/></line1></level>)");
    RunLine(0.9f);
    EXPECT_TRUE(Line().EmptyQueue());
    RunLine(0.1f);
    ASSERT_NE(nullptr, Party(0)) << "one second, not thirty";
    EXPECT_EQ(1, Played("audio/sfx/game/person_appears"));
    // 1.85 s after the first arrival is still short of the second entry's delay of 2 s. The next
    // run brings it to 2.05 s.
    RunLine(1.85f);
    EXPECT_EQ(nullptr, Party(1));
    RunLine(0.2f); // a frame of slack: forty 50 ms steps leave a rounding crumb of the two seconds
    ASSERT_NE(nullptr, Party(1));
    EXPECT_EQ(kColorRed, Guest(1, 0)->GetColor()) << "the first party moved one place deeper";
    EXPECT_EQ(kColorGreen, Guest(0, 0)->GetColor());
}

TEST_F(WaitingLineTest, WithAFullLineTheDuePartyEntersInTheFrameTheDeepestPlaceFrees)
{
    std::string lines = "<level><line1>";
    // One entry more than there are places, with delays short enough that all are due within the 2
    // s run.
    for (int n = 1; n <= kLinePlaces + 1; ++n)
        lines += Entry(n, (R"(color="1" time="0.1" abs_time=")" + std::to_string(n) + "\"").c_str());
    Load((lines + "</line1></level>").c_str());
    ASSERT_EQ(kLinePlaces, Line().GetPlaceCount());
    RunLine(2.0f);
    for (int place = 0; place < kLinePlaces; ++place)
        ASSERT_NE(nullptr, Party(place)) << place;
    EXPECT_EQ(size_t(kLinePlaces), Line().GetNextCustomer()) << "the last waits for room";

    TLRCustomer* deepest = Guest(kLinePlaces - 1, 0);
    // The guest needs some frames to walk off, so the loop below steps until the next entry is
    // used, with 100 frames as its limit.
    deepest->SetState(1); // gives up waiting
    bool sawGap = false;
    for (int frame = 0; frame < 100 && Line().GetNextCustomer() == size_t(kLinePlaces); ++frame)
    {
        StepLine();
        // Looked at after every step. If closing up and entering took separate frames, the deepest
        // place would be seen empty at least once.
        sawGap = sawGap || !Party(kLinePlaces - 1);
    }
    EXPECT_EQ(size_t(kLinePlaces + 1), Line().GetNextCustomer());
    EXPECT_FALSE(sawGap) << "the line closed up and the next party entered in the same frame";
}

TEST_F(WaitingLineTest, PartyOfTwoTakesTwoEntriesOfTheFirstKindWithOneSound)
{
    // The second entry differs in type and has three orders set, so the checks can tell what a
    // party takes from its first entry and what from each guest's own.
    Load(R"(<level><line1><customer1 type="2" color="1" count="2" order_2="5" abs_time="1"/>
            <customer2 type="1" color="3" order_1="2" order_2="5" order_5="1" abs_time="2"/>
            <customer3 color="4" abs_time="3"/></line1></level>)");
    Line().ForceCustomer(1);
    ASSERT_NE(nullptr, Party(0));
    ASSERT_EQ(2u, Party(0)->GetCustomers().size());
    EXPECT_EQ(2, Guest(0, 0)->GetCustomerType());
    EXPECT_EQ(2, Guest(0, 1)->GetCustomerType()) << "the first entry's kind for the whole party";
    EXPECT_EQ(kColorRed, Guest(0, 0)->GetColor());
    EXPECT_EQ(kColorBlue, Guest(0, 1)->GetColor());
    EXPECT_TRUE(Guest(0, 0)->GetOrder().Compare(TLROrder(kProductBreadForSoup, kProductSoupClam)))
        << "order_2 counts when order_1 is 0";
    EXPECT_TRUE(Guest(0, 1)->GetOrder().Compare(TLROrder(kProductCola))) << "only order_1 counts when set";
    EXPECT_EQ(1, Played("audio/sfx/game/person_appears2"));
    EXPECT_EQ(0, Played("audio/sfx/game/person_appears"));
    // Entries are counted and not parties, so one party of two moves the index by 2.
    EXPECT_EQ(2u, Line().GetNextCustomer());
}

TEST_F(WaitingLineTest, PartySizesAreCutToTablesOfTwoAndToTheScheduleEnd)
{
    Load(R"(<level><line1><customer1 color="1" count="0" abs_time="1"/>
            <customer2 color="2" count="3" abs_time="2"/><customer3 color="3" abs_time="3"/>
            <customer4 color="4" abs_time="4"/><customer5 color="5" count="2" abs_time="5"/></line1></level>)");
    // The three parties use entry 1, entries 2 and 3, and entry 4. That leaves only entry 5, which
    // asks for two guests but finds just itself.
    Line().ForceCustomer(3);
    ASSERT_NE(nullptr, Party(2));
    EXPECT_EQ(1u, Party(2)->GetCustomers().size()) << "count 0 reads 1";
    EXPECT_EQ(2u, Party(1)->GetCustomers().size()) << "count 3 reads 2";
    EXPECT_EQ(kColorYellow, Guest(0, 0)->GetColor());
    Guest(kLinePlaces - 1, 0)->SetState(TLRCustomer::kStateGone); // room for the last party
    StepLine();
    Line().ForceCustomer(1);
    EXPECT_EQ(kColorPurple, Guest(0, 0)->GetColor());
    EXPECT_EQ(1u, Party(0)->GetCustomers().size()) << "the schedule ends after one more entry";
    Line().ForceCustomer(1);
    // Another forced arrival changes nothing: all five entries are used, and the index does not
    // run past the end.
    EXPECT_EQ(5u, Line().GetNextCustomer());
}

TEST_F(WaitingLineTest, WorldsConvertTypesAndOrders)
{
    struct Case
    {
        int world, type, kind;
    };
    // The same type can mean different kinds by world: 9 gives 3 in world 4 but 0 in world 2, and
    // type 0 differs in the same way.
    for (const Case& c : {Case{4, 2, 0}, Case{4, 9, 3}, Case{2, 9, 0}, Case{2, 0, 0}, Case{4, 0, 3}, Case{5, 3, 1},
                          Case{6, 2, 5}, Case{3, 5, 6}})
        EXPECT_EQ(c.kind, ConverCustomerType(c.world, c.type)) << c.world << " " << c.type;
    EXPECT_TRUE(ConverCustomerOrder(2, 25).Compare(
        TLROrder(kProductBreadForMeat, kProductCutlet, kProductPotato, kProductSouseRed)));
    EXPECT_TRUE(ConverCustomerOrder(4, 3).Compare(TLROrder(kProductOrangeJuice)));
    EXPECT_TRUE(ConverCustomerOrder(6, 30).size() == 4);
    // 25 is still a dish in world 2 and 26 is not. An unknown number gives an empty order rather
    // than a nearby one.
    EXPECT_TRUE(ConverCustomerOrder(2, 26).empty()) << "outside the menu";
    EXPECT_TRUE(ConverCustomerOrder(1, 1).empty()) << "a world without a menu";
}

TEST_F(WaitingLineTest, LockedLineBringsNobodyUnlessForcedAndForcingStopsAtAFullLine)
{
    std::string lines = "<level><line1>";
    // Six entries for three places, so when forcing stops below, it is the full line that stops it
    // and not the end of the schedule.
    for (int n = 1; n <= 6; ++n)
        lines += Entry(n, (R"(color="2" time="30" abs_time=")" + std::to_string(n) + "\"").c_str());
    Load((lines + "</line1></level>").c_str());
    Line().mLocked = true;
    // Far longer than the wait for the first party, so only the lock can keep the line empty.
    RunLine(40.0f);
    EXPECT_TRUE(Line().EmptyQueue());

    Line().ForceCustomer(1);
    EXPECT_NE(nullptr, Party(0)) << "at once, whatever is left of its countdown";
    // Adds two to the one already there, which fills the line exactly.
    Line().ForceCustomer(kLinePlaces - 1);
    EXPECT_NE(nullptr, Party(kLinePlaces - 1));
    Line().ForceCustomer(2); // a full line: returns without an arrival
    EXPECT_EQ(size_t(kLinePlaces), Line().GetNextCustomer());
}

// A forced arrival takes whatever is left of the countdown in one go: a delay far beyond what
// steps of a tenth of a second can count down (in float, 2e7 - 0.1 is 2e7) still comes at once.
TEST_F(WaitingLineTest, ForcingBringsPartiesWhateverTheirDelays)
{
    Load(R"(<level><line1><customer1 color="1" time="20000000" abs_time="1"/>
            <customer2 color="2" time="20000000" abs_time="2"/>
            <customer3 color="3" time="20000000" abs_time="3"/></line1></level>)");
    Line().ForceCustomer(2);
    // Two were asked for, so the third entry stays in the schedule although there is room for it.
    EXPECT_EQ(2u, Line().GetNextCustomer());
    EXPECT_NE(nullptr, Party(1));
}

TEST_F(WaitingLineTest, LevelWithoutLinesBringsNobody)
{
    Load("<level/>");
    // Runs past the one second after which a first party would come, then forces one as well, so
    // an empty schedule is tried both ways.
    RunLine(3.0f);
    Line().ForceCustomer(1);
    EXPECT_TRUE(Line().EmptyQueue());
}

} // namespace
} // namespace guests_test
