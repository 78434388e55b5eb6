// The tutorial manager on a log ride level with a tutorial file of the test's own: the steps of
// a sequence, what each step locks, the skip timer and buttons, their metrics records, and the
// context hints.
#include <gtest/gtest.h>

#include "toolkit/localstring.h"

#include <memory>
#include <string>
#include <vector>

#include "kitchen/kitchen_helpers.h"
#include "ox/gamestate.h"
#include "ox/xml.h"
#include "play/level_fixture.h"
#include "progress/progress_fixture.h"
#include "progress/userdata.h"
#include "restaurant/guests/carplace.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/guestlines.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/tutorialmanager.h"
#include "restaurant/play/level.h"
#include "support/asset_names.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr const char* kTutorialLevel = R"(<level1 level_time="300" goal="100" expert="200"><places>
  <a x="20" y="12" type="2"/><b x="30" y="12" type="2"/><c x="40" y="12" type="2"/>
  <d x="50" y="12" type="2"/><e x="60" y="12" type="2"/><f x="70" y="12" type="2"/></places>
  <line1><customer1 color="1" order_1="2" abs_time="200"/><customer2 color="2" order_1="2" abs_time="250"/></line1>
  </level1>)";

constexpr const char* kTutorial = R"(<tutorial>
  <step name="lr_soup_begin" unlock_place="135" hint_pos="100, 200" skip_button="1" arrow_dir="right" arrow_pos="300 400"/>
  <step name="lr_soup_sit" unlock_place="7"/>
  <step name="lr_soup_wants" unlock_place="empty+car" skip_timer="3" hint_pos="10 10"/>
  <step name="lr_soup_order" unlock_object="source,2" unlock_order="1"/>
  <step name="lr_soup_wait" unlock_object="source" no_cooking="1"/>
  <step name="lr_soup_season" lock_all="0"/>
  <step name="no_such_step" lock_all="0"/>
  <step name="lr_soup_put_order" hint_pos="1 1"/>
  <step name="lr_sandwich_begin" hide_all="1" no_cooking="1"/>
  <step name="lr_sandwich_end" hint_pos="5 5"/>
  <step name="news_hint" lock_all="0" hint_pos="9 9" skip_button="1"/>
  <news level="14" introduces="car"/>
  <world_2>
    <step name="coffee_hint" hint_pos="7 7" skip_button="1"/>
    <step name="chili_hint" hint_pos="8 8" skip_button="1"/>
  </world_2>
</tutorial>)";

class Tutorial : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        TGameState::RegisterHandler(new progress_test::TStateRecorder(&mWrites));
        TGameState::GetInstance(); // made now, so its deletion takes the recorder along
        mFile.Parse(kTutorial);
        Build(kTutorialLevel);
        Manager().LoadFile(mFile.RootElement());
    }

    void TearDown() override
    {
        LevelTest::TearDown();
        TGameState::Delete(); // with the recorder
    }

    static TLRTutorialManager& Manager() { return *TLRTutorialManager::m_this; }

    // The locked flags of tables 1 to 6, as "LULULU" (L locked, U usable).
    std::string Tables() const
    {
        std::string flags;
        for (const TLRCustomerPlace* place : const_cast<Tutorial*>(this)->Level().GetPlaces())
            flags += place->mLocked ? 'L' : 'U';
        return flags;
    }
    // The locked flags of the sources, in the level's order.
    std::string Sources()
    {
        std::string flags;
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjSource))
                flags += object->mLocked ? 'L' : 'U';
        return flags;
    }
    bool CarLocked() { return Level().GetCarPlace() && Level().GetCarPlace()->mLocked; }

    // The metrics records of the tutorial text so far, as their four values.
    std::vector<std::vector<std::string>> TextRecords() const
    {
        std::vector<std::vector<std::string>> records;
        bool inRecord = false;
        int skipped = 0;
        for (const std::string& write : mWrites)
        {
            if (write == "begin-status=TutorialTextExit")
            {
                records.emplace_back();
                inRecord = true;
                skipped = 2; // the machine and the level
                continue;
            }
            if (write == "end-status=TutorialTextExit")
                inRecord = false;
            else if (inRecord && skipped > 0)
                --skipped;
            else if (inRecord)
                records.back().push_back(write.substr(write.find('=') + 1));
        }
        return records;
    }

    TiXmlDocument mFile;
    std::vector<std::string> mWrites;
};

TEST_F(Tutorial, LevelElevenStartsTheFirstStepWithOnePartyBroughtForward)
{
    ASSERT_TRUE(Level().IsCustomerQueueEmpty());
    Manager().StartTutorial(11);
    EXPECT_EQ(kTutorialLrSoupBegin, Manager().GetCurrentStep());
    EXPECT_FALSE(Level().IsCustomerQueueEmpty());
    EXPECT_EQ(-1, TUserData::GetInstance()->Mode().mTutorialState);
    const TLRTutorialManager::TPanelDesc& panel = Manager().PanelDesc(kTutorialLrSoupBegin);
    EXPECT_FALSE(panel.hideAll);
    EXPECT_TRUE(panel.skipButton);
    EXPECT_EQ(TPoint(100, 200), panel.hintPosition);
    EXPECT_TRUE(panel.arrowShown);
    EXPECT_EQ(TPoint(300, 400), panel.arrowPosition);
    EXPECT_EQ(1, panel.arrowDirection);
}

// The level-complete records of every story level tell "no tutorial" (-1) unless a tutorial
// panel changes it, whether or not the level starts a tutorial; the start of play (level 0) and
// the expert mode leave the value alone.
TEST_F(Tutorial, EveryStoryLevelStartsWithNoTutorialRecorded)
{
    struct Case
    {
        int mode, level, expected;
    };
    for (const Case& c : {Case{0, 11, -1}, Case{0, 13, -1}, Case{0, 16, -1}, Case{0, 0, 0}, Case{1, 13, 0}})
    {
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = c.mode;
        progress->mLevelInWorld = c.level % 10;
        progress->Mode().mTutorialState = 0; // as the shop leaves it after its own tutorial
        Manager().StartTutorial(c.level);
        EXPECT_EQ(c.expected, progress->Mode().mTutorialState) << "mode " << c.mode << " level " << c.level;
        Manager().SkipTutorial();
    }
}

TEST_F(Tutorial, OnlyTheCurrentStepCompletesAndTheNextOneFollows)
{
    Manager().StartTutorial(11);
    Manager().Complete(kTutorialLrSoupSit);
    EXPECT_EQ(kTutorialLrSoupBegin, Manager().GetCurrentStep()) << "not the current step";
    Manager().Complete(kTutorialLrSoupBegin);
    EXPECT_EQ(kTutorialLrSoupSit, Manager().GetCurrentStep());

    Manager().StartStep(kTutorialLrSoupPutOrder);
    Manager().Complete(kTutorialLrSoupPutOrder);
    EXPECT_EQ(kTutorialLrSandwichBegin, Manager().GetCurrentStep()) << "the soup leads to the sandwich";
    EXPECT_TRUE(Manager().IsNoCooking());
}

// Her visit to the bin puts nothing where a lesson step asks; and while a lesson leads, the bin
// takes only what belongs there: the lesson's shelves are locked, so a product it handed her could
// not be taken again and its step would wait for ever (the level's clock with it). Once the lesson
// is over, the bin takes anything again.
TEST_F(Tutorial, WhileALessonLeadsTheBinTakesOnlyWhatBelongsThereAndEndsNoStep)
{
    TLRKetta& heroine = *Level().GetKetta();
    const struct
    {
        const char* name;
        bool lesson;
        TLRDish held;
        bool thrown;
    } kCases[] = {
        {"raw meatballs the lesson handed her", true, kitchen_test::DishOf({kProductMeatballsRaw}), false},
        {"a dirty plate", true, kitchen_test::DishOf({kProductDirtyPlate}), true},
        {"burnt meatballs", true, kitchen_test::DishOf({kProductMeatballsBad}), true},
        {"raw meatballs after the lesson", false, kitchen_test::DishOf({kProductMeatballsRaw}), true},
    };
    for (const auto& c : kCases)
    {
        if (c.lesson)
            Manager().StartStep(kTutorialHhEyesPutToStove);
        else
            Manager().SkipTutorial();
        heroine.Hand(TLRKetta::kRight) = c.held;
        heroine.Hand(TLRKetta::kLeft) = TLRDish();
        heroine.AddObject(Find(kObjTrashbin));
        for (int frame = 0; frame < 600 && (heroine.GetTarget() || !heroine.GetQueue().empty()); ++frame)
            Level().Update(0.05f);
        ASSERT_FALSE(heroine.GetTarget()) << c.name << ": she reached the bin";
        EXPECT_EQ(c.thrown, heroine.GetHand(TLRKetta::kRight).empty()) << c.name;
        EXPECT_EQ(c.lesson ? kTutorialHhEyesPutToStove : kTutorialNone, Manager().GetCurrentStep())
            << c.name << ": the bin ends no step";
    }
}

TEST_F(Tutorial, TheLastStepEndsTheTutorialAndUnlocksTheLevel)
{
    Manager().StartStep(kTutorialLrSandwichEnd);
    ASSERT_TRUE(Level().IsLocked());
    Manager().Complete(kTutorialLrSandwichEnd);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());
    EXPECT_FALSE(Level().IsLocked());
    EXPECT_EQ("UUUUUU", Tables());
    Manager().Complete(kTutorialNone);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep()) << "no step is current";
}

TEST_F(Tutorial, EachStepUnlocksWhatItsElementNames)
{
    struct TCase
    {
        eTutorial step;
        const char* tables;
        bool carLocked;
        const char* sources; // empty: all as locked
        bool levelLocked;
    };
    const std::string allLocked(Sources().size(), 'L');
    std::string secondOnly = allLocked;
    if (secondOnly.size() >= 2)
        secondOnly[1] = 'U';
    const std::string allUsable(Sources().size(), 'U');
    ASSERT_GE(allLocked.size(), 2u) << "the log ride has several sources";
    const TCase cases[] = {
        {kTutorialLrSoupBegin, "ULULUL", true, allLocked.c_str(), true},     // "135"
        {kTutorialLrSoupSit, "LLLLLL", false, allLocked.c_str(), true},      // "7": the car windows
        {kTutorialLrSoupWants, "UUUUUU", false, allLocked.c_str(), true},    // "empty+car", all empty
        {kTutorialLrSoupOrder, "LLLLLL", true, secondOnly.c_str(), true},    // "source,2"
        {kTutorialLrSoupWait, "LLLLLL", true, allUsable.c_str(), true},      // "source": all of them
        {kTutorialLrSoupSeason, "UUUUUU", false, allUsable.c_str(), false},  // "lock_all" 0
        {kTutorialLrSoupTakeBread, "LLLLLL", true, allLocked.c_str(), true}, // not in the file
    };
    for (const TCase& c : cases)
    {
        Manager().StartStep(c.step);
        EXPECT_EQ(c.tables, Tables()) << c.step;
        if (Level().GetCarPlace())
        {
            EXPECT_EQ(c.carLocked, CarLocked()) << c.step;
        }
        EXPECT_EQ(c.sources, Sources()) << c.step;
        EXPECT_EQ(c.levelLocked, Level().IsLocked()) << c.step;
        ASSERT_TRUE(Find(kObjTrashbin)) << "the log ride has a trash bin";
        EXPECT_FALSE(Find(kObjTrashbin)->mLocked) << c.step << ": the trash bin is always usable";
    }
}

TEST_F(Tutorial, UnlockingAllClearsTheNoCookingFlag)
{
    Manager().StartStep(kTutorialLrSoupWait);
    ASSERT_TRUE(Manager().IsNoCooking());
    Manager().StartStep(kTutorialLrSoupSeason);
    EXPECT_FALSE(Manager().IsNoCooking());
}

TEST_F(Tutorial, AnUnknownStepNameIsIgnoredWithADebugLine)
{
    Testing::TDebugCapture capture;
    Manager().LoadFile(mFile.RootElement());
    EXPECT_TRUE(capture.Contains("no_such_step"));
    // Its "lock_all" 0 went nowhere: the steps around it keep their own descriptors.
    EXPECT_TRUE(Manager().LockDesc(kTutorialLrSoupTakeBread).lockAll);
    EXPECT_TRUE(Manager().LockDesc(kTutorialLrSoupPutOrder).lockAll);
}

TEST_F(Tutorial, AStepTheFileDoesNotDescribeLocksAllButTheTrashBinAndSaysSo)
{
    Testing::TDebugCapture capture;
    Manager().StartStep(kTutorialLrSoupTakeBread);
    EXPECT_TRUE(capture.Contains("lr_soup_take_bread"));
    EXPECT_TRUE(Manager().PanelDesc(kTutorialLrSoupTakeBread).hideAll);
    EXPECT_TRUE(Level().IsLocked()) << "the clock stands still";
}

TEST_F(Tutorial, TheSkipTimerEndsItsStepAsNotSkipped)
{
    Manager().StartStep(kTutorialLrSoupWants);
    for (int frame = 0; frame < 29; ++frame)
        Manager().Update(0.1f);
    EXPECT_EQ(kTutorialLrSoupWants, Manager().GetCurrentStep());
    Manager().Update(0.15f);
    EXPECT_EQ(kTutorialLrSoupOrder, Manager().GetCurrentStep());
    const auto records = TextRecords();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ((std::vector<std::string>{"2", "0", "3", "0"}), records[0]); // step 2, not skipped, 3 s
}

TEST_F(Tutorial, SkippingTheTutorialRecordsTheStepAsSkippedAndNothingWithoutAStep)
{
    Manager().StartTutorial(11);
    Manager().Update(1.5f);
    Manager().SkipTutorialLua();
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());
    EXPECT_FALSE(Level().IsLocked());
    auto records = TextRecords();
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "0"}), records[0]);

    Manager().SkipTutorialLua();
    EXPECT_EQ(1u, TextRecords().size()) << "no step, no record";
}

TEST_F(Tutorial, SkippingAStepCompletesTheCurrentStep)
{
    Manager().StartTutorial(11);
    Manager().SkipStep();
    EXPECT_EQ(kTutorialLrSoupSit, Manager().GetCurrentStep());
}

class ContextHints : public Tutorial
{
protected:
    void SetUp() override
    {
        Tutorial::SetUp();
        TUserData* progress = TUserData::GetInstance();
        progress->mLevelInWorld = 3;
        progress->mPrevLevelData = progress->mLevelData;
        progress->mLevelData.mUpgCoffee = progress->mPrevLevelData.mUpgCoffee + 1;
        progress->mLevelData.mUpgChili = progress->mPrevLevelData.mUpgChili + 1;
    }
};

TEST_F(ContextHints, CoffeeComesFirstAndChiliFollowsOncePerPlayer)
{
    Manager().StartTutorial(13);
    ASSERT_EQ(kTutorialCoffeeHint, Manager().GetCurrentStep());
    EXPECT_EQ(TPoint(7, 7), Manager().PanelDesc(kTutorialCoffeeHint).hintPosition) << "from the world's section";
    Manager().Complete(kTutorialCoffeeHint);
    EXPECT_EQ(1, TUserData::GetInstance()->Mode().mCoffeeTutorialShowed);
    ASSERT_EQ(kTutorialChiliHint, Manager().GetCurrentStep());
    Manager().Complete(kTutorialChiliHint);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());

    Manager().StartTutorial(13);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep()) << "each hint shows once";
}

// An object the level before lacked is introduced as new, one it had and the player upgraded as
// upgraded, and one that is gone (or unchanged) gets no hint at all.
TEST_F(ContextHints, ANewObjectIsIntroducedAndOnlyABoughtOneCalledUpgraded)
{
    TUserData* progress = TUserData::GetInstance();
    const struct
    {
        int before, now;
        const char* text; // null: no hint
    } cases[] = {
        {0, 1, "tutorial_coffee_hint_new"},
        {1, 2, "tutorial_coffee_hint"},
        {1, 0, nullptr},
        {1, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.now));
        progress->Mode().mCoffeeTutorialShowed = 0;
        progress->Mode().mChiliTutorialShowed = 1;
        progress->mPrevLevelData.mUpgCoffee = c.before;
        progress->mLevelData.mUpgCoffee = c.now;
        Manager().StartTutorial(13);
        if (!c.text)
        {
            EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());
            continue;
        }
        ASSERT_EQ(kTutorialCoffeeHint, Manager().GetCurrentStep());
        EXPECT_EQ(LocalString(c.text), Manager().PanelDesc(kTutorialCoffeeHint).text);
        Manager().Complete(kTutorialCoffeeHint);
    }
}

// A story level that brings something no lesson teaches says so first, once, with a Next button
// and nothing locked; the context hints follow it. Other levels and expert mode show no news.
TEST_F(ContextHints, ALevelsNewsComesFirstOnceThenItsHints)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = 1;
    Manager().StartTutorial(14);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep()) << "no news in expert mode";
    progress->mGameMode = 0;
    Manager().StartTutorial(15);
    EXPECT_EQ(kTutorialCoffeeHint, Manager().GetCurrentStep()) << "a level without news";
    Manager().SkipTutorial();

    Manager().StartTutorial(14);
    ASSERT_EQ(kTutorialNewsHint, Manager().GetCurrentStep());
    const TLRTutorialManager::TPanelDesc& news = Manager().PanelDesc(kTutorialNewsHint);
    EXPECT_EQ(LocalString("tutorial_news_14"), news.text);
    EXPECT_TRUE(news.skipButton);
    EXPECT_EQ("UUUUUU", Tables()) << "the level plays on while the news shows";
    Manager().Complete(kTutorialNewsHint);
    EXPECT_EQ(kTutorialCoffeeHint, Manager().GetCurrentStep());
    Manager().Complete(kTutorialCoffeeHint);
    Manager().Complete(kTutorialChiliHint);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep()) << "the news shows once a level";
}

TEST_F(ContextHints, TheEndOfATutorialLetsADueHintBegin)
{
    Manager().StartStep(kTutorialLrSandwichEnd);
    Manager().Complete(kTutorialLrSandwichEnd);
    EXPECT_EQ(kTutorialCoffeeHint, Manager().GetCurrentStep());
}

TEST_F(ContextHints, NoneInAWorldsFirstLevelNorInExpertMode)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mLevelInWorld = 1;
    Manager().StartTutorial(13); // a level without a tutorial of its own
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());

    progress->mLevelInWorld = 3;
    progress->mGameMode = 1;
    Manager().StartTutorial(13);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep());
    Manager().StartTutorial(11);
    EXPECT_EQ(kTutorialNone, Manager().GetCurrentStep()) << "no tutorial in expert mode either";
}

} // namespace
} // namespace restaurant_test

namespace restaurant_test {
namespace {

// The shipped tutorial file: every step of the tutorials of levels 11, 12 and 18 and every
// context hint of the log ride is described, and the steps no event ends can be left.
TEST_F(Tutorial, TheShippedFileDescribesEveryStepAndLetsThePlayerLeaveTheWaitingOnes)
{
    Testing::TDebugCapture capture;
    Manager().Init();
    EXPECT_FALSE(capture.Contains("TLRTutorialManager")) << capture.Text();
    std::vector<int> steps;
    for (int step = 0; step <= 24; ++step)
        steps.push_back(step);
    for (int step = 96; step <= 101; ++step)
        steps.push_back(step);
    for (int step = 106; step <= 108; ++step)
        steps.push_back(step);
    for (int step : steps)
        EXPECT_FALSE(Manager().PanelDesc(eTutorial(step)).hideAll) << step;
    Manager().PrepareContextTutorial();
    for (int step = 102; step <= 105; ++step)
        EXPECT_FALSE(Manager().PanelDesc(eTutorial(step)).hideAll) << step;
    // (106, the singer's first hint, ends when her party sits: see below.)
    for (int step : {2, 12, 24, 102, 103, 104, 105, 107, 108})
    {
        const TLRTutorialManager::TPanelDesc& panel = Manager().PanelDesc(eTutorial(step));
        EXPECT_TRUE(panel.skipButton || panel.hasSkipTimer) << step;
    }
    EXPECT_FALSE(Manager().PanelDesc(kTutorialLrSoupBegin).text.empty());
    EXPECT_FALSE(capture.Contains("Missing string")) << capture.Text();
}

// The shipped lessons about a special guest open on a hint asking the player to seat the party
// the lesson brings forward: seating it goes on to the next hint (no Next button stands in for
// the drag it waits for).
TEST_F(Tutorial, TheShippedSpecialGuestHintsEndWhenTheirPartySits)
{
    Manager().Init();
    for (eTutorial step : {kTutorialCustomerFemaleCelebrity1, kTutorialCustomerMascot1, kTutorialCustomerStudent1,
                           kTutorialCustomerCellguy1, kTutorialCustomerBookworm1})
    {
        SCOPED_TRACE(TTags<eTutorial>::getTag(step).get_utf8());
        EXPECT_FALSE(Manager().PanelDesc(step).skipButton);
        Manager().StartStep(step);
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(TLROrder(kProductCola));
        guest->Init();
        Level().GetPlaces()[0]->SetCustomer(guest); // the seat owns it, and deletes the one before
        EXPECT_EQ(eTutorial(step + 1), Manager().GetCurrentStep());
    }
}

// Once the player has seated a lesson's party, the hint that follows speaks of what happens next
// (the guest reads the menu), not of seating it: "Drag the guest onto a free table" came after
// the guest sat.
TEST_F(Tutorial, TheShippedHintAfterAPartySitsNoLongerAsksToSeatIt)
{
    Manager().Init();
    for (eTutorial step : {kTutorialLrSoupBegin, kTutorialLrSandwichBegin, kTutorialHhEyesBegin, kTutorialHhPastaBegin,
                           kTutorialSubHamBegin, kTutorialSubBegin, kTutorialTtBegin, kTutorialGmBegin,
                           kTutorialCustomerFemaleCelebrity1, kTutorialCustomerMascot1, kTutorialCustomerStudent1,
                           kTutorialCustomerCellguy1, kTutorialCustomerBookworm1})
    {
        SCOPED_TRACE(TTags<eTutorial>::getTag(step).get_utf8());
        Manager().StartStep(step);
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(TLROrder(kProductCola));
        guest->Init();
        Level().GetPlaces()[0]->SetCustomer(guest); // the seat owns it, and deletes the one before
        const eTutorial next = Manager().GetCurrentStep();
        ASSERT_NE(step, next) << "seating the party ends the step";
        const std::string text = Manager().PanelDesc(next).text.get_utf8();
        for (const char* seating : {"Drag", "drag", "Seat", "seat "})
            EXPECT_EQ(std::string::npos, text.find(seating))
                << TTags<eTutorial>::getTag(next).get_utf8() << ": " << text;
    }
}

// The shipped celebrity lesson: while its "the celebrity is here" hint shows no guest loses
// patience, and the hint lasts until the celebrity is served (her speed bonus ends it), however
// long a slow player takes over the two lesson dishes; its button still leaves it.
TEST_F(Tutorial, TheShippedCelebrityPatienceHintLastsUntilSheIsServed)
{
    Manager().Init();
    Manager().StartStep(kTutorialCelebrityWait);
    for (int frame = 0; frame < 1200; ++frame)
        Manager().Update(0.1f);
    EXPECT_EQ(kTutorialCelebrityWait, Manager().GetCurrentStep()) << "two minutes on";
    EXPECT_TRUE(Manager().PanelDesc(kTutorialCelebrityWait).skipButton);
}

// The celebrity lesson's level (story level 12) brings celebrities who leave the speed bonus its
// last two hints teach: the first of them ends when the celebrity shows it, the second when the
// heroine takes it up.
TEST(CelebrityLesson, TheLevelsCelebritiesLeaveTheSpeedBonus)
{
    const std::string path = "config/levels/version1/pack2.xml";
    TiXmlDocument pack;
    pack.Parse(str(Testing::ReadText(Testing::AssetsFolder() / path).c_str()));
    const TiXmlElement* levels = pack.FirstChildElement("levels");
    const TiXmlElement* level = levels ? levels->FirstChildElement("level2") : nullptr;
    ASSERT_NE(nullptr, level) << path;
    int celebrities = 0;
    // The guest lines are "line1" to "line6" ("line7" holds the cars).
    for (int n = 1; n <= 6; ++n)
    {
        const std::string lineName = "line" + std::to_string(n);
        const TiXmlElement* line = level->FirstChildElement(str(lineName.c_str()));
        for (const TiXmlElement* guest = line ? line->FirstChildElement() : nullptr; guest;
             guest = guest->NextSiblingElement())
        {
            int type = 0, bonus = 0;
            guest->QueryIntAttribute(str("type"), &type);
            guest->QueryIntAttribute(str("bonus"), &bonus);
            if (ConverCustomerType(2, type) != TLRCustomer::kKindCelebrity)
                continue;
            ++celebrities;
            EXPECT_EQ(int(kSpeedBonus), bonus) << lineName << " " << guest->Value();
        }
    }
    EXPECT_LT(0, celebrities);
}

// The shipped hints leave their arrow in sight: the arrow's picture (64 x 40, centred on its
// position and turned to its direction) lies clear of its hint box (360 x 150), so the box does
// not hide what the arrow points at either.
TEST_F(Tutorial, TheShippedHintBoxesLeaveTheirArrowsInSight)
{
    Manager().Init();
    constexpr float kArrowW = 64.0f, kArrowH = 40.0f, kBoxW = 360.0f, kBoxH = 150.0f;
    for (int step = 0; step < int(kTutorialNone); ++step)
    {
        const TLRTutorialManager::TPanelDesc& panel = Manager().PanelDesc(eTutorial(step));
        if (panel.hideAll || !panel.arrowShown)
            continue;
        const bool upright = panel.arrowDirection == 2 || panel.arrowDirection == 3;
        const float halfW = (upright ? kArrowH : kArrowW) / 2, halfH = (upright ? kArrowW : kArrowH) / 2;
        const float arrowLeft = float(panel.arrowPosition.x) - halfW, arrowRight = float(panel.arrowPosition.x) + halfW;
        const float arrowTop = float(panel.arrowPosition.y) - halfH, arrowBottom = float(panel.arrowPosition.y) + halfH;
        const float boxLeft = float(panel.hintPosition.x), boxTop = float(panel.hintPosition.y);
        const bool apart = arrowRight <= boxLeft || arrowLeft >= boxLeft + kBoxW || arrowBottom <= boxTop ||
                           arrowTop >= boxTop + kBoxH;
        EXPECT_TRUE(apart) << TTags<eTutorial>::getTag(eTutorial(step)).get_utf8();
    }
}

} // namespace
} // namespace restaurant_test
