// The whole game in one process on a copy of the game's asset folder, through the application
// shell and the game's hooks, headless (SDL offscreen, OpenAL's null device) with a fresh user
// folder: the start loader loads the configuration, the main menu plays its start scene with its
// buttons disabled and then its main scene; Play makes the profile "player" and shows the first
// comic, whose Next leads to the restaurant chooser; a click on level 14 starts that restaurant
// level; closing the window ends in order; the next start greets "player". The
// checked frames are saved as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menus/mainmenu.h"
#include "menus/scene/menuscene.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/settings.h"
#include "sdl/application.h"
#include "sdl/handheld_services.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

using TGameRun = TAppSession;

TWindow* Find(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

bool Shows(const char* name)
{
    TWindow* window = Find(name);
    return window && window->IsVisible();
}

std::string TextOf(const char* name)
{
    TWindow* window = Find(name);
    TText* text = window ? window->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : std::string("(no text window ") + name + ")";
}

TPoint CentreOf(const char* name)
{
    TRect rect;
    if (TWindow* window = Find(name)) window->GetWindowRect(&rect);
    return TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

uint32_t Rgb(const std::vector<uint8_t>& pixels, const TPoint& p)
{
    return TAppSession::Rgb(pixels, p.x, p.y);
}

TMainMenu* Menu()
{
    TWindow* window = Find("mainmenu");
    return window ? window->GetCast<TMainMenu>() : nullptr;
}

bool Enabled(const char* name)
{
    TWindow* window = Find(name);
    return window && (window->GetFlags() & TWindow::kEnabled) != 0;
}

bool HasText(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class GameSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy(fs::path(OX_TEST_SOURCE_DIR) / "assets", fs::path(mResources.Root()) / "assets",
                 fs::copy_options::recursive);
    }

    TScratchResources mResources; // its user folder lasts for both runs
    TDebugCapture mDebug;
};

TEST_F(GameSession, MenuScenesPlayAComicLeadsToTheChooserAndTheNextStartGreetsThePlayer)
{
    {
        TGameRun run;
        // The settings the program's entry loads (the in-process session starts after it).
        TPlatform::LoadConfigFile("::assets/settings.xml");
        ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        // The start loader loads the configuration; its end makes the menu's scenes.
        ASSERT_TRUE(run.FramesUntil([] { return Menu() && Menu()->GetStartScene() && !Find("startloader"); }))
            << mDebug.Text();
        ASSERT_NE(nullptr, TResourceManager::GetInstance());
        EXPECT_TRUE(TResourceManager::GetInstance()->IsConfigLoaded());
        EXPECT_FALSE(Enabled("gamemode1")) << "the buttons wait for the start scene";
        EXPECT_TRUE(Shows("play_buttons_holder"));
        EXPECT_FALSE(Shows("welcome1")) << "no profile yet: no greeting";
        run.FramesUntil([] { return Menu()->GetStartScene()->GetTime() > 1.5f; }, 300);
        const std::vector<uint8_t> opening = run.SaveFrame("game_menu_start_scene.png");

        ASSERT_TRUE(run.FramesUntil([] { return !Menu()->GetStartScene(); }, 600)) << mDebug.Text();
        EXPECT_TRUE(Enabled("gamemode1"));
        ASSERT_NE(nullptr, Menu()->GetMainScene());
        EXPECT_LT(Menu()->GetMainScene()->GetTime(), 0.1f) << "the main scene starts from its beginning";
        run.Frames(30);
        const std::vector<uint8_t> menu = run.SaveFrame("game_main_menu.png");
        EXPECT_NE(opening, menu);
        EXPECT_NE(Rgb(menu, TPoint(20, 300)), Rgb(menu, CentreOf("gamemode1"))) << "the Play button shows";

        // The menu's other buttons: a screen and back, the cross-promotion page and back, the
        // strategy guide in the browser.
        for (const char* button : {"options", "help", "moregames"})
        {
            const char* screen = std::string(button) == "moregames" ? "xsell" : button;
            const TPoint at = CentreOf(button);
            run.Click(at.x, at.y);
            ASSERT_TRUE(run.FramesUntil([screen] { return Find(screen) != nullptr; }, 60)) << button << mDebug.Text();
            const TPoint back = CentreOf("back");
            run.Click(back.x, back.y);
            ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr; }, 60)) << button << mDebug.Text();
        }
        static std::vector<std::string> opened;
        oxSetBrowserOpener([](const str& address) { opened.push_back(address.get_utf8()); });
        const TPoint guide = CentreOf("strategyguide");
        run.Click(guide.x, guide.y);
        run.Frames(5);
        oxSetBrowserOpener(nullptr);
        EXPECT_EQ(std::vector<std::string>{"https://www.vellop-games.example/strategyguide.html"}, opened);

        // Play: a new profile "player" starts with the first comic.
        const TPoint play = CentreOf("gamemode1");
        run.Click(play.x, play.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("comic1") != nullptr; }, 120)) << mDebug.Text();
        ASSERT_NE(nullptr, TSettings::GetInstance());
        EXPECT_EQ(1, TSettings::GetInstance()->GetNumUsers());
        EXPECT_EQ(std::string("player"), TSettings::GetInstance()->GetCurrentUserName().get_utf8());
        run.Frames(10);
        const std::vector<uint8_t> comic = run.SaveFrame("game_comic1.png");
        EXPECT_NE(menu, comic);

        // Next turns the page, then leads to the chooser.
        TPoint next = CentreOf("next");
        run.Click(next.x, next.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("page2") && !Shows("page1"); }, 60)) << mDebug.Text();
        next = CentreOf("next");
        run.Click(next.x, next.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("level14"); }, 120)) << mDebug.Text();
        EXPECT_TRUE(HasText(TextOf("current_level"), ">1<")) << "a new profile starts at level 1: " << TextOf("current_level");

        // Level 14: the restaurant level of the pack's fourth log ride level starts.
        const TPoint level14 = CentreOf("level14");
        run.Click(level14.x, level14.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("lr_gameloop") != nullptr; }, 120)) << mDebug.Text();
        const TUserData* progress = TUserData::GetInstance();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(14u, progress->GetCurrLevelNum());
        EXPECT_GT(progress->GetLevelGoal(), 0u) << "level 4 of pack2";
        TLRGameLoop* level = Find("lr_gameloop")->GetCast<TLRGameLoop>();
        ASSERT_NE(nullptr, level);
        ASSERT_TRUE(run.FramesUntil([level] { return level->GetLevel() != nullptr; }, 10));
        EXPECT_EQ(6u, level->GetLevel()->GetPlaces().size()) << "the seats of the pack's level";

        // Closing the window ends the game in order.
        run.Close();
        EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
    }
    EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();

    // The next start on the same user folder greets the player.
    mDebug.Clear();
    TGameRun again;
    ASSERT_TRUE(again.Launched());
    ASSERT_TRUE(again.FramesUntil([] { return Menu() && Menu()->GetMainScene() && !Menu()->GetStartScene(); }))
        << mDebug.Text();
    EXPECT_TRUE(Shows("welcome1"));
    EXPECT_TRUE(HasText(TextOf("welcome1"), ">player<")) << TextOf("welcome1");
    EXPECT_TRUE(HasText(TextOf("welcome1"), "size=24")) << TextOf("welcome1");
    EXPECT_TRUE(Shows("switchplayer"));
    again.Frames(10);
    again.SaveFrame("game_main_menu_again.png");
}

} // namespace
} // namespace VT51::Testing
