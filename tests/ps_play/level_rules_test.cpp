// The pirate-ship level while its shift runs: a frame without time, the level clock, the goal and
// expert announcements, the apprentice keeping the line moving, the end of the shift and the
// dish-of-the-day portions promised to guests.
#include <gtest/gtest.h>

#include <functional>

#include "pirateship/play/room.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/plate.h"
#include "pirateship/sim/table.h"
#include "pirateship/sim/trashbin.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "pirateship/sim/kitchenorders.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/queue.h"
#include "progress/userdata.h"
#include "ps_play/level_guests.h"
#include "support/closing_hint_places.h"
#include "support/drawn_rect.h"
#include "support/overlay_text.h"
#include "support/ps_level_fixture.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/goalannouncements.h"
#include "toolkit/localstring.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

using ps_test::kLateGuests;

// Has to equal the level time in ThreePlaces(), because tests compare the clock of a freshly built
// level with it.
constexpr float kLevelTime = 60.0f;
constexpr int kTableState = 11; // seated, waiting for the food

// The one progress record that the level and the tests share. Tests steer the level by writing its
// clock and score here, then read back what a frame made of them.
TUserData& Progress()
{
    return *TUserData::GetInstance();
}

// Counts the texts alive at this moment. A new TVLFlyText is found through this storage without
// being handed to anyone, so an announcement can be counted without asking the level.
size_t FlyingTexts()
{
    return TStorage<TVLFlyText>::mHolder.size();
}

// Whether some flying text shows the string table's text of the label.
bool Flies(const char* label)
{
    // A sprite may have no text graphic, so that is checked before its text is read. The match is
    // on the whole localized string, not on a part of it.
    for (const TVLFlyText* text : TStorage<TVLFlyText>::mHolder)
        if (text->GetSprite()->mTextGraphic && text->GetSprite()->mTextGraphic->GetText() == LocalString(label))
            return true;
    return false;
}

// Fixture for the running shift. The helpers prepare what the level reads, the upgrades before
// Build or Ketta's hands after it, and the tests then drive frames and look at the result.
class PSLevelRulesTest : public ps_test::PSLevelTest
{
protected:
    // The dish type and portions must be in the upgrade record before Build. Zero portions still
    // gives a counter, just an empty one, which is a different case from a level built without
    // setting these values.
    TPSLevel& BuildWithDishOfTheDay(int portions)
    {
        Upgrades().mDishDay1Type = 20100;
        Upgrades().mDishDay1Count = portions;
        return Build(ps_test::ThreePlaces());
    }
    // Both hands emptied first: a hand holds one item at a time.
    void Hold(int right, int left)
    {
        // Fetched anew on each call because some tests rebuild the level in between, and an old
        // pointer would belong to the deleted one.
        TPSKetta* ketta = Level().GetKetta();
        // The right hand comes first, as in the parameters. A code of 0 leaves that hand empty, so
        // Hold(0, 0) clears both.
        for (auto [hand, code] : {std::pair{TPSKetta::kRight, right}, std::pair{TPSKetta::kLeft, left}})
        {
            ketta->GetHand(hand)->SetItem(TPSItemInfo());
            ketta->GetHand(hand)->SetItem(TPSItemInfo{0, 0, code, 0, 0});
        }
    }
};

// Closed with the ship empty but for a dirty glass in her hand, a cooked part in the other and a
// plate left on a table: a player who does not think of the bin still reaches the panel, as she
// bins the leftovers herself a moment later, unscored.
TEST_F(PSLevelRulesTest, AClosedShiftKeptOpenOnlyByDirtyDishesEndsByItself)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Progress().mLevelTimeLeft = 0.0f;
    Hold(psitems::kDirtyGlass, psitems::kLeftRaw);
    TPSCustomer& gone = Seat(2, ps_test::kGone);
    gone.GetPlate().SetItem(psitems::kDirtyPlate, false);
    // Taken after the hands and the plate are set up, so the comparison at the end covers only
    // what the clearing itself does.
    const int score = Progress().GetLevelScore();

    // A single frame of 100 milliseconds, too short for the clearing to have ended the shift.
    Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_FALSE(level.Finished()) << "the player has a moment to clear them";
    // At most 200 frames of 100 milliseconds, which is the twenty seconds named below. The loop
    // also ends as soon as the shift does, so a level that never finishes fails the check instead
    // of hanging the test.
    for (int frame = 0; frame < 200 && !level.Finished(); ++frame)
        Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_TRUE(level.Finished()) << "within twenty seconds of game time";
    // The cooked part began in the left hand and is expected in the right one: once the glass is
    // gone it moves over, leaving the left hand empty.
    EXPECT_EQ(psitems::kLeftRaw, level.GetKetta()->GetItem(TPSKetta::kRight).code) << "what is no leftover stays hers";
    EXPECT_EQ(psitems::kEmpty, level.GetKetta()->GetItem(TPSKetta::kLeft).code);
    // Index 1 is table 2. Clearing the plate must also release the guest who had left it, or the
    // table would stay occupied.
    EXPECT_EQ(nullptr, level.GetTables()[1]->GetCustomer());
    EXPECT_EQ(score, Progress().GetLevelScore()) << "the clearing is not scored for her";
}

// Closed, and nothing but dirty dishes keeps the ship open: from the first frame a short text
// over what is left to tap says so, over the bin while she carries them, over the table once only
// a table's dishes are left; it is gone when the shift reaches its end.
TEST_F(PSLevelRulesTest, AClosedShiftKeptOpenByDirtyDishesSaysWhereToClearThem)
{
    using VT51::Testing::DrawnRect;
    using VT51::Testing::ShownOverlayText;
    TPSLevel& level = Build(ps_test::ThreePlaces());
    Hold(psitems::kDirtyGlass, psitems::kEmpty);
    TPSCustomer& gone = Seat(2, ps_test::kGone);
    gone.GetPlate().SetItem(psitems::kDirtyPlate, false);
    // The dirty dishes are already there while the clock still runs, so this frame shows that they
    // alone do not bring up the hint.
    level.Update(0.1f);
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin")) << "nothing to say before closing time";

    Progress().mLevelTimeLeft = 0.0f;
    level.Update(0.1f);
    const TSpriteText* bin = ShownOverlayText("closing_bin");
    // Asserted rather than expected, because the pointer is dereferenced for the position check
    // below.
    ASSERT_NE(nullptr, bin) << "her hands first";
    // Only one hint at a time: the dirty plate on table 2 has to wait while there is something in
    // her hands for the bin.
    EXPECT_EQ(nullptr, ShownOverlayText("closing_table"));
    VT51::Testing::ExpectHintOverTheBin(*bin, DrawnRect(*level.GetTrashSt()->GetBinSprite()));

    // Empties the hands directly instead of waiting for her to do it, so the very next frame must
    // move the hint from the bin to the table.
    Hold(psitems::kEmpty, psitems::kEmpty);
    level.Update(0.1f);
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin"));
    const TSpriteText* table = ShownOverlayText("closing_table");
    ASSERT_NE(nullptr, table) << "then the table";
    VT51::Testing::ExpectHintOverTheDish(*table, DrawnRect(*gone.GetPlate().GetSlotSprite(0)));

    for (int frame = 0; frame < 200 && !level.Finished(); ++frame)
        Frame(100, [&](float dt) { level.Update(dt); });
    EXPECT_TRUE(level.Finished());
    EXPECT_EQ(nullptr, ShownOverlayText("closing_bin"));
    EXPECT_EQ(nullptr, ShownOverlayText("closing_table")) << "nothing left to say on the panel";
}

TEST_F(PSLevelRulesTest, AFrameWithoutTimeChangesNothingNotEvenTheCursor)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // Between the goal of 1000 and the expert score of 2000, so the goal is already due but a
    // frame without time must not announce it.
    Progress().mLevelData.mLevelScore = 1500;

    level.Update(0.0f);
    EXPECT_EQ(kLevelTime, Progress().GetLevelTime());
    EXPECT_FALSE(level.IsGoalReached());
    EXPECT_EQ(0u, FlyingTexts());
    // None of the four cursor states is set yet; the first frame with time is what picks the
    // arrow.
    EXPECT_FALSE(level.IsCursorArrow() || level.IsCursorClick() || level.IsCursorOpen() || level.IsCursorGrab());

    level.Update(0.25f);
    // The quarter second comes off the full 60, leaving 59.75. The empty frame before it took
    // nothing.
    EXPECT_FLOAT_EQ(kLevelTime - 0.25f, Progress().GetLevelTime());
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_FALSE(level.IsExpertReached());
    EXPECT_TRUE(level.IsCursorArrow()) << "nothing under the pointer";
    EXPECT_EQ(1u, FlyingTexts());
    EXPECT_TRUE(Flies(level_goals::kGoalLabel));
    EXPECT_EQ(1, Played(level_goals::kGoalSound));
}

TEST_F(PSLevelRulesTest, AJumpPastTheExpertScoreAnnouncesOnlyTheExpertScore)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // Passes 1000 and 2000 in one step. Both flags are then set in the same frame, but only the
    // expert text and sound may appear.
    Progress().mLevelData.mLevelScore = 2500;
    level.Update(0.1f);
    EXPECT_TRUE(level.IsExpertReached());
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_EQ(1u, FlyingTexts());
    EXPECT_TRUE(Flies(level_goals::kExpertLabel));
    EXPECT_EQ(1, Played(level_goals::kExpertSound));
    EXPECT_EQ(0, Played(level_goals::kGoalSound));
    // The score is still above both marks, so this frame would repeat the expert text or bring the
    // skipped goal text late if the flags did not hold them back.
    level.Update(0.1f);
    EXPECT_EQ(1u, FlyingTexts()) << "each announcement once";
}

TEST_F(PSLevelRulesTest, TheGoalAndThenTheExpertScoreAreAnnouncedOnceEach)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // Tries the score on both sides of the mark: 999 is not enough and exactly 1000 is, so the
    // limit itself counts as reached.
    Progress().mLevelData.mLevelScore = 999;
    level.Update(0.1f);
    EXPECT_FALSE(level.IsGoalReached()) << "one short of the goal";
    Progress().mLevelData.mLevelScore = 1000;
    level.Update(0.1f);
    EXPECT_TRUE(level.IsGoalReached());
    EXPECT_FALSE(level.IsExpertReached());
    Progress().mLevelData.mLevelScore = 2000;
    level.Update(0.1f);
    // A second frame at 2000 must add nothing, leaving two texts in all, one for each mark.
    level.Update(0.1f);
    EXPECT_TRUE(level.IsExpertReached());
    EXPECT_EQ(2u, FlyingTexts());
    EXPECT_EQ(1, Played(level_goals::kGoalSound));
    EXPECT_EQ(1, Played(level_goals::kExpertSound));
}

TEST_F(PSLevelRulesTest, TheClockRunsDownToZeroAndStandsWhileFrozen)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    level.SetTimeFrozen(true);
    level.Update(0.5f);
    EXPECT_EQ(kLevelTime, Progress().GetLevelTime());
    level.SetTimeFrozen(false);
    // Less time is left than the frame takes: 0.05 minus 0.1 would give a negative clock, and it
    // must stop at exactly zero and stay there in the next frame.
    Progress().mLevelTimeLeft = 0.05f;
    level.Update(0.1f);
    EXPECT_EQ(0.0f, Progress().GetLevelTime());
    level.Update(0.1f);
    EXPECT_EQ(0.0f, Progress().GetLevelTime());
}

TEST_F(PSLevelRulesTest, TheWorkingApprenticeBringsTheNextGuestWhileTimeIsLeft)
{
    std::string level = ps_test::ThreePlaces();
    // Puts the guests in front of the last closing tag, so they become part of the level and the
    // text stays well formed.
    level.insert(level.rfind("</level1>"), kLateGuests);
    Build(level);
    Level().Update(0.05f);
    EXPECT_TRUE(Level().GetQueue()->EmptyQueue()) << "the guests are due later";

    Progress().mLevelData.mApprenticeActive = true;
    // The apprentice is now active, so the clock is the only thing keeping the line empty. Setting
    // it back to 30 below lets the guest in.
    Progress().mLevelTimeLeft = 0.0f;
    Level().Update(0.05f);
    EXPECT_TRUE(Level().GetQueue()->EmptyQueue()) << "no time left";

    Progress().mLevelTimeLeft = 30.0f;
    Level().Update(0.05f);
    EXPECT_FALSE(Level().GetQueue()->EmptyQueue());
}

TEST_F(PSLevelRulesTest, TheShiftEndsOnlyWhenTimeGuestsEffectsAndHandsAreClear)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    EXPECT_FALSE(level.Finished()) << "time left";
    Progress().mLevelTimeLeft = 0.0f;
    EXPECT_TRUE(level.Finished());

    struct TCase
    {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    // Each entry sets up one obstacle and then removes it, so a failure names its cause. The
    // seated guest is removed by building the level again, which replaces the level object.
    const TCase cases[] = {
        {"a dirty glass in the right hand", [&] { Hold(psitems::kDirtyGlass, 0); }, [&] { Hold(0, 0); }},
        {"a dirty plate in the left hand", [&] { Hold(0, psitems::kDirtyPlate); }, [&] { Hold(0, 0); }},
        {"a guest at a table", [&] { Seat(2, kTableState); }, [&] { Build(ps_test::ThreePlaces()); }},
        {"a text still floating",
         [] { new TVLFlyText(1000, str("text"), TVec2(), str("config/curves/fx_message.xml"), TVec2(300, 200)); },
         [] { TStorage<TVLFlyText>::DestroyAll(); }},
    };
    for (const TCase& test : cases)
    {
        test.hold();
        Progress().mLevelTimeLeft = 0.0f;
        // Asks Level() rather than the reference taken at the top, which no longer refers to a
        // living level once the guest case has rebuilt it.
        EXPECT_FALSE(Level().Finished()) << test.what;
        test.release();
        // Zeroed a second time because the rebuild in the guest case starts a new clock, and the
        // time left would then keep the shift open.
        Progress().mLevelTimeLeft = 0.0f;
        EXPECT_TRUE(Level().Finished()) << "after " << test.what;
    }

    Hold(psitems::kLeftRaw, psitems::kCola);
    EXPECT_TRUE(Level().Finished()) << "clean items may stay in her hands";
    new TFxFlyPlate(str(), TVec2(), TVec2(100, 100), str(), str(), nullptr, 0, 0.0f);
    EXPECT_TRUE(Level().Finished()) << "a flying plate does not hold the shift";
    TStorage<TFxFlyPlate>::DestroyAll();

    // Time is left again, so only the force flag can end the shift here.
    Progress().mLevelTimeLeft = 10.0f;
    Level().SetForceFinish(true);
    EXPECT_TRUE(Level().Finished()) << "the forced end";
}

TEST_F(PSLevelRulesTest, ReservationsStopAtTheCounterPortionsAndFreeingNeverGoesBelowNone)
{
    TPSLevel& level = BuildWithDishOfTheDay(2);
    EXPECT_TRUE(level.CanChangeOrder());
    // Each reservation takes one of the two portions. The third is refused and leaves the count at
    // 2, and with no portion free an order can no longer be changed to the dish.
    EXPECT_TRUE(level.ReserveDishOfTheDay());
    EXPECT_TRUE(level.ReserveDishOfTheDay());
    EXPECT_FALSE(level.ReserveDishOfTheDay()) << "two portions";
    EXPECT_FALSE(level.CanChangeOrder());
    EXPECT_EQ(2, level.GetDishDayReserved());

    level.FreeDishOfTheDay();
    EXPECT_TRUE(level.CanChangeOrder());
    // One reservation remains after the free above, so the count goes 1, 0, 0, 0. If it fell to -2
    // instead, the third reservation below would succeed.
    for (int stray = 0; stray < 3; ++stray)
        level.FreeDishOfTheDay();
    EXPECT_EQ(0, level.GetDishDayReserved());
    EXPECT_TRUE(level.ReserveDishOfTheDay());
    EXPECT_TRUE(level.ReserveDishOfTheDay());
    EXPECT_FALSE(level.ReserveDishOfTheDay()) << "stray frees made no room for a third";
}

TEST_F(PSLevelRulesTest, WithoutACounterNothingIsReserved)
{
    TPSLevel& level = Build(ps_test::ThreePlaces());
    // Without the dish set before Build there are no portions to promise, so both calls refuse,
    // and a free must leave the count at 0.
    EXPECT_FALSE(level.CanChangeOrder());
    EXPECT_FALSE(level.ReserveDishOfTheDay());
    level.FreeDishOfTheDay();
    EXPECT_EQ(0, level.GetDishDayReserved());
}

TEST_F(PSLevelRulesTest, TheDishOfTheDaySignGoesOutWhileNoOrderWantsTheDish)
{
    TPSLevel& level = BuildWithDishOfTheDay(2);
    // Switched on by hand, so the dark sign after the frame is the level's doing and not just its
    // initial state.
    level.GetRoom()->HighLight(true);
    level.Update(0.05f);
    EXPECT_FALSE(level.GetRoom()->IsGlowing());

    TPSLevel& empty = BuildWithDishOfTheDay(0);
    // This build has replaced the first level, so from here on only the new reference may be used.
    empty.GetRoom()->HighLight(true);
    empty.Update(0.05f);
    EXPECT_TRUE(empty.GetRoom()->IsGlowing()) << "a counter without portions leaves the sign alone";
}

TEST_F(PSLevelRulesTest, TheDishOfTheDaySignGlowsWhileAnOpenOrderNeedsTheDish)
{
    // The counter holds 20100 (a right-station part on a plate); the list holds cooked parts.
    TPSLevel& level = BuildWithDishOfTheDay(2);
    TPSKitchenProcessor* orders = TPSKitchenProcessor::GetInstance();
    struct Case
    {
        int order;
        bool glows;
    };
    // The match is not plain equality: 2021100 also lights the sign for the dish 20100, while 1100
    // and 10100 do not.
    for (const Case& c : {Case{20100, true}, Case{2021100, true}, Case{1100, false}, Case{10100, false}})
    {
        orders->AddOrder(c.order);
        level.Update(0.05f);
        EXPECT_EQ(c.glows, level.GetRoom()->IsGlowing()) << "open order " << c.order;
        // The order list is a single shared instance, so each case takes its own order back out.
        // The frame after it shows that the sign is worked out anew and does not stay lit from an
        // earlier order.
        orders->RemoveOrder(c.order);
        level.Update(0.05f);
        EXPECT_FALSE(level.GetRoom()->IsGlowing()) << "after serving " << c.order;
    }
}

} // namespace
