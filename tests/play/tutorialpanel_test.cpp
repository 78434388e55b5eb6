// The tutorial's hint panel, headless: the hint box, its skip-step button, and the arrow turned
// to its direction, shown at the next Show and frozen while the game is paused.
#include <gtest/gtest.h>

#include "play/panel_fixture.h"
#include "ox/renderer.h"
#include "restaurant/play/tutorialpanel.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// Drives the tutorial panel through its calls and checks the hint, skip button and arrow by window
// state and by drawn pixels. The fixture registers the panel's window type and a Lua button table,
// then builds the panel from this layout when a test first asks for it. SetupHint, ShowArrow and
// HideArrow only prepare a step, and the next Show puts it on screen. The arrow is drawn by
// PostDraw, so arrow tests call DrawArrow before reading pixels.
constexpr const char* kLayout = R"(LR_PanelTutorial{ name = "lr_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
  Bitmap{ name = "lr_hint", x = 100, y = 100, image = "ui/surfaces/hint_box.png",
    Text{ name = "lr_tutorial_text", x = 16, y = 12, w = 328, h = 90, label = "#" },
    Button{ name = "lr_button_skip_step", x = 140, y = 100, graphics = LR_PanelButton },
  },
})";

constexpr int kArrowX = 500, kArrowY = 300;

class TutorialPanel : public PlayWindowTest
{
protected:
    void SetUp() override
    {
        PlayWindowTest::SetUp();
        // Both the window type and the Lua table must exist before Panel() runs the layout: it
        // names LR_PanelButton as a global, and an undefined global is nil in Lua.
        mWindows->AddWindowType(TLRTutorialPanel::kTypeName, TLRTutorialPanel::ClassId());
        mScript->DoLuaString(str("LR_PanelButton = { 'ui/startscreen/wide_up.png', 'ui/startscreen/wide_up.png', "
                                 "'ui/startscreen/wide_down.png' }"),
                             -1, 0);
    }

    TLRTutorialPanel& Panel()
    {
        // Built once per test and then reused, so later calls in a test act on the panel that
        // earlier ones changed.
        if (!mPanel)
            mPanel = Make<TLRTutorialPanel>(kLayout, "lr_paneltutorial");
        return *mPanel;
    }
    // The arrow drawn alone over black; true when the pixel at the offset from its place is lit.
    bool ArrowAt(int dx, int dy) { return Pixel(kArrowX + dx, kArrowY + dy) != 0xFF000000u; }
    void DrawArrow()
    {
        // The panel draws in a 2D pass of its own, as after the window tree.
        Draw([this] {
            // Draw's callback runs inside an open 2D pass. It is closed here so PostDraw can open
            // its own, and reopened afterwards so the pass is open again when the callback
            // returns.
            TRenderer::GetInstance()->End2d();
            Panel().PostDraw();
            TRenderer::GetInstance()->Begin2d();
        });
    }

    TLRTutorialPanel* mPanel = nullptr;
};

TEST_F(TutorialPanel, StartsHidden)
{
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_FALSE(Visible("lr_hint"));
    EXPECT_FALSE(Visible("lr_button_skip_step"));
    EXPECT_FALSE(Panel().GetArrow()->IsVisible());
    EXPECT_TRUE(Panel().IsVisible()) << "the tutorial manager shows and hides the panel window";
}

TEST_F(TutorialPanel, TheHintShowsItsTextAtItsPlaceWithTheSkipButtonOnlyWhenAsked)
{
    Panel().SetupHint(TPoint(300, 200), str("Take the bread"), true);
    Panel().Show();
    EXPECT_TRUE(Visible("lr_hint"));
    EXPECT_TRUE(Visible("lr_tutorial_text"));
    EXPECT_EQ("Take the bread", Text("lr_tutorial_text"));
    // The layout puts the box at 100, 100, so 300, 200 can only come from SetupHint.
    EXPECT_EQ(300, Child("lr_hint")->GetRect().left);
    EXPECT_EQ(200, Child("lr_hint")->GetRect().top);
    EXPECT_TRUE(Visible("lr_button_skip_step"));

    Panel().SetupHint(TPoint(300, 200), str("Wait"), false);
    Panel().Show();
    EXPECT_FALSE(Visible("lr_button_skip_step")) << "the step before had one";
    Panel().Hide();
    EXPECT_FALSE(Visible("lr_hint"));
    EXPECT_FALSE(Visible("lr_tutorial_text"));
}

TEST_F(TutorialPanel, TheArrowIsTurnedToItsDirection)
{
    // The picture points left: its head lies on the tip's side, its thin shaft on the other.
    const struct
    {
        int direction;
        float angle;
        // Offsets from the arrow's place, 10 pixels along its axis and 10 to the side, where the
        // wide head reaches but the thin shaft does not. For up, the head is read at (510, 290)
        // and the shaft side at (510, 310).
        TPoint head, tail;
    } kCases[] = {
        {TLRTutorialPanel::kDirectionLeft, 0.0f, {-10, 10}, {10, 10}},
        {TLRTutorialPanel::kDirectionRight, 3.14159265f, {10, 10}, {-10, 10}},
        {TLRTutorialPanel::kDirectionUp, 3.14159265f / 2, {10, -10}, {10, 10}},
        {TLRTutorialPanel::kDirectionDown, 3.0f * 3.14159265f / 2, {10, 10}, {10, -10}},
        {7, 0.0f, {-10, 10}, {10, 10}},
    };
    for (const auto& c : kCases)
    {
        EXPECT_FLOAT_EQ(c.angle, TLRTutorialPanel::ArrowAngle(c.direction)) << c.direction;
        Panel().ShowArrow(TPoint(kArrowX, kArrowY), c.direction);
        Panel().Show();
        DrawArrow();
        EXPECT_TRUE(ArrowAt(c.head.x, c.head.y)) << "head, direction " << c.direction;
        EXPECT_FALSE(ArrowAt(c.tail.x, c.tail.y)) << "shaft side, direction " << c.direction;
    }
    SavePicture("tutorial_arrow");
}

TEST_F(TutorialPanel, HidingTheArrowTakesEffectAtTheNextShow)
{
    Panel().ShowArrow(TPoint(kArrowX, kArrowY), TLRTutorialPanel::kDirectionLeft);
    Panel().Show();
    EXPECT_EQ("main", Playing(Panel().GetArrow()));
    Panel().HideArrow();
    // No Show has come since HideArrow, so this draw must still light the head's pixel.
    DrawArrow();
    EXPECT_TRUE(ArrowAt(-10, 10)) << "still on screen";
    Panel().Show();
    DrawArrow();
    EXPECT_FALSE(Panel().GetArrow()->IsVisible());
    EXPECT_FALSE(ArrowAt(-10, 10));
}

TEST_F(TutorialPanel, TheGamePauseFreezesTheArrow)
{
    Panel().ShowArrow(TPoint(kArrowX, kArrowY), TLRTutorialPanel::kDirectionLeft);
    Panel().Show();
    // The callback redraws the arrow for the helper; the expected words say it holds still during
    // the pause and moves again after it.
    EXPECT_EQ("frozen, moved", AnimationAcrossPause(Panel().GetArrow(), [this] { DrawArrow(); }));
}

TEST_F(TutorialPanel, ALayoutWithoutItsChildrenSaysSoAndStillWorks)
{
    // The capture must start before Make, since the missing children are reported while the panel
    // is being built.
    Testing::TDebugCapture debug;
    auto* bare =
        Make<TLRTutorialPanel>(R"(LR_PanelTutorial{ name = "bare", x = 0, y = 0, w = 1024, h = 768 })", "bare");
    ASSERT_NE(nullptr, bare);
    EXPECT_TRUE(debug.Contains("lr_hint"));
    EXPECT_TRUE(debug.Contains("lr_tutorial_text"));
    EXPECT_TRUE(debug.Contains("lr_button_skip_step"));
    // Asking for the skip button takes the calls through all three absent children.
    bare->SetupHint(TPoint(10, 10), str("text"), true);
    bare->Show();
    bare->Hide();
    EXPECT_FALSE(bare->IsShown());
}

} // namespace
} // namespace restaurant_test
