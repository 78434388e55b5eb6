// The level while it is played: the frame, the level time and the goals, the end test, the
// tutorial's locks and the dish-of-the-day reservations.
#include <gtest/gtest.h>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/holder.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/scoresys.h"
#include "support/closing_hint_places.h"
#include "support/drawn_rect.h"
#include "support/overlay_text.h"
#include "toolkit/closinghint.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr const char* kTwoSeats = R"(<level1 level_time="60" goal="100" expert="200">
  <places><a x="20" y="12" type="2"/><b x="30" y="12" type="3"/></places></level1>)";

size_t FlyingTexts()
{
    return TStorage<TVLFlyText>::mHolder.size();
}

class LevelRules : public LevelTest
{
protected:
    // World 3's second level as its pack gives it, its first seat left with the dish by a guest
    // gone (the seat owns the guest).
    void BuildWithADishLeft(eProduct dish)
    {
        LoadWorld(3);
        TiXmlElement* pack = PackRoot(PackFolder(3) + "pack3.xml", "levels");
        TiXmlElement* path = PackRoot(PackFolder(3) + "path3.xml", "path");
        ASSERT_NE(nullptr, pack);
        ASSERT_NE(nullptr, path);
        TLRLevel& level = Build(pack->FirstChildElement("level2"), path, 3, 2);
        ASSERT_FALSE(level.GetPlaces().empty());
        mGone = new TLRCustomer();
        mGone->SetCustomerType(0);
        mGone->Init();
        level.GetPlaces().front()->SetCustomer(mGone);
        mGone->SetState(TLRCustomer::kStateGoneDishesLeft);
        mGone->GetPlate().Setup(TLROrder(dish));
    }

    TLRCustomer* mGone = nullptr;
};

TEST_F(LevelRules, AFrameWithoutTimeChangesNothing)
{
    TLRLevel& level = Build(kTwoSeats);
    TTapTarget* target = AddTarget(kObjSource, TVec2(500, 300), 0);
    Progress().mLevelData.mLevelScore = 150;

    level.Update(0.0f);
    EXPECT_EQ(0, target->mUpdates);
    EXPECT_EQ(60.0f, Progress().GetLevelTime());
    EXPECT_FALSE(level.IsGoalReached());
    EXPECT_EQ(0u, FlyingTexts());

    level.Update(0.25f);
    EXPECT_EQ(1, target->mUpdates);
    EXPECT_FLOAT_EQ(59.75f, Progress().GetLevelTime());
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_FALSE(level.IsExpertReached());
    EXPECT_EQ(1u, FlyingTexts()) << "goal_achieved";
}

TEST_F(LevelRules, ARisePastBothGoalsShowsOnlyTheExpertMessage)
{
    TLRLevel& level = Build(kTwoSeats);
    Progress().mLevelData.mLevelScore = 250;
    level.Update(0.1f);
    EXPECT_TRUE(level.IsExpertReached());
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_EQ(1u, FlyingTexts());
    level.Update(0.1f);
    EXPECT_EQ(1u, FlyingTexts()) << "each message once";
}

TEST_F(LevelRules, TheTimeNeverGoesBelowZeroAndStandsWhileLocked)
{
    TLRLevel& level = Build(kTwoSeats);
    level.LockAll();
    level.Update(0.1f);
    EXPECT_EQ(60.0f, Progress().GetLevelTime());
    for (TLRObject* object : level.GetObjects())
        EXPECT_TRUE(object->mLocked) << TTags<eObjectID>::getTag(object->GetObjectID()).get_utf8();
    level.UnlockAll();
    Progress().mLevelTimeLeft = 0.05f;
    level.Update(0.1f);
    EXPECT_EQ(0.0f, Progress().GetLevelTime());
}

TEST_F(LevelRules, TheLevelEndsWhenTheTimeIsUpAndTheRestaurantIsEmpty)
{
    TLRLevel& level = Build(kTwoSeats);
    EXPECT_FALSE(level.Finished()) << "time left";
    Progress().mLevelTimeLeft = 0.0f;
    EXPECT_TRUE(level.Finished());

    level.GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductDirtyPlate);
    EXPECT_FALSE(level.Finished()) << "a dirty plate in her hand";
    level.GetKetta()->Hand(TLRKetta::kRight) = TLRDish();

    new TVLFlyText(1000, str("text"), TVec2(), str("config/curves/fx_message.xml"), TVec2(300, 200));
    EXPECT_FALSE(level.Finished()) << "a text still flies";
    TStorage<TVLFlyText>::DestroyAll();

    // A refusal sign, the bin's at the last moment, is read before the end panel covers it.
    level.GetKetta()->Refuse(TVec2(940, 624), str("why"));
    EXPECT_FALSE(level.Finished()) << "a refusal sign still shows";
    for (int frame = 0; frame < 200 && level.GetKetta()->GetRefusalSign().IsVisible(); ++frame)
        level.Update(0.05f);
    EXPECT_TRUE(level.Finished()) << "the sign had its time";

    Progress().mLevelTimeLeft = 10.0f;
    level.mEnd = true;
    EXPECT_TRUE(level.Finished()) << "the developer's end";
}

// Story level 22 as the game ships it, closed with the restaurant empty but for a dirty plate in
// the heroine's hand and a glass left on a table: a player who does not think of the bin still
// reaches the level's panel, as she bins them herself a moment later, unscored.
TEST_F(LevelRules, AClosedLevelKeptOpenOnlyByDirtyDishesEndsByItself)
{
    ASSERT_NO_FATAL_FAILURE(BuildWithADishLeft(kProductDirtyGlass));
    TLRLevel& level = Level();
    Progress().mLevelTimeLeft = 0.0f;
    level.GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductDirtyPlate);
    level.GetKetta()->Hand(TLRKetta::kLeft).AddToOrder(kProductMeatballs);
    const int score = Progress().GetLevelScore();

    Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_FALSE(level.Finished()) << "the player has a moment to clear them";
    for (int frame = 0; frame < 200 && !level.Finished(); ++frame)
        Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_TRUE(level.Finished()) << "within twenty seconds of game time";
    EXPECT_FALSE(level.GetKetta()->HaveDirtyItems());
    EXPECT_TRUE(level.GetKetta()->GetHand(TLRKetta::kLeft).FindProduct(kProductMeatballs) ||
                level.GetKetta()->GetHand(TLRKetta::kRight).FindProduct(kProductMeatballs))
        << "a dish that is no leftover stays hers";
    EXPECT_EQ(nullptr, level.GetPlaces().front()->GetCustomer());
    EXPECT_EQ(score, Progress().GetLevelScore()) << "the clearing is not scored for her";
}

// Closed, and nothing but dirty dishes keeps the restaurant open: from the first frame a short
// text over what is left to tap says so, over the bin while she carries them, over the table once
// only a table's dishes are left; it is gone when the level reaches its end.
TEST_F(LevelRules, AClosedLevelKeptOpenByDirtyDishesSaysWhereToClearThem)
{
    using VT51::Testing::DrawnRect;
    using VT51::Testing::ShownOverlayText;
    ASSERT_NO_FATAL_FAILURE(BuildWithADishLeft(kProductDirtyPlate));
    TLRLevel& level = Level();
    const TLRTrashbin* trash = nullptr;
    for (const TLRObject* object : level.GetObjects())
        if (object->IsObjectID(kObjTrashbin))
            trash = static_cast<const TLRTrashbin*>(object);
    ASSERT_NE(nullptr, trash);
    level.GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductDirtyGlass);
    level.Update(0.1f);
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin")) << "nothing to say before closing time";

    Progress().mLevelTimeLeft = 0.0f;
    level.Update(0.1f);
    const TSpriteText* bin = ShownOverlayText("closing_bin");
    ASSERT_NE(nullptr, bin) << "her hands first";
    EXPECT_EQ(nullptr, ShownOverlayText("closing_table"));
    VT51::Testing::ExpectHintOverTheBin(*bin, DrawnRect(*trash->GetPicture()));

    level.GetKetta()->Hand(TLRKetta::kRight) = TLRDish();
    level.Update(0.1f);
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin"));
    const TSpriteText* table = ShownOverlayText("closing_table");
    ASSERT_NE(nullptr, table) << "then the table";
    ASSERT_FALSE(mGone->GetPlate().GetShown().empty());
    VT51::Testing::ExpectHintOverTheDish(*table, DrawnRect(*mGone->GetPlate().GetShown().front().sprite));

    for (int frame = 0; frame < 200 && !level.Finished(); ++frame)
        Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_TRUE(level.Finished());
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin"));
    EXPECT_EQ(nullptr, ShownOverlayText("closing_table")) << "nothing left to say on the panel";
}

// The hint over the bin at the kitchen's right edge is read whole: all its words stand on the
// screen, as many as the same hint shows in the middle of the screen (it had run off the right
// edge, and "Closed! Throw the dirty dishes in the trash" read without its "dishes").
TEST_F(LevelRules, TheClosingHintOverTheBinStandsWholeOnTheScreen)
{
    using VT51::Testing::ShownOverlayText;
    ASSERT_NO_FATAL_FAILURE(BuildWithADishLeft(kProductDirtyPlate));
    TLRLevel& level = Level();
    level.GetKetta()->Hand(TLRKetta::kRight).AddToOrder(kProductDirtyGlass);
    Progress().mLevelTimeLeft = 0.0f;
    level.Update(0.1f);
    auto* overTheBin = const_cast<TSpriteText*>(ShownOverlayText("closing_bin"));
    ASSERT_NE(nullptr, overTheBin);
    const TRect drawn = ChangedBounds(*overTheBin);
    overTheBin->SetVisible(false);

    TClosingHint middle;
    middle.Show(TClosingHint::kBin, TVec2(kScreenWidth / 2.0f, kScreenHeight / 2.0f));
    const TRect whole = ChangedBounds(*middle.Get(TClosingHint::kBin));
    ASSERT_GT(whole.Width(), 0);
    EXPECT_GT(drawn.left, 0) << "cut at the screen's left edge";
    EXPECT_LT(drawn.right, kScreenWidth) << "cut at the screen's right edge";
    EXPECT_NEAR(whole.Width(), drawn.Width(), 2) << "words missing over the bin";
    EXPECT_NEAR(whole.Height(), drawn.Height(), 2) << "lines missing over the bin";
}

// The level is built without the player's progress too (then without its objects of the world):
// its frame and its end test stand without it as well, with no time to count down.
TEST_F(LevelRules, WithoutTheProgressTheFrameRunsAndTheLevelEnds)
{
    TUserData::Delete();
    if (!TLRScoreSys::GetInstance())
        TLRScoreSys::Create();
    TLRLevel level;
    level.Update(0.1f);
    EXPECT_TRUE(level.Finished()) << "no time left, nobody there";
}

TEST_F(LevelRules, ACarAtTheWindowKeepsTheLevelGoingAfterTheTime)
{
    TLRLevel& level = Build(R"(<level1 level_time="60" goal="100" expert="200">
        <line7><customer1 type="5" color="1" time="1" order_1="2"/></line7></level1>)");
    for (int frame = 0; frame < 200 && !level.GetCustomerQueue()->GetCar(); ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    ASSERT_NE(nullptr, level.GetCustomerQueue()->GetCar());
    Progress().mLevelTimeLeft = 0.0f;
    EXPECT_FALSE(level.Finished());
}

TEST_F(LevelRules, UnlockingByKindCountsFromOneInListOrder)
{
    TLRLevel& level = Build(kTwoSeats);
    TTapTarget* first = AddTarget(kObjHelpCaller, TVec2(100, 100), 0);
    TTapTarget* second = AddTarget(kObjHelpCaller, TVec2(200, 100), 0);
    TTapTarget* third = AddTarget(kObjHelpCaller, TVec2(300, 100), 0);
    level.LockAll();
    level.UnlockObjectID(kObjHelpCaller, 3);
    EXPECT_TRUE(first->mLocked) << "the level's own phone is the first";
    EXPECT_FALSE(second->mLocked);
    EXPECT_TRUE(third->mLocked);
    level.UnlockObjectID(kObjHelpCaller, 0);
    EXPECT_FALSE(first->mLocked);
    EXPECT_FALSE(third->mLocked);
    EXPECT_TRUE(level.GetKetta()->mLocked);
}

TEST_F(LevelRules, UnlockingSourcesAndStationsByProduct)
{
    TUserData::GetInstance()->mLevelData.mUpgCoffee = 1;
    TLRLevel& level = Build(kTwoSeats);
    level.LockAll();
    level.UnlockSource(kProductBreadForSoup);
    for (TLRObject* object : level.GetObjects())
        if (object->IsObjectID(kObjSource))
        {
            EXPECT_EQ(static_cast<TLRSource*>(object)->GetProductType() != kProductBreadForSoup, object->mLocked);
        }
    level.UnlockStation(kProductCoffee);
    int stations = 0;
    for (TLRObject* object : level.GetObjects())
        stations += object->IsObjectID(kObjStation) && !object->mLocked ? 1 : 0;
    EXPECT_EQ(1, stations) << "the coffee machine";
}

TEST_F(LevelRules, UnlockingASeatByItsGuest)
{
    struct Case
    {
        unsigned index;
        bool ifEmpty, ifOccupied;
        bool unlocked;
    };
    // Both seats are free.
    const Case cases[] = {
        {0, false, false, true}, {1, true, false, true}, {0, false, true, false}, {2, false, false, false}};
    TLRLevel& level = Build(kTwoSeats);
    for (const Case& c : cases)
    {
        level.LockAll();
        level.UnlockPlace(c.index, c.ifEmpty, c.ifOccupied);
        bool anyUnlocked = false;
        for (TLRCustomerPlace* seat : level.GetPlaces())
            anyUnlocked = anyUnlocked || !seat->mLocked;
        EXPECT_EQ(c.unlocked, anyUnlocked) << c.index << " " << c.ifEmpty << " " << c.ifOccupied;
        if (c.unlocked)
        {
            EXPECT_FALSE(level.GetPlaces()[c.index]->mLocked);
        }
    }
}

TEST_F(LevelRules, AStockOfThreeTakesThreeReservationsAndAFreeAtNoneStaysNone)
{
    TUserData::GetInstance()->mLevelData.mDishDay1Type = 1;
    TUserData::GetInstance()->mLevelData.mDishDay1Count = 3;
    TLRLevel& level = Build(kTwoSeats);
    level.FreeDishOfTheDay();
    EXPECT_EQ(0, level.GetReservedDishes()) << "never below none";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(level.ReserveDishOfTheDay()) << i;
    EXPECT_FALSE(level.CanChangeOrder());
    EXPECT_FALSE(level.ReserveDishOfTheDay());
    level.FreeDishOfTheDay();
    EXPECT_TRUE(level.CanChangeOrder());
    EXPECT_TRUE(level.ReserveDishOfTheDay());
}

// A guest who takes the dish of the day orders the dish the counter holds (what the minigame
// before the level made), whichever dish the level's file wished for her: she accepts it as it is
// drawn on the counter and in her bubble.
TEST_F(LevelRules, AGuestWhoTakesTheDishOfTheDayOrdersTheDishOnTheCounter)
{
    TUserData::GetInstance()->mLevelData.mDishDay1Type = 5; // tomato soup, bread, white sauce
    TUserData::GetInstance()->mLevelData.mDishDay1Count = 2;
    // Her file wishes bread and clam soup; her own order is meat.
    TLRLevel& level = Build(R"(<level1 level_time="60" goal="100" expert="200">
      <places><a x="20" y="12" type="2"/><b x="30" y="12" type="3"/></places>
      <line1><customer1 type="1" color="2" count="1" time="1" abs_time="1" order_1="14" order_4="5"/></line1></level1>)");
    ASSERT_NE(nullptr, level.GetDishOfTheDay());
    for (int frame = 0; frame < 100 && !level.GetCustomerQueue()->GetGroup(0); ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    for (int frame = 0; frame < 40; ++frame) // she walks up to the line
        Frame(50, [&](float dt) { level.Update(dt); });
    TLRCustomerGroup* party = level.GetCustomerQueue()->GetGroup(0);
    ASSERT_NE(nullptr, party);
    // Dragged from the line onto the first seat, as a player seats her.
    const TVec2 body = party->GetCustomers().front()->GetPosition();
    const TVec2 seat = level.GetPlaces().front()->GetCustomerPosition();
    level.OnMouseDown(TPoint(int(body.x), int(body.y) - 50));
    level.OnMouseMove(TPoint(int(seat.x), int(seat.y) + 20));
    level.OnMouseUp(TPoint(int(seat.x), int(seat.y) + 20));
    TLRCustomer* guest = level.GetPlaces().front()->GetCustomer();
    ASSERT_NE(nullptr, guest) << "seated";
    for (int frame = 0; frame < 400 && !guest->WaitsForFood(); ++frame)
        Frame(50, [&](float dt) { level.Update(dt); });
    ASSERT_TRUE(guest->WaitsForFood());
    EXPECT_TRUE(guest->GetOrder().Compare(*level.GetDishOfTheDay()->GetOrder()))
        << "she orders the dish on the counter";
    EXPECT_EQ(1, level.GetReservedDishes());
}

TEST_F(LevelRules, AnEmptyCounterTakesNoReservation)
{
    TLRLevel& level = Build(kTwoSeats);
    ASSERT_NE(nullptr, level.GetDishOfTheDay());
    level.GetDishOfTheDay()->mStock = 0;
    EXPECT_FALSE(level.CanChangeOrder());
    EXPECT_FALSE(level.ReserveDishOfTheDay());
}

} // namespace
} // namespace restaurant_test
