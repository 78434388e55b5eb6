// The pirate ship's first level in the whole game, headless, on a copy of the game's asset
// folder, as a player meets it from the map: the level screen opens on black, fades in over half
// a second and brings the start panel with the level's introduction; the panel's start button
// sends it off and lets the game clock run; a tap on the centre supply walks the heroine there
// and the cook starts cooking what she brings; the developers' keys "W" and "E" end the shift on
// the won panel and "L" on the failed one. The layout holds every window the game window and its
// panels look up, and its apprentice button shows only while he can be called. Each stage leaves
// a screenshot for the eye.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "levelui/flyingpanel.h"
#include "pirateship/play/feedpoints.h"
#include "ox/platform.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/ketta.h"
#include "pirateship/sim/supplyst.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// The fade to the level takes half a second of the interface clock: 32 frames of 16 ms.
constexpr int kFadeFrames = 32;

bool GameClockRuns()
{
    return !TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused();
}

class PirateShipLevelRun : public TGameCopyTest
{
protected:
    // The game at the menu, level 1 of the pirate ship opened as the map opens it, and the
    // level built (under the fade).
    void Open()
    {
        TPlatform::LoadConfigFile("::assets/settings.xml");
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        mRun.OpenLevel(1);
        TAppSession::TLookRule fadesFirstFrame(mRun.App(), TAppSession::TLookRule::TEveryFrame{});
        ASSERT_TRUE(mRun.FramesUntil([] { return Find("ps_gameloop") && PSLevel(); }, 120)) << mDebug.Text();
    }

    // Waits for the start panel to come in and presses its button: the game runs.
    void Start() { ASSERT_TRUE(StartPSLevelFromThePanel(mRun)) << mDebug.Text(); }

    TLevelRun mRun;
};

TEST_F(PirateShipLevelRun, FadesInFromBlackStartsFromThePanelAndTheCookCooksWhatSheBrings)
{
    Open();
    TPSLevel* level = PSLevel();
    EXPECT_EQ(2u, level->GetTables().size()) << "the pack's first pirate-ship level";
    EXPECT_FALSE(GameClockRuns()) << "the level waits for the start panel";
    for (const char* name : {"ps_panelstatus", "ps_level", "ps_level_shade", "ps_score", "ps_goal_expert", "ps_open",
                             "ps_closed", "ps_pause", "ps_paneltutorial", "ps_hint", "ps_tutorialtext", "ps_skip_frame",
                             "ps_skip", "cheat", "ps_apprentice"})
        EXPECT_NE(nullptr, Find(name)) << "the layout has no " << name;
    TRect apprentice;
    Find("ps_apprentice")->GetWindowRect(&apprentice);
    EXPECT_EQ(20, apprentice.left);
    EXPECT_EQ(70, apprentice.top);

    // Black at first; half lit half way through the fade; the start panel at its end.
    const std::vector<uint8_t> black = mRun.App().SaveFrame("ps_level_black.png");
    EXPECT_EQ(0, Lit(black, TVec2(512, 384), 380));
    int frames = 0;
    ASSERT_TRUE(mRun.FramesUntil(
        [&frames] {
            ++frames;
            return Find("ps_panelstart") != nullptr;
        },
        120));
    EXPECT_GE(frames, kFadeFrames - 2) << "the start panel came before the fade ended";
    EXPECT_LE(frames, kFadeFrames + 4) << "the start panel came long after the fade";

    ASSERT_TRUE(mRun.FramesUntil([] { return ShownPanel("ps_panelstart") != nullptr; }, 600)) << mDebug.Text();
    const std::vector<uint8_t> panel = mRun.App().SaveFrame("ps_level_start_panel.png");
    EXPECT_NE(std::string::npos, TextOf("main_text").find("Level 1:")) << TextOf("main_text");
    const TPoint board = CentreOf("ps_panel");
    EXPECT_NEAR(512, board.x, 2) << "the board stands in the middle of the screen";
    EXPECT_GT(Lit(panel, TVec2(float(board.x), float(board.y)), 100), 20000) << "the board shows";
    EXPECT_TRUE(Shows("ps_start"));
    EXPECT_FALSE(GameClockRuns());

    ASSERT_TRUE(mRun.Tap("ps_start"));
    ASSERT_TRUE(mRun.FramesUntil([] { return Find("ps_gameloop") != nullptr; }, 300)) << mDebug.Text();
    EXPECT_TRUE(GameClockRuns()) << "the start panel's exit lets the game run";

    // Level 1 teaches its lesson; this run skips it, as a player may, and plays freely.
    ASSERT_TRUE(mRun.FramesUntil([] { return CentreOf("ps_skip").x > 0; }, 300)) << "the lesson's hint never showed";
    ASSERT_TRUE(mRun.Tap("ps_skip"));
    ASSERT_TRUE(mRun.FramesUntil([] { return CentreOf("ps_skip").x < 0; }, 60)) << "the skipped lesson stays on screen";

    // A tap on the centre supply: she walks there and hands the cook what she takes.
    TPSSupplySt* supply = level->GetRawCenter(1);
    ASSERT_NE(nullptr, supply);
    TPoint tap;
    ASSERT_TRUE(PSTapPoint(*level, *supply, tap)) << "no point of the centre supply is hit";
    mRun.App().Click(tap.x, tap.y);
    TPSKetta* ketta = level->GetKetta();
    EXPECT_TRUE(ketta->GetTarget() == supply || !ketta->GetQueue().empty());
    TPSCook* cook = level->GetCook();
    ASSERT_TRUE(mRun.FramesUntil([cook] { return cook->GetState() == TPSCook::kStateCooking; }, 900)) << mDebug.Text();
    mRun.App().SaveFrame("ps_level_cooking.png");

    // The apprentice's button: hidden until his points are full, pressed, he works and it hides.
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    EXPECT_FALSE(Shows("ps_apprentice"));
    ASSERT_LT(0, record.mApprenticePoints) << "the pack's level gives the apprentice a points goal";
    record.mApprenticePointsCollected = record.mApprenticePoints;
    mRun.Frames(2);
    EXPECT_TRUE(Shows("ps_apprentice"));
    ASSERT_TRUE(mRun.Tap("ps_apprentice"));
    mRun.Frames(2);
    EXPECT_TRUE(record.mApprenticeActive);
    EXPECT_FALSE(Shows("ps_apprentice"));

    EXPECT_EQ(0, mRun.Close());
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

struct TLevelCheat
{
    const char* key;
    const char* panel;
    const char* shot;
};

void PrintTo(const TLevelCheat& cheat, std::ostream* out)
{
    *out << "key " << cheat.key << " to " << cheat.panel;
}

class PirateShipCheatRun : public PirateShipLevelRun, public ::testing::WithParamInterface<TLevelCheat>
{
};

TEST_P(PirateShipCheatRun, TheDevelopersKeyEndsTheShiftOnItsPanel)
{
    Open();
    Start();
    TUserData* progress = TUserData::GetInstance();
    RunScriptCommand((std::string("CheatKey('") + GetParam().key + "')").c_str());
    const char* panel = GetParam().panel;
    ASSERT_TRUE(mRun.FramesUntil([panel] { return ShownPanel(panel) != nullptr; }, 600))
        << GetParam().key << ": " << mDebug.Text();
    mRun.App().SaveFrame(GetParam().shot);
    const bool won = std::string(GetParam().panel) == "ps_panelwin";
    EXPECT_EQ(won, progress->GetLevelScore() >= progress->GetLevelGoal()) << progress->GetLevelScore();
    EXPECT_TRUE(Shows("main_text"));
    EXPECT_NE(std::string::npos, TextOf("main_text").find(won ? "Level 1 is won" : "level 1 was not reached"))
        << TextOf("main_text");
    EXPECT_EQ(0, mRun.Close());
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

std::string CheatName(const ::testing::TestParamInfo<TLevelCheat>& info)
{
    return info.param.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, PirateShipCheatRun,
                         ::testing::Values(TLevelCheat{"W", "ps_panelwin", "ps_level_won_w.png"},
                                           TLevelCheat{"E", "ps_panelwin", "ps_level_won_e.png"},
                                           TLevelCheat{"L", "ps_panelfail", "ps_level_failed_l.png"}),
                         CheatName);

} // namespace
} // namespace VT51::Testing
