// The pirate ship's arrival queue: guest lines read, sorted and converted, parties made from
// consecutive entries, the row filled from place 0 and closed up a place a frame, the locks, the
// level's end, forced arrivals that stop when nothing can arrive, and the car line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/tablelist.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "support/ps_play_doubles.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The tests index the row with it: place 0 is where a party enters and kPlaces - 1 is the deepest
// place. It has to equal the count in the pack's queue file, which one test below asserts through
// GetPlaceCount.
constexpr int kPlaces = 3; // the pack's row

// The attributes are pasted in unchanged, so the caller supplies the quotes: number 2 with
// color="1" gives <customer2 color="1"/>.
std::string Entry(int n, const std::string& attributes)
{
    return "<customer" + std::to_string(n) + " " + attributes + "/>";
}

// One line of single guests, all due at once, coloured 1 and spaced by abs_time.
std::string LineOfSingles(int count, const char* time = "0.1")
{
    std::string line = "<level><line1>";
    // abs_time rises with n, so sorting by it keeps the guests in the order they are written.
    for (int n = 1; n <= count; ++n)
        line += Entry(n, "color=\"1\" time=\"" + std::string(time) + "\" abs_time=\"" + std::to_string(n) + "\"");
    return line + "</line1></level>";
}

// Load builds a queue from level text, Step and Run drive its updates, and Party, Guest and
// Parties look into the row by place. The queue reads the level while it is constructed, so
// everything a test wants it to see must be set before Load.
class PSQueue : public ps_test::PSTest
{
protected:
    void TearDown() override
    {
        // Done here because the members are destroyed only after TearDown has returned; the queue
        // would otherwise outlive the base fixture's teardown.
        mQueue.reset();
        PSTest::TearDown();
    }

    // The level element from the text, level time left, then the queue.
    void Load(const std::string& level, int world = ps_test::kPirateShip)
    {
        ASSERT_TRUE(mLevel.Parse(str(level.c_str())));
        TUserData* progress = TUserData::GetInstance();
        // The progress fields come before the constructor below, which turns the level element
        // into the schedule; no later call reads it in.
        progress->mWorld = world;
        progress->mLevelElement = mLevel.RootElement();
        progress->mLevelTimeLeft = 300.0f;
        // On a second Load in one test the new queue is constructed first and the old one is
        // deleted after that.
        mQueue = std::make_unique<TPSCustomerQueue>();
    }
    TPSCustomerQueue& Queue() { return *mQueue; }
    // Frames of 50 ms.
    void Step(uint32_t ms = 50)
    {
        Frame(ms, [&](float dt) { mQueue->Update(dt); });
    }
    void Run(float seconds)
    {
        // The margin absorbs the rounding of the repeated 0.05 additions, which could otherwise
        // give one frame too many. Run(0.95f) makes 19 frames.
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Step();
    }
    TPSCustomerGroup* Party(int place) const { return mQueue->GetGroup(place); }
    TPSCustomer* Guest(int place, int member) const
    {
        // An empty place gives null, but the member index is not checked: it must be below the
        // party's size.
        TPSCustomerGroup* party = Party(place);
        return party ? party->GetCustomers()[size_t(member)] : nullptr;
    }
    int Parties() const
    {
        int count = 0;
        // Counts over the queue's own number of places and not kPlaces, so it also holds for a
        // queue without places.
        for (int place = 0; place < mQueue->GetPlaceCount(); ++place)
            count += Party(place) ? 1 : 0;
        return count;
    }
    // The guest walks out of the row: its party is deleted at the next update.
    static void Gone(TPSCustomer* guest) { guest->SetState(29); }

    // Declared ahead of the document and the queue, so it is constructed before them and destroyed
    // after them.
    ps_test::TPSLevelDouble mLevelDouble;

private:
    // The progress data keeps a pointer into this document, so it has to stay alive as long as the
    // queue may read the level.
    TiXmlDocument mLevel;
    std::unique_ptr<TPSCustomerQueue> mQueue;
};

TEST_F(PSQueue, EqualAbsTimesKeepFileOrderColourZeroNeverComesSevenIsStoredFive)
{
    Load("<level><line2>" + Entry(1, R"(color="2" abs_time="5")") + Entry(2, R"(color="3" abs_time="2")") +
         "</line2><line1>" + Entry(1, R"(color="1" abs_time="5")") + Entry(2, R"(color="0" abs_time="1")") +
         Entry(3, R"(color="7" abs_time="9")") + "</line1></level>");
    const auto& schedule = Queue().GetSchedule();
    ASSERT_EQ(4u, schedule.size()) << "the colour-0 entry is not scheduled";
    EXPECT_EQ(3, schedule[0].color);
    EXPECT_EQ(1, schedule[1].color) << "line 1 before line 2 at equal abs_time, whatever the file's order";
    EXPECT_EQ(2, schedule[2].color);
    // Still 7 here: the change to 5 happens when the guest is made, not when the line is read.
    EXPECT_EQ(7, schedule[3].color);

    Queue().ForceCustomer(4);
    ASSERT_EQ(kPlaces, Parties()) << "the fourth waits for room";
    // Each newcomer takes place 0 and pushes the others deeper, so the first of three ends at
    // place 2.
    EXPECT_EQ(3, Guest(kPlaces - 1, 0)->GetColor()) << "the first arrival stands deepest";
    Gone(Guest(kPlaces - 1, 0));
    Step();
    Queue().ForceCustomer(1);
    EXPECT_EQ(5, Queue().GetSchedule()[3].color) << "stored back into the entry";
    EXPECT_EQ(5, Guest(0, 0)->GetColor());
}

TEST_F(PSQueue, ACountTwoEntryMakesAPairFromTwoEntriesOfTheFirstType)
{
    // The first entry's count of 2 makes its party take the second entry too. The third entry is
    // there so that the schedule does not end with the pair.
    Load(R"(<level><line1><customer1 type="2" color="1" count="2" order_2="3" order_3="5" order_4="17" abs_time="1"/>
            <customer2 type="3" color="3" order_1="26" order_3="4" order_5="1" bonus="2" abs_time="2"/>
            <customer3 color="4" abs_time="3"/></line1></level>)");
    Queue().ForceCustomer(1);
    ASSERT_NE(nullptr, Party(0));
    ASSERT_EQ(2u, Party(0)->GetCustomers().size());
    TPSCustomer* first = Guest(0, 0);
    TPSCustomer* second = Guest(0, 1);
    EXPECT_EQ(2, first->GetCustomerType());
    EXPECT_EQ(2, second->GetCustomerType()) << "the first entry's type for the whole party";
    EXPECT_EQ(1, first->GetColor());
    EXPECT_EQ(3, second->GetColor());
    // order_1 is absent and reads as 0, so order_2 decides: its 3 gives code 6. The 5 in order_3
    // is passed over.
    EXPECT_EQ(6, first->GetOrder()) << "order_2 counts when order_1 is 0";
    // order_4 is looked up separately: its 17 gives 20100, whatever the main order is.
    EXPECT_EQ(20100, first->GetDishDayOrder());
    EXPECT_FALSE(first->WantsDessert());
    // order_1 is 26 and not 0, so it blocks the 4 in order_3 although it yields no order itself.
    EXPECT_EQ(0, second->GetOrder()) << "order 26 is no order; order_3 counts only when 1 and 2 are 0";
    EXPECT_EQ(0, second->GetDishDayOrder());
    EXPECT_TRUE(second->WantsDessert());
    // Alone, this entry's type 3 would become a celebrity and keep bonus 2; as a second member it
    // takes type 2 and loses the bonus.
    EXPECT_EQ(0, second->GetBonusKind()) << "type 2 is no celebrity";
    EXPECT_TRUE(first->GetPenalty());
    EXPECT_FALSE(second->GetPenalty()) << "a waiting pair costs one penalty";
    // A pair plays its own sound once, in place of the single guest's and not in addition to it.
    EXPECT_EQ(1, Played("audio/sfx/game/person_appears2"));
    EXPECT_EQ(0, Played("audio/sfx/game/person_appears"));
    EXPECT_EQ(2u, Queue().GetCurrentEntry());
    EXPECT_EQ(0, first->GetState()) << "appearing";
}

TEST_F(PSQueue, CelebritiesCarryTheirEntrysBonus)
{
    Load(R"(<level><line1><customer1 type="3" color="2" bonus="1" abs_time="1"/></line1></level>)");
    Queue().ForceCustomer(1);
    ASSERT_NE(nullptr, Guest(0, 0));
    // Type 3 of the file becomes kind 7 in the world Load sets by default, and that kind keeps the
    // bonus.
    EXPECT_EQ(7, Guest(0, 0)->GetCustomerType());
    EXPECT_EQ(1, Guest(0, 0)->GetBonusKind());
    EXPECT_EQ(1, Played("audio/sfx/game/person_appears"));
}

TEST_F(PSQueue, TypesConvertByWorld)
{
    struct Case
    {
        int world;
        // Indexed by the type in the file. Type 3 gives 7 in worlds 1 to 3 but 5 in worlds 4 and
        // 6; a type with no kind in a world gives 0, as type 4 does in world 1.
        int kinds[7]; // types 0 to 6
    };
    const Case cases[] = {
        {1, {0, 1, 2, 7, 0, 0, 0}}, {2, {0, 1, 2, 7, 8, 0, 0}}, {3, {0, 1, 2, 7, 8, 6, 0}},
        {4, {0, 1, 2, 5, 3, 4, 0}}, {6, {0, 1, 2, 5, 3, 4, 0}},
    };
    for (const Case& c : cases)
    {
        // GetType is static and takes the world from the progress data at each call, so no queue
        // is loaded here.
        TUserData::GetInstance()->mWorld = c.world;
        for (int type = 0; type <= 6; ++type)
            EXPECT_EQ(c.kinds[type], TPSCustomerQueue::GetType(type)) << "world " << c.world << ", type " << type;
    }
}

TEST_F(PSQueue, PartySizesReadOneToTwoAndStopAtTheScheduleEnd)
{
    // Party one is entry 1 alone, party two is entries 2 and 3, and party three starts at entry 4,
    // where the wanted second entry does not exist.
    Load(R"(<level><line1><customer1 color="1" count="0" abs_time="1"/>
            <customer2 color="2" count="3" abs_time="2"/><customer3 color="3" abs_time="3"/>
            <customer4 color="4" count="2" abs_time="4"/></line1></level>)");
    Queue().ForceCustomer(3);
    ASSERT_EQ(3, Parties());
    EXPECT_EQ(1u, Party(2)->GetCustomers().size()) << "count 0 reads 1 and the schedule goes on";
    EXPECT_EQ(2u, Party(1)->GetCustomers().size()) << "count 3 reads 2";
    EXPECT_EQ(1u, Party(0)->GetCustomers().size()) << "a pair past the schedule's end stops there";
    EXPECT_EQ(4, Guest(0, 0)->GetColor());
    // All four entries are used up and the index stops at the size, not beyond it.
    EXPECT_EQ(Queue().GetSchedule().size(), Queue().GetCurrentEntry());
}

TEST_F(PSQueue, ArrivalsFollowEachEntrysOwnDelay)
{
    Load(R"(<level><line1><customer1 color="1" time="1" abs_time="1"/>
            <customer2 color="2" time="2" abs_time="2"/></line1></level>)");
    // The checks sit about a frame to either side of the due times. The first guest is due at 1 s,
    // looked for at 0.95 and 1.05; the second is due 2 s after that, looked for at 2.9 and 3.1.
    Run(0.95f);
    EXPECT_TRUE(Queue().EmptyQueue());
    Run(0.1f);
    ASSERT_EQ(1, Parties());
    Run(1.85f);
    EXPECT_EQ(1, Parties()) << "the second countdown starts with the first arrival";
    Run(0.2f);
    ASSERT_EQ(2, Parties());
    EXPECT_EQ(1, Guest(1, 0)->GetColor()) << "the first party moved one place deeper";
    EXPECT_EQ(2, Guest(0, 0)->GetColor());
}

TEST_F(PSQueue, WithTheRowFullTheDuePartyEntersInTheFrameAPlaceFrees)
{
    Load(LineOfSingles(kPlaces + 1));
    ASSERT_EQ(kPlaces, Queue().GetPlaceCount());
    Run(1.0f);
    ASSERT_EQ(kPlaces, Parties());
    EXPECT_EQ(size_t(kPlaces), Queue().GetCurrentEntry()) << "the fifth waits for room";
    Run(1.0f);
    // Because the countdown is already spent, the entry needs only a free place and no further
    // waiting.
    EXPECT_LT(Queue().GetSchedule()[kPlaces].countdown, 0.0f) << "its countdown runs on below 0";

    // Kept for comparing addresses only; the update below deletes this party, so the pointer must
    // not be followed afterwards.
    TPSCustomerGroup* deepest = Party(kPlaces - 1);
    Gone(Guest(kPlaces - 1, 0));
    Step();
    // One update therefore removes the party, closes the gap and lets the newcomer in, in that
    // order.
    EXPECT_EQ(size_t(kPlaces + 1), Queue().GetCurrentEntry()) << "arrived in the same frame";
    EXPECT_EQ(kPlaces, Parties());
    for (int place = 0; place < kPlaces; ++place)
        EXPECT_NE(deepest, Party(place));
}

TEST_F(PSQueue, GapsCloseOnePlaceAFrame)
{
    Load(LineOfSingles(kPlaces));
    Queue().ForceCustomer(kPlaces);
    ASSERT_EQ(kPlaces, Parties());
    TPSCustomerGroup* deepest = Party(kPlaces - 1);
    // Removing parties and closing up go on under the lock; only arrivals stop.
    Queue().mLocked = true; // no newcomers
    Gone(Guest(0, 0));
    Gone(Guest(1, 0));
    Step();
    EXPECT_EQ(nullptr, Party(0));
    // The party at place 2 has two empty places before it and still moves by one; the next frame
    // takes it to place 0.
    EXPECT_EQ(deepest, Party(1));
    EXPECT_EQ(nullptr, Party(2));
    Step();
    EXPECT_EQ(deepest, Party(0));
    EXPECT_EQ(nullptr, Party(1));
}

TEST_F(PSQueue, LockedOrWithoutLevelTimeNothingArrives)
{
    Load(LineOfSingles(2, "1") + "");
    Queue().mLocked = true;
    Run(2.0f);
    EXPECT_TRUE(Queue().EmptyQueue());
    // Two seconds passed against a delay of one, so a countdown running under the lock would be
    // below 0 by now.
    EXPECT_FLOAT_EQ(1.0f, Queue().GetSchedule()[0].countdown) << "the countdown stands still";
    Queue().ForceCustomer(1);
    EXPECT_TRUE(Queue().EmptyQueue()) << "forcing returns on a locked queue";

    Queue().mLocked = false;
    // The full second has to pass after unlocking, since none of it was counted before.
    Run(1.05f);
    ASSERT_EQ(1, Parties());
    TUserData::GetInstance()->mLevelTimeLeft = 0.0f;
    // The second guest's delay is one second, so three would be ample if arrivals went on.
    Run(3.0f);
    EXPECT_EQ(1, Parties()) << "the level is over";
    EXPECT_NE(0, Guest(0, 0)->GetState()) << "the waiting party is still updated";
}

TEST_F(PSQueue, ForcingBringsPartiesAtOnceAndReturnsOnAFullRow)
{
    // With delays of 30 s and no updates at all, each arrival in this test comes from forcing.
    Load(LineOfSingles(kPlaces + 2, "30"));
    Queue().ForceCustomer(2);
    EXPECT_EQ(2, Parties()) << "two at once, whatever their delays";
    // Asks for ten with one place left: one party enters and the rest of the request is dropped.
    Queue().ForceCustomer(10);
    EXPECT_EQ(kPlaces, Parties());
    EXPECT_EQ(size_t(kPlaces), Queue().GetCurrentEntry());
    Queue().ForceCustomer(1); // must return
    EXPECT_EQ(size_t(kPlaces), Queue().GetCurrentEntry());
    EXPECT_FLOAT_EQ(30.0f, Queue().GetSchedule()[kPlaces].countdown) << "nothing can arrive: not even a step";
}

// A forced arrival takes whatever is left of the countdown in one go: a delay far beyond what
// steps of a tenth of a second can count down (in float, 2e7 - 0.1 is 2e7) still comes at once.
TEST_F(PSQueue, ForcingBringsPartiesWhateverTheirDelays)
{
    Load(LineOfSingles(3, "20000000"));
    Queue().ForceCustomer(2);
    EXPECT_EQ(2, Parties());
    EXPECT_EQ(2u, Queue().GetCurrentEntry());
}

// The place count is a whole number: what follows its digits is not read, and a count no int
// holds makes no undefined conversion.
TEST_F(PSQueue, ThePlaceCountIsReadAsAWholeNumber)
{
    // The document is the one the resource manager holds, so an attribute changed in it is what
    // the next queue reads.
    TiXmlDocument* file = TResourceManager::GetInstance()->GetXml(str("config/{world}/c_customers_queue.xml"));
    ASSERT_NE(nullptr, file);
    TiXmlElement* queue = file->FirstChildElement();
    struct Case
    {
        const char* text;
        int places;
    };
    // Reading stops at the first character that is not part of a whole number: 3.9 gives 3, and
    // 1e10 gives the 1 before the e. A negative count becomes 0.
    for (const Case& c : {Case{"3.9", 3}, Case{"1e10", 1}, Case{"-2", 0}})
    {
        SCOPED_TRACE(c.text);
        queue->SetAttribute(str("num_places_in_queue"), str(c.text));
        Load(LineOfSingles(1));
        EXPECT_EQ(c.places, Queue().GetPlaceCount());
    }
}

TEST_F(PSQueue, SetLockCustomersLocksTheFirstPlacesAndTheCar)
{
    // This level has no car line, so the lock must cope with no car; the car test below checks
    // that half.
    Load(LineOfSingles(3) + "");
    Queue().ForceCustomer(3);
    Queue().SetLockCustomers(true, 2);
    EXPECT_TRUE(Party(0)->mLocked);
    EXPECT_TRUE(Party(1)->mLocked);
    EXPECT_FALSE(Party(2)->mLocked);
    // The count 4 is more than the row's three places and must not reach past its end.
    Queue().SetLockCustomers(false, 4);
    EXPECT_FALSE(Party(0)->mLocked);
}

// A point on the screen where the test holds, scanning the 1024 x 768 screen in 4-pixel steps;
// (-1, -1) when there is none.
template <class TTest>
TPoint FindPoint(TTest test)
{
    // The test runs for each point up to the first hit, so anything it does to the queue, such as
    // moving the finger, stays done.
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4)
            if (test(TPoint(x, y)))
                return TPoint(x, y);
    return TPoint(-1, -1);
}

// Follows one drag from start to end: find the second member, press, pause and resume, carry to a
// table, release, and let the row drop the seated party. Each step relies on the state the one
// before it left.
TEST_F(PSQueue, TheFingerIsRoutedToTheWaitingPartiesAndSeatsAPair)
{
    std::vector<std::unique_ptr<TPSCustomerPlace>> tables;
    for (int number = 1; number <= 2; ++number)
    {
        tables.push_back(std::make_unique<TPSCustomerPlace>());
        tables.back()->SetNumber(number);
        tables.back()->Init(6, number);
    }
    Load(R"(<level><line1><customer1 type="1" color="1" count="2" order_1="5" abs_time="1"/>
            <customer2 color="2" order_1="2" abs_time="2"/></line1></level>)");
    for (auto& table : tables)
        Queue().AddCustomerPlace(table.get());
    // A null place is handed in as well; the search over the places and the seating below still
    // have to work after it.
    Queue().AddCustomerPlace(nullptr);
    Queue().ForceCustomer(1);
    Run(0.5f); // fully appeared
    ASSERT_EQ(2, Guest(0, 1)->GetState());

    const TDrawSpec spec;
    const TPoint onGuest = FindPoint([&](const TPoint& p) {
        // The move comes first because it is what tells the party which of its members is under
        // the finger; the comparison then reads that.
        Queue().OnMouseMove(p);
        return Queue().HitTest(p, spec) && Party(0)->GetCustomers()[size_t(Party(0)->GetOverCustomer())] == Guest(0, 1);
    });
    ASSERT_NE(-1, onGuest.x) << "the second member can be touched";
    EXPECT_TRUE(Queue().CustomerOver());
    EXPECT_FALSE(Queue().CustomerGrabbed());
    // Taken before the press, because the press moves this member to the front and Guest(0, 1) is
    // then the other one.
    TPSCustomer* held = Guest(0, 1);
    Queue().OnMouseDown(onGuest);
    EXPECT_TRUE(Queue().CustomerGrabbed());
    EXPECT_EQ(held, Party(0)->GetCustomers()[0]) << "the pressed member leads";
    GameTimer().SetPause(true);
    // The pause only hides the grab; the drag goes on after it with the same guest.
    EXPECT_FALSE(Queue().CustomerGrabbed()) << "paused";
    GameTimer().SetPause(false);

    // HitPlaces only asks, so unlike the search above this one does not move the held guest about.
    const TPoint overTable = FindPoint([&](const TPoint& p) { return Queue().HitPlaces(p) == tables[1].get(); });
    ASSERT_NE(-1, overTable.x);
    Queue().OnMouseMove(overTable);
    Queue().OnMouseMove(overTable); // the second move puts the held member at the table
    Queue().OnMouseUp();
    EXPECT_FALSE(Queue().CustomerGrabbed());
    // The led pair fills two tables: the held guest gets the one under the finger and the partner
    // gets the other.
    EXPECT_EQ(held, tables[1]->GetCustomer());
    EXPECT_NE(nullptr, tables[0]->GetCustomer());
    Step();
    EXPECT_TRUE(Queue().EmptyQueue()) << "the seated party leaves the row";
    tables.clear();
    TPSPlaceHolder::Destroy();
}

class PSQueueWithoutPlaces : public PSQueue
{
protected:
    void SetUp() override
    {
        PSQueue::SetUp();
        TiXmlDocument* file = TResourceManager::GetInstance()->GetXml(str("config/{world}/c_customers_queue.xml"));
        ASSERT_NE(nullptr, file);
        // Set after the base SetUp and before Load, since the queue reads the count when it is
        // constructed.
        file->FirstChildElement()->SetAttribute(str("num_places_in_queue"), 0);
    }
};

TEST_F(PSQueueWithoutPlaces, NothingArrivesAndADebugLineSaysWhy)
{
    // Must exist before Load, because the line is written while the queue is being constructed.
    Testing::TDebugCapture debug;
    Load(LineOfSingles(2));
    EXPECT_TRUE(debug.Contains("no waiting places")) << debug.Text();
    Run(1.0f);
    // Must return although no place will ever be free; the schedule stays at its first entry.
    Queue().ForceCustomer(2);
    EXPECT_TRUE(Queue().EmptyQueue());
    EXPECT_EQ(0u, Queue().GetCurrentEntry());
    EXPECT_FALSE(Queue().CustomerGrabbed());
}

TEST_F(PSQueue, CarsComeOneAtATimeByAbsTimeWithTheirOrders)
{
    // Entries of line7 go to the car schedule and not to the waiting row. The second one has the
    // lower abs_time, so it comes first, after its 0.5 s.
    Load(R"(<level><line7><customer1 type="2" color="7" order_1="2" order_3="26" order_4="5" time="1" abs_time="2"/>
            <customer2 type="1" color="2" order_1="4" time="0.5" abs_time="1"/></line7></level>)");
    ASSERT_EQ(2u, Queue().GetCarSchedule().size());
    EXPECT_EQ(2, Queue().GetCarSchedule()[0].color) << "cars by abs_time too";
    Run(0.45f);
    EXPECT_EQ(nullptr, Queue().GetCar());
    Run(0.1f);
    ASSERT_NE(nullptr, Queue().GetCar());
    TPSCar* first = Queue().GetCar();
    EXPECT_EQ(1, first->GetCustomerType());
    EXPECT_EQ(2, first->GetColor());
    EXPECT_EQ(std::vector<int>{4}, first->GetOrders());
    EXPECT_TRUE(Queue().EmptyQueue()) << "a car is no waiting party";
    // Well past the second car's delay of 1 s, so only the car already there holds it back.
    Run(2.0f);
    EXPECT_EQ(first, Queue().GetCar()) << "the next car waits while one is there";
    EXPECT_EQ(1u, Queue().GetCurrentCarEntry());

    // A count of 0 covers no waiting place, so this locks the car alone.
    Queue().SetLockCustomers(true, 0);
    EXPECT_TRUE(first->mLocked);
    Queue().SetCustomersDenyDecreaseMood(true);
    EXPECT_TRUE(first->IsDenyDecreaseMood());
    Queue().SetLockCustomers(false, 0);

    first->SetState(5); // driven off
    Step();
    ASSERT_NE(nullptr, Queue().GetCar()) << "deleted and the due car arrived in the same frame";
    EXPECT_NE(first, Queue().GetCar());
    EXPECT_EQ(2, Queue().GetCar()->GetCustomerType());
    EXPECT_EQ(5, Queue().GetCar()->GetColor());
    EXPECT_EQ(5, Queue().GetCarSchedule()[1].color) << "stored back into the entry";
    // order_1 is 2 and gives 5, order_3 is 26 and gives nothing, order_4 is 5 and gives 100100. A
    // waiting guest would take only one main order; a car takes them all.
    EXPECT_EQ((std::vector<int>{5, 100100}), Queue().GetCar()->GetOrders())
        << "every order in turn; the car drops the unlisted one's code 0";
}

} // namespace
