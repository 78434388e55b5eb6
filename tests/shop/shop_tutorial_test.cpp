// The shop tutorial: the pirate ship's shop lesson in the shop's hint panel, steering the list.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/list_fixture.h"
#include "shop/paneltutorial.h"
#include "shop/shopbutton.h"
#include "shop/upgradeslist.h"

using namespace VT51;

namespace shop_test {
namespace {

// Runs the lesson against a real upgrades list. The fixture writes a small tutorial file, builds a
// panel with little more than the hint window, and makes a list with 1000 cash. A test hands the
// list to SetupShopTutorial, then alternates script commands such as SkipSHFrame with Step,
// because the next hint appears only in the panel's next animate pass. It checks the hint shown
// and which entries are switched on.
constexpr const char* kLayout = R"(SHPanelTutorial{ name = "vlpaneltutorialsh", x = 0, y = 0, w = 1024, h = 768,
  Window{ name = "hintsh", x = 100, y = 100, w = 360, h = 140,
    Text{ name = "tutorialtext", x = 16, y = 12, w = 328, h = 90, label = "#" },
    Button{ name = "skip_frame", x = 140, y = 100, graphics = SH_TestButton },
  },
})";

// Ten frames; every one but 7 and 8 may be skipped; the first two point arrows.
std::string TutorialXml(int framesCount)
{
    // framesCount goes only into the attribute, and ten frame elements follow whatever it is. With
    // 0 the file declares an empty lesson although the elements are there.
    std::string text =
        "<tutorial><tutorials><levels shop=\"shop\"/><shop framescount=\"" + std::to_string(framesCount) + "\">";
    for (int frame = 1; frame <= 10; ++frame)
    {
        const bool skip = frame != 7 && frame != 8;
        text += "<frame" + std::to_string(frame) + " text=\"sh_tut_" + std::to_string(frame) + "\" skip=\"" +
                (skip ? "1" : "0") + "\" panel_x=\"" + std::to_string(10 * frame) + "\" panel_y=\"200\">";
        if (frame == 1)
            text += "<arrow1 end_x=\"300\" end_y=\"600\" direction=\"DOWN\"/>";
        if (frame == 2)
            text += "<arrow1 end_x=\"900\" end_y=\"700\" direction=\"LEFT\"/>";
        text += "</frame" + std::to_string(frame) + ">";
    }
    return text + "</shop></tutorials></tutorial>";
}

class ShopTutorialTest : public ShopListTest
{
protected:
    // kLayout names both the panel type and SH_TestButton, so the two are set up before Make reads
    // it.
    void SetUp() override
    {
        ShopListTest::SetUp();
        AddWindowType<TSHPanelTutorial>();
        Run("SH_TestButton = { 'ui/startscreen/wide_up.png', 'ui/startscreen/wide_up.png', "
            "'ui/startscreen/wide_down.png' }");
        SetShopLevel(13);
        SetCash(1000);
        UseTutorialFile(10);
        mPanel = Make<TSHPanelTutorial>(kLayout, "vlpaneltutorialsh");
        mList = std::make_unique<TSHUpgradesList>();
    }
    // The list is freed before the base fixture tears down; left to the member's destructor, it
    // would outlive that.
    void TearDown() override
    {
        mList.reset();
        ShopListTest::TearDown();
    }

    void UseTutorialFile(int framesCount)
    {
        UseShopFile(TPSTutorialCollection::kTutorialFile, TutorialXml(framesCount));
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            mPanel->OnTaskAnimate();
    }
    // Frame is where the lesson stands and ShownFrame the hint on display; both give -1 when there
    // is no current lesson.
    int Frame() const { return mPanel->GetCurrentTutorial() ? mPanel->GetCurrentTutorial()->GetFrame() : -1; }
    int ShownFrame() const { return mPanel->GetCurrentTutorial() ? mPanel->GetCurrentTutorial()->GetShownFrame() : -1; }
    // Whether every entry is off, and whether every entry the cash pays is on.
    bool AllOff() const
    {
        for (int i = 0; i < mList->GetEntryCount(); ++i)
            if (!mList->GetEntry(i)->GetLead()->IsDisabled())
                return false;
        return true;
    }
    // An entry dearer than the cash is passed over whatever its state. A price equal to the cash
    // counts as affordable: with 1000 cash, an entry at 1000 must be on.
    bool AffordableOn() const
    {
        for (int i = 0; i < mList->GetEntryCount(); ++i)
        {
            const TSHShopButton* lead = mList->GetEntry(i)->GetLead();
            if (unsigned(lead->GetPrice()) <= mList->GetCash() && lead->IsDisabled())
                return false;
        }
        return true;
    }

    TSHPanelTutorial* mPanel = nullptr;
    // The panel gets a bare pointer to this list, so a test that replaces the list must call
    // SetupShopTutorial again.
    std::unique_ptr<TSHUpgradesList> mList;
};

TEST_F(ShopTutorialTest, TheStartRollsTheListTwiceAndTheHintsWaitForTheSkipButton)
{
    const std::vector<int> before = mList->GetEntryIds();
    mPanel->SetupShopTutorial(str("shop"), mList.get());
    EXPECT_TRUE(AllOff());
    Step(5);
    // The expected order is two places to the left: ids a, b, c, d become c, d, a, b.
    std::vector<int> rolled(before.begin() + 2, before.end());
    rolled.insert(rolled.end(), before.begin(), before.begin() + 2);
    EXPECT_EQ(rolled, mList->GetEntryIds());
    EXPECT_TRUE(mPanel->IsShown());
    EXPECT_EQ(1, ShownFrame());
    EXPECT_EQ(S("sh_tut_1"), Text("tutorialtext"));
    EXPECT_TRUE(Visible("skip_frame"));
    TRect hint;
    Child("hintsh")->GetWindowRect(&hint);
    EXPECT_EQ(10, hint.left);
    EXPECT_EQ(200, hint.top);
    EXPECT_TRUE(AllOff());
}

TEST_F(ShopTutorialTest, LeavingSixEnablesTheListAPurchaseEndsSevenAndLeavingNineShowsContinue)
{
    mPanel->SetupShopTutorial(str("shop"), mList.get());
    Step();
    for (int frame = 1; frame <= 5; ++frame)
    {
        Run("SkipSHFrame()");
        Step();
    }
    EXPECT_EQ(6, ShownFrame());
    EXPECT_TRUE(AllOff());
    Run("SkipSHFrame()");
    Step();
    EXPECT_EQ(7, ShownFrame());
    EXPECT_TRUE(AffordableOn());
    EXPECT_FALSE(Visible("skip_frame"));
    Step(3);
    EXPECT_EQ(7, Frame()) << "frame 7 waits for a purchase";

    // The lesson began by turning the list two places; these turns the other way undo that before
    // entry 36 is tapped.
    mList->RollRight();
    mList->RollRight();
    Tap(*mList, 36);
    mList->Upgrade();
    // Drops the calls the purchase made, so the check after frame 9 sees only what the steps to 8
    // and 9 cause.
    TakeCalls();
    Step();
    EXPECT_EQ(8, ShownFrame());
    Step();
    EXPECT_EQ(9, ShownFrame());
    EXPECT_TRUE(TakeCalls().empty());
    Run("SkipSHFrame()");
    // The call comes from the skip itself, before a step shows frame 10.
    EXPECT_EQ((Calls{"EnableContinue()"}), TakeCalls());
    Step();
    EXPECT_EQ(10, ShownFrame());
    Run("SkipSHFrame()");
    Step(2);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_TRUE(AffordableOn());
}

TEST_F(ShopTutorialTest, AnEndBeforeAnyHintShowedSwitchesTheListBackOn)
{
    struct TCase
    {
        const char* what;
        int framesCount;
        bool skip;
    };
    for (const TCase& c : {TCase{"no frames", 0, false}, TCase{"skipped at once", 10, true}})
    {
        UseTutorialFile(c.framesCount);
        mList = std::make_unique<TSHUpgradesList>();
        mPanel->SetupShopTutorial(str("shop"), mList.get());
        ASSERT_TRUE(AllOff()) << c.what;
        // Skipped before the first step, so the lesson ends with its list still switched off and
        // no hint shown.
        if (c.skip)
            Run("SkipSHTutorial()");
        Step(3);
        EXPECT_FALSE(mPanel->IsShown()) << c.what;
        EXPECT_TRUE(AffordableOn()) << c.what;
        if (c.skip)
        {
            EXPECT_EQ(1, TUserData::GetInstance()->Mode().mTutorialState);
        }
    }
}

TEST_F(ShopTutorialTest, EachArrowTurnUndoesThePreviousOne)
{
    mPanel->SetupShopTutorial(str("shop"), mList.get());
    Step();
    // DOWN is three quarters of a turn, about 4.712, and LEFT is 0. If frame 2 added its turn to
    // frame 1's, the angle would stay at 4.712 instead of returning to 0.
    EXPECT_FLOAT_EQ(float(3.0 * std::numbers::pi / 2.0), mPanel->GetArrowAngle(0));
    EXPECT_TRUE(mPanel->GetArrow(0)->IsVisible());
    Run("SkipSHFrame()");
    Step();
    EXPECT_FLOAT_EQ(0.0f, mPanel->GetArrowAngle(0));
    Run("SkipSHFrame()");
    Step();
    // Frame 3 has no arrow1 element, so the arrow left by frame 2 must go.
    EXPECT_FALSE(mPanel->GetArrow(0)->IsVisible());
}

TEST_F(ShopTutorialTest, OnlyTheShopLessonRunsInTheShop)
{
    mPanel->SetupShopTutorial(str("general"), mList.get());
    EXPECT_EQ(nullptr, mPanel->GetCurrentTutorial());
    EXPECT_TRUE(AffordableOn());
    Step(2);
    EXPECT_FALSE(mPanel->IsShown());
}

TEST_F(ShopTutorialTest, StartingAgainBeginsFromTheFirstHint)
{
    mPanel->SetupShopTutorial(str("shop"), mList.get());
    Step();
    Run("SkipSHFrame()");
    Step();
    EXPECT_EQ(2, ShownFrame());
    mPanel->SetupShopTutorial(str("shop"), mList.get());
    // The setup puts the lesson back before its first hint, though hint 2 was on display; the next
    // step then shows 1.
    EXPECT_EQ(0, Frame());
    Step();
    EXPECT_EQ(1, ShownFrame());
}

} // namespace
} // namespace shop_test
