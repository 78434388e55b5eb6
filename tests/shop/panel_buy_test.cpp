// The buy panel: in on its entry curve, out on its exit curve, closed after the exit.
#include <gtest/gtest.h>

#include "shop/list_fixture.h"
#include "shop/panelbuy.h"

using namespace VT51;

namespace shop_test {
namespace {

// The curve attributes are left out entirely when curves is false, so the panel then has neither
// an entry nor an exit curve. The child named panel is 400 by 300, and the tests measure its
// position.
std::string BuyLayout(bool curves)
{
    return std::string(R"(SHPanelBuy{ name = "buy", x = 0, y = 0, w = 1024, h = 768, )") +
           (curves
                ? R"(enter_curve = "config/curves/test_panel_enter.xml", exit_curve = "config/curves/test_panel_exit.xml", )"
                : "") +
           R"(Window{ name = "panel", x = 0, y = 0, w = 400, h = 300 }, })";
}

class PanelBuyTest : public ShopListTest
{
protected:
    // The window type must be registered before a layout can name it. The spy on CloseWindow lets
    // TakeCalls() show when the panel asks to be closed.
    void SetUp() override
    {
        ShopListTest::SetUp();
        AddWindowType<TSHPanelBuy>();
        SpyOn({"CloseWindow"});
    }
    TRect PanelRect()
    {
        TRect rect;
        Child("panel")->GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(PanelBuyTest, ThePanelEntersOnItsCurveAndStaysUntilHidden)
{
    auto* panel = Make<TSHPanelBuy>(BuyLayout(true), "buy");
    ASSERT_NE(nullptr, panel);
    // Five frames are half a second, so a frame lasts a tenth of a second. With the centre at
    // (500, 300), a board of 400 by 300 has its left edge at 500 - 200 = 300 and its top at 300 -
    // 150 = 150.
    Frames(5, panel);
    // Half of the one-second curve: the board's centre at (500, 300).
    EXPECT_EQ(300, PanelRect().left);
    EXPECT_EQ(150, PanelRect().top);
    Frames(30, panel);
    EXPECT_FALSE(panel->IsEntering());
    EXPECT_TRUE(TakeCalls().empty()) << "it never closes by itself";
}

TEST_F(PanelBuyTest, HidingLeavesOnTheExitCurveThenClosesOnce)
{
    auto* panel = Make<TSHPanelBuy>(BuyLayout(true), "buy");
    // Twelve frames are 1.2 seconds, so the entry curve has ended before the panel is hidden.
    Frames(12, panel);
    Run("HideBuyPanel()");
    EXPECT_TRUE(panel->IsLeaving());
    Frames(5, panel);
    EXPECT_EQ(300, PanelRect().left);
    EXPECT_TRUE(TakeCalls().empty());
    // Thirteen frames after hiding, the exit curve is over and some frames to spare have run. A
    // single call shows that the later ones do not close it again.
    Frames(8, panel);
    EXPECT_EQ((Calls{"CloseWindow()"}), TakeCalls());
}

TEST_F(PanelBuyTest, WithoutCurvesThePanelClosesAtTheFirstFrameAfterHiding)
{
    auto* panel = Make<TSHPanelBuy>(BuyLayout(false), "buy");
    Frames(2, panel);
    EXPECT_TRUE(TakeCalls().empty());
    panel->Hide();
    Frames(1, panel);
    EXPECT_EQ((Calls{"CloseWindow()"}), TakeCalls());
}

} // namespace
} // namespace shop_test
