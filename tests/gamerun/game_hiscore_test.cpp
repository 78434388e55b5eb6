// The high scores, the score submission and the medals board in the whole game, headless, with
// the leaderboard on a loopback server: a won level's score and a new medal are put into the
// player's records (the level screens come later), the high-score screen shows the local table,
// a submission under the player's name leads to the online table with congratulations, and the
// medals board fades the new medal in. The checked frames are saved as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/hiscore.h"
#include "menus/mainmenu.h"
#include "menus/trophy.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/textedit.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/userdata.h"
#include "shell/settings.h"
#include "sdl/application.h"
#include "sdl/handheld_services.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_leaderboard_server.h"
#include "support/scratch_platform.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

void RunScript(const char* script)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    if (windows && windows->GetScript())
        windows->GetScript()->DoLuaString(script);
}

class GameHiscores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
        mResources.WriteFile("hiscoreserver.txt", mServer.Url() + "\n");
    }

    TScratchResources mResources;
    TDebugCapture mDebug;
    TFakeLeaderboardServer mServer{"qwxrtmzpKLNP"};
};

TEST_F(GameHiscores, LocalTableSubmissionAndTheMedalsBoard)
{
    TAppSession run;
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(run.FramesUntil([] {
        TWindow* menu = Find("mainmenu");
        return menu && menu->GetCast<TMainMenu>()->GetMainScene() && !Find("startloader");
    })) << mDebug.Text();

    // A won level of the player's, as the level screen records it, and a new medal.
    TSettings* settings = TSettings::GetInstance();
    ASSERT_NE(nullptr, settings);
    settings->CreateNewUser("player");
    TUserData* progress = TUserData::GetInstance();
    ASSERT_NE(nullptr, progress);
    progress->SetCurrLevelNum(14);
    progress->mLevelData.mLevelScore = progress->GetLevelGoal() + 250;
    ASSERT_EQ(1u, progress->GetLevelWin());
    progress->UpdateLevelData(false);
    progress->mMedals[2] = 1;
    progress->mMedals[5] = 1;
    progress->mMedalsShown[5] = 1;

    // The high scores: the local table with the player's unsubmitted score.
    RunScript("SwapToModal('scripts/hiscore.lua');");
    ASSERT_TRUE(run.FramesUntil([] { return Find("hiscore") != nullptr; }, 60)) << mDebug.Text();
    run.Frames(10);
    EXPECT_TRUE(Shows("local"));
    EXPECT_TRUE(Shows("eligible"));
    EXPECT_EQ("player", TextOf("name1"));
    EXPECT_TRUE(Shows("submit"));
    EXPECT_NE(std::string::npos, TextOf("gamemode").find("Story")) << TextOf("gamemode");
    run.SaveFrame("game_hiscore_local.png");
    // The privacy page of the settings opens in the browser.
    static std::vector<std::string> opened;
    oxSetBrowserOpener([](const str& address) { opened.push_back(address.get_utf8()); });
    const TPoint privacy = CentreOf("privacy");
    run.Click(privacy.x, privacy.y);
    run.Frames(3);
    oxSetBrowserOpener(nullptr);
    EXPECT_EQ(std::vector<std::string>{"https://www.vellop-games.example/privacypolicy.html"}, opened);
    // The online list will hold the player's account at rank 7.
    mServer.SetReply("get",
                     "<hiscore><scores><score name=\"ann\" data=\"\" ver=\"1.0\" guid=\"g1\" anonymous=\"false\" "
                     "score=\"900\" rank=\"1\" /><score name=\"player\" data=\"\" ver=\"1.0\" guid=\"g7\" "
                     "anonymous=\"true\" account=\"true\" score=\"300\" rank=\"7\" /></scores></hiscore>");

    // Submit under the player's name.
    const TPoint submit = CentreOf("submit");
    run.Click(submit.x, submit.y);
    ASSERT_TRUE(run.FramesUntil([] { return Find("submitwindow") != nullptr; }, 60)) << mDebug.Text();
    EXPECT_FALSE(Shows("submittoserver")) << "nothing typed yet";
    TTextEdit* name = Find("nameedit")->GetCast<TTextEdit>();
    ASSERT_NE(nullptr, name);
    name->SetText("player");
    TMessage typed(TMessage::kTextEditChanged, "nameedit", name);
    Find("submitwindow")->OnMessage(&typed);
    ASSERT_TRUE(Shows("submittoserver"));
    run.Frames(2);
    run.SaveFrame("game_submit_dialog.png");
    const TPoint send = CentreOf("submittoserver");
    run.Click(send.x, send.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("congratulations"); }, 600)) << mDebug.Text();
    EXPECT_TRUE(Shows("global"));
    EXPECT_TRUE(Shows("yourrank"));
    EXPECT_NE(std::string::npos, TextOf("yourrank").find("7")) << TextOf("yourrank");
    EXPECT_TRUE(Shows("p1_1")) << "ann is registered";
    EXPECT_FALSE(Shows("p1_2")) << "the player sent anonymously";
    EXPECT_EQ(4, Find("hiscore")->GetCast<THiscore>()->GetState());
    run.Frames(5);
    run.SaveFrame("game_hiscore_online.png");
    ASSERT_GE(mServer.Requests().size(), 3u);
    EXPECT_EQ("submit", mServer.Requests()[0].Action());

    // The medals board: medal 2 fades in, medal 5 stands shown.
    RunScript("DoModal('scripts/medals.lua');");
    ASSERT_TRUE(run.FramesUntil([] { return Find("trophy2") != nullptr; }, 60)) << mDebug.Text();
    TTrophyObject* fresh = Find("trophy2")->GetCast<TTrophyObject>();
    EXPECT_EQ(TTrophyObject::kShowing, fresh->GetState());
    EXPECT_EQ(TTrophyObject::kShown, Find("trophy5")->GetCast<TTrophyObject>()->GetState());
    EXPECT_EQ(TTrophyObject::kNotEarned, Find("trophy7")->GetCast<TTrophyObject>()->GetState());
    EXPECT_LT(fresh->GetAwardedSprite()->mDrawSpec.mAlpha, 0.1f) << "the fade starts from the curve's start";
    ASSERT_TRUE(run.FramesUntil([fresh] { return fresh->GetAwardedSprite()->mDrawSpec.mAlpha > 0.3f; }, 120));
    EXPECT_EQ(TTrophyObject::kShowing, fresh->GetState());
    run.SaveFrame("game_medals_fade.png");
    ASSERT_TRUE(run.FramesUntil([fresh] { return fresh->GetState() == TTrophyObject::kShown; }, 300));
    EXPECT_EQ(1, TUserData::GetInstance()->mMedalsShown[2]);

    run.Close();
    EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
    EXPECT_EQ(0, run.Application().GetExitStatus());
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
