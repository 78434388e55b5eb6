// The minigame tutorial's hint panel, headless: made from its layout under its window type, every
// part hidden until the step machine shows a hint, the skip button only when the step offers it,
// the arrow turned about its tip to its direction and frozen while the game is paused, and a
// layout without its children.
#include <gtest/gtest.h>

#include <numbers>

#include "minigames/tutorial_fixture.h"
#include "ox/drawspec.h"
#include "ox/renderer.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace minigame_test {
namespace {

constexpr int kArrowX = 500, kArrowY = 300;

class MgTutorialPanel : public TutorialGround
{
protected:
    // The arrow drawn alone over black; true when the pixel at the offset from its place is lit.
    bool ArrowAt(int dx, int dy) { return Pixel(kArrowX + dx, kArrowY + dy) != 0xFF000000u; }
    void DrawArrow()
    {
        // The panel draws in a 2D pass of its own, as after the window tree.
        Draw([this] {
            TRenderer::GetInstance()->End2d();
            Panel().PostDraw();
            TRenderer::GetInstance()->Begin2d();
        });
    }
};

TEST_F(MgTutorialPanel, IsMadeByItsWindowTypeWithEveryPartHidden)
{
    EXPECT_STREQ("TVLMgTutorialPanel", Panel().GetTypeName());
    EXPECT_TRUE(Panel().IsKindOf(TWindow::ClassId()));
    EXPECT_TRUE(Panel().IsVisible()) << "the step machine shows and hides the panel window";
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_FALSE(Visible("tut_hint"));
    EXPECT_FALSE(Visible("tut_tutorial_text"));
    EXPECT_FALSE(Visible("tut_button_skip_step"));
    ASSERT_NE(nullptr, Panel().GetArrow());
    EXPECT_FALSE(Panel().GetArrow()->IsVisible());
    EXPECT_TRUE(Panel().OnTaskAnimate());
}

TEST_F(MgTutorialPanel, AHintShowsItsTextAtItsPlaceAndTheSkipButtonOnlyWhenOffered)
{
    Panel().SetupHint(TPoint(300, 200), str("Tap the plate"), true);
    EXPECT_FALSE(Visible("tut_hint")) << "shown at Show";
    Panel().Show();
    EXPECT_TRUE(Visible("tut_hint"));
    EXPECT_TRUE(Visible("tut_tutorial_text"));
    EXPECT_EQ("Tap the plate", Text("tut_tutorial_text"));
    EXPECT_EQ(300, Child("tut_hint")->GetRect().left);
    EXPECT_EQ(200, Child("tut_hint")->GetRect().top);
    EXPECT_TRUE(Visible("tut_button_skip_step"));

    Panel().SetupHint(TPoint(10, 20), str("Wait"), false);
    Panel().Show();
    EXPECT_TRUE(Visible("tut_hint"));
    EXPECT_FALSE(Visible("tut_button_skip_step")) << "the hint before had one";

    Panel().Hide();
    EXPECT_FALSE(Visible("tut_hint"));
    EXPECT_FALSE(Visible("tut_tutorial_text"));
    EXPECT_FALSE(Visible("tut_button_skip_step"));
}

TEST_F(MgTutorialPanel, AnUpArrowIsTurnedAQuarterAboutItsTipLyingOnItsPosition)
{
    Panel().ShowArrow(TPoint(kArrowX, kArrowY), kDirUp);
    Panel().Show();
    const TDrawSpec& spec = Panel().GetArrow()->mDrawSpec;
    EXPECT_NE(0u, spec.mFlags & TDrawSpec::kCenterGiven);
    const TMat3 turn = TMat3::GetRotation(std::numbers::pi_v<float> / 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_NEAR(turn[row][column], spec.mMatrix[row][column], 1e-6f) << row << "," << column;
    EXPECT_EQ(TVec2(float(kArrowX), float(kArrowY)), TVec2(spec.mMatrix[2].x, spec.mMatrix[2].y));

    // The picture (64 x 40) points left with its tip at (0, 20): turned up about the point just
    // inside the tip, the tip touches the position and the shaft runs down from it, centred on it.
    DrawArrow();
    SavePicture("mg_tutorial_arrow_up");
    EXPECT_TRUE(ArrowAt(0, 5)) << "head";
    EXPECT_TRUE(ArrowAt(0, 45)) << "shaft";
    EXPECT_FALSE(ArrowAt(0, -12)) << "past the tip";
    EXPECT_FALSE(ArrowAt(-24, 45)) << "left of the shaft";
    EXPECT_FALSE(ArrowAt(24, 45)) << "right of the shaft";
}

TEST_F(MgTutorialPanel, EachDirectionHasItsTurn)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    const struct
    {
        eDirection direction;
        float radians;
    } kCases[] = {
        {kDirLeft, 0.0f}, {kDirRight, kPi}, {kDirUp, kPi / 2}, {kDirDown, 3 * kPi / 2}, {kDirNone, 0.0f},
    };
    for (const auto& c : kCases)
    {
        Panel().ShowArrow(TPoint(kArrowX, kArrowY), c.direction);
        const TMat3 turn = TMat3::GetRotation(c.radians);
        const TMat3& matrix = Panel().GetArrow()->mDrawSpec.mMatrix;
        EXPECT_NEAR(turn[0][0], matrix[0][0], 1e-6f) << c.direction;
        EXPECT_NEAR(turn[0][1], matrix[0][1], 1e-6f) << c.direction;
    }
}

TEST_F(MgTutorialPanel, AHintAfterHideArrowHasNoArrow)
{
    Panel().ShowArrow(TPoint(kArrowX, kArrowY), kDirLeft);
    Panel().Show();
    EXPECT_TRUE(Panel().GetArrow()->IsVisible());
    EXPECT_EQ("main", restaurant_test::Playing(Panel().GetArrow()));
    Panel().HideArrow();
    Panel().Show();
    EXPECT_FALSE(Panel().GetArrow()->IsVisible());
    DrawArrow();
    EXPECT_FALSE(ArrowAt(10, -12)) << "where the arrow was";
}

TEST_F(MgTutorialPanel, TheGamePauseFreezesTheArrow)
{
    Panel().ShowArrow(TPoint(kArrowX, kArrowY), kDirDown);
    Panel().Show();
    EXPECT_EQ("frozen, moved", AnimationAcrossPause(Panel().GetArrow(), [this] { DrawArrow(); }));
}

TEST_F(MgTutorialPanel, ALayoutWithoutItsChildrenSaysSoAndStillWorks)
{
    Testing::TDebugCapture debug;
    auto* bare = Make<TVLMgTutorialPanel>(R"(MgPanelTutorial{ name = "bare", x = 0, y = 0, w = 1024, h = 768,
      Text{ name = "tut_hint", x = 0, y = 0, w = 10, h = 10, label = "#" } })",
                                          "bare");
    ASSERT_NE(nullptr, bare);
    EXPECT_TRUE(debug.Contains("\"tut_hint\" is not an image"));
    EXPECT_TRUE(debug.Contains("tut_tutorial_text"));
    EXPECT_TRUE(debug.Contains("tut_button_skip_step"));
    bare->SetupHint(TPoint(10, 10), str("text"), true);
    bare->ShowArrow(TPoint(10, 10), kDirUp);
    bare->Show();
    bare->Hide();
    EXPECT_FALSE(bare->IsShown());
}

} // namespace
} // namespace minigame_test
