// The bin while a lesson holds it locked: what the heroine carries that no guest or car waits for
// (a drink too many, the ice's empty glass, a dirty dish) still goes into it, so a lesson step
// that waits for her hands to be empty always ends; what an order still needs stays in her hands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pirateship/play/tutorial_cola.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/sim/colast.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/supplyst.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "ps_play/level_guests.h"
#include "ps_play/tutorial_fixture.h"

using namespace VT51;

namespace {

constexpr int kColaOrder = 2; // the level files' order number of a cola

class PSLessonBinTest : public ps_test::PSTutorialLevelTest
{
protected:
    // A level with the cola tap and the ice, and the line given.
    TPSLevel& BuildWithDrinks(const std::string& line, int levelInWorld)
    {
        TLevelData& upgrades = Upgrades();
        upgrades.mUpgYoghurt1 = upgrades.mUpgYoghurt2 = 1;
        Select(ps_test::WithChildren(ps_test::ThreePlaces(), line), OpenFloor(), levelInWorld);
        return BuildSelected();
    }

    // Taps the object and lets her walk there and act.
    void TapAndWalk(TPSGameObject* object)
    {
        ASSERT_NE(nullptr, object);
        ASSERT_TRUE(Tap(*object)) << "the object takes no tap";
        StepUntil([] { return false; }, 6.0f);
    }

    int Held(int hand) { return Level().GetKetta()->GetHand(hand)->GetItem().code; }

    TPSCustomerPlace* Table(int number) const { return Level().GetTables().at(size_t(number - 1)); }
};

} // namespace

// The cola lesson's serving step waits for her hands to be empty with the bin locked. A pair that
// wants two plain colas while the lesson has her put ice into one leaves her with a cola with ice
// that neither guest takes: the bin takes it and the lesson goes on.
TEST_F(PSLessonBinTest, TheColaLessonsServingStepLetsTheBinTakeTheDrinkNobodyOrdered)
{
    const std::string line =
        ps_test::GuestLine(1, {{.count = 2, .orders = {kColaOrder}}, {.count = 2, .orders = {kColaOrder}}});
    TPSLevel& level = BuildWithDrinks(line, 2);
    Start(std::make_unique<TPSTutorial_Cola>(), "cola");
    ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 3; }, 30.0f));
    DragFirstParty(1);
    ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 6; }, 30.0f));
    for (int glass = 0; glass < 2; ++glass)
    {
        TapAndWalk(level.GetColaLeft());
        ASSERT_TRUE(StepUntil([&] { return level.IsColaReady(); }, 30.0f));
        TapAndWalk(level.GetColaLeft());
    }
    ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 12; }, 10.0f));
    TapAndWalk(level.GetIce());
    ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 13; }, 10.0f));
    TapAndWalk(Table(1));
    TapAndWalk(Table(2));
    ASSERT_EQ(psitems::kColaIce, Held(TPSKetta::kRight)) << "the drink nobody ordered stays in her hand";
    ASSERT_EQ(13, Tutorial().GetFrame());

    TPSTrashSt& bin = *level.GetTrashSt();
    ASSERT_TRUE(bin.mLocked) << "the lesson holds the bin";
    TapAndWalk(&bin);
    EXPECT_EQ(psitems::kEmpty, Held(TPSKetta::kRight));
    EXPECT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 14; }, 5.0f)) << "the lesson goes on";
}

// Every lesson of the ship, whatever it locks: with the whole level held, a guest waiting for a
// cola and the heroine holding a cola and the ice's empty glass, a tap on the bin takes the glass
// and leaves the cola for the guest; once she holds only what an order wants, the bin is held
// again.
TEST_F(PSLessonBinTest, EveryLessonsLockedBinTakesWhatNoOrderWantsAndKeepsTheRest)
{
    std::string checked;
    for (const TPSTutorialCollection::TTutorialClass& lesson : TPSTutorialCollection::WorldClasses())
    {
        SCOPED_TRACE(lesson.name);
        TPSLevel& level = BuildWithDrinks(ps_test::kLateGuests, 2);
        Start(lesson.make(), lesson.name);
        StepUntil([] { return false; }, 2.5f);
        if (Tutorial().IsOver())
            continue; // nothing of it to show on this level (no news, no new feature)
        checked += std::string(checked.empty() ? "" : " ") + lesson.name;
        Seat(1, ps_test::kWaitingForFood, 0, psitems::kCola);
        TPSKetta& heroine = *level.GetKetta();
        heroine.GetHand(TPSKetta::kRight)->SetItem(TPSItemInfo{.code = psitems::kEmptyGlass});
        heroine.GetHand(TPSKetta::kLeft)->SetItem(TPSItemInfo{.code = psitems::kCola});
        level.SetLockAll(true);
        StepUntil([] { return false; }, 0.2f);

        TapAndWalk(level.GetTrashSt());
        EXPECT_FALSE(heroine.HasItem(psitems::kEmptyGlass)) << "the glass nobody wants is thrown away";
        EXPECT_TRUE(heroine.HasItem(psitems::kCola)) << "the guest's cola stays";

        // Nothing in her hands that nobody wants: the held bin refuses, the cola stays.
        EXPECT_FALSE(Tap(*level.GetTrashSt()));
        Tutorial().OnEnd();
    }
    // The objects and news lessons have nothing to show here and end at once.
    EXPECT_EQ("general shop dessert celebrity car cola day_dish sauce complex_dish senior", checked);
}
