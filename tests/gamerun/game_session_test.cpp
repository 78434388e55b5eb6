// The whole game in one process on a copy of the game's asset folder, through the application
// shell and the game's hooks, headless (SDL offscreen, OpenAL's null device) with a fresh user
// folder: the start loader loads the configuration, the main menu plays its start scene with its
// buttons disabled and then its main scene; its buttons open the options, the help, the
// cross-promotion page and the high scores, each with a way back; Play asks for a profile name first ("p1" typed) and
// shows the first comic, whose Next leads to the map with level 1 only; back on the menu the
// developer key 'O' opens every level, and Play, restaurant 2, level 14 and Expert start that
// restaurant level in expert mode, on its start panel; closing the window ends in order; the next start
// greets "p1", whose profile screen makes a second profile and deletes it again. The checked
// frames are saved as pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "menus/credits.h"
#include "menus/credits_text.h"
#include "menus/mainmenu.h"
#include "menus/options.h"
#include "menus/panelhelp.h"
#include "menus/scene/menuscene.h"
#include "ox/button.h"
#include "ox/event.h"
#include "ox/image.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/platform.h"
#include "ox/slider.h"
#include "ox/textgraphic.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "sdl/application.h"
#include "sdl/handheld_services.h"
#include "support/app_session.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/gl_test_context.h"
#include "support/scratch_platform.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/synchrosprite.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

using TGameRun = TAppSession;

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

template <class T>
T* FindAs(const char* name)
{
    TWindow* window = Find(name);
    return window ? window->GetCast<T>() : nullptr;
}

bool HasText(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Where the named text window's laid-out text lies on the screen.
TRect DrawnTextRect(const char* name)
{
    TRect window, bounds;
    TText* text = FindAs<TText>(name);
    if (!text)
        return TRect();
    text->GetWindowRect(&window);
    text->GetTextBounds(&bounds);
    return TRect(window.left + bounds.left, window.top + bounds.top, window.left + bounds.right,
                 window.top + bounds.bottom);
}

// The text of the named button's label.
std::string LabelOf(const char* button)
{
    TWindow* window = Find(button);
    TWindow* label = window ? window->GetChildWindow("label", -1) : nullptr;
    TText* text = label ? label->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : std::string("(no label)");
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
    TAppSession::TLookRule unseen(run, TAppSession::TLookRule::TNoFrame{});
    for (const char c : text)
    {
        if (gGameRoutines.mEvent)
            gGameRoutines.mEvent(MakeTEvent(TEvent::kChar, uint32_t(c), TPoint(), 0));
        run.Frames(1);
    }
}

// On the profile screen's list: New, the name typed into the cleared field, and Create.
void TryANewProfile(TAppSession& run, const std::string& name)
{
    TPoint at = CentreOf("new");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("newplayer_panel"); }, 30));
    at = CentreOf("name");
    run.Click(at.x, at.y);
    Type(run, name);
    at = CentreOf("create");
    run.Click(at.x, at.y);
    run.Frames(5);
}

class GameSession : public ::testing::Test
{
protected:
    // Closing the window ends the game in order, with status 0, no script error and no text
    // that the string table lacks.
    void CloseInOrder(TGameRun& run)
    {
        run.Close();
        EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
        EXPECT_EQ(0, run.Application().GetExitStatus());
        EXPECT_TRUE(mDebug.Contains("Game ends.")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_FALSE(mDebug.Contains("Missing string for label")) << mDebug.Text();
    }

    // The settings the program's entry loads, then the menu played in up to its main scene.
    void StartAtTheMenu(TGameRun& run)
    {
        TPlatform::LoadConfigFile("::assets/settings.xml");
        ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(run.FramesUntil([] { return Menu() && Menu()->GetMainScene() && !Menu()->GetStartScene(); }))
            << mDebug.Text();
    }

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
        const struct
        {
            const char* button;
            const char* screen;
            const char* close;
        } screens[] = {
            {"options", "options_screen", "ok"}, {"help", "help_screen", "back"}, {"moregames", "xsell", "back"}};
        for (const auto& [button, screen, close] : screens)
        {
            const TPoint at = CentreOf(button);
            run.Click(at.x, at.y);
            ASSERT_TRUE(run.FramesUntil([screen = screen] { return Find(screen) != nullptr; }, 60))
                << button << mDebug.Text();
            const TPoint back = CentreOf(close);
            run.Click(back.x, back.y);
            ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr; }, 60)) << button << mDebug.Text();
        }
        // The high scores take the menu's place; their Back brings a new menu, whose buttons wait
        // for its start scene again.
        const TPoint highScores = CentreOf("highscores");
        run.Click(highScores.x, highScores.y);
        ASSERT_TRUE(run.FramesUntil([] { return Find("hiscore") != nullptr; }, 60)) << mDebug.Text();
        EXPECT_EQ(nullptr, Menu());
        run.SaveFrame("game_hiscore_from_the_menu.png");
        const TPoint leave = CentreOf("back");
        run.Click(leave.x, leave.y);
        ASSERT_TRUE(run.FramesUntil([] { return Menu() && Menu()->GetMainScene() && !Menu()->GetStartScene(); }, 900))
            << mDebug.Text();
        EXPECT_EQ(nullptr, Find("hiscore"));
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
        ASSERT_TRUE(run.FramesUntil([] { return Find("lr_gameloop") != nullptr; }, 120)) << mDebug.Text();
        EXPECT_EQ(14u, progress->GetCurrLevelNum());
        EXPECT_EQ(1, progress->GetCurrGameMode());
        EXPECT_EQ(1, TSettings::GetInstance()->GetCurrentGameMode());
        EXPECT_GT(progress->GetLevelGoal(), 0u) << "level 4 of pack2";
        TLRGameLoop* level = Find("lr_gameloop")->GetCast<TLRGameLoop>();
        ASSERT_NE(nullptr, level);
        ASSERT_TRUE(run.FramesUntil([level] { return level->GetLevel() != nullptr; }, 10));
        EXPECT_EQ(6u, level->GetLevel()->GetPlaces().size()) << "the seats of the pack's level";
        // The level opens on its start panel.
        ASSERT_TRUE(run.FramesUntil([] { return Shows("lr_panelstart"); }, 120)) << mDebug.Text();
        run.Frames(60);
        run.SaveFrame("game_level14_expert.png");

        CloseInOrder(run);
    }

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
    // "Not you?" stands right under the greeting it answers.
    const TRect greeting = DrawnTextRect("welcome1");
    TRect notYou;
    Find("switchplayer")->GetWindowRect(&notYou);
    EXPECT_NEAR((greeting.left + greeting.right) / 2, (notYou.left + notYou.right) / 2, 20)
        << "greeting " << greeting.left << ".." << greeting.right << ", button " << notYou.left << ".." << notYou.right;
    EXPECT_GE(notYou.top, greeting.top);
    EXPECT_LT(notYou.top - greeting.bottom, 30) << "just below";

    // The profile screen from the menu: a second profile is made, then deleted after the
    // question, and OK greets the one left.
    const TPoint change = CentreOf("changeplayer");
    again.Click(change.x, change.y);
    ASSERT_TRUE(again.FramesUntil([] { return Shows("button0"); }, 60)) << mDebug.Text();
    EXPECT_TRUE(IsOn("button0"));
    EXPECT_FALSE(Shows("newplayer_panel"));
    const TPoint newPlayer = CentreOf("new");
    again.Click(newPlayer.x, newPlayer.y);
    ASSERT_TRUE(again.FramesUntil([] { return Shows("newplayer_panel"); }, 30)) << mDebug.Text();
    EXPECT_FALSE(Shows("create")) << "nothing typed yet";
    const TPoint field = CentreOf("name");
    again.Click(field.x, field.y);
    Type(again, "p2");
    const TPoint create = CentreOf("create");
    again.Click(create.x, create.y);
    ASSERT_TRUE(again.FramesUntil([] { return Shows("button1"); }, 30)) << mDebug.Text();
    EXPECT_TRUE(IsOn("button1"));
    EXPECT_FALSE(IsOn("button0"));
    const TPoint remove = CentreOf("delete");
    again.Click(remove.x, remove.y);
    ASSERT_TRUE(again.FramesUntil([] { return Shows("delete_panel"); }, 30)) << mDebug.Text();
    again.Frames(3);
    again.SaveFrame("game_profile_delete.png");
    const TPoint yes = CentreOf("delete_yes");
    again.Click(yes.x, yes.y);
    ASSERT_TRUE(again.FramesUntil([] { return !Shows("button1") && Shows("ok"); }, 30)) << mDebug.Text();
    EXPECT_EQ(1, TSettings::GetInstance()->GetNumUsers());
    EXPECT_EQ(std::string("p1"), TSettings::GetInstance()->GetUserName(0).get_utf8());
    const TPoint ok = CentreOf("ok");
    again.Click(ok.x, ok.y);
    ASSERT_TRUE(again.FramesUntil([] { return Menu() != nullptr; }, 60)) << mDebug.Text();
    EXPECT_TRUE(HasText(TextOf("welcome1"), ">p1<")) << TextOf("welcome1");
}

TEST_F(GameSession, OptionsHelpAndCreditsShowTheirScreens)
{
    TGameRun run;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(run));

    // Options: the default levels on their sliders, then OK back to the menu.
    TPoint at = CentreOf("options");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return FindAs<TOptions>("options_screen") != nullptr; }, 60)) << mDebug.Text();
    ASSERT_NE(nullptr, FindAs<TSlider>("sfxlevelslider"));
    EXPECT_FLOAT_EQ(0.9f, FindAs<TSlider>("sfxlevelslider")->GetValue());
    EXPECT_FLOAT_EQ(0.75f, FindAs<TSlider>("musiclevelslider")->GetValue());
    run.Frames(10);
    const std::vector<uint8_t> options = run.SaveFrame("game_options.png");
    TRect thumb;
    FindAs<TSlider>("sfxlevelslider")->GetThumb()->GetWindowRect(&thumb);
    const TPoint rail = CentreOf("sfxlevelslider");
    EXPECT_GT(thumb.left, rail.x + 80) << "the thumb stands near the right end of the rail";
    EXPECT_NE(Rgb(options, TPoint((thumb.left + thumb.right) / 2, rail.y)), Rgb(options, TPoint(rail.x - 100, rail.y)));
    at = CentreOf("ok");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr; }, 60)) << mDebug.Text();

    // Help: Next to the last page, where the nine guests stand with their marks.
    at = CentreOf("help");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Find("help_screen") != nullptr; }, 60)) << mDebug.Text();
    // Each button says where it leads.
    const std::pair<const char*, const char*> kButtonLabels[] = {
        {"back", ">Back<"}, {"credits", ">Credits<"}, {"next", ">Next<"}};
    for (const auto& [button, says] : kButtonLabels)
        EXPECT_TRUE(HasText(LabelOf(button), says)) << button << ": " << LabelOf(button);
    for (int page = 2; page <= 4; ++page)
    {
        at = CentreOf("next");
        run.Click(at.x, at.y);
        const std::string name = "page" + std::to_string(page);
        ASSERT_TRUE(run.FramesUntil([&name] { return Shows(name.c_str()); }, 60)) << name << mDebug.Text();
    }
    THelp4* guests = FindAs<THelp4>("guests");
    ASSERT_NE(nullptr, guests);
    run.Frames(20);
    const std::vector<uint8_t> help = run.SaveFrame("game_help_guests.png");
    for (int kind = 1; kind <= THelp4::kGuestKinds; ++kind)
    {
        ASSERT_TRUE(guests->GetMask(kind)->GetAnimatedTexture()) << kind;
        // The shirt, under its mark, is not the panel behind the row of guests.
        const TPoint shirt(int(guests->GetFigure(kind)->mDrawSpec.mMatrix[2].x),
                           int(guests->GetFigure(kind)->mDrawSpec.mMatrix[2].y) - 60);
        EXPECT_NE(Rgb(help, TPoint(shirt.x + 50, shirt.y)), Rgb(help, shirt)) << "guest " << kind;
    }
    at = CentreOf("next");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr; }, 60)) << "Next after the last page closes the help";

    // Credits, as the help screen's Credits button opens them, on a clock the test moves: ten
    // seconds in.
    TFakeTime time(TPlatform::GetInstance()->GetTime());
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            time.Advance(TGameRun::kFrameMs);
            run.Frames(1);
        }
    };
    at = CentreOf("help");
    run.Click(at.x, at.y);
    for (int i = 0; i < 60 && !Find("help_screen"); ++i)
        frames(1);
    ASSERT_NE(nullptr, Find("credits")) << "the help screen's way to the credits";
    at = CentreOf("credits");
    run.Click(at.x, at.y);
    frames(2);
    ASSERT_TRUE(run.FramesUntil([] { return FindAs<TCredits>("credits") != nullptr; }, 60)) << mDebug.Text();
    TCredits* credits = FindAs<TCredits>("credits");
    frames(2);
    EXPECT_FLOAT_EQ(0.0f, credits->GetScroll()) << "the intro pause";
    time.Advance(10000);
    frames(2);
    EXPECT_GT(credits->GetScroll(), 0.0f);
    EXPECT_LT(credits->GetScroll(), float(credits->GetLoopHeight()));
    // The headings' column spans the window; the pair of columns sits evenly about its middle.
    const int width = credits->GetWindowWidth();
    EXPECT_EQ(unsigned(width), credits->GetCentre()->GetBoxWidth());
    EXPECT_EQ(width / 2 - CreditsLeftColumnX(width, 40, 360) - 360, CreditsRightColumnX(width, 40) - width / 2);
    EXPECT_TRUE(HasText(credits->GetCentre()->GetText().get_utf8(), "<font color='f5be3cff'>Programming</font>"));
    run.SaveFrame("game_credits.png");
    at = CentreOf("back");
    run.Click(at.x, at.y);
    for (int i = 0; i < 60 && Find("credits"); ++i)
        frames(1);
    EXPECT_EQ(nullptr, Find("credits")) << "Back leaves the credits";
    for (int i = 0; i < 600 && !Menu(); ++i)
        frames(1);
    ASSERT_NE(nullptr, Menu()) << "for the main menu";

    CloseInOrder(run);
    EXPECT_FALSE(mDebug.Contains("Credits: cannot open")) << mDebug.Text();
}

// A dialog over the menu closes, and before its closed message is delivered the console (or a
// scene change of the game) swaps the menu for another screen; that screen's Back must still
// lead to the menu, which the script opens again once the menu's window reports it closed.
TEST_F(GameSession, AScreenSwappedInRightAfterADialogClosesGoesBackToTheMenu)
{
    TGameRun run;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(run));
    ASSERT_NE(nullptr, TSettings::GetInstance());
    TSettings::GetInstance()->CreateNewUser("p1");

    const struct
    {
        const char* button;
        const char* dialog;
        const char* close;
        const char* command;
        const char* screen;
    } cases[] = {{"options", "options_screen", "ok", "SwapToModal('scripts/chooserestaurant.lua');", "map"},
                 {"help", "help_screen", "back", "SwapToModal('scripts/credits.lua');", "credits"}};
    for (const auto& [button, dialog, close, command, screen] : cases)
    {
        TPoint at = CentreOf(button);
        run.Click(at.x, at.y);
        ASSERT_TRUE(run.FramesUntil([dialog = dialog] { return Find(dialog) != nullptr; }, 60))
            << dialog << mDebug.Text();
        at = CentreOf(close);
        run.Click(at.x, at.y);
        ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr; }, 60)) << dialog << mDebug.Text();
        // The dialog is deleted by the next update pass; its closed message waits for the one after.
        ASSERT_TRUE(run.FramesUntil([] { return TWindowManager::GetInstance()->GetQueuedMessageCount() > 0; }, 2))
            << dialog;
        RunScriptCommand(command);
        ASSERT_TRUE(run.FramesUntil([screen = screen] { return Find(screen) != nullptr; }, 60))
            << screen << mDebug.Text();
        run.Frames(5);
        at = CentreOf("back");
        run.Click(at.x, at.y);

        // What the player sees: the menu again, its scenes played in and its buttons on show.
        ASSERT_TRUE(run.FramesUntil([] { return Menu() && !Menu()->GetStartScene() && Enabled("gamemode1"); }, 600))
            << screen << mDebug.Text();
        EXPECT_TRUE(Shows("play_buttons_holder")) << screen;
        EXPECT_TRUE(Shows("buttons_holder")) << screen;
        run.Frames(10);
        const std::vector<uint8_t> menu = run.SaveFrame(std::string("game_menu_after_") + screen + ".png");
        EXPECT_NE(Rgb(menu, TPoint(20, 300)), Rgb(menu, CentreOf("gamemode1"))) << screen << ": the Play button shows";
        const TPoint options = CentreOf("options");
        EXPECT_NE(Rgb(menu, TPoint(options.x, 120)), Rgb(menu, options)) << screen << ": the menu's buttons show";
    }
    CloseInOrder(run);
}

TEST_F(GameSession, ProfileNamesAreTrimmedAndANameOfSpacesIsRefusedOnTheProfileScreen)
{
    TGameRun run;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(run));
    TSettings* settings = TSettings::GetInstance();
    ASSERT_NE(nullptr, settings);

    // Play without a profile asks for a name; spaces alone make none, and the screen says so.
    TPoint at = CentreOf("gamemode1");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("newplayer_panel"); }, 120)) << mDebug.Text();
    at = CentreOf("name");
    run.Click(at.x, at.y);
    Type(run, "   ");
    ASSERT_TRUE(Shows("create"));
    at = CentreOf("create");
    run.Click(at.x, at.y);
    run.Frames(5);
    EXPECT_EQ(0, settings->GetNumUsers());
    EXPECT_TRUE(Shows("newplayer_panel"));
    EXPECT_TRUE(Shows("name_empty"));
    EXPECT_FALSE(Shows("name_in_use"));
    run.SaveFrame("game_profile_name_of_spaces.png");

    // The spaces around a name are not kept.
    Type(run, "  Bart  ");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("ok") && !Shows("newplayer_panel"); }, 60)) << mDebug.Text();
    EXPECT_EQ(1, settings->GetNumUsers());
    EXPECT_EQ(std::string("Bart"), settings->GetCurrentUserName().get_utf8());

    // The same name with a space after it is the same name.
    ASSERT_NO_FATAL_FAILURE(TryANewProfile(run, "Bart ")) << mDebug.Text();
    EXPECT_TRUE(Shows("name_in_use"));
    EXPECT_FALSE(Shows("name_empty"));
    EXPECT_EQ(1, settings->GetNumUsers());
    at = CentreOf("cancel");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("ok"); }, 30)) << mDebug.Text();
    at = CentreOf("ok");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Find("comic1") != nullptr; }, 120)) << mDebug.Text();
    CloseInOrder(run);
}

TEST_F(GameSession, AfterEveryProfileIsDeletedAndCancelPressedTheMenuGreetsNobody)
{
    TGameRun run;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(run));
    ASSERT_NE(nullptr, TSettings::GetInstance());
    TSettings::GetInstance()->CreateNewUser("p1");
    RunScriptCommand("SetWelcomeName()");
    run.Frames(2);
    ASSERT_TRUE(Shows("welcome1"));

    TPoint at = CentreOf("changeplayer");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("button0"); }, 60)) << mDebug.Text();
    // A name tried first is taken, and given up.
    ASSERT_NO_FATAL_FAILURE(TryANewProfile(run, "p1")) << mDebug.Text();
    ASSERT_TRUE(Shows("name_in_use"));
    at = CentreOf("cancel");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("delete"); }, 30)) << mDebug.Text();
    at = CentreOf("delete");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Shows("delete_panel"); }, 30)) << mDebug.Text();
    at = CentreOf("delete_yes");
    run.Click(at.x, at.y);
    // With none left the screen asks for a new name afresh; Cancel leaves it.
    ASSERT_TRUE(run.FramesUntil([] { return Shows("newplayer_panel"); }, 30)) << mDebug.Text();
    EXPECT_EQ("", TextOf("name"));
    EXPECT_FALSE(Shows("name_in_use")) << "the name is free now";
    at = CentreOf("cancel");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Menu() != nullptr && Find("chooseplayer_screen") == nullptr; }, 60))
        << mDebug.Text();
    run.Frames(5);
    for (const char* name : {"welcome1", "welcome2", "welcome3", "switchplayer", "changeplayer"})
        EXPECT_FALSE(Shows(name)) << name << " for nobody";
    EXPECT_TRUE(Enabled("gamemode1"));
    run.SaveFrame("game_menu_nobody_to_greet.png");
    CloseInOrder(run);
}

TEST_F(GameSession, AnEmptyScreenScriptGivesBackTheScreenItCameFrom)
{
    const fs::path scripts = fs::path(mResources.Root()) / "assets" / "scripts";
    std::ofstream(scripts / "chooseplayer.lua", std::ios::trunc) << "";
    std::ofstream(scripts / "chooserestaurant.lua", std::ios::trunc) << "-- emptied\n";
    TGameRun run;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(run));

    // Play opens the (empty) profile screen: the menu stays, and takes taps.
    TPoint at = CentreOf("gamemode1");
    run.Click(at.x, at.y);
    run.Frames(10);
    EXPECT_TRUE(mDebug.Contains("DoModal: scripts/chooseplayer.lua made no window; back to the screen below it"))
        << mDebug.Text();
    ASSERT_NE(nullptr, Menu());
    EXPECT_TRUE(Enabled("gamemode1"));
    EXPECT_EQ(nullptr, Find("comic1")) << "no profile, no play";

    // A player who has been on the map before: Play swaps the (empty) map in, and the menu
    // comes back in its place.
    TSettings::GetInstance()->CreateNewUser("p1");
    TUserData::GetInstance()->SetHighLevelNum(1, true, true);
    at = CentreOf("gamemode1");
    run.Click(at.x, at.y);
    ASSERT_TRUE(run.FramesUntil([] { return Menu() && !Menu()->GetStartScene() && Enabled("gamemode1"); }, 600))
        << mDebug.Text();
    EXPECT_TRUE(
        mDebug.Contains("SwapToModal: scripts/chooserestaurant.lua made no window; back to the screen below it"))
        << mDebug.Text();
    run.Frames(10);
    const std::vector<uint8_t> menu = run.SaveFrame("game_menu_after_an_empty_map.png");
    EXPECT_NE(Rgb(menu, TPoint(20, 300)), Rgb(menu, CentreOf("gamemode1"))) << "the Play button shows";
    CloseInOrder(run);
}

} // namespace
} // namespace VT51::Testing
