// The restaurant worlds' hit tests (worlds 2 to 5) checked against the picture the player sees:
// every level of each world's pack in both modes. A picking pass draws each object that takes
// taps in a colour of its own (a guest table is one object: the table, both chairs and trays, the
// guests and their dishes; the trash bin with the recycling bin beside it), and at points spread
// over each object's pixels that no object drawn above it covers, a tap reaches that object: a
// kitchen object is visited, a table is visited at one of its seats (the heroine serves or clears
// the guest whose order or dish it is there) and takes a guest dropped on it at its free seat,
// empty or with a guest at the other, all over its picture (swept, not sampled); a lesson that
// holds back one seat of a table leaves the table's picture to the other seat. The lessons are
// checked at every step with the step's locks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "levelui/tutorialarrow.h"
#include "play/kitchen_pictures.h"
#include "play/pack_level_fixture.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/kitchen/dishvisual.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/room.h"
#include "restaurant/play/tutorialmanager.h"
#include "support/picking_pass.h"
#include "support/restaurant_pictures.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr int kPickedSamples = 16;
// A table is swept, not only sampled: a strip of its picture between two touch areas (as the
// seam in its middle between the chairs' halves was) must not escape the check. What the pointer is
// over and where a guest let go would sit are asked at every other pixel each way; whole taps are
// sampled.
constexpr int kSweepGrid = 2;
constexpr int kGuestAtTable = 11;    // seated, waiting for the food
constexpr int kGuestGoneDishes = 28; // gone, the dirty dish left on the table

std::string PickedAt(const TPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// The points of a sweep where the check failed: how many, and the first few.
class TMissed
{
public:
    void Add(const TPoint& point)
    {
        if (++mCount <= kShown)
            mFirst += (mFirst.empty() ? "" : " ") + PickedAt(point);
    }
    // Empty when none was missed.
    std::string Said() const { return mCount == 0 ? "" : std::to_string(mCount) + " points, first " + mFirst; }

private:
    static constexpr int kShown = 6;
    int mCount = 0;
    std::string mFirst;
};

class PickingCheck : public PackLevelTest
{
protected:
    void SetUp() override
    {
        PackLevelTest::SetUp();
        TiXmlElement* element = PackLevel(GetParam().level);
        ASSERT_NE(nullptr, element) << Where() << "no level element";
        BuildRow(element);
        Level().UnlockAll(); // a lesson's locks are checked on their own
    }

    TLRRoom01* Room() const { return static_cast<TLRRoom01*>(Find(kObjRoom)); }
    int Tables() { return int(Level().GetPlaces().size()) / 2; }
    TLRCustomerPlace* SeatAt(int index) { return Level().GetPlaces()[size_t(index)]; }

    // What one tap at the point sends the heroine to (null for nothing), and whether it showed the
    // refusal sign there.
    TLRObject* Tap(const TPoint& point, bool& refused)
    {
        TLRKetta& heroine = *Level().GetKetta();
        Level().DropChain();
        heroine.Update(TRefusalSign::kShowTime + 0.1f); // an earlier sign gone
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
        const TRefusalSign& sign = heroine.GetRefusalSign();
        refused = sign.IsVisible() && std::abs(sign.GetCentre().x - float(point.x)) < 1.0f &&
                  std::abs(sign.GetCentre().y - float(point.y)) < 1.0f;
        if (!heroine.GetQueue().empty())
            return heroine.GetQueue().back();
        return heroine.GetTarget();
    }

    // The pass over the level as drawn now: the tables are objects 1 to Tables(), the kitchen's
    // tappable objects follow (their list in mKitchen).
    void Draw(Testing::TPickingPass& pass)
    {
        for (int table = 0; table < Tables(); ++table)
            for (const TSpritePtr& sprite : Testing::GuestTablePictures(Room(), Level().GetPlaces(), table))
                pass.Assign(sprite, table + 1);
        mKitchen = pass.AssignEach(Level().GetObjects(), Tables() + 1, [this](TLRObject& object) {
            return Testing::KitchenObjectPictures(Room(), object);
        });
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    }

    // Each point of a sweep over the table: a tap reaches one of its seats (her visit there serves
    // or clears the guest whose order or dish it is) and shows no refusal; a guest dropped there
    // sits at a free seat of it when it has one.
    void ExpectTablesTakeTapsAndDrops(const Testing::TPickingPass& pass, const std::string& when)
    {
        for (int table = 0; table < Tables(); ++table)
        {
            TLRCustomerPlace* left = SeatAt(2 * table);
            TLRCustomerPlace* right = SeatAt(2 * table + 1);
            TLRCustomerPlace* free = !left->GetCustomer() ? left : !right->GetCustomer() ? right : nullptr;
            const std::vector<TPoint> points = pass.Samples(table + 1, kPickedSamples);
            EXPECT_FALSE(points.empty()) << Where() << when << "table " << table + 1 << " is not drawn";
            TMissed taps, drops;
            for (const TPoint& point : points)
            {
                bool refused = false;
                TLRObject* reached = Tap(point, refused);
                if (!(reached == left || reached == right) || refused)
                    taps.Add(point);
            }
            for (const TPoint& point : pass.Grid(table + 1, kSweepGrid))
            {
                // The pointer over the point is over a seat of the table, and a guest let go there
                // sits at a free seat of it.
                Level().OnMouseMove(point);
                if (Level().GetHoverObject() != left && Level().GetHoverObject() != right)
                    taps.Add(point);
                if (!free || free->mLocked)
                    continue;
                const TLRCustomerPlace* seated = Level().GetCustomerQueue()->SeatForParty(point, 1);
                if (!seated || seated->GetCustomer() || (seated != left && seated != right))
                    drops.Add(point);
            }
            EXPECT_EQ("", taps.Said()) << Where() << when << "table " << table + 1
                                       << ": taps there reached no seat of it, or were refused";
            EXPECT_EQ("", drops.Said()) << Where() << when << "table " << table + 1
                                        << ": a guest dropped there does not sit at its free seat";
        }
    }

    // Every sampled point of every kitchen object: a tap there queues a visit of that object, or,
    // where a lesson holds it back, shows the refusal sign there and queues nothing.
    void ExpectKitchenTakesTapsWhereDrawn(const Testing::TPickingPass& pass, const std::string& when)
    {
        for (size_t i = 0; i < mKitchen.size(); ++i)
        {
            TLRObject* object = mKitchen[i];
            const std::string what = Where() + when + "object kind " + std::to_string(object->GetObjectID()) + " (" +
                                     object->GetName().get_utf8() + ")";
            for (const TPoint& point : pass.Samples(Tables() + int(i) + 1, kPickedSamples))
            {
                bool refused = false;
                TLRObject* reached = Tap(point, refused);
                if (object->mLocked)
                    EXPECT_TRUE(refused && !reached)
                        << what << ", held back by the lesson, drawn at " << PickedAt(point) << ": "
                        << (reached ? "the tap reached " + std::to_string(reached->GetObjectID()) : "no refusal sign");
                else
                    EXPECT_EQ(object, reached) << what << " drawn at " << PickedAt(point) << ": the tap reached "
                                               << (reached ? std::to_string(reached->GetObjectID()) : "nothing");
            }
        }
    }

    std::vector<TLRObject*> mKitchen;
};

TEST_P(PickingCheck, EveryKitchenObjectTakesTapsWhereItIsDrawn)
{
    Testing::TPickingPass pass;
    Draw(pass);
    ExpectKitchenTakesTapsWhereDrawn(pass, "");
}

// A guest at one seat of every table (the left, then the right), waiting for her food and then
// gone with her dirty dish left; and a lesson that holds back every seat but hers.
TEST_P(PickingCheck, EveryTableTakesTapsAndDropsWhereItIsDrawn)
{
    Testing::TPickingPass empty;
    Draw(empty);
    ExpectTablesTakeTapsAndDrops(empty, "no guest yet: ");
    for (const int side : {0, 1})
    {
        for (int table = 0; table < Tables(); ++table)
            SeatGuest(*SeatAt(2 * table + side), kGuestAtTable);
        Testing::TPickingPass waiting;
        Draw(waiting);
        ExpectTablesTakeTapsAndDrops(waiting, "a guest waits for her food: ");

        Level().LockAll();
        for (int table = 0; table < Tables(); ++table)
            Level().UnlockPlace(unsigned(2 * table + side), false, true);
        ExpectTablesTakeTapsAndDrops(waiting, "the lesson asks for the guests' tables: ");
        Level().UnlockAll();

        for (int table = 0; table < Tables(); ++table)
        {
            TLRCustomer& guest = *SeatAt(2 * table + side)->GetCustomer();
            guest.SetState(kGuestGoneDishes);
            guest.GetPlate().Setup(TLROrder(kProductDirtyPlate));
        }
        Testing::TPickingPass dishes;
        Draw(dishes);
        ExpectTablesTakeTapsAndDrops(dishes, "a dirty dish left: ");
        for (TLRCustomerPlace* seat : Level().GetPlaces())
            if (seat->GetCustomer())
            {
                seat->GetCustomer()->SetState(TLRCustomer::kStateGone);
                seat->Update(0.0f); // the seat lets her go
            }
    }
}

// The lessons of the restaurant worlds, step by step with the step's locks: at every step, each
// kitchen object takes taps where it is drawn when the step leaves it usable, and shows the
// refusal sign there when the step holds it back; each table takes taps and drops for the seats
// the step leaves usable, and refuses them where it holds the whole table back. The step's arrow,
// placed as the lesson panel places it, points at what the step names without lying over it.
class LessonPickingCheck : public PickingCheck
{
protected:
    void AskTheStovesForTheTurn(bool asked)
    {
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjStove))
                static_cast<TLRStove*>(object)->SetQualityRequestState(asked ? TLRHeatStation::kRequestOpen
                                                                             : TLRHeatStation::kRequestClosed);
    }

    // Each sampled point of each table: a tap reaches a seat of it the step leaves usable, or
    // shows the refusal sign where no seat of it is; a guest dropped there sits at a free seat of
    // it the step leaves usable, or is refused where there is none.
    void ExpectTablesFollowTheLocks(const Testing::TPickingPass& pass, const std::string& when)
    {
        for (int table = 0; table < Tables(); ++table)
        {
            const TLRCustomerPlace* seats[] = {SeatAt(2 * table), SeatAt(2 * table + 1)};
            const bool open = !seats[0]->mLocked || !seats[1]->mLocked;
            const bool freeSeat = seats[0]->TakesAGuest() || seats[1]->TakesAGuest();
            const std::string what = Where() + when + "table " + std::to_string(table + 1);
            for (const TPoint& point : pass.Samples(table + 1, kPickedSamples))
            {
                bool refused = false;
                const TLRObject* reached = Tap(point, refused);
                const bool atAnOpenSeat =
                    (reached == seats[0] && !seats[0]->mLocked) || (reached == seats[1] && !seats[1]->mLocked);
                if (open)
                    EXPECT_TRUE(atAnOpenSeat && !refused)
                        << what << " drawn at " << PickedAt(point) << ": the tap reached "
                        << (reached ? std::to_string(reached->GetObjectID()) : "nothing")
                        << (refused ? ", refused" : "");
                else
                    EXPECT_TRUE(refused && !reached)
                        << what << ", held back by the lesson, drawn at " << PickedAt(point) << ": "
                        << (reached ? "the tap reached " + std::to_string(reached->GetObjectID()) : "no refusal sign");
                const TLRCustomerPlace* seated = Level().GetCustomerQueue()->SeatForParty(point, 1);
                const bool takes = seated && seated->TakesAGuest();
                EXPECT_EQ(freeSeat, takes && (seated == seats[0] || seated == seats[1]))
                    << what << ": a guest dropped at " << PickedAt(point)
                    << (freeSeat ? " is refused, though a seat the lesson leaves usable is free"
                                 : " sits, though the lesson holds every free seat back");
            }
        }
    }

    // Every object the step names keeps all but a tenth of its drawn pixels clear of the step's
    // arrow: each kitchen object it leaves usable (a stove's turn sign while it asks), and each
    // table with a seat it leaves usable, with a guest waiting there and her order bubble where
    // the step serves a seated guest (the serving steps' arrows lay over the first seat's bubble).
    void ExpectTheArrowLeavesWhatTheStepNamesSeen(eTutorial step, const std::string& when)
    {
        constexpr float kMostUnderTheArrow = 0.1f;
        constexpr int kArrow = 1000;
        const TLRTutorialManager& lesson = *TLRTutorialManager::m_this;
        const TLRTutorialManager::TPanelDesc& panel = lesson.PanelDesc(step);
        const TLRTutorialManager::TLockDesc& locks = lesson.LockDesc(step);
        if (panel.hideAll || !panel.arrowShown || !locks.lockAll)
            return;
        const auto usable = [&locks](int seat) {
            return seat < TLRTutorialManager::TLockDesc::kTableCount &&
                   locks.places[size_t(seat)] != TLRTutorialManager::TLockDesc::kPlaceLocked;
        };
        std::vector<TLRCustomer*> seated;
        for (int seat = 0; seat < 2 * Tables(); ++seat)
            if (usable(seat) && locks.places[size_t(seat)] == TLRTutorialManager::TLockDesc::kPlaceIfOccupied &&
                !SeatAt(seat)->GetCustomer())
                seated.push_back(&SeatGuest(*SeatAt(seat), TLRCustomer::kStateWaitingForDish));
        for (TLRCustomerPlace* seat : Level().GetPlaces())
            seat->Update(0.5f); // her order bubble shows

        const TAnimatedSpritePtr arrow = levelui::MakeTutorialArrow();
        levelui::PlaceTutorialArrow(*arrow, panel.arrowPosition, panel.arrowDirection);
        arrow->SetVisible(true);
        Testing::TPickingPass pass;
        pass.PaintOthers(true);
        pass.Assign(arrow, kArrow);
        std::vector<std::pair<int, std::string>> named;
        int id = 1;
        for (int table = 0; table < Tables(); ++table)
        {
            if (!usable(2 * table) && !usable(2 * table + 1))
                continue;
            for (const TSpritePtr& sprite : Testing::GuestTablePictures(Room(), Level().GetPlaces(), table))
                pass.Assign(sprite, id);
            named.push_back({id++, "table " + std::to_string(table + 1)});
        }
        // The order bubble of each guest the step serves, on its own: the player reads it.
        for (int seat = 0; seat < 2 * Tables(); ++seat)
            if (const TLRCustomer* guest = SeatAt(seat)->GetCustomer(); guest && usable(seat))
            {
                pass.Assign(guest->GetCloud().GetBubbleSprite(), id);
                for (const TSpritePtr& dish : Testing::DishPictures(guest->GetCloud().GetDishVisual()))
                    pass.Assign(dish, id);
                named.push_back({id++, "the order bubble at seat " + std::to_string(seat + 1)});
            }
        for (TLRObject* object : Level().GetObjects())
        {
            // The trash bin stays usable in every step without being named.
            const std::vector<TSpritePtr> pictures = Testing::KitchenObjectPictures(Room(), *object);
            if (object->mLocked || pictures.empty() || object->IsObjectID(kObjTrashbin))
                continue;
            for (const TSpritePtr& sprite : pictures)
                pass.Assign(sprite, id);
            named.push_back({id++, "object kind " + std::to_string(object->GetObjectID()) + " (" +
                                       object->GetName().get_utf8() + ")"});
        }
        std::vector<TSpritePtr> drawn = TSpriteHolder::GetInstance()->GetSprites();
        drawn.push_back(arrow); // the panel draws its arrow over the overlay
        pass.Draw(drawn);
        for (const auto& [object, what] : named)
            EXPECT_LE(pass.CoveredShareBy(object, {kArrow}), kMostUnderTheArrow)
                << Where() << when << what << " lies " << int(100.0f * pass.CoveredShareBy(object, {kArrow}))
                << " % under the lesson's arrow at " << PickedAt(panel.arrowPosition);

        for (TLRCustomer* guest : seated)
            guest->SetState(TLRCustomer::kStateGone);
        for (TLRCustomerPlace* seat : Level().GetPlaces())
            seat->Update(0.0f); // the seat lets her go
    }
};

TEST_P(LessonPickingCheck, EveryStepTakesOrRefusesTapsAndDropsWhereObjectsAreDrawn)
{
    TLRTutorialManager& lesson = *TLRTutorialManager::m_this;
    lesson.StartTutorial(GetParam().Number());
    ASSERT_NE(kTutorialNone, lesson.GetCurrentStep()) << Where() << "no lesson";
    int steps = 0;
    for (; steps < 100 && lesson.GetCurrentStep() != kTutorialNone; ++steps)
    {
        const eTutorial step = lesson.GetCurrentStep();
        // A step that asks for a turn finds the stoves asking for it: their turn signs show while
        // it runs.
        const bool turn = lesson.LockDesc(step).object == kObjTrigger;
        if (turn)
            AskTheStovesForTheTurn(true);
        Testing::TPickingPass pass;
        Draw(pass);
        const std::string when = "step " + std::string(TTags<eTutorial>::getTag(step).get_utf8()) + ": ";
        ExpectKitchenTakesTapsWhereDrawn(pass, when);
        ExpectTablesFollowTheLocks(pass, when);
        ExpectTheArrowLeavesWhatTheStepNamesSeen(step, when);
        if (turn)
            AskTheStovesForTheTurn(false);
        lesson.Complete(step);
    }
    EXPECT_LT(steps, 100) << Where() << "the lesson never ended";
}

std::vector<sPackRow> LessonRows()
{
    std::vector<sPackRow> rows;
    for (const int number : {11, 12, 18, 21, 22, 31, 32, 36, 41, 42})
        rows.push_back({number / 10 + 1, false, number % 10});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(RestaurantLessons, LessonPickingCheck, ::testing::ValuesIn(LessonRows()), PackRowName);
INSTANTIATE_TEST_SUITE_P(LogRide, PickingCheck, ::testing::ValuesIn(WorldRows(2)), PackRowName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, PickingCheck, ::testing::ValuesIn(WorldRows(3)), PackRowName);
INSTANTIATE_TEST_SUITE_P(Submarine, PickingCheck, ::testing::ValuesIn(WorldRows(4)), PackRowName);
INSTANTIATE_TEST_SUITE_P(TreeTops, PickingCheck, ::testing::ValuesIn(WorldRows(5)), PackRowName);

} // namespace
} // namespace restaurant_test
