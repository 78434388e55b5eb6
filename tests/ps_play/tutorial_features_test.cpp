// The pirate ship's feature tutorials on a real level: each walks its frames as the level does
// what they wait for, writes its tutorial-text records in order and, when it ends, leaves no
// lock, no protection and a running clock; the dessert lesson's wait for the dessert order and
// the objects tutorial's hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pirateship/play/tutorial_car.h"
#include "pirateship/play/tutorial_celebrity.h"
#include "pirateship/play/tutorial_coffee.h"
#include "pirateship/play/tutorial_cola.h"
#include "pirateship/play/tutorial_dessert.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "ps_play/tutorial_fixture.h"
#include "support/ps_level_fixture.h"

using namespace VT51;

namespace {

using ps_test::kCentreDish;
using ps_test::kEating;
using ps_test::kGone;
using ps_test::kRequestingPhoto;
using ps_test::kWaitingToPay;

constexpr int kOrdering = 11;
constexpr int kDessertOrder = 12;

class PSFeatureTutorialTest : public ps_test::PSTutorialLevelTest
{
protected:
    static void EquipFully()
    {
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1;
        upgrades.mUpgVegetProd1 = 1;
        upgrades.mUpgDessert = 1;
        upgrades.mUpgGarnishSt1 = upgrades.mUpgMeatSt1 = 1;
        upgrades.mUpgGarnishProd1 = upgrades.mUpgMeatProd1 = 1;
    }

    // Starts the tutorial on a level with every station and supply of the tests.
    TPSTutorial& Start(std::unique_ptr<TPSTutorial> tutorial)
    {
        EquipFully();
        Build(ps_test::ThreePlaces());
        return PSTutorialLevelTest::Start(std::move(tutorial));
    }
    // The dessert lesson on its hint to fetch the dessert, for the guest at table 1 who wishes one.
    TPSCustomer& DessertLessonAtTheWish()
    {
        Start(std::make_unique<TPSTutorial_Dessert>());
        Steps(21);
        TPSCustomer& guest = Seat(1, kOrdering, 0, kCentreDish);
        Steps(2 + 71);
        EXPECT_EQ(4, Tutorial().GetFrame());
        guest.SetState(kDessertOrder);
        Steps(1);
        EXPECT_EQ(5, Tutorial().GetFrame()) << "on the dessert's hint";
        return guest;
    }
    // Game frames of 100 ms: the scene clocks move on, the level updates, then the tutorial's
    // step.
    void Steps(int count)
    {
        for (int step = 0; step < count; ++step)
            Step();
    }
};

// One step of a tutorial's script: what the level does, then the frame the tutorial is on after
// the given number of frames.
struct TScriptStep
{
    std::function<void()> happen;
    int frames;
    int frameAfter;
};

struct TTutorialScript
{
    const char* name;
    std::function<std::unique_ptr<TPSTutorial>()> make;
    std::vector<TScriptStep> events;
    std::vector<int> records;
};

const auto Nothing = [] {};

} // namespace

TEST_F(PSFeatureTutorialTest, EachTutorialWalksItsScriptWritesItsRecordsAndEndsReleased)
{
    TPSCustomer* guest = nullptr;
    auto seat = [&](int state, int type, int order) {
        return [=, this, &guest] { guest = &Seat(1, state, type, order); };
    };
    auto become = [&](int state) { return [state, &guest] { guest->SetState(state); }; };
    auto skip = [&] { Tutorial().SkipFrame(); };

    const TTutorialScript scripts[] = {
        // The car never drives up here: the frame that waits for it stays, even when skipped.
        {"car",
         [] { return std::make_unique<TPSTutorial_Car>(); },
         {{Nothing, 11, 1}, {Nothing, 51, 2}, {skip, 20, 2}},
         {1}},
        // No party waits: the line is empty as soon as the first two tables open.
        {"celebrity",
         [] { return std::make_unique<TPSTutorial_Celebrity>(); },
         {{Nothing, 21, 2},
          {Nothing, 5, 2},
          {seat(kRequestingPhoto, TPSCustomer::kMaleCelebrity, ps_test::kSeatedOrder), 1, 3},
          {become(kEating), 1, 4},
          {become(kWaitingToPay), 1, 5},
          {become(kGone), 1, 6}},
         {1, 2, 3}},
        {"dessert",
         [] { return std::make_unique<TPSTutorial_Dessert>(); },
         {{Nothing, 21, 1},
          {seat(kOrdering, 0, kCentreDish), 2, 3},
          {Nothing, 71, 4},
          {become(kDessertOrder), 1, 5},
          {become(kEating), 1, 6},
          {Nothing, 51, 7}},
         {1, 2, 3, 4}},
        // Nobody comes to the line: the first frame waits.
        {"cola", [] { return std::make_unique<TPSTutorial_Cola>(); }, {{Nothing, 30, 0}}, {}},
    };
    for (const TTutorialScript& script : scripts)
    {
        SCOPED_TRACE(script.name);
        mWrites.clear();
        guest = nullptr;
        Start(script.make());
        for (size_t index = 0; index < script.events.size(); ++index)
        {
            script.events[index].happen();
            Steps(script.events[index].frames);
            EXPECT_EQ(script.events[index].frameAfter, Tutorial().GetFrame()) << "after event " << index;
        }
        EXPECT_EQ(script.records, RecordedSteps());
        Tutorial().OnEnd();
        ExpectReleased();
    }
}

TEST_F(PSFeatureTutorialTest, DessertWaitsUnlockedWhileTheCentreDishIsOrdered)
{
    Start(std::make_unique<TPSTutorial_Dessert>());
    Steps(21);
    TPSCustomer& guest = Seat(1, kOrdering, 0, kCentreDish);
    Steps(2 + 71);
    ASSERT_EQ(4, Tutorial().GetFrame());
    Steps(20);
    EXPECT_EQ(4, Tutorial().GetFrame());
    ASSERT_NE(nullptr, Level().GetRawCenter(1));
    ASSERT_NE(nullptr, Level().GetItemPlace(1));
    EXPECT_FALSE(Level().GetRawCenter(1)->mLocked);
    EXPECT_FALSE(Level().GetItemPlace(1)->mLocked);
    EXPECT_FALSE(Level().GetTables()[0]->mLocked);

    // Between the two orders nothing may be touched.
    guest.SetState(kEating);
    Steps(1);
    EXPECT_EQ(4, Tutorial().GetFrame());
    EXPECT_TRUE(Level().GetRawCenter(1)->mLocked);
    EXPECT_TRUE(Level().GetTables()[0]->mLocked);
}

// The dessert hint waits for the player to fetch the dessert, however long she reads it: the
// guest's wish does not lapse meanwhile (it would, 15 s on, leaving her with a dessert nobody
// wants while the lesson praised her), and lapses again as usual once the lesson is over.
TEST_F(PSFeatureTutorialTest, TheDessertWishHoldsWhileItsHintShowsAndLapsesAfterTheLesson)
{
    TPSCustomer& guest = DessertLessonAtTheWish();
    ASSERT_EQ(5, Tutorial().GetFrame());

    Steps(300);
    EXPECT_EQ(kDessertOrder, guest.GetState());
    EXPECT_EQ(5, Tutorial().GetFrame());

    Tutorial().OnEnd();
    Steps(300);
    EXPECT_EQ(kWaitingToPay, guest.GetState());
}

// The guest served her dessert during the lesson wants no second one once it is over, even when
// the lesson ends while she eats (its last hint skipped): she eats, waits to pay and loses
// patience meanwhile, so that an unserved guest still leaves in the end.
TEST_F(PSFeatureTutorialTest, AGuestServedHerDessertInTheLessonPaysAfterItAndLosesPatience)
{
    constexpr int kEatingDessert = 13;
    TPSCustomer& guest = DessertLessonAtTheWish();
    ASSERT_EQ(5, Tutorial().GetFrame());
    guest.SetState(kEatingDessert); // served
    ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 6; }, 5.0f)) << "on its last hint";
    ASSERT_EQ(kEatingDessert, guest.GetState());
    Tutorial().OnEnd();

    ASSERT_TRUE(StepUntil([&] { return guest.GetState() == kWaitingToPay; }, 120.0f))
        << "the guest stays in state " << guest.GetState();
    const int mood = guest.GetMood();
    EXPECT_TRUE(StepUntil([&] { return guest.GetMood() < mood; }, 60.0f)) << "her patience never falls";
}

// Whatever a lesson holds while it teaches (orders, moods, a dessert wish), every guest waiting
// at a table loses patience again once it is over: a guest nobody serves leaves in the end, and
// the level can close. Each lesson of the world runs half a minute over guests waiting for their
// dish, their dessert and to pay, its frames skipped where it allows, and is ended.
TEST_F(PSFeatureTutorialTest, AfterEveryLessonEveryWaitingGuestLosesPatience)
{
    struct TWaiting
    {
        int table, state;
    };
    constexpr TWaiting kWaiting[] = {{1, kOrdering}, {2, kDessertOrder}, {3, kWaitingToPay}};
    for (const TPSTutorialCollection::TTutorialClass& lesson : TPSTutorialCollection::WorldClasses())
    {
        SCOPED_TRACE(lesson.name);
        EquipFully();
        Build(ps_test::ThreePlaces());
        std::vector<TPSCustomer*> guests;
        for (const TWaiting& waiting : kWaiting)
        {
            TPSCustomer& guest = Seat(waiting.table, kOrdering, 0, kCentreDish);
            if (waiting.state != kOrdering)
                guest.SetState(waiting.state);
            guests.push_back(&guest);
        }
        PSTutorialLevelTest::Start(lesson.make(), lesson.name);
        for (int second = 0; second < 30; ++second)
        {
            Steps(10);
            if (Tutorial().AllowSkipFrame())
                Tutorial().SkipFrame();
        }
        Tutorial().OnEnd();
        ExpectReleased();

        // The first heart each guest loses, within a minute and a half of waiting.
        std::vector<int> moods;
        for (TPSCustomer* guest : guests)
            moods.push_back(guest->GetMood());
        std::vector<bool> fell(guests.size(), false);
        StepUntil(
            [&] {
                for (size_t index = 0; index < guests.size(); ++index)
                    fell[index] = fell[index] || guests[index]->GetMood() < moods[index];
                return std::find(fell.begin(), fell.end(), false) == fell.end();
            },
            90.0f);
        for (size_t index = 0; index < guests.size(); ++index)
            EXPECT_TRUE(fell[index]) << "the guest at table " << kWaiting[index].table << " in state "
                                     << guests[index]->GetState() << " keeps her mood";
    }
}

TEST_F(PSFeatureTutorialTest, ObjectsShowsOnlyTheNewHeaterForNineSecondsAndRemembersIt)
{
    TUserData* progress = TUserData::GetInstance();
    Select(ps_test::ThreePlaces(), OpenFloor(), 3);
    progress->mLevelData.mUpgHeater = 1;
    progress->mPrevLevelData.mUpgHeater = 0;
    progress->mLevelData.mUpgCoffee = progress->mPrevLevelData.mUpgCoffee = 1; // not new
    BuildSelected();
    PSTutorialLevelTest::Start(std::make_unique<TPSTutorial_Coffee>());
    EXPECT_TRUE(Level().IsTimeFrozen());

    Steps(21);
    EXPECT_EQ(4, Tutorial().GetFrame()) << "coffee, jukebox and chili passed over";
    Steps(85);
    EXPECT_EQ(4, Tutorial().GetFrame());
    EXPECT_EQ(0, progress->Mode().mHeaterTutorialShowed);
    Steps(6);
    EXPECT_EQ(5, Tutorial().GetFrame());
    EXPECT_EQ(1, progress->Mode().mHeaterTutorialShowed);
    EXPECT_EQ(0, progress->Mode().mCoffeeTutorialShowed);
    EXPECT_TRUE(RecordedSteps().empty());
    Tutorial().OnEnd();
    ExpectReleased();

    // Seen once, the hint does not come back.
    Tutorial().Init(nullptr);
    Tutorial().OnStart();
    Steps(21);
    EXPECT_EQ(5, Tutorial().GetFrame());
}

TEST_F(PSFeatureTutorialTest, ObjectsOnAWorldsFirstLevelEndsAfterItsStart)
{
    Select(ps_test::ThreePlaces(), OpenFloor(), 1);
    TUserData* progress = TUserData::GetInstance();
    progress->mLevelData.mUpgHeater = 1;
    progress->mPrevLevelData.mUpgHeater = 0;
    BuildSelected();
    PSTutorialLevelTest::Start(std::make_unique<TPSTutorial_Coffee>());
    Steps(19);
    EXPECT_EQ(0, Tutorial().GetFrame());
    Steps(2);
    EXPECT_EQ(5, Tutorial().GetFrame());
    EXPECT_EQ(0, progress->Mode().mHeaterTutorialShowed);
    Tutorial().OnEnd();
    ExpectReleased();
}
