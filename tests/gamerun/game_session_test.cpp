// The whole game in one process on a copy of the game's asset folder, through the application
// shell and the game's hooks, headless (SDL offscreen, OpenAL's null device) with a fresh user
// folder: the start loader loads the configuration, the main menu plays its start scene with its
// buttons disabled and then its main scene; Play asks for a profile name first ("p1" typed) and
// shows the first comic, whose Next leads to the map with level 1 only; back on the menu the
// developer key 'O' opens every level, and Play, restaurant 2, level 14 and Expert open the level
// screen with the pack's values in expert mode; closing the window ends in order; the next start
// greets "p1". The checked frames are saved as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menus/mainmenu.h"
#include "menus/scene/menuscene.h"
#include "ox/button.h"
#include "ox/event.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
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

bool IsOn(const char* name)
{
    TWindow* window = Find(name);
    TButton* button = window ? window->GetCast<TButton>() : nullptr;
    return button && button->IsOn();
}

// Types the text into the focused window, a character a frame, as the keyboard sends it.
void Type(TAppSession& run, const std::string& text)
{
    for (const char c : text)
    {
        if (gGameRoutines.mEvent) gGameRoutines.mEvent(MakeTEvent(TEvent::kChar, uint32_t(c), TPoint(), 0));
        run.Frames(1);
    }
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

TEST_F(GameSession, MenuScenesAProfileAComicAndTheMapLeadToALevelAndTheNextStartGreetsThePlayer)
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

        // Play without a profile: the profile screen asks for a name first. A tap clears the
        // suggested name; typing shows Create; Create makes the profile and OK goes on.
        const TPoint play = CentreOf("gamemode1");
        run.Click(play.x, play.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("newplayer_panel"); }, 120)) << mDebug.Text();
        EXPECT_FALSE(Shows("ok")) << "nothing to confirm without a profile";
        const TPoint field = CentreOf("name");
        run.Click(field.x, field.y);
        EXPECT_EQ("", TextOf("name"));
        Type(run, "p1");
        EXPECT_EQ("p1", TextOf("name"));
        EXPECT_TRUE(Shows("create"));
        run.SaveFrame("game_profile_name.png");
        const TPoint create = CentreOf("create");
        run.Click(create.x, create.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("ok") && !Shows("newplayer_panel"); }, 60)) << mDebug.Text();
        ASSERT_NE(nullptr, TSettings::GetInstance());
        EXPECT_EQ(1, TSettings::GetInstance()->GetNumUsers());
        EXPECT_EQ(std::string("p1"), TSettings::GetInstance()->GetCurrentUserName().get_utf8());
        EXPECT_TRUE(Shows("button0"));
        run.Frames(5);
        run.SaveFrame("game_profile_list.png");
        const TPoint ok = CentreOf("ok");
        run.Click(ok.x, ok.y);

        // A new player starts with the first comic.
        ASSERT_TRUE(run.FramesUntil([] { return Find("comic1") != nullptr; }, 120)) << mDebug.Text();
        run.Frames(10);
        const std::vector<uint8_t> comic = run.SaveFrame("game_comic1.png");
        EXPECT_NE(menu, comic);

        // Next turns the page, then leads to the map, where a new player has level 1 only.
        TPoint next = CentreOf("next");
        run.Click(next.x, next.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("page2") && !Shows("page1"); }, 60)) << mDebug.Text();
        next = CentreOf("next");
        run.Click(next.x, next.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("level1"); }, 120)) << mDebug.Text();
        EXPECT_TRUE(IsOn("level1"));
        EXPECT_TRUE(Shows("fire"));
        EXPECT_FALSE(Shows("level14")) << "restaurant 1 is shown";
        run.Frames(5);
        run.SaveFrame("game_map_new_player.png");
        const TPoint back = CentreOf("back");
        run.Click(back.x, back.y);
        // The menu plays its start scene again, its buttons waiting for it.
        ASSERT_TRUE(run.FramesUntil([] { return Menu() && !Menu()->GetStartScene() && Enabled("gamemode1"); }, 600))
            << mDebug.Text();

        // The developer key 'O' opens every level; Play then goes straight to the map.
        TPlatform::SetConfig("cheatmode", "1");
        ASSERT_NE(nullptr, gGameRoutines.mEvent);
        gGameRoutines.mEvent(MakeTEvent(TEvent::kKeyDown, uint32_t('O'), TPoint(), 0));
        TPlatform::SetConfig("cheatmode", "0");
        const TUserData* progress = TUserData::GetInstance();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(50u, progress->GetHighLevelNum());
        const TPoint playAgain = CentreOf("gamemode1");
        run.Click(playAgain.x, playAgain.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("map") != nullptr && Shows("level1"); }, 120)) << mDebug.Text();
        run.Frames(20);
        const TPoint fire = CentreOf("fire");
        const std::vector<uint8_t> map = run.SaveFrame("game_map.png");
        EXPECT_TRUE(Shows("fire"));
        EXPECT_NE(Rgb(map, TPoint(fire.x, fire.y + 12)), Rgb(map, TPoint(fire.x + 200, fire.y + 12)))
            << "the fire burns on the current level";

        // Restaurant 2, level 14, Expert: the level screen in expert mode.
        const TPoint cafe2 = CentreOf("cafe2");
        run.Click(cafe2.x, cafe2.y);
        ASSERT_TRUE(run.FramesUntil([] { return Shows("level14"); }, 60)) << mDebug.Text();
        EXPECT_EQ(20u, progress->GetCurrLevelNum()) << "the restaurant's highest reached level";
        EXPECT_TRUE(IsOn("cafe2"));
        EXPECT_FALSE(IsOn("cafe1"));
        const TPoint level14 = CentreOf("level14");
        run.Click(level14.x, level14.y);
        ASSERT_TRUE(run.FramesUntil([progress] { return progress->GetCurrLevelNum() == 14u; }, 60)) << mDebug.Text();
        EXPECT_TRUE(IsOn("level14"));
        run.Frames(3);
        run.SaveFrame("game_map_level14.png");
        const TPoint expert = CentreOf("expert");
        run.Click(expert.x, expert.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("lr_level_stub") != nullptr; }, 120)) << mDebug.Text();
        EXPECT_EQ(14u, progress->GetCurrLevelNum());
        EXPECT_EQ(1, progress->GetCurrGameMode());
        EXPECT_EQ(1, TSettings::GetInstance()->GetCurrentGameMode());
        EXPECT_GT(progress->GetLevelGoal(), 0u) << "level 4 of pack2";
        EXPECT_TRUE(HasText(TextOf("level"), "Level 14")) << TextOf("level");
        EXPECT_TRUE(HasText(TextOf("goal"), progress->GetLevelGoalStr().get_utf8())) << TextOf("goal");
        run.Frames(5);
        run.SaveFrame("game_level14_expert.png");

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
    EXPECT_TRUE(HasText(TextOf("welcome1"), ">p1<")) << TextOf("welcome1");
    EXPECT_TRUE(HasText(TextOf("welcome1"), "size=24")) << TextOf("welcome1");
    EXPECT_TRUE(Shows("switchplayer"));
    again.Frames(10);
    again.SaveFrame("game_main_menu_again.png");
}

} // namespace
} // namespace VT51::Testing
