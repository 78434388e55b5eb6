// The pointer over the level: which object is under it, what a tap does, the cursor picture,
// and the highlighting of what a waiting guest's order needs.
#include <gtest/gtest.h>

#include "play/level_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/jukebox.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/ketta.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// One seat and a guest who arrives after a second.
constexpr const char* kOneGuest = R"(<level1 level_time="60" goal="100" expert="200">
  <places><a x="20" y="12" type="2"/></places>
  <line1><customer1 type="1" color="2" count="1" time="3" abs_time="1"/></line1></level1>)";

// A point near the lower right corner with no object under it. Tests use it to take the pointer
// off everything, so a level built here must keep that spot free.
const TPoint kFloor(1000, 740);

class LevelInput : public LevelTest
{
protected:
    // Frames of 50 ms through the level.
    void Run(float seconds)
    {
        // The small margin absorbs rounding in the repeated sum of 0.05, which could otherwise add
        // a frame. Run(0.05f) gives exactly one frame and Run(2.5f) gives fifty.
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }
};

TEST_F(LevelInput, EqualLayersPickTheEarlierObjectAndAHigherLayerWins)
{
    TLRLevel& level = Build(kOneGuest);
    // The targets lie 10 pixels apart, so the point (505, 600) is inside both. With equal layers
    // the one added first wins.
    TTapTarget* first = AddTarget(kObjSource, TVec2(500, 600), 4);
    TTapTarget* second = AddTarget(kObjSource, TVec2(510, 600), 4);
    level.OnMouseMove(TPoint(505, 600));
    EXPECT_EQ(first, level.GetHoverObject());
    second->SetLayer(5);
    // The pointer has not moved, but the object under it is looked up on a move, so the same point
    // is sent again after the layer changes.
    level.OnMouseMove(TPoint(505, 600));
    EXPECT_EQ(second, level.GetHoverObject());
    level.OnMouseMove(kFloor);
    EXPECT_EQ(nullptr, level.GetHoverObject());
}

TEST_F(LevelInput, TheJukeboxWinsOverWhatItOverlaps)
{
    // Equipment is read from the level's record when the level is built, so the upgrade has to be
    // set before Build; the same holds in the tests below.
    TUserData::GetInstance()->mLevelData.mUpgJukebox = 1;
    TLRLevel& level = Build(kOneGuest);
    TLRJukeBox* jukebox = level.GetJukeBox();
    ASSERT_NE(nullptr, jukebox);
    const TPoint point = Inside(*jukebox);
    // Centred on the very point tested and ten layers higher, this target would win by the layer
    // rule of the previous test. The jukebox is an exception to that rule.
    AddTarget(kObjSource, TVec2(float(point.x), float(point.y)), jukebox->GetLayer() + 10);
    level.OnMouseMove(point);
    EXPECT_EQ(jukebox, level.GetHoverObject());
}

TEST_F(LevelInput, ATapQueuesAnUnlockedObjectForTheHeroineAndALockedStationIsIgnored)
{
    TUserData::GetInstance()->mLevelData.mUpgMeatSt1 = 1;
    TLRLevel& level = Build(kOneGuest);
    TLRObject* stove = Find(kObjStove);
    ASSERT_NE(nullptr, stove);
    const TPoint point = Inside(*stove);
    // A full press and release on the locked station must leave both her queue and her present
    // target empty. Checking one alone would miss a visit that had already moved from the queue to
    // the target.
    stove->mLocked = true;
    level.OnMouseDown(point);
    level.OnMouseUp(point);
    EXPECT_TRUE(level.GetKetta()->GetQueue().empty());
    EXPECT_EQ(nullptr, level.GetKetta()->GetTarget());

    stove->mLocked = false;
    level.OnMouseDown(point);
    // No move was sent after unlocking: the press itself finds the object under the pointer.
    ASSERT_EQ(stove, level.GetHoverObject());
    const auto& queue = level.GetKetta()->GetQueue();
    // She may have taken the stove as her target at once or still have it waiting last in the
    // queue; the test accepts both.
    EXPECT_TRUE(level.GetKetta()->GetTarget() == stove || (!queue.empty() && queue.back() == stove));
}

TEST_F(LevelInput, TheCursorShowsWhatIsUnderThePointerAndTheDraggedParty)
{
    TLRLevel& level = Build(kOneGuest);
    TTapTarget* source = AddTarget(kObjSource, TVec2(500, 600), 4);
    level.OnMouseMove(kFloor);
    EXPECT_EQ(TLRLevel::kCursorArrow, level.GetCursor());
    level.OnMouseMove(Inside(*source));
    EXPECT_EQ(TLRLevel::kCursorClick, level.GetCursor());

    // The guest is due after one second, which leaves another second and a half to come in and
    // join the queue.
    Run(2.5f);
    TLRCustomerGroup* party = level.GetCustomerQueue()->GetGroup(0);
    ASSERT_NE(nullptr, party) << "the guest has arrived";
    const TLRCustomer* guest = party->GetCustomers()[0];
    // The guest's position is too low to point at, so the test aims 50 pixels above it, on the
    // figure itself.
    const TPoint onGuest(int(guest->GetPosition().x), int(guest->GetPosition().y) - 50);
    level.OnMouseMove(onGuest);
    EXPECT_EQ(TLRLevel::kCursorOpen, level.GetCursor());

    level.OnMouseDown(onGuest);
    EXPECT_EQ(TLRLevel::kCursorGrab, level.GetCursor());
    TLRObject* hover = level.GetHoverObject();
    level.OnMouseMove(Inside(*source));
    // While a party is held, moves do not change the hovered object, even over another target. The
    // release looks again at what lies under the pointer, which brings back the click cursor.
    EXPECT_EQ(hover, level.GetHoverObject()) << "frozen while a party is dragged";
    EXPECT_EQ(TLRLevel::kCursorGrab, level.GetCursor());

    level.OnMouseUp(Inside(*source));
    EXPECT_EQ(TLRLevel::kCursorClick, level.GetCursor()) << "back to what is under the pointer";
}

TEST_F(LevelInput, APressWhilePickupIsDeniedLeavesThePartyWaiting)
{
    TLRLevel& level = Build(kOneGuest);
    Run(2.5f);
    TLRCustomerGroup* party = level.GetCustomerQueue()->GetGroup(0);
    ASSERT_NE(nullptr, party);
    const TLRCustomer* guest = party->GetCustomers()[0];
    const TPoint onGuest(int(guest->GetPosition().x), int(guest->GetPosition().y) - 50);
    // The denied press must neither grab the party nor disturb it. Repeating the same press at the
    // same point once pickup is allowed proves that the party was still waiting there.
    level.SetDenyCustomersPickup(true);
    level.OnMouseDown(onGuest);
    EXPECT_FALSE(level.GetCustomerQueue()->CustomerGrabbed());
    level.OnMouseUp(onGuest);
    level.SetDenyCustomersPickup(false);
    level.OnMouseDown(onGuest);
    EXPECT_TRUE(level.GetCustomerQueue()->CustomerGrabbed());
}

} // namespace
} // namespace restaurant_test

namespace restaurant_test {
namespace {

class OrderHighlight : public LevelTest
{
protected:
    // A guest of the order seated at the level's first seat, in the state.
    TLRCustomer* Seat(const TLROrder& order, int state)
    {
        // Type, colour and order are set before Init. The guest is then handed to the seat, which
        // deletes it, so the returned pointer is good only as long as the seat keeps the guest.
        // The wanted state comes last, so that seating cannot replace it.
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetColor(kColorRed);
        guest->SetOrder(order);
        guest->Init();
        guest->SetState(0);
        Level().GetPlaces()[0]->SetCustomer(guest); // the seat owns it
        guest->SetState(state);
        return guest;
    }
    // On the seated guest.
    TPoint OnSeat() const
    {
        // Needs mSeat set and a guest seated there; neither is checked.
        const TVec2 guest = mSeat->GetCustomer()->GetPosition();
        return TPoint(int(guest.x), int(guest.y) - 50);
    }
    void Point(const TPoint& point)
    {
        Level().OnMouseMove(point);
        // A frame follows the move, so that the highlighting has settled before a test looks at
        // it.
        Level().Update(0.05f);
    }
    TLRObject* BreadBin() const
    {
        // The kind is tested before the cast, as the product type exists on sources alone. This
        // relies on the tests of this group adding no plain tap target of the source kind. The
        // const_cast is there because Level() is not const.
        for (TLRObject* object : const_cast<OrderHighlight*>(this)->Level().GetObjects())
            if (object->GetObjectID() == kObjSource &&
                static_cast<TLRSource*>(object)->GetProductType() == kProductBreadForSoup)
                return object;
        return nullptr;
    }

    // Belongs to the level. A test sets it after Build and before it calls OnSeat.
    TLRCustomerPlace* mSeat = nullptr;
};

TEST_F(OrderHighlight, AWaitingGuestsOrderLightsItsSourcesUntilThePointerLeavesForTheFloor)
{
    TUserData::GetInstance()->mLevelData.mUpgMeatProd1 = 1;
    Build(kOneGuest);
    mSeat = Level().GetPlaces()[0];
    // State 10 is a guest still reading the menu, state 11 one whose order is waiting. The seat
    // counts as pointed at in both, but the order lights its sources in the second alone.
    TLRCustomer* guest = Seat(TLROrder(kProductBreadForSoup, kProductSoupClam), 10);
    TLRObject* bin = BreadBin();
    ASSERT_NE(nullptr, bin);

    Point(OnSeat());
    EXPECT_EQ(mSeat, Level().GetPointedPlace());
    EXPECT_FALSE(bin->IsHighLighted()) << "a guest reading the menu shows nothing";

    guest->SetState(11);
    // The pointer leaves and comes back so that the seat is entered anew with the guest in the new
    // state.
    Point(kFloor);
    Point(OnSeat());
    EXPECT_TRUE(bin->IsHighLighted());
    EXPECT_EQ(mSeat, Level().GetHighLightedPlace());

    // Moving from the guest to a source keeps the order lit, so the player can follow the light to
    // it; the floor puts it out.
    Point(Inside(*bin));
    EXPECT_TRUE(bin->IsHighLighted()) << "over a source the seat's order stays lit";
    Point(kFloor);
    EXPECT_FALSE(bin->IsHighLighted());
    EXPECT_EQ(nullptr, Level().GetHighLightedPlace());
}

TEST_F(OrderHighlight, EverythingAnOrderLightsGoesOutWhenThePointerLeavesForTheFloor)
{
    // A cutlet has no source: it is lit at the minced-meat tray, which holds its raw form.
    TUserData::GetInstance()->mLevelData.mUpgMeatPlace = 1;
    Build(kOneGuest);
    mSeat = Level().GetPlaces()[0];
    TLRObject* tray = Find(kObjMincedMeat);
    ASSERT_NE(nullptr, tray);
    Seat(TLROrder(kProductCutlet), 11);

    Point(OnSeat());
    ASSERT_TRUE(tray->IsHighLighted());
    Point(kFloor);
    EXPECT_FALSE(tray->IsHighLighted());
    // Looks through the whole level, not just the tray, so that nothing the order lit is left
    // behind. The room is exempt because its highlight is the sign for the dish of the day, tested
    // next.
    for (const TLRObject* object : Level().GetObjects())
        if (!object->IsObjectID(kObjRoom))
            EXPECT_FALSE(object->IsHighLighted()) << "kind " << object->GetObjectID() << " still lit";
}

TEST_F(OrderHighlight, TheRoomsSignShowsWhileAnOpenOrderHoldsTheDishOfTheDay)
{
    TUserData::GetInstance()->mLevelData.mDishDay1Type = 1;
    TUserData::GetInstance()->mLevelData.mDishDay1Count = 2;
    Build(kOneGuest);
    TLRObject* room = Find(kObjRoom);
    // The order goes straight to the cooking manager, without a guest or a pointer: the sign
    // depends on the open orders. Removal is given a newly made equal order, so orders are matched
    // by their contents.
    TLRCookingManager::m_this->AddOrder(TLROrder(kProductBreadForSoup, kProductSoupClam, kProductSouseRed));
    EXPECT_TRUE(room->IsHighLighted());
    TLRCookingManager::m_this->RemoveOrder(TLROrder(kProductBreadForSoup, kProductSoupClam, kProductSouseRed));
    EXPECT_FALSE(room->IsHighLighted());
}

// At the jukebox she stays while its tune starts; a visit queued behind it sends her on at once and
// the tune never plays (the game's rule). The jukebox says so, where it was tapped.
TEST_F(LevelInput, AJukeboxLeftBeforeItsTunePlaysSaysSo)
{
    for (const bool queuedBehind : {false, true})
    {
        SCOPED_TRACE(queuedBehind ? "a visit queued behind it" : "nothing queued");
        Record().mUpgJukebox = 1;
        TLRLevel& level = Build(kOneGuest);
        TLRJukeBox& jukebox = *level.GetJukeBox();
        // Put into the ready state by hand, so that her visit can start a tune without waiting for
        // the jukebox.
        jukebox.SetState(TLRJukeBox::kStateReady);
        const TPoint tapped = Inside(jukebox);
        Tap(tapped);
        if (queuedBehind)
            Tap(Inside(*AddTarget(kObjRoom, TVec2(500, 600), 50)));
        // The jukebox stays in the queue while she is on her way, so the counts are 1 and 2. This
        // confirms that both taps were taken before the frames run.
        ASSERT_EQ(queuedBehind ? 2u : 1u, level.GetKetta()->GetQueue().size());
        const TRefusalSign& sign = level.GetKetta()->GetRefusalSign();
        // Ends as soon as the sign shows or the tune plays. The limit of 400 frames, 20 seconds of
        // play, keeps a failure from looping forever and leaves it to the checks below.
        for (int frame = 0; frame < 400 && !sign.IsVisible() && jukebox.GetState() != TLRJukeBox::kStatePlaying;
             ++frame)
            Run(0.05f);
        if (queuedBehind)
        {
            EXPECT_EQ(TLRJukeBox::kStateReady, jukebox.GetState()) << "the tune stopped unplayed";
            ASSERT_TRUE(sign.IsVisible()) << "the stopped tune showed no sign";
            // The sign stands at the tapped point, not at the middle of the jukebox, so the point
            // has to be remembered from the tap.
            EXPECT_EQ(TVec2(float(tapped.x), float(tapped.y)), sign.GetCentre()) << "where it was tapped";
            EXPECT_EQ(LocalString("refusal_tune_stopped"), sign.GetNote());
        }
        else
        {
            EXPECT_EQ(TLRJukeBox::kStatePlaying, jukebox.GetState()) << "the tune plays";
            EXPECT_FALSE(sign.IsVisible());
        }
        // The jukebox and sign references point into this level, so they must not be used after
        // this. The next round builds its own level.
        DeleteLevel();
    }
}

} // namespace
} // namespace restaurant_test
