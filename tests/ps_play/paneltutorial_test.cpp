// The pirate ship's tutorial panel, headless: the frames a tutorial reaches shown one by one
// with their texts, hint position, skip button and arrows; the panel leaving the screen and
// ending the tutorial when it runs past its last frame, shown or not, or is skipped; the queued
// tutorial starting then; and the script functions of its buttons.
#include <gtest/gtest.h>

#include <numbers>

#include "ox/renderer.h"
#include "pirateship/play/paneltutorial.h"
#include "progress/userdata.h"
#include "ps_play/tutorial_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tutorials named in these tests come from the fixture and count their starts, steps and ends,
// so a test can tell what the panel did to them. Setup makes a tutorial current, and each step of
// the panel then drives it and shows the frame it has reached.
class PanelTutorial : public TutorialTest
{
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        mPanel = MakePanel();
        ASSERT_NE(nullptr, mPanel);
    }

    // The cast relies on the panel holding fixture tutorials here. A null current tutorial stays
    // null through it, which the tests use to see that nothing runs.
    TFixtureTutorial* Current() const { return static_cast<TFixtureTutorial*>(mPanel->GetCurrentTutorial()); }
    // Sets the named tutorial up and steps once: its frame 0 passes and frame 1 shows.
    TFixtureTutorial& StartOnFrameOne(const char* name)
    {
        // This suits a tutorial whose frame 0 is silent and whose frame 1 is shown. The reference
        // stays usable after the panel has let the tutorial go, so tests read its ends counter
        // afterwards.
        mPanel->Setup(str(name), nullptr);
        TFixtureTutorial* tutorial = Current();
        EXPECT_NE(nullptr, tutorial) << name;
        Steps(1, mPanel);
        EXPECT_TRUE(mPanel->IsShown()) << name;
        return *tutorial;
    }
    bool ArrowShown(size_t index) const { return mPanel->GetArrow(index)->IsVisible(); }
    TPoint HintAt() const
    {
        const TRect rect = Child("ps_hint")->GetRect();
        return TPoint(rect.left, rect.top);
    }
    // The arrows drawn alone over black.
    void DrawArrows()
    {
        // The 2d pass is closed around PostDraw and opened again after it, so Draw finds the
        // renderer in the state in which it called this.
        Draw([this] {
            TRenderer::GetInstance()->End2d();
            mPanel->PostDraw();
            TRenderer::GetInstance()->Begin2d();
        });
    }
    // Opaque black is the background, so a pixel of another colour belongs to an arrow.
    bool Lit(int x, int y) const { return Pixel(x, y) != 0xFF000000u; }

    // Not owned by the test: CloseTop takes the panel away, and the pointer must not be used after
    // that.
    TPSPanelTutorial* mPanel = nullptr;
};

TEST_F(PanelTutorial, WaitsOffTheScreenUntilATutorialReachesAFrame)
{
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(TPSPanelTutorial::kHiddenAt, mPanel->GetRect().left);
    EXPECT_EQ(TPSPanelTutorial::kHiddenAt, mPanel->GetRect().top);
    EXPECT_FALSE(ArrowShown(0));
    EXPECT_FALSE(ArrowShown(1));

    mPanel->Setup(str("general"), nullptr);
    EXPECT_EQ(1, Current()->starts);
    // The value is 1 while a tutorial runs and 0 once it has ended, so it shows whether the start
    // and the end were both carried out.
    EXPECT_EQ(1, ContainerInt("count_wrong_clicks"));
    EXPECT_FALSE(mPanel->IsShown()) << "frame 0 is a silent step";
    Steps(1, mPanel);
    EXPECT_TRUE(mPanel->IsShown());
    EXPECT_EQ(0, mPanel->GetRect().left);
    EXPECT_EQ(0, mPanel->GetRect().top);
}

TEST_F(PanelTutorial, ShowsFramesOneToThreeAndHidesAfterTheThird)
{
    TFixtureTutorial& general = StartOnFrameOne("general");
    EXPECT_EQ(Local("goal"), Text("ps_tutorialtext"));
    EXPECT_EQ(TPoint(300, 200), HintAt());
    EXPECT_TRUE(Visible("ps_skip_frame"));
    EXPECT_TRUE(ArrowShown(0));
    EXPECT_FALSE(ArrowShown(1));
    EXPECT_EQ(1, general.GetShownFrame());

    // Skipping moves the tutorial on, but the panel's texts, hint and arrows follow at its next
    // step.
    Run("PS_SkipFrame()"); // frame 1 is timed
    Steps(1, mPanel);
    EXPECT_EQ(2, general.GetShownFrame());
    EXPECT_EQ(Local("expert"), Text("ps_tutorialtext"));
    EXPECT_EQ(TPoint(100, 500), HintAt());
    EXPECT_FALSE(Visible("ps_skip_frame"));
    EXPECT_TRUE(ArrowShown(0));
    EXPECT_TRUE(ArrowShown(1));

    // Frame 2 has no skip button and waits for Go.
    general.Go();
    Steps(1, mPanel);
    EXPECT_EQ(3, general.GetShownFrame());
    EXPECT_EQ(Local("level"), Text("ps_tutorialtext"));
    EXPECT_FALSE(ArrowShown(0)) << "frame 3 has only its second arrow";
    EXPECT_TRUE(ArrowShown(1));
    EXPECT_EQ(0, general.ends);

    Steps(6, mPanel); // frame 3 lasts 0.5 s
    EXPECT_EQ(4, general.GetFrame());
    Steps(1, mPanel); // the panel sees the tutorial past its end
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(TPSPanelTutorial::kHiddenAt, mPanel->GetRect().left);
    EXPECT_FALSE(ArrowShown(1));
    EXPECT_EQ(1, general.ends);
    EXPECT_EQ(0, ContainerInt("count_wrong_clicks"));
    // With no current tutorial left, the further steps have nothing to end, which keeps the count
    // at one.
    EXPECT_EQ(nullptr, mPanel->GetCurrentTutorial());

    Steps(3, mPanel);
    EXPECT_EQ(1, general.ends) << "ended once";
}

// The angle is counted clockwise from the picture's own direction, left: UP is a quarter turn,
// RIGHT a half and DOWN three quarters. It must be set afresh for each frame; adding it to the
// last one would turn an arrow that keeps its direction.
TEST_F(PanelTutorial, ArrowsTurnToTheirFramesDirectionExactly)
{
    TFixtureTutorial& general = StartOnFrameOne("general");
    EXPECT_FLOAT_EQ(kPi / 2, mPanel->GetArrowAngle(0)) << "UP";
    general.SkipFrame();
    Steps(1, mPanel);
    EXPECT_FLOAT_EQ(kPi / 2, mPanel->GetArrowAngle(0)) << "two UP frames: turned once, not twice";
    EXPECT_FLOAT_EQ(kPi, mPanel->GetArrowAngle(1)) << "RIGHT";
    general.Go();
    Steps(1, mPanel);
    EXPECT_FLOAT_EQ(3 * kPi / 2, mPanel->GetArrowAngle(1)) << "DOWN";
}

TEST_F(PanelTutorial, TheArrowsTipTouchesTheEndPointAndItsBodyLiesBehind)
{
    // The picture points left; its body lies on the side the arrow points away from.
    TFixtureTutorial& general = StartOnFrameOne("general");
    // The points lie 12 pixels to either side of the tip. For UP at y 400, 412 falls on the body
    // and 388 beyond the tip; for RIGHT at x 300, 288 is on the body and 312 beyond it.
    DrawArrows();
    EXPECT_TRUE(Lit(512, 412)) << "UP at (512, 400): the body below the tip";
    EXPECT_FALSE(Lit(512, 388)) << "nothing beyond the tip";
    EXPECT_FALSE(Lit(300, 300)) << "no second arrow on frame 1";

    general.SkipFrame();
    Steps(1, mPanel);
    DrawArrows();
    EXPECT_TRUE(Lit(512, 412));
    EXPECT_TRUE(Lit(288, 300)) << "RIGHT at (300, 300): the body to the left";
    EXPECT_FALSE(Lit(312, 300));
    SavePicture("ps_tutorial_arrows");
}

TEST_F(PanelTutorial, AnArrowWithAnUnknownDirectionIsHidden)
{
    // The capture starts before the frame is reached, because the unknown direction is reported
    // then. The bad arrow costs neither the frame nor its other arrow.
    Testing::TDebugCapture debug;
    StartOnFrameOne("cola");
    EXPECT_FALSE(ArrowShown(0)) << "\"NORTH\"";
    EXPECT_TRUE(ArrowShown(1));
    EXPECT_TRUE(debug.Contains("NORTH"));
}

TEST_F(PanelTutorial, ATutorialPassingItsEndUnshownIsEndedAndItsQueueNeverHoldsItself)
{
    // "objects" has no frame to show: it passes its end at its first step.
    Testing::TDebugCapture debug;
    mPanel->Setup(str("objects"), nullptr);
    mPanel->SetupSecond(str("objects"), nullptr);
    EXPECT_EQ(nullptr, mPanel->GetSecondTutorial()) << "not queued behind itself";
    EXPECT_TRUE(debug.Contains("objects"));
    // Taken before the steps, since the panel holds no current tutorial once this one has ended.
    TFixtureTutorial* objects = Current();
    ASSERT_NE(nullptr, objects);

    Steps(3, mPanel);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(1, objects->starts);
    EXPECT_EQ(1, objects->ends) << "the level is released";
    EXPECT_EQ(0, ContainerInt("count_wrong_clicks"));
    EXPECT_EQ(nullptr, mPanel->GetCurrentTutorial());
}

TEST_F(PanelTutorial, ATutorialPastItsEndIsHiddenWithoutAnotherStep)
{
    TFixtureTutorial& general = StartOnFrameOne("general");
    // The tutorial is moved past its end behind the panel's back. The panel must look for the end
    // before it drives the tutorial, so the step count stays as it was while the hiding and the
    // ending still happen.
    while (!general.IsOver())
        general.NextFrame();
    const int steps = general.steps;
    Steps(1, mPanel);
    EXPECT_EQ(steps, general.steps);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(1, general.ends);
}

TEST_F(PanelTutorial, TheQueuedTutorialStartsWhenTheFirstEnds)
{
    mPanel->Setup(str("objects"), nullptr);
    mPanel->SetupSecond(str("general"), nullptr);
    auto* objects = Current();
    auto* general = static_cast<TFixtureTutorial*>(mPanel->GetSecondTutorial());
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(0, general->starts) << "only when the first ends";

    // The first step takes "objects" past its end; the second ends it and starts the queued one in
    // the same step.
    Steps(2, mPanel);
    EXPECT_EQ(1, objects->ends);
    EXPECT_EQ(general, mPanel->GetCurrentTutorial());
    EXPECT_EQ(1, general->starts);
    // Ending writes 0 and starting writes 1, so the first tutorial has to be ended before the
    // second starts, or the taps would go uncounted.
    EXPECT_EQ(1, ContainerInt("count_wrong_clicks"));
    Steps(1, mPanel);
    EXPECT_TRUE(mPanel->IsShown());
    EXPECT_EQ(1, general->GetShownFrame());
}

TEST_F(PanelTutorial, SkippingTheFirstOfTwoStartsTheSecondShownNormally)
{
    mPanel->Setup(str("general"), nullptr);
    mPanel->SetupSecond(str("cola"), nullptr);
    auto* general = Current();
    Steps(1, mPanel);
    ASSERT_TRUE(mPanel->IsShown());

    // The skip does it all within the call: it ends the first tutorial, hides the panel and starts
    // the second without waiting for a step.
    Run("PS_SkipTutorial()");
    EXPECT_EQ(1, general->ends);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(1, TutorialState());
    auto* cola = Current();
    ASSERT_NE(nullptr, cola);
    EXPECT_NE(general, cola);
    EXPECT_EQ(1, cola->starts);
    // The mark of the skip must be gone for the second tutorial, as a skipped panel does not drive
    // the tutorial it holds.
    EXPECT_FALSE(mPanel->IsSkipped());

    Steps(1, mPanel);
    EXPECT_TRUE(mPanel->IsShown());
    EXPECT_EQ(1, cola->GetShownFrame());
    // The hint's place belongs to the first frame of "cola", so what shows is not left over from
    // "general".
    EXPECT_EQ(40, HintAt().x);
}

TEST_F(PanelTutorial, SkipEndsATutorialNotYetShownAndIsNothingWithoutOne)
{
    // A value that a skip does not write, so that an unwanted write would be seen.
    TUserData::GetInstance()->Mode().mTutorialState = -1;
    mPanel->Skip();
    EXPECT_EQ(-1, TutorialState()) << "no tutorial ran";

    mPanel->Setup(str("general"), nullptr);
    auto* general = Current();
    // Unlike Hide, Skip ends a tutorial that has not been shown yet. With nothing queued, the
    // panel stays marked as skipped.
    mPanel->Skip();
    EXPECT_EQ(1, general->ends) << "the level is released";
    EXPECT_EQ(1, TutorialState());
    EXPECT_TRUE(mPanel->IsSkipped());
    Steps(3, mPanel);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(0, general->steps) << "a skipped tutorial is not driven";
}

TEST_F(PanelTutorial, HideWhileNotShownNeitherEndsTheTutorialNorStartsTheQueue)
{
    mPanel->Setup(str("general"), nullptr);
    mPanel->SetupSecond(str("cola"), nullptr);
    auto* general = Current();
    auto* cola = static_cast<TFixtureTutorial*>(mPanel->GetSecondTutorial());
    mPanel->Hide();
    EXPECT_EQ(0, general->ends);
    EXPECT_EQ(0, cola->starts);
    EXPECT_EQ(general, mPanel->GetCurrentTutorial());

    // One step brings frame 1 onto the screen, and the same call now ends the tutorial and starts
    // the queue. The panel stays hidden until "cola" reaches a frame of its own.
    Steps(1, mPanel);
    mPanel->Hide();
    EXPECT_EQ(1, general->ends);
    EXPECT_EQ(1, cola->starts);
    EXPECT_FALSE(mPanel->IsShown());
}

TEST_F(PanelTutorial, ResetTutorialSkipsAndTheNextSetupStartsAfresh)
{
    TFixtureTutorial& general = StartOnFrameOne("general");
    // Moving on to frame 2 first makes the return to frame 0 below worth checking.
    general.SkipFrame();
    Steps(1, mPanel);
    mPanel->ResetTutorial();
    EXPECT_EQ(1, general.ends);
    EXPECT_FALSE(mPanel->IsShown());
    EXPECT_EQ(1, TutorialState());

    // Setup hands out the same tutorial object again, hence its second start. It has to put the
    // frame back to 0 and clear the skipped mark, or the tutorial would not be driven.
    mPanel->Setup(str("general"), nullptr);
    EXPECT_FALSE(mPanel->IsSkipped());
    EXPECT_EQ(0, general.GetFrame());
    EXPECT_EQ(2, general.starts);
    Steps(1, mPanel);
    EXPECT_EQ(1, general.GetShownFrame());
}

TEST_F(PanelTutorial, ATutorialWithoutFramesIsNotStarted)
{
    Testing::TDebugCapture debug;
    for (const char* name : {"dessert", "pinball"})
    {
        mPanel->Setup(str(name), nullptr);
        EXPECT_EQ(nullptr, mPanel->GetCurrentTutorial()) << name;
        EXPECT_TRUE(debug.Contains(name)) << name;
    }
    // The fixture leaves -7 there. A start would have made it 1 and an end 0, so neither was
    // carried out.
    EXPECT_EQ(-7, ContainerInt("count_wrong_clicks")) << "the taps are never counted";
    Steps(2, mPanel);
    EXPECT_FALSE(mPanel->IsShown());
}

TEST_F(PanelTutorial, ItsScriptFunctionsGoWithIt)
{
    EXPECT_TRUE(Published("PS_SkipTutorial"));
    EXPECT_TRUE(Published("PS_SkipFrame"));
    Run("PS_SkipFrame(); PS_SkipTutorial()"); // nothing runs: harmless
    // The functions act on the panel, so they have to leave the script together with it.
    CloseTop();
    EXPECT_FALSE(Published("PS_SkipTutorial"));
    EXPECT_FALSE(Published("PS_SkipFrame"));
}

TEST_F(PanelTutorial, ALayoutWithoutItsChildrenSaysSoAndStillRunsTheTutorial)
{
    // The full panel goes first, so that the lines captured and the tutorial run below belong to
    // the bare one.
    CloseTop();
    Testing::TDebugCapture debug;
    TPSPanelTutorial* bare = MakeBarePanel();
    ASSERT_NE(nullptr, bare);
    for (const char* child : {"ps_hint", "ps_tutorialtext", "ps_skip_frame"})
        EXPECT_TRUE(debug.Contains(child)) << child;
    bare->Setup(str("general"), nullptr);
    Steps(1, bare);
    EXPECT_TRUE(bare->IsShown());
    // Going on to the second frame makes the panel set the text, hint and skip button once more,
    // with none of them there.
    bare->SkipFrame();
    Steps(1, bare);
    bare->Skip();
    EXPECT_FALSE(bare->IsShown());
}

} // namespace
} // namespace ps_test
