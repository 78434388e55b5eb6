// The scene utilities' clocks, pausing, fade count, sprite helpers, grid cells and script
// functions.
#include "shell_fixture.h"
#include "support/fake_time.h"

namespace shell_test {
namespace {

using VT51::TAnimatedSprite;

// An animated sprite with a given number of frames that keeps every frame it is shown.
class TFramesSprite : public TAnimatedSprite
{
public:
    explicit TFramesSprite(int frames) : TAnimatedSprite(0), mFrames(frames) {}
    int GetNumFrames() override { return mFrames; }
    // The frame is noted and not passed to the base class, so a test can tell a sprite set to
    // frame 0 from one that was never touched.
    void SetCurrentFrame(int frame) override { mShown.push_back(frame); }

    int mFrames;
    std::vector<int> mShown;
};

// The fraction is taken of the last frame's index and rounded down: 20 frames at 0.99 give 19 *
// 0.99 = 18.81, so frame 18, where a share of all 20 would give 19. Progress outside 0 to 1 is
// clamped first, so 1.7 shows frame 4 of 5.
TEST(SetAnimProgressTest, ShowsTheFractionOfTheFramesClampedToTheEnds)
{
    const struct
    {
        int frames;
        float progress;
        int frame;
    } cases[] = {{5, 0.5f, 2}, {5, 1.0f, 4}, {5, 0.0f, 0}, {20, 0.99f, 18}, {5, 1.7f, 4}, {5, -0.5f, 0}, {1, 0.7f, 0}};
    for (const auto& c : cases)
    {
        auto sprite = std::make_shared<TFramesSprite>(c.frames);
        TUtils::SetAnimProgress(sprite, c.progress);
        // Comparing the whole list also requires that the frame is set exactly once.
        EXPECT_EQ(std::vector<int>{c.frame}, sprite->mShown) << c.frames << " frames at " << c.progress;
    }
}

// With no frames there is no last index to scale, so SetCurrentFrame must not be called at all. A
// null sprite is accepted too.
TEST(SetAnimProgressTest, LeavesASpriteWithoutFramesAlone)
{
    auto sprite = std::make_shared<TFramesSprite>(0);
    TUtils::SetAnimProgress(sprite, 0.5f);
    TUtils::SetAnimProgress(nullptr, 0.5f);
    EXPECT_TRUE(sprite->mShown.empty());
}

TEST(SpriteHelpersTest, ScaleWritesBothDiagonalEntriesOnly)
{
    VT51::TSpritePtr sprite = VT51::TSprite::Create(0);
    // Values other than the defaults in an off-diagonal entry and in the translation would show a
    // helper that rewrites the whole matrix.
    sprite->mDrawSpec.mMatrix[0].y = 0.25f;
    sprite->mDrawSpec.mMatrix[2].x = 40.0f;
    TUtils::SetSpriteScale(sprite, 1.5f);
    EXPECT_FLOAT_EQ(1.5f, sprite->mDrawSpec.mMatrix[0].x);
    EXPECT_FLOAT_EQ(1.5f, sprite->mDrawSpec.mMatrix[1].y);
    EXPECT_FLOAT_EQ(0.25f, sprite->mDrawSpec.mMatrix[0].y);
    EXPECT_FLOAT_EQ(40.0f, sprite->mDrawSpec.mMatrix[2].x);
}

// Cells are 16 units wide and start at 8, so a cell is (x - 8) / 16 rounded down: 23.9 gives 0, 24
// gives 1, and 1031 gives 1023 / 16, which is 63. The way back is 16 * cell + 8, so cell 3 gives
// 56, the lowest coordinate that maps to it.
TEST(GridCellsTest, ScreenPointsAndCellsConvert)
{
    const struct
    {
        float x, y;
        int cellX, cellY;
    } cases[] = {{8, 8, 0, 0}, {23.9f, 24, 0, 1}, {24, 23.9f, 1, 0}, {1031, 776, 63, 48}};
    for (const auto& c : cases)
    {
        const VT51::TPoint cell = CalcScreenToNet(VT51::TVec2(c.x, c.y));
        EXPECT_EQ(c.cellX, cell.x) << c.x << "," << c.y;
        EXPECT_EQ(c.cellY, cell.y) << c.x << "," << c.y;
    }
    const VT51::TVec2 centre = CalcNetToScreen(VT51::TPoint(3, 2));
    EXPECT_FLOAT_EQ(56.0f, centre.x);
    EXPECT_FLOAT_EQ(40.0f, centre.y);
}

TEST_F(ShellTest, GamePauseStopsTheGameAndTutorialClocksOnly)
{
    VT51::Testing::TFakeTime time(1000);
    // This update takes the fake time 1000 as the starting point, so the next step is exactly the
    // 50 ms advanced below.
    mUtils->UpdateTimers();
    mUtils->SetGamePause(true);
    time.Advance(50);
    mUtils->UpdateTimers();
    for (int clock = 0; clock < TUtils::kClockCount; ++clock)
    {
        const bool paused = clock == TUtils::kGameClock || clock == TUtils::kTutorialPanelClock;
        EXPECT_EQ(paused, mUtils->GetTimer(clock).IsPaused()) << "clock " << clock;
        // UpdateTimers does not advance the tutorial panel clock, so step times are compared for
        // the clocks before it.
        if (clock < TUtils::kTutorialPanelClock)
        {
            EXPECT_FLOAT_EQ(paused ? 0.0f : 0.05f, mUtils->GetTimer(clock).GetTickTime()) << "clock " << clock;
        }
    }
    EXPECT_FLOAT_EQ(0.0f, GetGameStep()) << "the toolkit's game timer is clock 1";
    mUtils->SetGamePause(false);
    time.Advance(30);
    mUtils->UpdateTimers();
    // The step holds the 30 ms since the pause ended. The 50 ms spent paused must not be delivered
    // late, which would give 0.08.
    EXPECT_FLOAT_EQ(0.03f, GetGameStep());
}

TEST_F(ShellTest, PanelSpritePauseStopsClockSeven)
{
    mUtils->SetPanelSpritePause(true);
    EXPECT_TRUE(mUtils->GetTimer(TUtils::kPanelSpriteClock).IsPaused());
    EXPECT_FALSE(mUtils->GetTimer(TUtils::kGameClock).IsPaused());
    mUtils->SetPanelSpritePause(false);
    EXPECT_FALSE(mUtils->GetTimer(TUtils::kPanelSpriteClock).IsPaused());
}

TEST_F(ShellTest, UpdateTimersLeavesTheTutorialPanelClock)
{
    VT51::Testing::TFakeTime time(1000);
    time.Advance(40);
    mUtils->UpdateTimers();
    EXPECT_FLOAT_EQ(0.0f, mUtils->GetTimer(TUtils::kTutorialPanelClock).GetTickTime());
    // No update ran at time 1000 here, so the test asks that the menu clock moved and not by how
    // much.
    EXPECT_GT(mUtils->GetTimer(TUtils::kMenuClock).GetTickTime(), 0.0f);
}

TEST_F(ShellTest, FadeCountNeverFallsBelowZero)
{
    // Lowering a count of 0 must leave no debt: had it gone to -1, two raises and one lowering
    // would end at 0 instead of 1.
    mUtils->DecreaseFadeCount();
    EXPECT_EQ(0, mUtils->GetFadeCount());
    mUtils->IncreaseFadeCount();
    mUtils->IncreaseFadeCount();
    mUtils->DecreaseFadeCount();
    EXPECT_EQ("1", mScripts->Eval("GetFadeCount()"));
}

TEST_F(ShellTest, PauseIsAllowedOnlyWithBothFlags)
{
    EXPECT_FALSE(mUtils->IsPauseAllowed());
    mScripts->Eval("SetPauseMenuCanShow(true)");
    EXPECT_FALSE(mUtils->IsPauseAllowed());
    mScripts->Eval("SetConfirmExitCanShow(true)");
    EXPECT_TRUE(mUtils->IsPauseAllowed());
}

// The functions stay registered in the script after the utilities are deleted, so each has to cope
// with the missing instance. Commands do nothing, and the two queries answer 0 and false.
TEST_F(ShellTest, ScriptFunctionsAreHarmlessOnceTheUtilitiesAreGone)
{
    TUtils::Delete();
    // The object is deleted, so the fixture's pointer is cleared. TearDown deletes the utilities
    // again, which must do no harm.
    mUtils = nullptr;
    for (const char* call : {"SetLoadPart(4)", "LuaLoader()", "PrepareLoadGame()", "SetGamePause(true)",
                             "IncreaseFadeCount()", "ShowCutscene(7)"})
        EXPECT_EQ("nothing", mScripts->Eval(call)) << call;
    EXPECT_EQ("0", mScripts->Eval("GetFadeCount()"));
    EXPECT_EQ("false", mScripts->Eval("HogActive()"));
    // ShowCutscene in particular must not have gone on to open a screen.
    EXPECT_TRUE(mScripts->Take().empty());
}

} // namespace
} // namespace shell_test
