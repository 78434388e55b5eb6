// The apprentice on the pirate ship's heroine file, an open walk grid and the fixture's clock: his
// shift from outside to home and back, what he plans from the kitchen order list, what happens
// at an arrival, how items go into his hands, and his pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

#include "ox/drawspec.h"
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/supplyst.h"
#include "progress/userdata.h"
#include "sim_helpers.h"
#include "support/ps_fixture.h"
#include "toolkit/resourcemanager.h"

namespace {

using VT51::TPoint;
using VT51::TVec2;

using ps_test::Item;

// A kitchen object as the apprentice sees it: ready or not, what it covers of his list, what it
// offers, and whether a visit is handled by the object itself.
class FakeObject : public TPSGameObject
{
public:
    // The defaults suit a plain station; the kitchen below gives its supplies, stations and taps
    // different control points, so that he has to walk between them.
    explicit FakeObject(int kind = kPsObjectBase, TPoint control = {30, 20}) : mKind(kind) { SetControlPoint(control); }

    int GetObjectID() const override { return mKind; }
    bool IsAIReady() override { return mReady; }
    // Takes the codes in mCovers off the list he plans from, as an object does that already holds
    // or cooks them.
    void FilterApprenticeList(std::vector<int>& codes) override
    {
        for (int code : mCovers)
            ExcludeItemFromList(code, codes);
    }
    // Plays a station being offered the first hand. A trial gives the same answer as a real call
    // but leaves mVisits and mItem alone. False means the object did not handle the visit itself,
    // so he can go on to take what it offers.
    bool AquireKettaItem(TPSItemInfo& first, TPSItemInfo& /*second*/, bool trial) override
    {
        // Counted before the refusals below, so a visit to a supply, which takes nothing, counts
        // too.
        if (!trial)
            ++mVisits;
        // Code 0 is an empty hand, which a station cannot use.
        if (!mTakesRaw || first.code == 0)
            return false;
        if (!trial)
            mItem = first;
        // The hand is emptied in a trial as well, so callers see in the slots they passed what a
        // real visit would leave.
        first = TPSItemInfo();
        return true;
    }

    int mKind;
    // Tests set this to false to play a station that is busy, also while he is already on his way
    // to it.
    bool mReady = true;
    bool mTakesRaw = false; // a station: takes what the first hand holds
    // Real calls only; trials are left out.
    int mVisits = 0;
    std::vector<int> mCovers;
};

class PSApprentice : public ps_test::PSTest
{
protected:
    void SetUp() override
    {
        ps_test::PSTest::SetUp();
        // The order list lives in this singleton, so it must exist before a test orders or plans
        // anything.
        TPSKitchenProcessor::Create();
        // He starts off duty with 5 of 5 points collected; the end of a shift sets the collected
        // points back to 0.
        Record().mApprenticeActive = false;
        Record().mApprenticePoints = 5;
        Record().mApprenticePointsCollected = 5;
    }
    void TearDown() override
    {
        // He plans from the processor's orders, so he is destroyed before it, and the base fixture
        // is taken down last.
        mHelper.reset();
        TPSKitchenProcessor::Destroy();
        ps_test::PSTest::TearDown();
    }

    // The level data is shared with the apprentice: a test calls him by setting mApprenticeActive,
    // and he clears it when his shift is done.
    static TLevelData& Record() { return TUserData::GetInstance()->mLevelData; }
    // The element his settings are read from, or null when the heroine file is not loaded. It
    // belongs to the resource manager's document, so a test that changes an attribute must put it
    // back.
    static VT51::TiXmlElement* Config()
    {
        VT51::TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(TPSKettaApprentice::kConfigFile);
        return document ? document->FirstChildElement("ketta") : nullptr;
    }

    // The apprentice on an open floor, with the kitchen of fakes handed over.
    TPSKettaApprentice& Build()
    {
        // Replaces any earlier apprentice, which lets a test call Build() once per case.
        mHelper = std::make_unique<TPSKettaApprentice>();
        // No cell is blocked, so a walk can fail only because of the plan, not because of the
        // floor.
        for (int y = 0; y < TWalkGrid::kRows; ++y)
            for (int x = 0; x < TWalkGrid::kColumns; ++x)
                mHelper->WalkGrid().SetWalkable({x, y}, true);
        TPSKettaApprentice& helper = *mHelper;
        // He gets plain pointers to the fixture's objects. A test that needs a real station builds
        // one and replaces the pointer after Build().
        helper.mRawLeft1 = &mRawLeft1;
        helper.mRawRight1 = &mRawRight1;
        helper.mBatter = &mBatter;
        helper.mMainLeft1 = &mMainLeft1;
        helper.mMainLeft2 = &mMainLeft2;
        helper.mMainRight1 = &mMainRight1;
        helper.mMainRight2 = &mMainRight2;
        helper.mMainRight3 = &mMainRight3;
        helper.mColaLeft = &mColaLeft;
        helper.mColaRight = &mColaRight;
        helper.mKetta = &mKetta;
        helper.AddCustomerPlace(&mTable);
        return helper;
    }
    // An order is entered twice: on the table, where ItemIsOrdered() finds it, and in the
    // kitchen's list, from which PrepareQueue() plans. There is one table, so after Order(1100)
    // and Order(10100) it holds 10100 while the list has both.
    void Order(int code)
    {
        mTable.SetItem(Item(code));
        TPSKitchenProcessor::GetInstance()->AddOrder(code);
    }
    // Frames of 100 ms until the condition holds; false when it never did within the limit.
    bool RunUntil(const std::function<bool()>& done, int frames = 2000)
    {
        // The condition is asked before each frame, so one that already holds costs no time. The
        // default limit of 2000 frames is 200 s of game time.
        for (int frame = 0; frame < frames; ++frame)
        {
            if (done())
                return true;
            Frame(100, [&](float dt) {
                // Stations go first, so he acts on their state of this same frame.
                for (TPSGameObject* object : mUpdated)
                    object->Update(dt);
                mHelper->Update(dt);
            });
        }
        // Asked once more for the effect of the last frame.
        return done();
    }
    // Standing on the cell's centre (idle at home he searches his one-point way home every frame).
    bool StandsIn(TPoint cell)
    {
        // The state is checked as well, since he may pass over a cell's centre while walking. The
        // positions are compared exactly.
        return mHelper->GetPosition() == TWalkGrid::CalcNetToScreen(cell) &&
               mHelper->GetState() == TPSKettaApprentice::kStateStand;
    }
    // Copied into a vector so that a plan can be compared in its order of visits.
    std::vector<TPSGameObject*> Queue() const { return {mHelper->GetQueue().begin(), mHelper->GetQueue().end()}; }

public:
    // Public so the case tables can name them.

    std::unique_ptr<TPSKettaApprentice> mHelper;
    // Updated every frame before him (real stations).
    std::vector<TPSGameObject*> mUpdated;
    FakeObject mRawLeft1{kPsObjectSupplySt, {40, 20}}, mRawRight1{kPsObjectSupplySt, {42, 20}},
        mBatter{kPsObjectSupplySt, {44, 20}};
    FakeObject mMainLeft1{kPsObjectBase, {30, 20}}, mMainLeft2{kPsObjectBase, {32, 20}};
    FakeObject mMainRight1{kPsObjectBase, {50, 20}}, mMainRight2{kPsObjectBase, {52, 20}},
        mMainRight3{kPsObjectBase, {54, 20}};
    FakeObject mColaLeft{kPsObjectColaSt, {20, 20}}, mColaRight{kPsObjectColaSt, {22, 20}};
    // Stands in for the heroine: her mCovers are the codes she already carries.
    FakeObject mKetta{kPsObjectKetta};
    // The only customer place he knows; the item it holds is the open order.
    FakeObject mTable{kPsObjectCustomerPlace};
};

TEST_F(PSApprentice, WaitsOutsideUntilCalled)
{
    TPSKettaApprentice& helper = Build();
    EXPECT_EQ(kPsObjectApprentice, helper.GetObjectID());
    // The length comes from the heroine file; the checks on the remaining time mean something only
    // if it is above 0.
    EXPECT_GT(helper.GetShiftLength(), 0.0f);
    EXPECT_TRUE(StandsIn(TPSKettaApprentice::kOutsideCell));
    Frame(100, [&](float dt) { helper.Update(dt); });
    EXPECT_TRUE(StandsIn(TPSKettaApprentice::kOutsideCell));
    // The shift clock stands still as long as he has not been called.
    EXPECT_FLOAT_EQ(helper.GetShiftLength(), helper.GetShiftLeft());
}

TEST_F(PSApprentice, WithNothingOrderedHeWaitsAtHomeForTheShiftThenLeaves)
{
    TPSKettaApprentice& helper = Build();
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return StandsIn(TPSKettaApprentice::kHomeCell); }));
    EXPECT_TRUE(helper.IsOnDuty());
    // The progress is a share of the shift, so after the walk in it lies strictly between 0 and 1.
    EXPECT_GT(Record().mApprenticeTime, 0.0f);
    EXPECT_LT(Record().mApprenticeTime, 1.0f);
    EXPECT_TRUE(helper.GetQueue().empty());

    // He stays at home while the shift runs.
    ASSERT_TRUE(RunUntil([&] { return helper.GetShiftLeft() <= 0.5f; }));
    EXPECT_TRUE(StandsIn(TPSKettaApprentice::kHomeCell));
    EXPECT_EQ(0, Played(TPSKettaApprentice::kShiftOverSound));

    // The frame that clears mApprenticeActive also resets the points, the progress and the shift
    // clock, so these are checked before he has walked out.
    ASSERT_TRUE(RunUntil([&] { return !Record().mApprenticeActive; }));
    EXPECT_EQ(0, Record().mApprenticePointsCollected);
    EXPECT_FLOAT_EQ(0.0f, Record().mApprenticeTime);
    EXPECT_FLOAT_EQ(helper.GetShiftLength(), helper.GetShiftLeft());
    ASSERT_TRUE(RunUntil([&] { return StandsIn(TPSKettaApprentice::kOutsideCell); }));
    EXPECT_EQ(1, Played(TPSKettaApprentice::kShiftOverSound));
    // Checked only once he is outside, after the walk that follows the shift.
    EXPECT_FALSE(helper.IsOnDuty());
}

TEST_F(PSApprentice, WalksInFromOutsideToHomeOnTheFirstWorldsFloor)
{
    constexpr const char* kFloor = "config/levels/version1/path1.xml";
    TResourceManager::GetInstance()->LoadXml(kFloor);
    VT51::TiXmlDocument* floor = TResourceManager::GetInstance()->GetXml(kFloor);
    ASSERT_TRUE(floor);
    // The constructor finds the floor through this shared pointer, so it is set just before he is
    // built and cleared right after.
    TUserData::GetInstance()->mPathElement = floor->FirstChildElement("path");
    // Build() is avoided here because it would open every cell and hide a blocked way in the real
    // floor.
    mHelper = std::make_unique<TPSKettaApprentice>();
    TUserData::GetInstance()->mPathElement = nullptr;
    Record().mApprenticeActive = true;
    // 100 frames leave him 10 s for the way; a longer one counts as no way in.
    EXPECT_TRUE(RunUntil([&] { return StandsIn(TPSKettaApprentice::kHomeCell); }, 100));
}

TEST_F(PSApprentice, PlansTheFirstOrderedPartAStationIsFreeFor)
{
    // Pointers to members let a row name the fixture's objects before the loop touches them. The
    // expected list is the full queue in order: for 20100 the right supply, then the batter, then
    // a left station.
    struct TCase
    {
        const char* name;
        std::vector<int> orders;
        // Objects made not ready before planning. With both left stations busy, order 1100 is
        // passed over and 10100 is planned instead, through mRawRight1 to mMainRight1.
        std::vector<FakeObject PSApprentice::*> busy;
        std::vector<FakeObject PSApprentice::*> covering; // covers the whole order list
        std::vector<FakeObject PSApprentice::*> expected;
    };
    const std::vector<TCase> cases = {
        {"left part", {1100}, {}, {}, {&PSApprentice::mRawLeft1, &PSApprentice::mMainLeft1}},
        {"left part, first station busy",
         {1100},
         {&PSApprentice::mMainLeft1},
         {},
         {&PSApprentice::mRawLeft1, &PSApprentice::mMainLeft2}},
        {"left part, both busy: next order",
         {1100, 10100},
         {&PSApprentice::mMainLeft1, &PSApprentice::mMainLeft2},
         {},
         {&PSApprentice::mRawRight1, &PSApprentice::mMainRight1}},
        {"battered right part",
         {20100},
         {},
         {},
         {&PSApprentice::mRawRight1, &PSApprentice::mBatter, &PSApprentice::mMainLeft1}},
        {"right part, two busy",
         {10100},
         {&PSApprentice::mMainRight1, &PSApprentice::mMainRight2},
         {},
         {&PSApprentice::mRawRight1, &PSApprentice::mMainRight3}},
        {"cola", {5}, {}, {}, {&PSApprentice::mColaLeft}},
        {"cola with ice, left tap busy", {6}, {&PSApprentice::mColaLeft}, {}, {&PSApprentice::mColaRight}},
        {"what the heroine carries", {10100}, {}, {&PSApprentice::mKetta}, {}},
        {"what a station cooks", {1100}, {}, {&PSApprentice::mMainRight2}, {}},
        {"nothing free", {5}, {&PSApprentice::mColaLeft, &PSApprentice::mColaRight}, {}, {}},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts the case with an empty order list. Were the 1100 of an earlier row still listed,
        // the cola row would plan that first.
        TPSKitchenProcessor::Create();
        TPSKettaApprentice& helper = Build();
        for (FakeObject* object :
             {&mMainLeft1, &mMainLeft2, &mMainRight1, &mMainRight2, &mMainRight3, &mColaLeft, &mColaRight, &mKetta})
        {
            // The fakes outlive the case, so what an earlier row made busy or covering has to be
            // undone.
            object->mReady = true;
            object->mCovers.clear();
        }
        for (int order : c.orders)
            Order(order);
        for (auto member : c.busy)
            (this->*member).mReady = false;
        // DumpOrders() fills mCovers from the current list, so it has to come after the orders are
        // placed.
        for (auto member : c.covering)
            TPSKitchenProcessor::GetInstance()->DumpOrders((this->*member).mCovers);
        // Called directly and without a frame, so the queue is seen before he has worked off any
        // of it.
        helper.PrepareQueue();
        std::vector<TPSGameObject*> expected;
        for (auto member : c.expected)
            expected.push_back(&(this->*member));
        EXPECT_EQ(expected, Queue());
        // With nothing to do he heads home.
        EXPECT_EQ(expected.empty(), !helper.GetPath().empty());
    }
}

TEST_F(PSApprentice, LeavesWhatTheHeroineCarriesToHer)
{
    TPSKettaApprentice& helper = Build();
    TPSKetta ketta;
    // A real heroine replaces the fake, so her actual hands decide what is covered.
    helper.mKetta = &ketta;
    Order(10100);
    ketta.GetHand(TPSKetta::kRight)->SetItem(Item(10100));
    helper.PrepareQueue();
    EXPECT_TRUE(helper.GetQueue().empty());
    // Item(0) empties her hand. The order is still in the list, so the next plan takes it up.
    ketta.GetHand(TPSKetta::kRight)->SetItem(Item(0));
    helper.PrepareQueue();
    EXPECT_EQ((std::vector<TPSGameObject*>{&mRawRight1, &mMainRight1}), Queue());
}

TEST_F(PSApprentice, FetchesRawFoodAndPutsItIntoTheStation)
{
    TPSKettaApprentice& helper = Build();
    // The supply offers 12 and takes nothing itself, so he picks the item up; the station below
    // accepts it from his first hand.
    mRawLeft1.SetItem(Item(12));
    mMainLeft1.mTakesRaw = true;
    Order(1100);
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return mMainLeft1.mVisits == 1; }));
    EXPECT_EQ(1, mRawLeft1.mVisits);
    // The station received the raw 12 itself, not the ordered 1100: cooking is its own work.
    EXPECT_EQ(12, mMainLeft1.GetItem().code);
    EXPECT_EQ(0, helper.GetItem(0).code);
    EXPECT_EQ(0, helper.GetItem(1).code);
    EXPECT_EQ(0, helper.GetItem(2).code);
    // Heard once for the whole errand: taking the food sounds, putting it into the station does
    // not.
    EXPECT_EQ(1, Played(TPSKettaApprentice::kTakeSound));
}

TEST_F(PSApprentice, CarriesRawFoodFromTheSupplyIntoTheFirstFreeLeftStation)
{
    TPSKettaApprentice& helper = Build();
    // Real stations, which start to cook when filled. They are entered in mUpdated below so that
    // their own time runs as well.
    TPSMainSt left1(201, true), left2(202, true);
    helper.mMainLeft1 = &left1;
    helper.mMainLeft2 = &left2;
    mUpdated = {&left1, &left2};
    mRawLeft1.SetItem(Item(12));
    Order(1100);
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return left1.GetState() == TPSMainSt::kStateCooking; }));
    EXPECT_EQ(1, mRawLeft1.mVisits);
    // Both left stations were free; only the first was used.
    EXPECT_EQ(TPSMainSt::kStateEmpty, left2.GetState());
    EXPECT_EQ(0, helper.GetItem(0).code);
    // Cooking covers the order: he plans nothing more and heads home.
    ASSERT_TRUE(RunUntil([&] { return StandsIn(TPSKettaApprentice::kHomeCell); }, 300));
    EXPECT_EQ(1, mRawLeft1.mVisits);
}

TEST_F(PSApprentice, BattersTheRawRightFoodAndFriesItInALeftStation)
{
    TPSKettaApprentice& helper = Build();
    const VT51::TiXmlElement* supplies = ObjectRoot("o_supply_st");
    ASSERT_TRUE(supplies);
    // Real supplies, read from their elements in the object file, because the fakes do not put
    // batter on food.
    TPSSupplySt rawRight(supplies->FirstChildElement(VT51::str("raw_right_1")));
    TPSSupplySt batter(supplies->FirstChildElement(VT51::str("batter_1")));
    TPSMainSt left1(201, true), left2(202, true);
    helper.mRawRight1 = &rawRight;
    helper.mBatter = &batter;
    helper.mMainLeft1 = &left1;
    helper.mMainLeft2 = &left2;
    mUpdated = {&rawRight, &batter, &left1, &left2};
    Order(20100);
    Record().mApprenticeActive = true;
    // The two waits follow one another so that the order of the errands is checked too: the batter
    // first, the station after it.
    ASSERT_TRUE(RunUntil([&] { return helper.GetTarget() == &batter; }));
    ASSERT_TRUE(RunUntil([&] { return helper.GetTarget() == &left1; }));
    // The raw 15 became 16 at the batter, in the same slot.
    EXPECT_EQ(16, helper.GetItem(0).code);
    ASSERT_TRUE(RunUntil([&] { return left1.GetState() == TPSMainSt::kStateCooking; }));
    EXPECT_EQ(0, helper.GetItem(0).code);
    EXPECT_EQ(TPSMainSt::kStateEmpty, left2.GetState());
}

TEST_F(PSApprentice, PerformsTheOperationAStationAsksForThoughNothingIsOrdered)
{
    TPSKettaApprentice& helper = Build();
    TPSMainSt right1(101, false);
    helper.mMainRight1 = &right1;
    mUpdated = {&right1};
    TPSItemInfo raw = Item(15), none;
    // Filled by hand with a real call, not a trial, so the station starts cooking and later asks
    // for its operation.
    ASSERT_TRUE(right1.AquireKettaItem(raw, none, false));
    right1.SetDenyLoseHeart(true); // the request stays until he is there
    // He is still off duty here, so the request cannot be answered before it has been seen.
    ASSERT_TRUE(RunUntil([&] { return right1.IsOperationRequested(); }));
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return !right1.IsOperationRequested(); }));
    // The operation raised the quality from 0 to 1, and the station goes on cooking.
    EXPECT_EQ(1, right1.GetItem().quality);
    EXPECT_EQ(TPSMainSt::kStateCooking, right1.GetState());
    EXPECT_EQ(1, Played("audio/sfx/game/mstation_operation_good"));
}

TEST_F(PSApprentice, FinishesHisErrandsWhenTheShiftEndsOnTheWay)
{
    ASSERT_TRUE(Config());
    // Keeps the configured text, which the next line overwrites in the shared document.
    const VT51::str restore = Config()->Attribute("apprentice_time");
    // A shift of 0.5 s, five frames, runs out while he is still on his way to the supply.
    Config()->SetAttribute("apprentice_time", VT51::str("0.5"));
    TPSKettaApprentice& helper = Build();
    // The length is read when he is built, so the file's value can be put back at once, before any
    // check can end the test early.
    Config()->SetAttribute("apprentice_time", restore);
    mRawLeft1.SetItem(Item(12));
    mMainLeft1.mTakesRaw = true;
    Order(1100);
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return helper.GetTarget() == &mRawLeft1; }));
    ASSERT_FALSE(helper.GetPath().empty());
    // mApprenticeActive stays set beyond the shift's end until the queue is done, so when it falls
    // both visits have been made.
    ASSERT_TRUE(RunUntil([&] { return !Record().mApprenticeActive; }));
    EXPECT_EQ(1, mRawLeft1.mVisits);
    EXPECT_EQ(1, mMainLeft1.mVisits);
    EXPECT_EQ(12, mMainLeft1.GetItem().code);
    ASSERT_TRUE(RunUntil([&] { return StandsIn(TPSKettaApprentice::kOutsideCell); }));
    EXPECT_EQ(1, Played(TPSKettaApprentice::kShiftOverSound));
}

TEST_F(PSApprentice, DropsHisRawFoodWhenTheStationStartedMeanwhile)
{
    TPSKettaApprentice& helper = Build();
    mRawLeft1.SetItem(Item(12));
    mMainLeft1.mTakesRaw = true;
    Order(1100);
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return helper.GetTarget() == &mMainLeft1; }));
    // He must already hold the food; otherwise the empty hand below would prove nothing.
    ASSERT_EQ(12, helper.GetItem(0).code);
    mMainLeft1.mReady = false; // the heroine filled it
    // Stops at the first frame without a target. mMainLeft2 is still free, so the checks look at
    // this moment and not at a later plan.
    ASSERT_TRUE(RunUntil([&] { return !helper.GetTarget(); }));
    EXPECT_EQ(0, helper.GetItem(0).code);
    EXPECT_EQ(0, mMainLeft1.mVisits);
}

TEST_F(PSApprentice, DropsThePlanWhenItsNextErrandBecameImpossible)
{
    TPSKettaApprentice& helper = Build();
    mRawLeft1.SetItem(Item(12));
    Order(1100);
    Record().mApprenticeActive = true;
    ASSERT_TRUE(RunUntil([&] { return helper.GetTarget() == &mRawLeft1; }));
    // The supply he is walking to is still fine; it is the errand after it that can no longer be
    // done.
    mMainLeft1.mReady = false;
    ASSERT_TRUE(RunUntil([&] { return !helper.GetTarget(); }));
    EXPECT_TRUE(helper.GetQueue().empty());
    // He gives up before reaching the supply, so no raw food is fetched for a station that cannot
    // take it.
    EXPECT_EQ(0, mRawLeft1.mVisits);
    EXPECT_EQ(0, helper.GetItem(0).code);
}

TEST_F(PSApprentice, TakesItemsByTheItemRules)
{
    struct TCase
    {
        const char* name;
        int order; // the table's
        // The codes of the four slots in the order he tries them, 0 being empty; "after" lists the
        // same slots once the offer has been made.
        std::vector<int> slots;
        TPSItemInfo offered;
        // An item can count as taken with no slot changed, as Item(1) does in the first row.
        bool taken;
        std::vector<int> after;
    };
    // Codes add up when a part joins a dish: 1000 alone lands on a plate as 1100, and with 21100
    // ordered it turns 20100 into 21100. A dish of 1100 already has its left part, so a second
    // 1000 is refused when the other slots are full. The 16 replaces a 15 in whichever slot holds
    // it, here the second.
    const std::vector<TCase> cases = {
        {"bonus only", 0, {12, 0, 0, 0}, Item(1), true, {12, 0, 0, 0}},
        {"batter onto the raw 15", 0, {12, 15, 0, 0}, Item(16), true, {12, 16, 0, 0}},
        {"batter without raw 15", 0, {12, 0, 0, 0}, Item(16), false, {12, 0, 0, 0}},
        {"simple item into the first empty slot", 0, {12, 0, 0, 0}, Item(15), true, {12, 15, 0, 0}},
        {"simple item, all slots full", 0, {12, 12, 12, 12}, Item(15), false, {12, 12, 12, 12}},
        {"cooked part onto a plate", 0, {0, 0, 0, 0}, Item(1000), true, {1100, 0, 0, 0}},
        {"cooked part joins the ordered dish", 21100, {20100, 0, 0, 0}, Item(1000), true, {21100, 0, 0, 0}},
        {"second left part refused by the dish", 0, {1100, 12, 12, 12}, Item(1000), false, {1100, 12, 12, 12}},
        {"plate alone", 0, {0, 0, 0, 0}, Item(100), false, {0, 0, 0, 0}},
        {"chili onto a dish", 0, {1100, 0, 0, 0}, Item(0, 0, 1), true, {1100, 0, 0, 0}},
        {"chili refused by an empty slot", 0, {0, 0, 0, 0}, Item(0, 0, 1), false, {0, 0, 0, 0}},
    };
    TPSKettaApprentice& helper = Build();
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Only the table is set, not the kitchen's list: what he takes depends on the open order
        // at the table.
        mTable.SetItem(Item(c.order));
        // Fresh slots for each row. TakeItem() works on the slots it is given, so one apprentice
        // serves the whole table.
        TPSItemInfo a = Item(c.slots[0]), b = Item(c.slots[1]), s3 = Item(c.slots[2]), s4 = Item(c.slots[3]);
        EXPECT_EQ(c.taken, helper.TakeItem(a, b, s3, s4, c.offered, false));
        EXPECT_EQ(c.after, (std::vector<int>{a.code, b.code, s3.code, s4.code}));
    }
}

// A free table orders nothing, and an open order wants only its own item or a dish on its way
// to it.
TEST_F(PSApprentice, OnlyAnOpenOrderWantsACode)
{
    // Order 1011100 wants 1100, a dish that can still grow into it, but not the raw 12. Order
    // 11100 does not want the bare plate 100, and a table with order 0 wants nothing.
    const struct
    {
        int order, code;
        bool ordered;
    } cases[] = {
        {0, 5, false}, {0, 12, false},        {0, 1100, false},     {5, 5, true},  {5, 6, false},
        {9, 5, false}, {1011100, 1100, true}, {1011100, 12, false}, {6, 10, true}, {11100, 100, false},
    };
    TPSKettaApprentice& helper = Build();
    for (const auto& c : cases)
    {
        mTable.SetItem(Item(c.order));
        EXPECT_EQ(c.ordered, helper.ItemIsOrdered(c.code)) << c.order << " / " << c.code;
    }
}

TEST_F(PSApprentice, ChiliAndQualityMergeIntoTheReceivingSlot)
{
    TPSKettaApprentice& helper = Build();
    TPSItemInfo a = Item(1100, 1), b, c, d;
    // The offer has no code, only quality 2 and chili 2. Added to a dish with quality 1 and no
    // chili, it gives quality 3 and chili 2, and the code stays 1100.
    EXPECT_TRUE(helper.TakeItem(a, b, c, d, Item(0, 2, 2), false));
    EXPECT_EQ(2, a.chili);
    EXPECT_EQ(3, a.quality);
}

TEST_F(PSApprentice, TakingACookedPartHandsTheStationHisMatchingRawFood)
{
    TPSKettaApprentice& helper = Build();
    FakeObject station;
    station.SetItem(Item(1000));
    // The 12 lies in the second slot, so he has to look for the food that suits the station
    // instead of using the first slot.
    TPSItemInfo a = Item(15), b = Item(12), c, d;
    ASSERT_TRUE(helper.ProcessObject(&station, a, b, c, d, false));
    // An exchange in one visit: the station gives its cooked part and gets the raw 12 for the next
    // one. The slot freed by the 12 then holds the part on a plate, 1100, and the 15 is untouched.
    EXPECT_EQ(12, station.GetItem().code);
    EXPECT_EQ(15, a.code);
    EXPECT_EQ(1100, b.code);
    // The call was not a trial, so his own hands must show the same result as the slots passed in.
    EXPECT_EQ(15, helper.GetItem(0).code);
    EXPECT_EQ(1100, helper.GetItem(1).code);
}

TEST_F(PSApprentice, RawFoodAnOrderNeedsIsOfferedFirst)
{
    TPSKettaApprentice& helper = Build();
    mTable.SetItem(Item(1100));
    FakeObject station;
    // The fake takes whatever the first hand holds, so it shows which item he offers first.
    station.mTakesRaw = true;
    TPSItemInfo a = Item(15), b = Item(12), c, d;
    // A trial: the slots show the outcome, while the station's own item stays as it was.
    ASSERT_TRUE(helper.ProcessObject(&station, a, b, c, d, true));
    EXPECT_EQ(15, a.code); // 12 went in, 15 moved up
    EXPECT_EQ(0, b.code);
}

TEST_F(PSApprentice, WithTwoItemsInHandHeShowsTheOneHandPicture)
{
    TPSKettaApprentice& helper = Build();
    helper.GetRightHand()->SetItem(Item(12));
    helper.SetState(TPSKettaApprentice::kStateRight);
    // The picture with one item in hand, kept to compare with the one he shows after the second
    // item.
    const auto oneHand = helper.GetSprite()->GetAnimatedTexture();
    ASSERT_TRUE(oneHand);
    helper.GetLeftHand()->SetItem(Item(15));
    // The state is set again so that the picture is chosen with both hands full.
    helper.SetState(TPSKettaApprentice::kStateRight);
    EXPECT_EQ(oneHand, helper.GetSprite()->GetAnimatedTexture());
}

TEST_F(PSApprentice, IsMirroredOnlyWalkingLeft)
{
    TPSKettaApprentice& helper = Build();
    for (int state = 0; state < TPSKettaApprentice::kStates; ++state)
    {
        // Goes through the states on one object, so a mirror flag left over from walking left
        // would show up in a later state.
        helper.SetState(state);
        EXPECT_EQ(state == TPSKettaApprentice::kStateLeft,
                  (helper.GetSprite()->mDrawSpec.mFlags & VT51::TDrawSpec::kMirrorHorizontal) != 0)
            << state;
    }
}

TEST_F(PSApprentice, AShiftLengthOfZeroShowsNoProgress)
{
    ASSERT_TRUE(Config());
    const char* configured = Config()->Attribute("apprentice_time");
    ASSERT_TRUE(configured);
    // Attribute() points into the element, so the text is kept in a string of its own before the
    // value is replaced.
    const VT51::str restore = configured;
    // Progress is a share of the shift's length, and with a length of 0 there is nothing to divide
    // by; it has to read 0 instead of an undefined value.
    Config()->SetAttribute("apprentice_time", VT51::str("0"));
    TPSKettaApprentice& helper = Build();
    Config()->SetAttribute("apprentice_time", restore);
    Record().mApprenticeActive = true;
    // One frame is enough: a shift without length ends in the first update after he is called.
    Frame(100, [&](float dt) { helper.Update(dt); });
    EXPECT_FLOAT_EQ(0.0f, Record().mApprenticeTime);
    EXPECT_FALSE(Record().mApprenticeActive);
}

} // namespace
