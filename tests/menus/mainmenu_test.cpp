// The main menu window: the texts its game modes and developer keys run, the greeting, the
// hidden expert button, the developer progress toggle, the tell-a-friend mail, and the first
// and later showings with their scenes.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include <algorithm>

#include "menus/scene/menuscene.h"
#include "sdl/handheld_services.h"

using namespace VT51;

namespace menus_test {
namespace {

// Runs the main menu through its public methods, its key handler, its script functions and single
// frames, then compares the result with expected script texts, recorded calls, window flags and
// the player's progress. The fixture's MakeMenu builds the menu, and Take hands over the texts and
// calls gathered so far and starts afresh, so tests drain it before the step they judge. Progress
// and the platform settings are shared with the menu, so a test sets them first and then triggers
// the menu. The strings here are whole expected texts, compared character by character, so the
// spaces before line breaks count.
const std::string kStory = "SetCurrentGameMode(0); \nStopMetricTimers(); \nSetLoadPart(2); \n"
                           "PlaySound('audio/sfx/menu/switch_screen'); \nif (GetHighLevelNum() == 0) then \n"
                           "ShowCutscene(1); \nelse \nSwapToModal('scripts/chooserestaurant.lua'); \nend; \n";
// Differs from the story text in the mode number alone. The branch on the highest level is inside
// the Lua text, so one text leads to either the comic or the chooser.
const std::string kExpert = "SetCurrentGameMode(1); \nStopMetricTimers(); \nSetLoadPart(2); \n"
                            "PlaySound('audio/sfx/menu/switch_screen'); \nif (GetHighLevelNum() == 0) then \n"
                            "ShowCutscene(1); \nelse \nSwapToModal('scripts/chooserestaurant.lua'); \nend; \n";
// Has no SetLoadPart and no branch, so it goes to the chooser even when the highest level is 0.
const std::string kExpertChooser = "SetCurrentGameMode(1); \nStopMetricTimers(); \n"
                                   "PlaySound('audio/sfx/menu/switch_screen'); \n"
                                   "SwapToModal('scripts/chooserestaurant.lua'); \n";
// Recorded calls are written with their arguments unquoted, unlike the same calls inside the
// script texts.
const std::string kComic = "ShowCutscene(1)";
const std::string kChooser = "SwapToModal(scripts/chooserestaurant.lua)";

// One menu serves every case, so each pass must drain the record through Take, or the texts of one
// mode would show up in the next.
TEST_F(MainMenuTest, GameModesRunTheirTextsAndLeadToTheComicOrTheChooser)
{
    TMainMenu* menu = MakeMenu();
    Take();
    const struct
    {
        // The menu's own numbering, which starts at 1: 1 runs the text with SetCurrentGameMode(0),
        // while 2 and 3 both run SetCurrentGameMode(1). Values outside 1 to 3, here 0 and 4, run
        // nothing.
        int mode;
        unsigned highLevel;
        std::vector<std::string> texts;
        std::string lastCall;
    } cases[] = {
        {1, 0, {kStory}, kComic},
        {1, 7, {kStory}, kChooser},
        {2, 0, {kExpert}, kComic},
        {2, 30, {kExpert}, kChooser},
        {3, 0, {kExpertChooser}, kChooser},
        {0, 0, {}, ""},
        {4, 7, {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", highest level " + std::to_string(c.highLevel));
        Progress().Mode().mHighLevel = c.highLevel;
        menu->SetGameMode(c.mode);
        const TScriptRecord record = Take();
        EXPECT_EQ(c.texts, record.texts);
        // The empty check comes first because back() on an empty vector is undefined; modes 0 and
        // 4 take that path and compare equal to "".
        EXPECT_EQ(c.lastCall, record.calls.empty() ? "" : record.calls.back());
    }
}

TEST_F(MainMenuTest, TheScriptFunctionsLiveWithTheMenu)
{
    TMainMenu* menu = MakeMenu();
    Progress().Mode().mHighLevel = 3;
    Take();
    // Goes in through Lua rather than the C++ method, which proves that the script function is
    // bound to this menu. The highest level of 3 makes no difference to mode 3.
    mWindows->DoLuaString(mScreen, "SetGameMode(3)");
    EXPECT_EQ(std::vector<std::string>{kExpertChooser}, Take().texts);
    ASSERT_NE(nullptr, menu);
    mWindows->BeginShutdown(); // the menu goes with its modal window
    // The Lua state belongs to the script object and outlives the menu, so it can still be asked
    // for the globals.
    lua_State* L = mScript->GetOwnState();
    for (const char* name :
         {"SetWelcomeName", "SetGameMode", "CreateScenes", "DeleteTextures", "SwapCheatMode", "OpenTellAFriend"})
    {
        // Pushes one value even for an unknown name (nil), hence the pop in each pass to keep the
        // Lua stack level.
        lua_getglobal(L, name);
        EXPECT_TRUE(lua_isnil(L, -1)) << name;
        lua_pop(L, 1);
    }
}

TEST_F(MainMenuTest, TheWelcomeGreetsTheProfileOrHidesWithoutOne)
{
    MakeMenu();
    for (const char* name : {"welcome1", "welcome2", "welcome3", "changeplayer", "switchplayer", "gamemode2"})
        EXPECT_FALSE(Visible(name)) << name << " without profiles";

    TSettings::GetInstance()->CreateNewUser("Ann");
    TMainMenu* menu = MakeMenu();
    // The three greetings are layers of one caption: welcome1 and welcome3 have the same markup,
    // while welcome2 takes the name's yellow for its outline and the dark outline colour for both
    // words.
    EXPECT_EQ("<outline color=\"5e2301\" size=24><font color=\"f8ece0\">Welcome </font><font color=\"f8eb00\">Ann"
              "</font></outline>",
              Text("welcome1"));
    EXPECT_EQ(Text("welcome1"), Text("welcome3"));
    EXPECT_EQ("<outline color=\"f8eb00\" size=24><font color=\"5e2301\">Welcome </font><font color=\"5e2301\">Ann"
              "</font></outline>",
              Text("welcome2"));
    EXPECT_TRUE(Visible("switchplayer"));
    EXPECT_TRUE(Visible("changeplayer"));
    EXPECT_FALSE(Visible("gamemode2"));
    // Forced on so that the next check shows SetWelcomeName hiding the button itself; left alone,
    // it would be hidden already and the check would prove nothing.
    Child("gamemode2")->SetFlag(TWindow::kVisible, true);
    menu->SetWelcomeName();
    EXPECT_FALSE(Visible("gamemode2"));
}

TEST_F(MainMenuTest, TheWelcomeFollowsTheProfilesWhileTheMenuStays)
{
    TSettings* settings = TSettings::GetInstance();
    settings->CreateNewUser("Ann");
    TMainMenu* menu = MakeMenu();
    // changeplayer is left out because it follows another rule: these four need a selected
    // profile, while changeplayer needs just an existing one.
    const char* const kGreeting[] = {"welcome1", "welcome2", "welcome3", "switchplayer"};

    // Every profile deleted on the profile screen, which is then left with Cancel.
    settings->DeleteUser(0);
    menu->SetWelcomeName();
    for (const char* name : kGreeting)
        EXPECT_FALSE(Visible(name)) << name << " greets nobody";
    EXPECT_FALSE(Visible("changeplayer"));

    // A profile that exists but is not selected is not greeted either; it can be changed to.
    settings->CreateNewUser("Bob");
    // An index of -1 means that no profile is selected, though Bob still exists.
    settings->SetCurrentUser(-1);
    menu->SetWelcomeName();
    for (const char* name : kGreeting)
        EXPECT_FALSE(Visible(name)) << name << " with none selected";
    EXPECT_TRUE(Visible("changeplayer"));

    // Index 0 is Bob, since Ann was deleted before he was created.
    settings->SetCurrentUser(0);
    menu->SetWelcomeName();
    for (const char* name : kGreeting)
        EXPECT_TRUE(Visible(name)) << name;
    EXPECT_NE(Text("welcome1").find(">Bob</font>"), std::string::npos) << Text("welcome1");
}

TEST_F(MainMenuTest, MoreGamesShowsOnlyWithTheCrossPromotionList)
{
    MakeMenu();
    EXPECT_FALSE(Visible("moregames"));
    // An empty root element is enough: the button depends on the file being there, not on entries
    // in it. A new menu is made afterwards to pick the file up.
    mFiles.Add("xsell/xsell.xml", "<xsell/>");
    MakeMenu();
    EXPECT_TRUE(Visible("moregames"));
}

TEST_F(MainMenuTest, TheCheatButtonShowsOnlyWithTheDeveloperSwitch)
{
    MakeMenu();
    EXPECT_FALSE(Visible("cheat"));
    TPlatform::SetConfig("cheatenable", "1");
    MakeMenu();
    EXPECT_TRUE(Visible("cheat"));
    // The setting is made by a static call and is not tied to this menu, so it is put back. The
    // checks above use EXPECT, which carries on after a failure, so this line is still reached.
    TPlatform::SetConfig("cheatenable", "0");
}

TEST_F(MainMenuTest, SwapCheatModeTogglesBetweenAFreshAndAnOpenedProgress)
{
    TMainMenu* menu = MakeMenu();
    TUserData& progress = Progress();
    // The two helpers count differently: highest takes a mode index from 0, while shown takes a
    // world number from 1 and looks at mode 0, so shown(2) reads mWorldShowed[1].
    const auto highest = [&](int mode) { return progress.mModeInfo[mode].mHighLevel; };
    const auto shown = [&](int world) { return progress.mModeInfo[0].mWorldShowed[world - 1]; };
    // A half-played state, neither fresh (1) nor opened (30), with world 2 already shown, so the
    // reset has something to clear. From 12 the first swap goes to 1, the second to 30 and the
    // third back to 1.
    progress.Mode().mHighLevel = 12;
    progress.mModeInfo[0].mWorldShowed[1] = 1;

    menu->SwapCheatMode();
    EXPECT_EQ(1u, highest(0));
    EXPECT_EQ(1u, highest(1));
    EXPECT_EQ(1u, progress.GetCurrLevelNum());
    EXPECT_EQ(0, shown(2));
    EXPECT_EQ(0, shown(3));

    // Shown by hand so that the swap to the opened progress has to hide it again.
    Child("gamemode2")->SetFlag(TWindow::kVisible, true);
    menu->SwapCheatMode();
    EXPECT_EQ(30u, highest(0));
    EXPECT_EQ(30u, highest(1));
    for (int world = 1; world <= 3; ++world)
        EXPECT_EQ(1, shown(world)) << "world " << world;
    EXPECT_FALSE(Visible("gamemode2"));

    menu->SwapCheatMode();
    EXPECT_EQ(1u, highest(0));
    EXPECT_EQ(1u, highest(1));
}

TEST_F(MainMenuTest, DeveloperKeysActOnlyInCheatMode)
{
    TMainMenu* menu = MakeMenu();
    FinishLoading();
    Frame(menu); // the audio manager comes with the loaded configuration
    ASSERT_NE(nullptr, TAudioManager::GetInstance());
    Record();
    Take();
    // A level that the 'O' key would overwrite with 50, so a key that slips through with cheat
    // mode off is noticed below.
    Progress().Mode().mHighLevel = 4;
    for (char key : {'O', 'S', 'Z', 'X', 'C', 'V', 'R', 'T', 'A'})
    {
        // The handler returns true for these keys even when they do nothing, so the return value
        // cannot tell whether cheat mode is on; the recorded calls can.
        EXPECT_TRUE(menu->OnKeyDown(key, 0)) << key;
        EXPECT_TRUE(Take().calls.empty()) << key << " with cheat mode off";
    }
    EXPECT_EQ(4u, Progress().GetHighLevelNum());
    EXPECT_EQ(0u, TMenuSounds::Playing(kCheatSound));

    TPlatform::SetConfig("cheatmode", "1");
    Child("gamemode2")->SetFlag(TWindow::kVisible, true);
    EXPECT_TRUE(menu->OnKeyDown('O', 0));
    // This key opens up to level 50 in both modes, further than the 30 that SwapCheatMode gives.
    EXPECT_EQ(50u, Progress().mModeInfo[0].mHighLevel);
    EXPECT_EQ(50u, Progress().mModeInfo[1].mHighLevel);
    for (int world = 0; world < 3; ++world)
        EXPECT_EQ(1, Progress().mModeInfo[0].mWorldShowed[world]);
    EXPECT_FALSE(Visible("gamemode2"));
    EXPECT_EQ(1u, TMenuSounds::Playing(kCheatSound));

    EXPECT_TRUE(menu->OnKeyDown('S', 0));
    EXPECT_EQ(std::vector<std::string>{kChooser}, Take().calls);

    // In each text the "--" turns DoModal into a Lua comment that ends at the line break.
    // LuaLoader stands after that break and so still runs; without the break it would be commented
    // out too. The tabs and spaces are part of the comparison, and the 'V' text has its own
    // indentation.
    const struct
    {
        char key;
        std::string text;
    } minigames[] = {
        {'Z', "if (CheckUsers()) then     SetLoadPart(6);     --DoModal(\"scripts/loader.lua\");\n\t\tLuaLoader();end"},
        {'X', "if (CheckUsers()) then     SetLoadPart(7);     --DoModal(\"scripts/loader.lua\");\n\t\tLuaLoader();end"},
        {'C', "if (CheckUsers()) then     SetLoadPart(5);     --DoModal(\"scripts/loader.lua\");\n\t\tLuaLoader();end"},
        {'V', "if (CheckUsers()) then     SetLoadPart(8);     --DoModal(\"scripts/loader.lua\");\n\t  LuaLoader();end"},
    };
    for (const auto& minigame : minigames)
    {
        EXPECT_TRUE(menu->OnKeyDown(minigame.key, 0));
        const TScriptRecord record = Take();
        EXPECT_EQ(std::vector<std::string>{minigame.text}, record.texts) << minigame.key;
        // The three are CheckUsers, SetLoadPart and LuaLoader, so the count also shows that the
        // CheckUsers condition held.
        EXPECT_EQ(3u, record.calls.size()) << minigame.key;
    }
    EXPECT_TRUE(menu->OnKeyDown('A', 0));
    EXPECT_TRUE(Take().calls.empty());
}

// At namespace scope because the browser opener below is a lambda without captures.
std::vector<std::string> gOpened;

TEST_F(MainMenuTest, TellAFriendEscapesSubjectAndBodyAndPutsTheAddressInOnce)
{
    const std::string mail =
        TMainMenu::TellAFriendAddress("Cook with me & win?", "Play: TELL_A_FRIEND #1 100% TELL_A_FRIEND",
                                      "https://games.example/v?a=1&b=2")
            .get_utf8();
    const std::string subject = "mailto:?subject=Cook%20with%20me%20%26%20win%3F&body=";
    EXPECT_EQ(subject, mail.substr(0, subject.size())) << mail;
    // Both the subject and the address contain an ampersand of their own. Unescaped, either would
    // end its field early in the mail link, so the one before "body=" must be the only raw one.
    EXPECT_EQ(1, std::count(mail.begin(), mail.end(), '&')) << "one field separator, nothing cut: " << mail;
    EXPECT_EQ(0, std::count(mail.begin(), mail.end(), '#')) << mail;
    const std::string url = "https%3A%2F%2Fgames.example%2Fv%3Fa%3D1%26b%3D2";
    const size_t first = mail.find(url);
    ASSERT_NE(std::string::npos, first) << mail;
    EXPECT_EQ(std::string::npos, mail.find(url, first + 1)) << "only the first marker is replaced: " << mail;
    EXPECT_NE(std::string::npos, mail.find("%3Chtml%3E%3Cbody%3EPlay%3A%20https")) << mail;
    // The second marker stays as plain text, and the '#' and '%' of the body become %23 and %25.
    EXPECT_NE(std::string::npos, mail.find("%231%20100%25%20TELL_A_FRIEND%3C%2Fbody%3E%3C%2Fhtml%3E")) << mail;
    // Without a marker in the body the address is not added anywhere.
    EXPECT_EQ(std::string("mailto:?subject=Hi&body=%3Chtml%3E%3Cbody%3ENo%20marker%3C%2Fbody%3E%3C%2Fhtml%3E"),
              TMainMenu::TellAFriendAddress("Hi", "No marker", "https://x.example").get_utf8());

    // The menu hands the mail to the browser as it is (its escapes stay).
    TMainMenu* menu = MakeMenu();
    gOpened.clear();
    oxSetBrowserOpener([](const str& address) { gOpened.push_back(address.get_utf8()); });
    menu->OpenTellAFriend();
    // Taken out before the checks, because a failing ASSERT leaves the test at once and would
    // leave the opener installed.
    oxSetBrowserOpener(nullptr);
    ASSERT_EQ(1u, gOpened.size());
    EXPECT_EQ(
        std::string("mailto:?subject=tellafriendsubject&body=%3Chtml%3E%3Cbody%3Etellafriendbody%3C%2Fbody%3E%3C%2F"
                    "html%3E"),
        gOpened[0])
        << "without a string table the labels stand for the texts";
}

TEST_F(MainMenuTest, TheFirstMenuWaitsForTheLoaderThenPlaysTheStartSceneOnceAndLoopsTheMainScene)
{
    TMainMenu* menu = MakeMenu();
    EXPECT_FALSE(Visible("play_buttons_holder")) << "hidden until the scenes are made";
    EXPECT_TRUE(Enabled("gamemode1"));
    for (int frame = 0; frame < 3; ++frame)
        Frame(menu);
    // Three frames but a single call: the menu must remember that it has already opened the
    // loader.
    EXPECT_EQ(std::vector<std::string>{"DoModal(scripts/start_loader.lua)"}, Take().calls) << "opened once";
    EXPECT_EQ(nullptr, menu->GetStartScene()) << "the first menu leaves its scenes to the loader";
    EXPECT_EQ(nullptr, menu->GetMainScene());

    // The loader's end.
    FinishLoading();
    mWindows->DoLuaString(mScreen, "CreateScenes()");
    ASSERT_NE(nullptr, menu->GetStartScene());
    ASSERT_NE(nullptr, menu->GetMainScene());
    EXPECT_TRUE(Visible("play_buttons_holder"));
    for (const char* button :
         {"changeplayer", "gamemode1", "gamemode2", "moregames", "strategyguide", "help", "options"})
        EXPECT_FALSE(Enabled(button)) << button;

    // The start scene plays (1 s in frames of 0.1 s) carrying the play holder; the main scene waits.
    Frame(menu);
    menu->GetStartScene()->UpdateTransforms();
    // 330 is the holder's resting place and 300 the offset the start scene gives it at this point.
    EXPECT_EQ(330 + 300, Child("play_buttons_holder")->GetTop());
    // Starts at 1 for the frame already run above. Nine more frames of 0.1 s end the 1 s scene
    // with the count at 10; the limit of 20 stops the loop if the scene does not end.
    int frames = 1;
    for (; menu->GetStartScene() && frames < 20; ++frames)
    {
        EXPECT_EQ(0.0f, menu->GetMainScene()->GetTime());
        EXPECT_FALSE(Enabled("gamemode1"));
        Frame(menu);
    }
    EXPECT_NEAR(10, frames, 1) << "one pass of the start scene";
    EXPECT_EQ(nullptr, menu->GetStartScene());
    EXPECT_EQ(330, Child("play_buttons_holder")->GetTop()) << "back in its place";
    for (const char* button : {"changeplayer", "gamemode1", "options"})
        EXPECT_TRUE(Enabled(button)) << button;
    EXPECT_EQ(0.0f, menu->GetMainScene()->GetTime()) << "the main scene starts from its beginning";

    // The main scene (2 s) then loops.
    float last = 0.0f;
    // A time smaller than the last one means that the scene was rewound. At 0.1 s a frame the 2 s
    // scene falls back after about 20 frames, and 40 is the limit if it does not loop.
    for (frames = 0; frames < 40 && menu->GetMainScene()->GetTime() >= last; ++frames)
    {
        last = menu->GetMainScene()->GetTime();
        Frame(menu);
    }
    EXPECT_NEAR(20, frames, 1) << "one pass of the main scene";
    EXPECT_EQ(0.0f, menu->GetMainScene()->GetTime()) << "rewound";
}

TEST_F(MainMenuTest, ALaterMenuMakesItsScenesOnItsFirstFrame)
{
    FinishLoading();
    // Marks this as a later showing; with the first-menu flag still set, the menu would open the
    // loader and leave the scenes to it.
    TUtils::GetInstance()->SetFirstMenu(false);
    TMainMenu* menu = MakeMenu();
    Frame(menu);
    EXPECT_TRUE(Take().calls.empty()) << "no loader";
    EXPECT_NE(nullptr, menu->GetStartScene());
    EXPECT_NE(nullptr, menu->GetMainScene());
    EXPECT_TRUE(Visible("buttons_holder"));
}

} // namespace
} // namespace menus_test
