// The heroine's visits: stations, the food holder, chili, the trash bin, the queue with its check
// marks, dry runs and the power-ups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "play/ketta_fixture.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/chili.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/kitchen/trashbin.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "toolkit/flytext.h"
#include "toolkit/refusalsign.h"
#include "toolkit/storage.h"

using namespace VT51;
using kitchen_test::DishOf;
using kitchen_test::TParsedXml;
using play_test::KettaTest;

namespace {

// The number of a check mark as the string table shows it.
std::string MarkText(const char* number)
{
    return TPlatform::GetInstance()->GetStringTable()->GetString("checkmark", number).get_utf8();
}

// Two works with different times, meat 2 and potato 3. GrillWithMeat relies on the 2, so a longer
// time here needs more frames there.
const char* const kGrill = R"(<level1 pos="400 300" texture="restaurants/log_ride/kitchen/coffee_machine"
    texture_progress="restaurants/log_ride/kitchen/progress_coffee">
  <work raw="meat_raw" product="meat" time="2"/><work raw="potato_raw" product="potato" time="3"/>
</level1>)";

// Most tests call ProcessObject directly, which carries out a visit without any walking; the
// second argument asks for a dry run. The answer of a dry run depends on the object: the grill,
// the dish of the day and the phone answer true as for a real visit, while the bin, the jukebox
// and the chili answer false, the bin even though it changes the planned hands.
class KettaService : public KettaTest
{
protected:
    // The grid is a single walkable cell, and Make puts the control point of its objects on that
    // same cell. A queued visit therefore takes only a few frames, which is what the small frame
    // limits in the tests count on.
    void SetUp() override
    {
        KettaTest::SetUp();
        // She stands on her start cell; every object here is used from there.
        MakeKetta({"."}, TPoint(23, 15));
    }
    // The station and the objects are destroyed here, while the heroine and the cooking manager
    // still exist. Left to the member destructors they would outlive both, since those run after
    // TearDown.
    void TearDown() override
    {
        mStation.reset();
        mObjects.clear();
        KettaTest::TearDown();
    }
    // Writes the two hands and nothing else. The planned hands and the hand visuals do not follow
    // by themselves, so a test that looks at them calls UpdateDishes or UpdateOrdersBlink
    // afterwards. With one argument the left hand is emptied, not kept.
    void Hold(const TLRDish& right, const TLRDish& left = TLRDish())
    {
        Ketta().Hand(R) = right;
        Ketta().Hand(L) = left;
    }
    // A grill holding a finished portion of meat.
    TLRStation& GrillWithMeat()
    {
        // The document is a member so that it lives on beside the station initialised from it. The
        // grill gets no control point here, so the tests hand it straight to ProcessObject instead
        // of queueing it.
        mGrillXml = std::make_unique<TParsedXml>(kGrill);
        mStation = std::make_unique<TLRStation>();
        mStation->Init(mGrillXml->Root(), nullptr);
        mStation->SetupPos(mGrillXml->Root());
        mStation->Run(kProductMeatRaw);
        // 25 frames of 100 ms make 2.5 s, past the 2 s the meat needs. The two expectations after
        // the loop confirm that the work has ended and the meat lies ready, which every test using
        // this grill starts from.
        for (int frame = 0; frame < 25; ++frame)
            Frame(100, [this](float dt) { mStation->Update(dt); });
        EXPECT_FALSE(mStation->IsWork());
        EXPECT_EQ(kProductMeat, mStation->GetProductType());
        return *mStation;
    }
    // Builds an object from the named description and keeps it until TearDown. The reference is
    // taken before the pointer is moved into the list; it stays valid when the list grows, because
    // only the pointers move and not the objects, so a test can hold several of them at once.
    template <class T>
    T& Make(const char* file)
    {
        auto object = std::make_unique<T>();
        kitchen_test::Build(*object, file);
        object->SetControlPoint(TPoint(23, 15));
        T& made = *object;
        mObjects.push_back(std::move(object));
        return made;
    }

    std::unique_ptr<TParsedXml> mGrillXml;
    std::unique_ptr<TLRStation> mStation;
    std::vector<std::unique_ptr<TLRObject>> mObjects;
};

// The exchange works although the grill is occupied: the potato leaves the right hand, the meat
// lands in that same hand and the potato's work begins, all within one call. The take sound is
// expected once for the whole exchange, not once per product.
TEST_F(KettaService, RawInHandAtAStationHoldingAProductTakesItAndStartsTheRawInOneVisit)
{
    TLRStation& grill = GrillWithMeat();
    Hold(DishOf({kProductPotatoRaw}));
    EXPECT_TRUE(Ketta().ProcessObject(&grill, false));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    EXPECT_TRUE(grill.IsWork()) << "the potato cooks";
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_take"));
}

// The cola is in the left hand, so the meat goes to the free right one. Quality is counted per
// hand: the right rises from 0 to 1 and the left stays at 0, which shows that the bonus follows
// the product and not the visit.
TEST_F(KettaService, AQualityProductRaisesTheQualityOfTheHandItWentInto)
{
    TLRStation& grill = GrillWithMeat();
    grill.SetQuality(true);
    Hold(TLRDish(), DishOf({kProductCola}));
    EXPECT_TRUE(Ketta().ProcessObject(&grill, false));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductMeat})));
    EXPECT_EQ(1, Ketta().GetHand(R).mQuality);
    EXPECT_EQ(0, Ketta().GetHand(L).mQuality);
}

// The setup is that of the real exchange above, and the answer is true as well. Afterwards the
// potato is still in hand, the finished meat is still on the grill, no work runs and no sound was
// played.
TEST_F(KettaService, ADryRunChangesNoObjectAndNoHandOnlyThePlannedHands)
{
    TLRStation& grill = GrillWithMeat();
    Hold(DishOf({kProductPotatoRaw}));
    Ketta().UpdateDishes();
    EXPECT_TRUE(Ketta().ProcessObject(&grill, true));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductPotatoRaw})));
    EXPECT_FALSE(grill.IsWork());
    EXPECT_EQ(kProductMeat, grill.GetProductType());
    EXPECT_EQ(0, Played("audio/sfx/game/ketta_take"));
}

// The grill is initialised but never run, so it is empty. The right hand is looked at first, but
// bread with ham is no single raw product; the visit passes over it and takes the raw meat from
// the left, leaving the right hand untouched.
TEST_F(KettaService, AnEmptyStationTakesTheSingleRawProductOfAHandNeverATwoProductDish)
{
    mGrillXml = std::make_unique<TParsedXml>(kGrill);
    mStation = std::make_unique<TLRStation>();
    mStation->Init(mGrillXml->Root(), nullptr);
    Hold(DishOf({kProductWhiteBread, kProductHam}), DishOf({kProductMeatRaw}));
    EXPECT_TRUE(Ketta().ProcessObject(mStation.get(), false));
    EXPECT_TRUE(mStation->IsWork());
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductWhiteBread, kProductHam})));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
}

// With no empty hand and an occupied holder, the three dishes rotate. Meat goes from the right
// hand to the holder, cola from the left hand to the right, and potato from the holder to the
// left, so nothing is lost or merged.
TEST_F(KettaService, FullHandsAtTheHolderSwapRightIntoTheHolderLeftToRightHoldersToLeft)
{
    auto& holder = Make<TLRHolder>("o_food_holder_1");
    holder.PutItem(DishOf({kProductPotato}));
    Hold(DishOf({kProductMeat}), DishOf({kProductCola}));
    EXPECT_TRUE(Ketta().ProcessObject(&holder, false));
    EXPECT_TRUE(holder.GetDish()->Compare(DishOf({kProductMeat})));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCola})));
    EXPECT_TRUE(Ketta().GetHand(L).Compare(DishOf({kProductPotato})));
}

// The cola is put down from the left hand but comes back into the right one, since an empty right
// hand is filled first. The second holder, visited in between with both hands empty, shows that a
// visit with nothing to give or take answers false.
TEST_F(KettaService, TheHolderTakesAHandsDishAndGivesItBackToAnEmptyHand)
{
    auto& holder = Make<TLRHolder>("o_food_holder_1");
    Hold(TLRDish(), DishOf({kProductCola}));
    EXPECT_TRUE(Ketta().ProcessObject(&holder, false));
    EXPECT_TRUE(holder.GetDish()->Compare(DishOf({kProductCola})));
    EXPECT_TRUE(Ketta().GetHand(R).empty());
    EXPECT_FALSE(Ketta().ProcessObject(&Make<TLRHolder>("o_food_holder_2"), false)) << "empty holder, empty hands";
    EXPECT_TRUE(Ketta().ProcessObject(&holder, false));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCola})));
    EXPECT_TRUE(holder.IsEmpty());
}

// The verdict is on the whole dish. Meat alone may be spiced but meat with ice may not, so one
// barred product rules out the rest; ham alone may not, but it does not spoil white bread with
// ham. A dish in neither group is refused, as raw meat shows. CanTakeChili is called on the class,
// so no hand has to be filled.
TEST_F(KettaService, CanTakeChiliTable)
{
    TLRDish spiced = DishOf({kProductMeat});
    spiced.mSpiced = true;
    const struct
    {
        const char* name;
        TLRDish dish;
        bool expected;
    } kCases[] = {
        {"empty", TLRDish(), false},
        {"already spiced", spiced, false},
        {"meat", DishOf({kProductMeat}), true},
        {"soup with bread", DishOf({kProductBreadForSoup, kProductSoupClam}), true},
        {"kebab", DishOf({kProductKebab}), true},
        {"coffee never", DishOf({kProductCoffee}), false},
        {"cola never", DishOf({kProductCola}), false},
        {"meat with ice never", DishOf({kProductMeat, kProductIce}), false},
        {"dessert never", DishOf({kProductDessert}), false},
        {"snack never", DishOf({kProductSnack}), false},
        {"dirty plate never", DishOf({kProductDirtyPlate}), false},
        {"dirty glass never", DishOf({kProductDirtyGlass}), false},
        {"raw meat is not on either list", DishOf({kProductMeatRaw}), false},
        {"ham alone is not on either list", DishOf({kProductHam}), false},
        {"bread with ham", DishOf({kProductWhiteBread, kProductHam}), true},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.expected, TLRKetta::CanTakeChili(c.dish)) << c.name;
}

// The dry run answers false although it empties the planned hands, so its answer says nothing
// about whether the plan changed. The real visit that follows empties the real hands and answers
// true.
TEST_F(KettaService, TheTrashBinTakesBothHandsAndADryRunOnlyEmptiesThePlannedHands)
{
    auto& bin = Make<TLRTrashbin>("o_trashbin");
    Hold(DishOf({kProductMeat}), DishOf({kProductCola}));
    Ketta().UpdateOrdersBlink(); // the planned hands are copies of the hands
    EXPECT_FALSE(Ketta().ProcessObject(&bin, true));
    EXPECT_TRUE(Ketta().GetPlannedHand(R).empty());
    EXPECT_FALSE(Ketta().GetHand(R).empty());
    EXPECT_TRUE(Ketta().ProcessObject(&bin, false));
    EXPECT_TRUE(Ketta().GetHand(R).empty());
    EXPECT_TRUE(Ketta().GetHand(L).empty());
}

// The hands planned after a queued visit of the bin are the hands the visit leaves: a dirty plate
// beside a dish goes alone and the dish stays planned (in her right hand, as a lone dish is
// carried), so the taps queued after the bin (serving that dish) are judged on what she will
// really hold.
TEST_F(KettaService, ADryRunOfTheBinKeepsWhatTheBinLeavesInHand)
{
    auto& bin = Make<TLRTrashbin>("o_trashbin");
    const struct
    {
        const char* name;
        TLRDish right, left;
        TLRDish kept; // in her right hand, the left one empty
    } kCases[] = {
        {"a dirty plate beside bread", DishOf({kProductDirtyPlate}), DishOf({kProductBreadForMeat}),
         DishOf({kProductBreadForMeat})},
        {"bread beside a dirty glass", DishOf({kProductBreadForMeat}), DishOf({kProductDirtyGlass}),
         DishOf({kProductBreadForMeat})},
        {"burnt meat beside cola", DishOf({kProductMeatBad}), DishOf({kProductCola}), DishOf({kProductCola})},
        {"two dishes both go", DishOf({kProductMeat}), DishOf({kProductCola}), TLRDish()},
        {"a lone dirty plate", DishOf({kProductDirtyPlate}), TLRDish(), TLRDish()},
    };
    // Each case runs the dry run first and then the real visit from the same hands, and both must
    // end alike. The planned hands are reloaded every round, otherwise the leftover of the
    // previous case would be judged. With a dirty plate on the right and bread on the left, the
    // plate goes and the bread moves to the right. Burnt meat is thrown out alone in the same way,
    // whereas two ordinary dishes go together.
    for (const auto& c : kCases)
    {
        Hold(c.right, c.left);
        Ketta().UpdateOrdersBlink(); // the planned hands are copies of the hands
        Ketta().ProcessObject(&bin, true);
        EXPECT_TRUE(Ketta().GetPlannedHand(R).Compare(c.kept)) << c.name;
        EXPECT_TRUE(Ketta().GetPlannedHand(L).empty()) << c.name;
        Ketta().ProcessObject(&bin, false);
        EXPECT_TRUE(Ketta().GetHand(R).Compare(c.kept)) << c.name << ": the real visit";
        EXPECT_TRUE(Ketta().GetHand(L).empty()) << c.name << ": the real visit";
    }
}

// A visit that cannot be carried out is said with the cross over its object and drops only
// itself: the taps queued after it are carried out (with bread in hand, the bin and then a
// source both count).
TEST_F(KettaService, AFailedVisitShowsItsCrossAndDropsOnlyItself)
{
    auto& meat = Make<TLRSource>("o_meat");
    auto& bin = Make<TLRTrashbin>("o_trashbin");
    auto& potato = Make<TLRSource>("o_potato");
    // Nothing combines with what she holds: the meat cannot be taken.
    Hold(DishOf({kProductCola}), DishOf({kProductDessert}));
    // The order of the three taps matters. The meat fails because both hands are full, the bin
    // then takes cola and dessert together, and only those emptied hands let the potato crate give
    // its raw potato. Had the failure dropped the whole chain, she would still hold cola and
    // dessert.
    Ketta().AddObject(&meat);
    Ketta().AddObject(&bin);
    Ketta().AddObject(&potato);
    EXPECT_EQ(3u, Ketta().GetQueue().size());
    // At most 30 frames of 50 ms, or 1.5 s, so that the cross raised by the first visit can still
    // be seen once the chain is done.
    StepUntilIdle(50, 30);
    EXPECT_TRUE(Ketta().GetQueue().empty());
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductPotatoRaw}))) << "the bin and the crate were visited";
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    const TRefusalSign& cross = Ketta().GetRefusalSign();
    EXPECT_TRUE(cross.IsVisible()) << "the failed visit is said";
    const TPoint tapped = meat.GetTouchCentre();
    EXPECT_EQ(TVec2(float(tapped.x), float(tapped.y)), cross.GetCentre()) << "over the object tapped";
    // The cross stays long enough to read, then goes by itself.
    for (int frame = 0; frame < 100 && cross.IsVisible() && cross.GetShownFor() < TRefusalSign::kReadTime - 0.1f;
         ++frame)
        Step(50);
    EXPECT_TRUE(cross.IsVisible());
    // The loop above stops about 0.1 s short of kReadTime. These twelve frames add 0.6 s, which
    // passes that moment and leaves roughly half a second for the cross to go.
    for (int frame = 0; frame < 12; ++frame)
        Step(50);
    EXPECT_FALSE(cross.IsVisible());
}

// A number is a place in the chain of visits still to come, the target included, and not a label
// fixed at the tap. The marks are therefore renumbered when a visit ends, and an object tapped
// twice loses one mark per visit.
TEST_F(KettaService, ChecksMarksNumberTheTargetFirstAndAnObjectQueuedTwiceShowsTwoMarks)
{
    auto& meat = Make<TLRSource>("o_meat");
    auto& potato = Make<TLRSource>("o_potato");
    Ketta().AddObject(&meat);
    Ketta().AddObject(&potato);
    Ketta().AddObject(&meat);
    // Numbers 1, 2 and 3: the meat shows two marks under its first number.
    EXPECT_EQ(2, meat.GetCheckMarks().GetShownCount());
    EXPECT_EQ(1, potato.GetCheckMarks().GetShownCount());
    EXPECT_EQ(MarkText("1"), meat.GetCheckMarks().GetNumber()->mTextGraphic->GetText().get_utf8());
    EXPECT_EQ(MarkText("2"), potato.GetCheckMarks().GetNumber()->mTextGraphic->GetText().get_utf8());

    Step(50); // the meat becomes the target: still marked, the queue behind it
    EXPECT_EQ(&meat, Ketta().GetTarget());
    EXPECT_EQ(2, meat.GetCheckMarks().GetShownCount());
    EXPECT_EQ(1, potato.GetCheckMarks().GetShownCount());
    Step(50); // on her own cell: the one waypoint goes
    Step(50); // the meat visited
    Step(50); // the potato is next, numbered 1, the meat's second entry behind it
    EXPECT_EQ(&potato, Ketta().GetTarget());
    EXPECT_EQ(MarkText("1"), potato.GetCheckMarks().GetNumber()->mTextGraphic->GetText().get_utf8());
    EXPECT_EQ(1, meat.GetCheckMarks().GetShownCount());

    // At this point the potato is the target and the meat still waits in the queue. Dropping the
    // chain has to clear both kinds of entry along with their marks, and leave her standing.
    Ketta().DropChain();
    EXPECT_EQ(nullptr, Ketta().GetTarget());
    EXPECT_TRUE(Ketta().GetQueue().empty());
    EXPECT_TRUE(Ketta().GetPath().empty());
    EXPECT_FALSE(meat.IsPointed());
    EXPECT_EQ(0, meat.GetCheckMarks().GetShownCount());
    EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
}

// While a lesson's step locks the room, the objects the level still lets her use are queued like
// any: a second tap while she walks to the first is not lost.
TEST_F(KettaService, ALockedHeroineWithATargetStillQueuesTaps)
{
    auto& meat = Make<TLRSource>("o_meat");
    auto& potato = Make<TLRSource>("o_potato");
    Ketta().AddObject(&meat);
    // One frame turns the meat from a queue entry into the target and leaves the queue empty. The
    // single entry expected below can then only be the potato, tapped after the lock was set.
    Step(50);
    Ketta().mLocked = true;
    Ketta().AddObject(&potato);
    ASSERT_EQ(1u, Ketta().GetQueue().size());
    EXPECT_EQ(&potato, Ketta().GetQueue().front());
    EXPECT_TRUE(potato.IsPointed());
    EXPECT_TRUE(meat.IsPointed());
}

TEST_F(KettaService, PowerUpsShowTheirMessage)
{
    Ketta().HeartUp();
    Ketta().SpeedUp();
    // Each power-up adds one flying text. The count is exact because TearDown empties this shared
    // storage after every test.
    EXPECT_EQ(2u, TStorage<TVLFlyText>::mHolder.size());
    EXPECT_FLOAT_EQ(10.0f, Ketta().GetSpeedBonusTimeLeft());
    // A second speed power-up restarts the full time.
    Step(100);
    // After the 100 ms step about 9.9 s are left. The second power-up sets the time back to 10 and
    // does not add to it, which would give 19.9.
    Ketta().SpeedUp();
    EXPECT_FLOAT_EQ(10.0f, Ketta().GetSpeedBonusTimeLeft());
}

TEST_F(KettaService, HandsFillRightFirstAndTheVisualsShowThem)
{
    Hold(TLRDish(), DishOf({kProductCola}));
    // This call moves a lone left dish to the right hand and brings the visuals into line; Hold
    // alone does neither.
    Ketta().UpdateDishes();
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCola})));
    EXPECT_TRUE(Ketta().GetHand(L).empty());
    EXPECT_TRUE(Ketta().GetHandVisual(R).GetOrder().Compare(DishOf({kProductCola})));
    EXPECT_TRUE(Ketta().GetHandVisual(L).GetOrder().empty());
    EXPECT_FALSE(Ketta().HaveDirtyItems());
    Hold(DishOf({kProductCola}), DishOf({kProductDirtyGlass}));
    EXPECT_TRUE(Ketta().HaveDirtyItems());
    Hold(DishOf({kProductDirtyPlate, kProductCola}));
    EXPECT_FALSE(Ketta().HaveDirtyItems()) << "only a hand holding exactly a dirty item";

    // The right hand still holds the dirty plate and cola from above. FilterProducts changes the
    // order it is given, striking out what she carries, so of cola, ice and dirty plate only the
    // ice remains.
    TLROrder order(kProductCola, kProductIce, kProductDirtyPlate);
    Ketta().FilterProducts(order);
    EXPECT_TRUE(order.Compare(TLROrder(kProductIce)));
}

TEST_F(KettaService, AtTheJukeboxHerHandsLookEmptyUntilAnyOtherVisitEvenAForeseenOne)
{
    auto& jukebox = Make<TLRJukeBox>("o_jukebox");
    auto& meat = Make<TLRSource>("o_meat");
    Hold(DishOf({kProductCola}));
    Ketta().UpdateDishes();
    // Both answers are false for different reasons: the dry run never counts the jukebox, and the
    // real visit finds it not ready yet.
    EXPECT_FALSE(Ketta().ProcessObject(&jukebox, true)) << "never foreseen";
    EXPECT_FALSE(Ketta().ProcessObject(&jukebox, false)) << "resting";
    jukebox.SetState(TLRJukeBox::kStateReady);
    // The visit goes through the queue and the frames rather than a direct call, because the state
    // to check is the one left after her update has finished the visit. Only the visuals are
    // emptied there; the hand keeps its cola.
    Ketta().AddObject(&jukebox);
    StepUntilIdle(50, 10);
    EXPECT_EQ(TLRKetta::kStateJukebox, Ketta().GetState()) << "the end of the visit keeps her there";
    EXPECT_EQ(TLRJukeBox::kStateStarting, jukebox.GetState());
    EXPECT_TRUE(Ketta().GetHandVisual(R).GetOrder().empty());
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCola})));
    EXPECT_EQ(0u, Ketta().GetBodySprite()->mDrawSpec.mFlags);

    // A tap elsewhere: the foreseeing dry run already ends her turn at the jukebox.
    Ketta().AddObject(&meat);
    // No frame has run since the tap, so it is AddObject itself that brings her back to standing
    // and shows the cola again.
    EXPECT_EQ(TLRKetta::kStateStand, Ketta().GetState());
    EXPECT_TRUE(Ketta().GetHandVisual(R).GetOrder().Compare(DishOf({kProductCola})));
}

TEST_F(KettaService, TheChiliSpicesTheFirstHandThatMayTakeIt)
{
    auto& chili = Make<TLRChili>("o_chili");
    // The chili fills over time, so it is given up to ten updates of one second each and the test
    // stops at once if that was not enough.
    for (int i = 0; i < 10 && !chili.IsFilled(); ++i)
        chili.Update(1.0f);
    ASSERT_TRUE(chili.IsFilled());
    // Cola can never be spiced, so the right hand is passed over and the meat on the left gets the
    // chili. One use empties it.
    Hold(DishOf({kProductCola}), DishOf({kProductMeat}));
    EXPECT_FALSE(Ketta().ProcessObject(&chili, true)) << "a dry run of the chili does nothing";
    EXPECT_TRUE(Ketta().ProcessObject(&chili, false));
    EXPECT_FALSE(Ketta().GetHand(R).mSpiced);
    EXPECT_TRUE(Ketta().GetHand(L).mSpiced);
    EXPECT_FALSE(chili.IsFilled());
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_take"));
    EXPECT_FALSE(Ketta().ProcessObject(&chili, false)) << "empty now";
}

TEST_F(KettaService, TheMincedMeatTrayGivesAPortionOnlyWhileItHasOne)
{
    auto& tray = Make<TLRMincedMeat>("o_minced_meat");
    ASSERT_EQ(0, tray.GetPortions());
    EXPECT_FALSE(Ketta().ProcessObject(&tray, false));
    tray.FillMeat();
    ASSERT_GT(tray.GetPortions(), 0);
    // The size of a filling is not assumed: the count is read first and must drop by exactly one.
    // What she receives is a raw cutlet.
    const int portions = tray.GetPortions();
    EXPECT_TRUE(Ketta().ProcessObject(&tray, false));
    EXPECT_EQ(portions - 1, tray.GetPortions());
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCutletRaw})));
}

TEST_F(KettaService, TheDishOfTheDayFillsEmptyHandsPortionByPortionAndAnEmptyCounterGivesNothing)
{
    auto& counter = Make<TLRDishOfTheDay>("o_dish_of_the_day_1");
    counter.AddDishes(DishOf({kProductCola}), 2);
    EXPECT_TRUE(Ketta().ProcessObject(&counter, true));
    EXPECT_TRUE(Ketta().GetHand(R).empty()) << "a dry run fills only the planned hands";
    // Two portions were put out and both real visits succeed, the first filling the right hand and
    // the second the left, so the dry run before them used up nothing.
    EXPECT_TRUE(Ketta().ProcessObject(&counter, false));
    EXPECT_TRUE(Ketta().ProcessObject(&counter, false));
    EXPECT_TRUE(Ketta().GetHand(R).Compare(DishOf({kProductCola})));
    EXPECT_TRUE(Ketta().GetHand(L).Compare(DishOf({kProductCola})));
    EXPECT_TRUE(counter.IsEmpty());
    // The two refusals cover different hands. Here both hold the very dish the counter served, and
    // after the next Hold both are empty.
    EXPECT_FALSE(Ketta().ProcessObject(&counter, false)) << "empty: nothing merged in for free";
    Hold(TLRDish());
    EXPECT_FALSE(Ketta().ProcessObject(&counter, false)) << "empty: no portion for an empty hand";
    EXPECT_TRUE(Ketta().GetHand(R).empty());
}

TEST_F(KettaService, TheRingingPhoneCallsTheApprenticeAndAVisitToAnyOtherIsRefused)
{
    // The points are set to 5 of 5 before the phone is built, and the phone is then made ready by
    // hand so that the test need not wait for it to ring.
    TUserData::GetInstance()->mLevelData.mApprenticePoints = 5;
    TUserData::GetInstance()->mLevelData.mApprenticePointsCollected = 5;
    auto& phone = Make<TLRHelpCaller>("o_help_caller");
    phone.SetState(TLRHelpCaller::kStateReady);
    EXPECT_TRUE(Ketta().ProcessObject(&phone, true));
    EXPECT_FALSE(TUserData::GetInstance()->mLevelData.mApprenticeActive) << "a dry run calls nobody";
    EXPECT_TRUE(Ketta().ProcessObject(&phone, false));
    EXPECT_TRUE(TUserData::GetInstance()->mLevelData.mApprenticeActive);
    EXPECT_FALSE(Ketta().ProcessObject(&phone, false)) << "not ringing any more: nothing to do there";
}

} // namespace
