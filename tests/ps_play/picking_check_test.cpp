// The pirate ship's hit tests checked against the picture the player sees: every level of the
// pack in both modes, and the first level's lesson steps that ask for a table. A picking pass
// draws each object that takes taps in a colour of its own (a barrel table is one object: the
// barrel, both chairs and trays, the guests and their dishes; the trash bin with the recycling
// bin beside it), and at points spread over each object's pixels that no object drawn above it
// covers, a tap reaches that object and does what its picture promises: a table serves or clears
// the seat whose order or dish it is, and takes a party dropped on it at its free seat; where a
// lesson holds the object back, the tap shows the refusal sign where it was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "pirateship/play/room.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "support/picking_pass.h"
#include "support/ps_picking.h"
#include "support/ps_level_fixture.h"
#include "toolkit/flytext.h"
#include "toolkit/goalannouncements.h"
#include "toolkit/localstring.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr int kPickLevels = 10;
constexpr int kPickSamples = 16;

struct TPickRow
{
    bool expert;
    int level;
};

std::string PickRowName(const ::testing::TestParamInfo<TPickRow>& info)
{
    return std::string(info.param.expert ? "expert_" : "story_") + std::to_string(info.param.level);
}

void PrintTo(const TPickRow& row, std::ostream* out)
{
    *out << (row.expert ? "expert" : "story") << " level " << row.level;
}

std::string PickAt(const TPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// What a tap reached, for a failure's message.
std::string Whom(const TPSGameObject* reached)
{
    return reached ? "object kind " + std::to_string(reached->GetObjectID()) : std::string("nothing");
}

class PSPicking : public PSLevelTest
{
protected:
    // The levels of the pack build one after another on the world's pictures, read once.
    bool KeepsGround() const override { return true; }

    // The level of the shipped pack in its mode, selected on the fresh profile and built; with
    // portions of the dish of the day the minigame before it hands over, when asked.
    TPSLevel& BuildPackLevel(bool expert, int number, int dishOfTheDay = 0)
    {
        const std::string folder = "config/levels/version1/";
        for (const std::string& file : {folder + (expert ? "pack_expert1.xml" : "pack1.xml"), folder + "path1.xml"})
            TResourceManager::GetInstance()->LoadXml(str(file.c_str()));
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = expert ? 1 : 0;
        progress->SetCurrLevelNum(unsigned(number));
        progress->mLevelData.mDishDay1Type = dishOfTheDay;
        progress->mLevelData.mDishDay1Count = dishOfTheDay != 0 ? 3 : 0;
        return BuildSelected();
    }

    // A guest at the seat (from 1) whose order shows in its bubble.
    TPSCustomer& Ordered(int seat, int order)
    {
        TPSCustomer& guest = Seat(seat, kWaitingForFood, 0, order);
        for (int frame = 0; frame < 60 && guest.GetItem().code != order; ++frame)
            guest.GetCloud().Update(0.05f);
        EXPECT_EQ(order, guest.GetItem().code) << "seat " << seat << ": the order never showed";
        return guest;
    }

    // A guest gone from the seat, its dirty dish left on the table.
    void DishesLeft(int seat)
    {
        TPSCustomer& guest = Seat(seat, kGone);
        guest.GetPlate().SetItem(0, false);
        guest.GetPlate().SetItem(psitems::kDirtyPlate, false);
    }

    void Hold(int code) { Level().GetKetta()->GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = code}); }

    // What one tap at the point queues for the heroine (null for nothing), and whether it showed
    // the refusal sign there.
    TPSGameObject* Tap(const TPoint& point, bool& refused)
    {
        TPSKetta& heroine = *Level().GetKetta();
        heroine.DropChain();
        heroine.Update(TRefusalSign::kShowTime + 0.1f); // an earlier sign gone
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
        const TRefusalSign& sign = heroine.GetRefusalSign();
        refused = sign.IsVisible() && std::abs(sign.GetCentre().x - float(point.x)) < 1.0f &&
                  std::abs(sign.GetCentre().y - float(point.y)) < 1.0f;
        return heroine.GetQueue().empty() ? nullptr : heroine.GetQueue().back();
    }

    int Pairs() const { return (int(Level().GetTables().size()) + 1) / 2; }
    TPSCustomerPlace* SeatAt(int seat) const { return Level().GetTables()[size_t(seat - 1)]; }

    // The pass over the level as drawn now: the tables are objects 1 to Pairs(), the kitchen's
    // tappable objects follow (their list in mKitchen, object Pairs() + 1 first).
    void Draw(Testing::TPickingPass& pass)
    {
        AssignObjects(pass);
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    }

    // The colours of Draw, given before it draws.
    void AssignObjects(Testing::TPickingPass& pass)
    {
        for (int pair = 0; pair < Pairs(); ++pair)
            for (const TSpritePtr& sprite : Testing::PSTablePictures(Level(), pair))
                pass.Assign(sprite, pair + 1);
        mKitchen = pass.AssignEach(Level().GetObjects(), Pairs() + 1, [this](TPSGameObject& object) {
            return Testing::PSKitchenPictures(Level(), object);
        });
    }

    // Every sampled point of every kitchen object: a tap there queues a visit of that object, or,
    // where a lesson holds it back, shows the refusal sign there.
    void ExpectKitchenTakesTapsWhereDrawn(const Testing::TPickingPass& pass, const std::string& where)
    {
        for (size_t i = 0; i < mKitchen.size(); ++i)
        {
            TPSGameObject* object = mKitchen[i];
            for (const TPoint& point : pass.Samples(Pairs() + int(i) + 1, kPickSamples))
            {
                bool refused = false;
                TPSGameObject* reached = Tap(point, refused);
                if (object->mLocked)
                    EXPECT_TRUE(refused && !reached)
                        << where << "object kind " << object->GetObjectID() << ", held back by the lesson, drawn at "
                        << PickAt(point) << ": no refusal sign there";
                else
                    EXPECT_EQ(object, reached)
                        << where << "object kind " << object->GetObjectID() << " drawn at " << PickAt(point)
                        << ": the tap reached " << (reached ? std::to_string(reached->GetObjectID()) : "nothing");
            }
        }
    }

    std::vector<TPSGameObject*> mKitchen;
};

class PSPickingCheck : public PSPicking, public ::testing::WithParamInterface<TPickRow>
{
protected:
    TPSLevel& BuildTheRowsLevel()
    {
        TPSLevel& level = BuildPackLevel(GetParam().expert, GetParam().level);
        level.SetLockAll(false); // a lesson's locks are checked on their own
        return level;
    }

    std::string Where() const
    {
        return std::string(GetParam().expert ? "expert" : "story") + " level " + std::to_string(GetParam().level) +
               ": ";
    }

    // Each waiting guest's order bubble an object of its own, numbered from the first.
    static void AssignOrderBubbles(Testing::TPickingPass& pass, const std::vector<TPSCustomer*>& waiting, int first)
    {
        for (size_t seat = 0; seat < waiting.size(); ++seat)
        {
            const TPSCloud& cloud = waiting[seat]->GetCloud();
            for (const TSpritePtr& sprite : {cloud.GetBubbleSprite(), cloud.GetGlowSprite()})
                pass.Assign(sprite, first + int(seat));
        }
    }

    // Every barrel table with its guests, every kitchen object (as Draw numbers them) and the
    // order bubbles numbered from firstBubble: the covers hide no more than a tenth of any.
    void ExpectTheRoomInSight(const Testing::TPickingPass& pass, const std::set<int>& covers, int firstBubble,
                              size_t bubbles, const std::string& cover)
    {
        static constexpr float kMostHidden = 0.1f;
        const auto expectClear = [&](int id, const std::string& what) {
            const float hidden = pass.CoveredShareBy(id, covers);
            EXPECT_LE(hidden, kMostHidden) << Where() << cover << " hides " << int(100.0f * hidden) << " % of " << what;
        };
        for (int pair = 0; pair < Pairs(); ++pair)
            expectClear(pair + 1, "barrel table " + std::to_string(pair + 1));
        for (size_t i = 0; i < mKitchen.size(); ++i)
            expectClear(Pairs() + int(i) + 1, "object kind " + std::to_string(mKitchen[i]->GetObjectID()));
        for (size_t seat = 0; seat < bubbles; ++seat)
            expectClear(firstBubble + int(seat), "the order bubble of seat " + std::to_string(seat + 1));
    }
};

// Every kitchen object, with the seats free: a tap where it is drawn sends the heroine there.
TEST_P(PSPickingCheck, EveryKitchenObjectTakesTapsWhereItIsDrawn)
{
    BuildTheRowsLevel();
    Testing::TPickingPass pass;
    Draw(pass);
    ExpectKitchenTakesTapsWhereDrawn(pass, Where());
}

// Every barrel table, with a guest at one seat (the left, then the right): a tap anywhere on its
// picture serves her the dish in hand, then clears her dirty dish; a party dropped anywhere on it
// sits at its free seat.
TEST_P(PSPickingCheck, EveryTableServesClearsAndSeatsWhereItIsDrawn)
{
    BuildTheRowsLevel();
    for (const int side : {0, 1})
    {
        for (int pair = 0; pair < Pairs(); ++pair)
            if (2 * pair + 2 <= int(Level().GetTables().size()))
                Ordered(2 * pair + 1 + side, kCentreDish);
        Hold(kCentreDish);
        Testing::TPickingPass pass;
        Draw(pass);
        for (int pair = 0; pair < Pairs(); ++pair)
        {
            if (2 * pair + 2 > int(Level().GetTables().size()))
                continue;
            TPSCustomerPlace* guest = SeatAt(2 * pair + 1 + side);
            TPSCustomerPlace* free = SeatAt(2 * pair + 2 - side);
            const std::string where = Where() + "table " + std::to_string(pair + 1) + ", guest at seat " +
                                      std::to_string(2 * pair + 1 + side) + ", ";
            const std::vector<TPoint> points = pass.Samples(pair + 1, kPickSamples);
            EXPECT_FALSE(points.empty()) << where << "not drawn";
            for (const TPoint& point : points)
            {
                bool refused = false;
                EXPECT_EQ(guest, Tap(point, refused)) << where << "her dish in hand, a tap at " << PickAt(point);
                EXPECT_EQ(free, Level().GetQueue()->HitPlaces(point))
                    << where << "a party dropped at " << PickAt(point);
            }
        }
        // Gone, the dirty dishes left: a tap on the table clears them.
        Hold(psitems::kEmpty);
        for (int pair = 0; pair < Pairs(); ++pair)
            if (2 * pair + 2 <= int(Level().GetTables().size()))
            {
                TPSCustomerPlace* seat = SeatAt(2 * pair + 1 + side);
                seat->GetCustomer()->SetState(TPSCustomer::kStateGone);
                seat->Update(0.0f);
                DishesLeft(2 * pair + 1 + side);
            }
        Testing::TPickingPass cleared;
        Draw(cleared);
        for (int pair = 0; pair < Pairs(); ++pair)
            if (2 * pair + 2 <= int(Level().GetTables().size()))
                for (const TPoint& point : cleared.Samples(pair + 1, kPickSamples))
                {
                    bool refused = false;
                    EXPECT_EQ(SeatAt(2 * pair + 1 + side), Tap(point, refused))
                        << Where() << "table " << pair + 1 << ": its dirty dish, a tap at " << PickAt(point);
                }
        for (TPSCustomerPlace* seat : Level().GetTables())
            if (seat->GetCustomer())
            {
                seat->GetCustomer()->SetState(TPSCustomer::kStateGone);
                seat->Update(0.0f);
            }
    }
}

// Every barrel table with both seats taken: a guest waits for the dish in the heroine's hand, her
// neighbour has something to take (the payment, or the dishes left behind). A tap on the waiting
// guest, her order bubble or her tray (on the barrel's top, half over her neighbour's seat) serves
// her, whichever seat she sits at: the player aimed at her, not at her neighbour's money or plate.
TEST_P(PSPickingCheck, ATapOnTheGuestWhoseDishSheHoldsServesHerBeforeHerNeighbour)
{
    BuildTheRowsLevel();
    enum ENeighbour
    {
        kPays,
        kLeftDishes
    };
    constexpr int kAimedAt = 100; // the colours of the waiting guests, one a table
    for (const int side : {0, 1})
        for (const ENeighbour neighbour : {kPays, kLeftDishes})
        {
            std::vector<int> pairs;
            for (int pair = 0; pair < Pairs(); ++pair)
                if (2 * pair + 2 <= int(Level().GetTables().size()))
                {
                    pairs.push_back(pair);
                    Ordered(2 * pair + 1 + side, kCentreDish);
                    if (neighbour == kPays)
                        Seat(2 * pair + 2 - side, kWaitingToPay);
                    else
                        DishesLeft(2 * pair + 2 - side);
                }
            Hold(kCentreDish);
            Testing::TPickingPass pass;
            for (const int pair : pairs)
            {
                for (const TSpritePtr& sprite : Testing::PSTablePictures(Level(), pair))
                    pass.Assign(sprite, pair + 1);
                const TPSCustomer& guest = *SeatAt(2 * pair + 1 + side)->GetCustomer();
                for (const TSpritePtr& aimed : {TSpritePtr(guest.GetBodySprite()), guest.GetCloud().GetBubbleSprite(),
                                                SeatAt(2 * pair + 1 + side)->GetTraySprite()})
                    pass.Assign(aimed, kAimedAt + pair);
            }
            pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
            for (const int pair : pairs)
            {
                TPSCustomerPlace* waiting = SeatAt(2 * pair + 1 + side);
                const std::vector<TPoint> points = pass.Samples(kAimedAt + pair, kPickSamples);
                EXPECT_FALSE(points.empty()) << Where() << "table " << pair + 1 << ": the waiting guest is not drawn";
                for (const TPoint& point : points)
                {
                    bool refused = false;
                    const TPSGameObject* reached = Tap(point, refused);
                    EXPECT_EQ(waiting, reached)
                        << Where() << "table " << pair + 1 << ", the guest at seat " << 2 * pair + 1 + side
                        << " drawn at " << PickAt(point) << ", her neighbour "
                        << (neighbour == kPays ? "paying" : "gone, her dishes left") << ": the tap reached "
                        << (!reached ? std::string("nothing")
                            : reached == SeatAt(2 * pair + 2 - side)
                                ? std::string("her neighbour")
                                : "object kind " + std::to_string(reached->GetObjectID()));
                }
            }
            for (TPSCustomerPlace* seat : Level().GetTables())
                if (seat->GetCustomer())
                {
                    seat->GetCustomer()->SetState(TPSCustomer::kStateGone);
                    seat->Update(0.0f);
                }
        }
}

// Nothing the player needs lies under another picture: with the dish of the day on its counter,
// every kitchen object that takes taps and every barrel table shows at least three quarters of its
// pixels, whatever is drawn over it (another object, a counter, a wall, the heroine at her start),
// and takes the taps made where it shows.
TEST_P(PSPickingCheck, NothingThePlayerNeedsIsHiddenUnderAnotherPicture)
{
    constexpr int kDishOfTheDay = 20100; // the world's only one, the minigames' dish
    TPSLevel& level = BuildPackLevel(GetParam().expert, GetParam().level, kDishOfTheDay);
    level.SetLockAll(false);
    ASSERT_NE(nullptr, level.GetDishDaySt()) << "the counter of the dish of the day stands";
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    Draw(pass);
    const auto expectSeen = [&pass, this](int id, const std::string& what) {
        EXPECT_GE(4 * pass.Count(id), 3 * pass.Footprint(id))
            << Where() << what << ": " << pass.Count(id) << " of its " << pass.Footprint(id) << " pixels seen, under "
            << pass.Covers(id);
    };
    for (int pair = 0; pair < Pairs(); ++pair)
        expectSeen(pair + 1, "barrel table " + std::to_string(pair + 1));
    for (size_t i = 0; i < mKitchen.size(); ++i)
        expectSeen(Pairs() + int(i) + 1, "object kind " + std::to_string(mKitchen[i]->GetObjectID()));
    ExpectKitchenTakesTapsWhereDrawn(pass, Where() + "with the dish of the day, ");
}

// At closing time the CLOSED sign hangs where it hides nothing still to be done: a guest may yet
// wait at every seat for her dish, be served and leave her dishes to clear, and the kitchen works
// on, so the sign lies over no more than a tenth of any barrel table with its guests, of any
// guest's order bubble, or of any kitchen object.
TEST_P(PSPickingCheck, TheClosedSignHidesNothingStillToBeDone)
{
    static constexpr int kSign = 1000; // the sign and its words, one object of the pass
    TPSLevel& level = BuildTheRowsLevel();
    std::vector<TPSCustomer*> waiting;
    for (int seat = 1; seat <= int(level.GetTables().size()); ++seat)
        waiting.push_back(&Ordered(seat, kCentreDish));
    TUserData::GetInstance()->mLevelTimeLeft = 0.0f;
    level.GetRoom()->Update(0.1f);
    ASSERT_TRUE(level.GetRoom()->GetClosedSign()->IsVisible()) << Where() << "the sign hangs at closing";
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    pass.Assign(level.GetRoom()->GetClosedSign(), kSign);
    pass.Assign(std::static_pointer_cast<TSprite>(level.GetRoom()->GetClosedText()), kSign);
    AssignOrderBubbles(pass, waiting, kSign + 1);
    Draw(pass);
    ExpectTheRoomInSight(pass, {kSign}, kSign + 1, waiting.size(), "the CLOSED sign");
}

// The goal's message flies while the shift goes on: over a full room, at every moment of its
// flight that it can be read, it hides no more than a tenth of any barrel table with its guests,
// of any guest's order bubble or of any kitchen object (it flew over table 2 and its bubbles).
TEST_P(PSPickingCheck, TheGoalMessageHidesNothingThePlayNeeds)
{
    static constexpr int kMessage = 1000;
    TPSLevel& level = BuildTheRowsLevel();
    std::vector<TPSCustomer*> waiting;
    for (int seat = 1; seat <= int(level.GetTables().size()); ++seat)
        waiting.push_back(&Ordered(seat, kCentreDish));
    TUserData::GetInstance()->mLevelData.mLevelScore = TUserData::GetInstance()->GetLevelGoal();
    Frame(50, [&level](float dt) { level.Update(dt); });
    const TVLFlyText* message = nullptr;
    for (const TVLFlyText* text : TStorage<TVLFlyText>::mHolder)
        message = text->GetSprite()->mTextGraphic->GetText() == LocalString(level_goals::kGoalLabel) ? text : message;
    ASSERT_NE(nullptr, message) << Where() << "no goal message";
    float flown = 0.05f;
    for (const float at : {0.2f, 0.75f, 1.1f}) // fully drawn from 0.2 s to 1.1 s
    {
        for (; flown < at; flown += 0.05f)
            Frame(50, [](float) { TStorage<TVLFlyText, 0>::ForEach(&TVLFlyText::Update); });
        Testing::TPickingPass pass;
        pass.PaintOthers(true);
        AssignObjects(pass);
        AssignOrderBubbles(pass, waiting, kMessage + 1);
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
        const int cover = pass.CoverRect(message->GetTextRect(), "the goal message");
        const TRect text = message->GetTextRect();
        ExpectTheRoomInSight(pass, {cover}, kMessage + 1, waiting.size(),
                             "the goal message flown " + std::to_string(int(at * 100.0f)) + " cs, at " +
                                 std::to_string(text.left) + "," + std::to_string(text.top) + "-" +
                                 std::to_string(text.right) + "," + std::to_string(text.bottom) + ",");
    }
    TStorage<TVLFlyText>::DestroyAll();
}

// A stove's pre-burn timer and burn icon stand over its own picture, not over a neighbour's: with
// a finished dish (its heart and quality ring) on every counter place of the cook and the signs of
// every stove showing, the signs hide no more than a tenth of any counter dish.
TEST_P(PSPickingCheck, AStovesBurnSignsLeaveTheCounterDishesClear)
{
    static constexpr int kSigns = 100; // the stoves' signs, one object each from here
    static constexpr float kMostHidden = 0.1f;
    TPSLevel& level = BuildTheRowsLevel();
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    std::vector<TPSGameObject*> places;
    std::set<int> signs;
    for (TPSGameObject* object : level.GetObjects())
        if (auto* place = dynamic_cast<TPSItemPlace*>(object))
        {
            place->SetItem(TPSItemInfo{.code = psitems::kPlate + kCentreDish});
            places.push_back(place);
            for (const TSpritePtr& sprite : Testing::PSKitchenPictures(level, *place))
                pass.Assign(sprite, int(places.size()));
            if (const TFxQuality* mark = place->GetDishPicture().GetQualityMark())
                for (const TSpritePtr& sprite : {mark->GetCircle(), mark->GetHeart()})
                    pass.Assign(sprite, int(places.size()));
        }
        else if (const auto* stove = dynamic_cast<const TPSMainSt*>(object))
        {
            const int id = kSigns + int(signs.size());
            for (const TSpritePtr& sprite : {TSpritePtr(stove->GetPreBurnTimer()), stove->GetBurnIcon()})
            {
                sprite->SetVisible(true);
                pass.Assign(sprite, id);
            }
            signs.insert(id);
        }
    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_LE(pass.CoveredShareBy(int(i) + 1, signs), kMostHidden)
            << Where() << "the stoves' burn signs hide " << int(100.0f * pass.CoveredShareBy(int(i) + 1, signs))
            << " % of the dish on counter place " << i + 1 << ": " << pass.Covers(int(i) + 1);
}

// Every stove, cooking and asking for its tool: the bubble over it (its filling cloud and the
// tool's picture) takes a tap wherever it shows with everything else drawn over it, and the tap
// sends the heroine to that stove. A player tapped the sign in the bubble and nothing happened.
TEST_P(PSPickingCheck, EveryStovesToolBubbleTakesTapsWhereItIsDrawn)
{
    constexpr int kBubbles = 200; // the colours of the bubbles, one a stove
    constexpr float kFrame = 0.05f;
    constexpr int kFrames = 1200;
    BuildTheRowsLevel();
    std::vector<TPSMainSt*> stoves;
    for (TPSGameObject* object : Level().GetObjects())
        if (auto* stove = dynamic_cast<TPSMainSt*>(object))
        {
            const int raw = stove->IsLeft() ? TPSMainSt::kLeftRaw1 : TPSMainSt::kRightRaw;
            ASSERT_TRUE(stove->SetItem(TPSItemInfo{.code = raw})) << Where() << "stove " << stove->GetStationId();
            for (int frame = 0; frame < kFrames && stove->GetCloud().GetAlpha() < 1.0f; ++frame)
                stove->Update(kFrame);
            ASSERT_TRUE(stove->IsOperationRequested() && stove->GetCloud().GetAlpha() >= 1.0f)
                << Where() << "stove " << stove->GetStationId() << ": its bubble never showed";
            stoves.push_back(stove);
        }
    ASSERT_FALSE(stoves.empty()) << Where() << "no stove";
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    AssignObjects(pass);
    // The stove's own colour is its bubble's too: the bubbles get theirs after it.
    for (size_t i = 0; i < stoves.size(); ++i)
    {
        TPSCloud& bubble = stoves[i]->GetCloud();
        pass.Assign(bubble.GetProgressSprite(), kBubbles + int(i));
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            pass.Assign(bubble.GetItemPicture().GetComponent(slot), kBubbles + int(i));
    }
    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    for (size_t i = 0; i < stoves.size(); ++i)
    {
        const std::string where = Where() + (stoves[i]->IsLeft() ? "left" : "right") + " stove " +
                                  std::to_string(stoves[i]->GetStationId()) + "'s tool bubble";
        const std::vector<TPoint> points = pass.Samples(kBubbles + int(i), kPickSamples);
        EXPECT_FALSE(points.empty()) << where << " is hidden, under " << pass.Covers(kBubbles + int(i));
        for (const TPoint& point : points)
        {
            bool refused = false;
            const TPSGameObject* reached = Tap(point, refused);
            EXPECT_EQ(stoves[i], reached)
                << where << " drawn at " << PickAt(point) << ": the tap reached " << Whom(reached);
        }
    }
}

// The car waiting at the window with its bubble shown, the heroine holding its order: a tap
// wherever the car, its guest, her mood face or its bubble shows, with everything else drawn over
// them, sends her to the window. Before level 6 the window is boarded up and no car comes.
TEST_P(PSPickingCheck, TheWaitingCarAndItsBubbleTakeTapsWhereTheyAreDrawn)
{
    if (GetParam().level < int(TPSCarPlace::kOpeningLevel))
        return;
    constexpr int kCar = 300;
    constexpr int kCarBubble = 301;
    BuildTheRowsLevel();
    TPSCar* car = RunUntilACarWaits();
    ASSERT_NE(nullptr, car) << Where() << "no car at the window";
    for (int frame = 0; frame < 20 && car->GetCloud().GetAlpha() < 1.0f; ++frame)
        car->GetCloud().Update(0.05f);
    Hold(car->GetOrders().front());
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    for (const TSpritePtr& picture :
         {car->GetCarSprite(), TSpritePtr(car->GetBody()), TSpritePtr(car->GetMoodSprite())})
        pass.Assign(picture, kCar);
    TPSCarCloud& bubble = car->GetCloud();
    pass.Assign(bubble.GetBubbleSprite(), kCarBubble);
    for (int item = 0; item < bubble.GetItemCount(); ++item)
        for (int slot = 0; slot < TPSItem::kSlots; ++slot)
            pass.Assign(bubble.GetItemPicture(item).GetComponent(slot), kCarBubble);
    Draw(pass);
    for (const auto& [id, what] : {std::pair{kCar, "the car"}, std::pair{kCarBubble, "the car's bubble"}})
    {
        const std::vector<TPoint> points = pass.Samples(id, kPickSamples);
        EXPECT_FALSE(points.empty()) << Where() << what << " is hidden, under " << pass.Covers(id);
        for (const TPoint& point : points)
        {
            bool refused = false;
            const TPSGameObject* reached = Tap(point, refused);
            EXPECT_EQ(Level().GetCarPlace(), reached)
                << Where() << what << " drawn at " << PickAt(point) << ": the tap reached " << Whom(reached);
        }
    }
}

// The heroine with both hands full (a dish and raw meat) standing at each place she works at hides
// no more of any other kitchen object than the paced runs' screen check allows (a third of its
// drawn pixels): what she works at she may hide, as a player expects, but not the box beside or
// behind it (the centre table's raw boxes and the ice bucket stood right behind the front raw-food
// boxes' places, the coffee machine behind the dessert box's: 56-94 % hidden).
TEST_P(PSPickingCheck, TheHeroineAtWorkHidesNoOtherKitchenObject)
{
    constexpr int kHeroine = 500; // her body and the dishes in her hands
    constexpr float kMostHidden = 1.0f / 3.0f;
    TPSLevel& level = BuildTheRowsLevel();
    for (TPSGameObject* object : level.GetObjects())
        if (auto* place = dynamic_cast<TPSItemPlace*>(object))
            place->SetItem(TPSItemInfo{.code = psitems::kPlate + kCentreDish}); // a counter with a dish to fetch
    TPSKetta& heroine = *level.GetKetta();
    // The fullest plate an order asks for (sauce, fried and grilled parts) and raw meat: the
    // widest pictures her hands hold.
    heroine.GetHand(TPSKetta::kRight)
        ->SetItem(
            TPSItemInfo{.code = psitems::kPlate + psitems::kLeftUnit + psitems::kRightUnit + psitems::kSauceUnit});
    heroine.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{.code = psitems::kRightRaw});
    Testing::TPickingPass pass;
    pass.PaintOthers(true);
    AssignObjects(pass);
    for (const TSpritePtr& sprite : Testing::PSHeroinePictures(heroine))
        pass.Assign(sprite, kHeroine);
    std::set<std::pair<int, int>> cells;
    for (TPSGameObject* object : mKitchen)
        cells.insert({object->GetControlPoint().x, object->GetControlPoint().y});
    for (const auto& [x, y] : cells)
    {
        heroine.SetPosition(TWalkGrid::CalcNetToScreen(TPoint(x, y)));
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
        for (size_t i = 0; i < mKitchen.size(); ++i)
        {
            const TPoint worked = mKitchen[i]->GetControlPoint();
            if (worked.x == x && worked.y == y)
                continue;
            const int id = Pairs() + int(i) + 1;
            const float hidden = pass.CoveredShareBy(id, {kHeroine});
            EXPECT_LE(hidden, kMostHidden)
                << Where() << "standing at cell (" << x << ", " << y << ") with her hands full she hides "
                << int(100.0f * hidden) << " % of object kind " << mKitchen[i]->GetObjectID() << " at ("
                << mKitchen[i]->GetPosition().x << ", " << mKitchen[i]->GetPosition().y << ")";
        }
    }
}

std::vector<TPickRow> PickRows()
{
    std::vector<TPickRow> rows;
    for (const bool expert : {false, true})
        for (int level = 1; level <= kPickLevels; ++level)
            rows.push_back({expert, level});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Pack, PSPickingCheck, ::testing::ValuesIn(PickRows()), PickRowName);

// The first level's lesson, at the steps that ask for a table, with its locks: the lesson holds
// back every object but the one it asks for (and the other seat of its barrel table).
class PSLessonPicking : public PSPicking
{
protected:
    TPSLevel& BuildLevel1() { return BuildPackLevel(false, 1); }
};

// "Now tap the guests' table to serve them": the guest at the first seat, her dish in hand. A
// player clicked the table top and its barrel (265,278 and 262,315), which did nothing.
TEST_F(PSLessonPicking, TheServingStepTakesTapsAllOverTheGuestsTableAndRefusesTheRest)
{
    TPSLevel& level = BuildLevel1();
    Ordered(1, kCentreDish);
    level.SetLockAll(true);
    level.SetLockCustomers(false); // the lesson's step 7
    Hold(kCentreDish);
    for (const TPoint& point : {TPoint(265, 278), TPoint(262, 315)})
    {
        bool refused = false;
        EXPECT_EQ(SeatAt(1), Tap(point, refused)) << "a tap at " << PickAt(point);
    }
    Testing::TPickingPass pass;
    Draw(pass);
    for (const TPoint& point : pass.Samples(1, kPickSamples))
    {
        bool refused = false;
        EXPECT_EQ(SeatAt(1), Tap(point, refused)) << "the guests' table drawn at " << PickAt(point);
    }
    ExpectKitchenTakesTapsWhereDrawn(pass, "the serving step: ");
}

// "Drag the guests to a table": a guest dropped on the table top (262,285) was refused.
TEST_F(PSLessonPicking, TheSeatingStepSeatsAPartyDroppedAnywhereOnTheFirstTable)
{
    TPSLevel& level = BuildLevel1();
    level.SetLockAll(true);
    level.SetLockCustomerQueue(false);
    level.SetLockCustomerPlaces(true, 2);
    level.SetLockCustomerPlaces(false, 1); // the lesson's step 1
    EXPECT_EQ(SeatAt(1), level.GetQueue()->HitPlaces(TPoint(262, 285)));
    Testing::TPickingPass pass;
    Draw(pass);
    for (const TPoint& point : pass.Samples(1, kPickSamples))
        EXPECT_EQ(SeatAt(1), level.GetQueue()->HitPlaces(point)) << "a party dropped at " << PickAt(point);
}

// "Take the dirty dishes": a click on the right part of the dirty plate (262,292) did nothing.
TEST_F(PSLessonPicking, TheClearingStepTakesTapsAllOverTheDirtyDishesTable)
{
    TPSLevel& level = BuildLevel1();
    DishesLeft(1);
    level.SetLockAll(true);
    level.SetLockDirtyPlates(false); // the lesson's step 11
    bool refused = false;
    EXPECT_EQ(SeatAt(1), Tap(TPoint(262, 292), refused));
    Testing::TPickingPass pass;
    Draw(pass);
    for (const TPoint& point : pass.Samples(1, kPickSamples))
        EXPECT_EQ(SeatAt(1), Tap(point, refused)) << "the dirty dishes' table drawn at " << PickAt(point);
    ExpectKitchenTakesTapsWhereDrawn(pass, "the clearing step: ");
}

} // namespace
} // namespace ps_test
