// Escape and Enter on every screen and panel, before and after a level was played, pressed as
// the desktop's keyboard sends them (SDL key and text events): Escape takes the screen's way back
// (its Back, Cancel, OK or Resume), or does nothing where there is none; it pauses only a level
// or a minigame being played, never opens a panel of another screen and never leaves a black
// screen. Enter (Return or the keypad's) presses a dialog's default button; a name field has
// the keyboard as soon as its dialog opens, also when another dialog opened before it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/level.h"
#include "progress/userdata.h"
#include "shell/eventhook.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "shop/buttonsgroup.h"
#include "shop/paneltutorial.h"
#include "shop/shopbutton.h"
#include "shop/shoploop.h"
#include "shop/upgradeslist.h"
#include "fp_run.h"
#include "hog_run.h"
#include "level_run.h"
#include "minigame_data.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "st_run.h"
#include "ua_run.h"

namespace VT51::Testing {
namespace {

// A key pressed and let go; the frames after it let its command run and the screen settle.
void PressKey(TLevelRun& run, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    run.Frames(2);
}

// Text typed on the keyboard: it reaches only a text entry that has the keyboard.
void TypeText(TLevelRun& run, const char* text)
{
    for (const char* c = text; *c; ++c)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.text[0] = *c;
        SDL_PushEvent(&event);
        run.Frames(1);
    }
}

bool TakesInput(const char* name)
{
    TWindow* window = Find(name);
    return window && window->IsEnabled();
}

bool MenuTakesInput()
{
    return MainMenuReady() && TakesInput("options") && TakesInput("gamemode1");
}

bool Profile(const char* name)
{
    return TSettings::GetInstance()->IsNameInUse(name);
}

const char* TopName()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    static std::string name;
    name = top ? top->GetName().get_utf8() : "(none)";
    return name.c_str();
}

// Share of lit pixels on a coarse grid of the frame.
double LitShare(const std::vector<uint8_t>& frame)
{
    int lit = 0, all = 0;
    for (int y = 8; y < 768; y += 24)
        for (int x = 8; x < 1024; x += 24, ++all)
            if ((TAppSession::Rgb(frame, x, y) & 0xe0e0e0) != 0)
                ++lit;
    return all ? double(lit) / all : 0.0;
}

// A click on a button and the screen it leads to, taking input. A way out of a screen may take
// the player there through a fade, and an impatient player presses Escape on the way: it must
// neither pause what was left nor stop the way.
struct TClickAfter
{
    const char* button;
    const char* leadsTo;
    std::function<bool()> lands;
    bool escapeOnTheWay = false;
};

struct TKeyCase
{
    std::string screen;
    // From the main menu (ready for input); true once the screen is up and takes keys.
    std::function<bool(TLevelRun&)> open;
    SDL_Keycode key;
    // What the key leads to.
    const char* wayBack;
    std::function<bool()> after;
    // The pause panel the key opens (only over a level or a minigame being played).
    const char* pausePanel = nullptr;
    // Then the player's clicks, each on a button of the screen the one before it led to: the
    // screen each leads to takes input.
    std::vector<TClickAfter> clicks = {};
};

bool OpenWith(TLevelRun& run, const char* button, std::function<bool()> shown)
{
    return run.FramesUntil(MenuTakesInput, 600) && run.Tap(button) && run.FramesUntil(shown, 600);
}

bool OpenByScript(TLevelRun& run, const char* command, std::function<bool()> shown)
{
    if (!run.FramesUntil(MenuTakesInput, 600))
        return false;
    RunScriptCommand(command);
    return run.FramesUntil(shown, 900);
}

bool ChoosePlayerList()
{
    return Shows("list_buttons") && TakesInput("ok");
}

// The name dialog over the profile list, opened by New.
bool OpenNameDialog(TLevelRun& run)
{
    return OpenWith(run, "changeplayer", ChoosePlayerList) && run.Tap("new") &&
           run.FramesUntil([] { return Shows("newplayer_panel"); }, 60);
}

bool LevelPlays()
{
    return Find("ps_gameloop") && TUtils::GetInstance()->IsPauseAllowed() && !TGameEvents::TopPausePanel();
}

bool OpenPlayingLevel(TLevelRun& run)
{
    if (!run.FramesUntil(MenuTakesInput, 600))
        return false;
    run.OpenLevelScreen(1);
    return run.StartFromThePanel(kPirateShipScreens) && run.FramesUntil(LevelPlays, 600);
}

// The shop on the road to level 4, its list built and its lesson skipped, with the cash of three
// won levels to spend.
bool OpenShop(TLevelRun& run)
{
    if (!run.FramesUntil(MenuTakesInput, 600))
        return false;
    TUserData* progress = TUserData::GetInstance();
    for (int level = 1; level <= 3; ++level)
    {
        TLevelData& record = progress->mModeInfo[0].mLevels[level];
        record.mLevelScore = record.mLevelHighScore = std::max(record.mLevelScore, 1000u);
    }
    run.OpenLoadPart(4, TUtils::kPartShop);
    if (!run.FramesUntil(
            [] {
                const TSHShopLoop* shop = ShopWindow();
                return shop && shop->GetList() && !shop->IsShowing() && !shop->IsHiding();
            },
            900))
        return false;
    TWindow* panel = Find("vlpaneltutorialsh");
    TSHPanelTutorial* lesson = panel ? panel->GetCast<TSHPanelTutorial>() : nullptr;
    if (lesson && run.FramesUntil([lesson] { return lesson->IsShown(); }, 10))
        run.Tap("skip");
    return run.FramesUntil([] { return TakesInput("continue"); }, 300);
}

bool BuyPanelTakesInput()
{
    return Find("shpanelbuy") && TakesInput("cancel");
}

// The buy panel of the cheapest step the cash pays, opened as a player does: two taps on it.
bool OpenBuyPanel(TLevelRun& run)
{
    if (!OpenShop(run))
        return false;
    const TSHUpgradesList& list = *ShopWindow()->GetList();
    int cheapest = -1, price = 0;
    for (int i = 0; i < list.GetEntryCount(); ++i)
    {
        const TSHShopButton& lead = *list.GetEntry(i)->GetLead();
        if (!list.GetEntry(i)->HasVariants() && unsigned(lead.GetPrice()) <= list.GetCash() &&
            (cheapest < 0 || lead.GetPrice() < price))
        {
            cheapest = lead.GetId();
            price = lead.GetPrice();
        }
    }
    TSHShopButton* button = cheapest < 0 ? nullptr : RevealEntry(run, cheapest);
    if (!button)
        return false;
    DoubleTap(run, *button);
    if (!run.FramesUntil(BuyPanelTakesInput, 120))
        return false;
    run.Frames(30); // the panel has come to rest
    return true;
}

bool ShopTakesInput()
{
    return !Find("shpanelbuy") && TakesInput("continue");
}

// Play as a player plays it to the won panel (sets made, then the time let run out) or to the lost
// panel (nothing done; the stacker's heroine dodging every product); what it answers is the panel
// it ended on, or why none came.
std::string WinFlipThePlate(TLevelRun& run)
{
    return PlayUntilTheResultPanel(run, 1);
}

std::string WinHiddenObjects(TLevelRun& run)
{
    return PlayHogUntilTheResultPanel(run);
}

std::string WinUpInTheAir(TLevelRun& run)
{
    return PlayUpInTheAirUntilTheResultPanel(run, 1);
}

std::string WinStacker(TLevelRun& run)
{
    return StackerPlayUntilTheResultPanel(run, stacker_aim::eAim::kCatchGood);
}

std::string LoseStacker(TLevelRun& run)
{
    return StackerPlayUntilTheResultPanel(run, stacker_aim::eAim::kDodgeAll);
}

// A minigame before a level: its screen and part, the level, its panels, the value that counts
// the sets made and how a player wins and loses it (null: by leaving it alone).
struct TMinigameKeys
{
    const char* name;
    int part;
    unsigned level;
    const char* screen;
    const char* pausePanel;
    const char* wonPanel;
    const char* lostPanel;
    const char* setsKey;
    std::string (*win)(TLevelRun&);
    std::string (*lose)(TLevelRun&);
};

// Each game before a level after its lesson's, and flip the plate also before its lesson's level
// (no skip there until it was once played through).
constexpr TMinigameKeys kMinigameKeys[] = {
    {"flip the plate", TUtils::kPartFlipThePlate, 5, "fpminigame", "fp_panel_pause", "fp_panel_continue",
     "fp_panel_fail", "fp_mg_curr_subs", WinFlipThePlate, nullptr},
    {"flip the plate, its lesson", TUtils::kPartFlipThePlate, kFlipThePlateTutorialLevel, "fpminigame",
     "fp_panel_pause", "fp_panel_continue", "fp_panel_fail", "fp_mg_curr_subs", WinFlipThePlate, nullptr},
    {"hidden objects", TUtils::kPartHog, 16, "hogminigame", "hog_panel_pause", "hog_panel_continue", "hog_panel_fail",
     "hog_mg_curr_subs", WinHiddenObjects, nullptr},
    {"up in the air", TUtils::kPartUpInTheAir, 13, "uaminigame", "ua_panel_pause", "ua_panel_continue", "ua_panel_fail",
     "ua_mg_curr_subs", WinUpInTheAir, nullptr},
    {"stacker", TUtils::kPartStacker, 25, "stackerminigame", "stacker_panel_pause", "stacker_panel_continue",
     "stacker_panel_fail", "stacker_mg_curr_subs", WinStacker, LoseStacker},
};

bool OpenMinigameStart(TLevelRun& run, const TMinigameKeys& game)
{
    if (!run.FramesUntil(MenuTakesInput, 600))
        return false;
    run.OpenLoadPart(game.level, game.part);
    if (!run.FramesUntil([] { return TakesInput("start"); }, 900))
        return false;
    run.Frames(30); // the panel has come to rest
    return true;
}

bool MinigamePlays()
{
    return TUtils::GetInstance()->IsPauseAllowed() && !TGameEvents::TopPausePanel();
}

bool OpenPlayingMinigame(TLevelRun& run, const TMinigameKeys& game)
{
    if (!OpenMinigameStart(run, game) || !run.Tap("start") || !run.FramesUntil(MinigamePlays, 600))
        return false;
    run.Frames(30); // the start panel has gone
    return true;
}

// The result panel once it has come in and its buttons take input.
bool ResultPanelTakesInput(const char* panel)
{
    return ShownPanel(panel) && TakesInput("restaurant") && TakesInput("main_menu") && TakesInput("play_again");
}

// The won panel, after a play with sets made.
bool OpenWonPanel(TLevelRun& run, const TMinigameKeys& game)
{
    return OpenPlayingMinigame(run, game) && game.win(run) == game.wonPanel &&
           run.FramesUntil([&game] { return ResultPanelTakesInput(game.wonPanel); }, 300);
}

// The lost panel, after a play without a set.
bool OpenLostPanel(TLevelRun& run, const TMinigameKeys& game)
{
    if (!OpenPlayingMinigame(run, game) || (game.lose && game.lose(run) != game.lostPanel))
        return false;
    return run.WaitUntil([&game] { return ResultPanelTakesInput(game.lostPanel); }, 1500);
}

bool MenuOnTop()
{
    return MenuTakesInput() && !Find("chooseplayer") && !Find("sfxlevelslider");
}

bool LevelStartTakesInput()
{
    return (ShownPanel("ps_panelstart") && TakesInput("ps_start")) ||
           (ShownPanel("lr_panelstart") && TakesInput("lr_start"));
}

bool AnyLevelPlays()
{
    return (Find("ps_gameloop") || Find("lr_gameloop")) && TUtils::GetInstance()->IsPauseAllowed() &&
           !TGameEvents::TopPausePanel();
}

// A level of a world: its screens and its pause panel, and where its lost panel's Try again leads.
struct TLevelKeys
{
    const char* world;
    unsigned level;
    const TLevelScreens& screens;
    const char* pausePanel;
    const char* triedAgain;
    bool (*triedAgainTakesInput)();
};

bool MinigameStartTakesInput()
{
    return TakesInput("start") && !AnyLevelPlays();
}

// The pirate ship's first level (its lesson runs under the keys) and a restaurant level without
// one, which a replay reaches through the minigame before it (a new dish of the day).
const TLevelKeys kPirateShipLevelKeys{
    "pirate ship", 1, kPirateShipScreens, "ps_panel_pause", "the level's start panel", LevelStartTakesInput};
const TLevelKeys kRestaurantLevelKeys{"log ride",
                                      13,
                                      kLogRideScreens,
                                      "lr_panel_pause",
                                      "the start panel of the minigame before it",
                                      MinigameStartTakesInput};

bool OpenLevelStart(TLevelRun& run, const TLevelKeys& level)
{
    if (!run.FramesUntil(MenuTakesInput, 600))
        return false;
    run.OpenLevelScreen(level.level);
    const TLevelScreens& screens = level.screens;
    return run.FramesUntil([&screens] { return ShownPanel(screens.startPanel) && TakesInput(screens.start); }, 900);
}

bool OpenPlaying(TLevelRun& run, const TLevelKeys& level)
{
    return OpenLevelStart(run, level) && run.StartFromThePanel(level.screens) && run.FramesUntil(AnyLevelPlays, 600);
}

// The level played and ended by the developer's key: "W" on the won panel, "L" on the lost one.
bool OpenEndPanel(TLevelRun& run, const TLevelKeys& level, const char* key, const char* panel, const char* button)
{
    if (!OpenPlaying(run, level))
        return false;
    RunScriptCommand(str((std::string("CheatKey('") + key + "')").c_str()));
    return run.FramesUntil([panel, button] { return ShownPanel(panel) && TakesInput(button); }, 1800);
}

// A level's start panel, its play and pause panel, its won and lost panels: Escape pauses only
// the level being played, and on a panel does nothing (Start, Next and Try again are not ways
// back); the lost panel's Try again, Escape pressed on the way, comes to where a replay starts.
void AddLevelCases(std::vector<TKeyCase>& cases, const TLevelKeys& level)
{
    const std::string name = std::string(level.world) + " level";
    const TLevelScreens& screens = level.screens;
    const auto startStays = [&screens] { return ShownPanel(screens.startPanel) != nullptr; };
    const auto wonStays = [&screens] { return ShownPanel(screens.winPanel) != nullptr; };
    const auto lostStays = [&screens] { return ShownPanel(screens.failPanel) != nullptr; };
    const auto playing = [&level](TLevelRun& run) { return OpenPlaying(run, level); };
    const auto paused = [&level](TLevelRun& run) {
        if (!OpenPlaying(run, level))
            return false;
        PressKey(run, SDLK_ESCAPE);
        return run.FramesUntil([] { return TakesInput("tomainmenu"); }, 60);
    };
    const auto won = [&level](TLevelRun& run) {
        return OpenEndPanel(run, level, "W", level.screens.winPanel, level.screens.next);
    };
    const auto lost = [&level](TLevelRun& run) {
        return OpenEndPanel(run, level, "L", level.screens.failPanel, level.screens.tryAgain);
    };
    cases.push_back({name + " start panel", [&level](TLevelRun& run) { return OpenLevelStart(run, level); },
                     SDLK_ESCAPE, "nothing: the start panel stays", startStays});
    cases.push_back({name, playing, SDLK_ESCAPE, "its pause panel",
                     [] { return TGameEvents::TopPausePanel() != nullptr; }, level.pausePanel});
    cases.push_back({name + " pause panel", paused, SDLK_ESCAPE, "its Resume", AnyLevelPlays});
    cases.push_back({name + " won panel", won, SDLK_ESCAPE, "nothing: the panel stays", wonStays});
    cases.push_back({name + " lost panel", lost, SDLK_ESCAPE, "nothing: the panel stays", lostStays});
    cases.push_back({name + " lost panel",
                     lost,
                     SDLK_RETURN,
                     "nothing: the panel stays",
                     lostStays,
                     nullptr,
                     {{screens.tryAgain, level.triedAgain, level.triedAgainTakesInput, true}}});
}

// The clicks from the main menu: Options opens.
const TClickAfter kMainMenuClick{"main_menu", "the main menu", MenuOnTop, true};
const TClickAfter kOptionsClick{"options", "the options", [] { return Shows("sfxlevelslider"); }};

// On to the level the minigame was played before, which then plays holding the dish of the day
// the minigame earned (the sets counted when its panel opened; none when it was skipped).
std::vector<TClickAfter> OnToTheLevel(const char* button, const TMinigameKeys& game, std::shared_ptr<int> dish)
{
    const unsigned level = game.level;
    return {{button, "the level's start panel", LevelStartTakesInput, true},
            {level <= 10 ? "ps_start" : "lr_start", "the level playing with the dish earned", [level, dish] {
                 const TUserData* progress = TUserData::GetInstance();
                 return AnyLevelPlays() && progress->GetCurrLevelNum() == level &&
                        progress->mLevelData.mDishDay1Count == *dish;
             }}};
}

// Each minigame's start panel, its play and its pause panel, its won and lost panels, and every
// way out of it: each screen it leads to takes input.
void AddMinigameCases(std::vector<TKeyCase>& cases)
{
    for (const TMinigameKeys& game : kMinigameKeys)
    {
        const std::string name = game.name;
        const bool lesson = game.part == TUtils::kPartFlipThePlate && game.level == kFlipThePlateTutorialLevel;
        const char* wonPanel = game.wonPanel;
        const char* lostPanel = game.lostPanel;
        // The sets the result panel counted, the dish of the day the level after it gets.
        const auto dish = std::make_shared<int>(0);
        const auto start = [&game, dish](TLevelRun& run) {
            *dish = 0;
            return OpenMinigameStart(run, game);
        };
        const auto playing = [&game](TLevelRun& run) { return OpenPlayingMinigame(run, game); };
        const auto paused = [&game](TLevelRun& run) {
            if (!OpenPlayingMinigame(run, game))
                return false;
            PressKey(run, SDLK_ESCAPE);
            return run.FramesUntil([] { return TakesInput("tomainmenu"); }, 60);
        };
        const auto won = [&game, dish](TLevelRun& run) {
            const bool open = OpenWonPanel(run, game);
            *dish = DataInt(game.setsKey);
            return open;
        };
        const auto lost = [&game, dish](TLevelRun& run) {
            *dish = 0;
            return OpenLostPanel(run, game);
        };
        const auto startPanelStays = [] { return TakesInput("start"); };
        const auto wonPanelStays = [wonPanel] { return ResultPanelTakesInput(wonPanel); };
        const auto lostPanelStays = [lostPanel] { return ResultPanelTakesInput(lostPanel); };
        const auto startAgain = [] { return TakesInput("start") && !Find("restaurant"); };

        cases.push_back({name + " start panel", start, SDLK_ESCAPE, "nothing: the start panel stays", startPanelStays});
        // No skip before the lesson was once played through.
        cases.push_back({name + " start panel", start, SDLK_RETURN, "nothing: the start panel stays", startPanelStays,
                         nullptr, lesson ? std::vector<TClickAfter>{} : OnToTheLevel("skip", game, dish)});
        cases.push_back({name, playing, SDLK_ESCAPE, "its pause panel",
                         [] { return TGameEvents::TopPausePanel() != nullptr; }, game.pausePanel});
        cases.push_back({name + " pause panel", paused, SDLK_ESCAPE, "its Resume", MinigamePlays});
        cases.push_back({name + " pause panel",
                         paused,
                         SDLK_RETURN,
                         "nothing: the panel stays",
                         [] { return TakesInput("tomainmenu"); },
                         game.pausePanel,
                         {{"tomainmenu", "the main menu", MenuOnTop, true}, kOptionsClick}});
        cases.push_back({name + " won panel",
                         won,
                         SDLK_ESCAPE,
                         "nothing: the panel stays",
                         wonPanelStays,
                         nullptr,
                         {kMainMenuClick, kOptionsClick}});
        cases.push_back({name + " won panel", won, SDLK_RETURN, "nothing: the panel stays", wonPanelStays, nullptr,
                         OnToTheLevel("restaurant", game, dish)});
        // The lesson's hints hold the clock until a set is made: it cannot be lost.
        if (lesson)
            continue;
        cases.push_back(
            {name + " lost panel",
             lost,
             SDLK_ESCAPE,
             "nothing: the panel stays",
             lostPanelStays,
             nullptr,
             {{"play_again", "its start panel again", startAgain, true}, {"start", "play", MinigamePlays}}});
        cases.push_back({name + " lost panel",
                         lost,
                         SDLK_RETURN,
                         "nothing: the panel stays",
                         lostPanelStays,
                         nullptr,
                         {kMainMenuClick, kOptionsClick}});
    }
}

std::vector<TKeyCase> KeyCases()
{
    const auto menu = [] { return MenuTakesInput() && !Find("chooseplayer") && !Find("sfxlevelslider"); };
    const auto nameDialog = [](TLevelRun& run) { return OpenNameDialog(run); };
    std::vector<TKeyCase> cases{
        {"main menu", [](TLevelRun& run) { return run.FramesUntil(MenuTakesInput, 600); }, SDLK_ESCAPE, "nothing",
         menu},
        {"main menu", [](TLevelRun& run) { return run.FramesUntil(MenuTakesInput, 600); }, SDLK_RETURN, "nothing",
         menu},
        {"options", [](TLevelRun& run) { return OpenWith(run, "options", [] { return Shows("sfxlevelslider"); }); },
         SDLK_ESCAPE, "its OK", menu},
        {"help", [](TLevelRun& run) { return OpenWith(run, "help", [] { return Shows("page1"); }); }, SDLK_ESCAPE,
         "its Back", menu},
        {"help, page 2",
         [](TLevelRun& run) {
             return OpenWith(run, "help", [] { return Shows("page1"); }) && run.Tap("next") &&
                    run.FramesUntil([] { return Shows("page2"); }, 60);
         },
         SDLK_ESCAPE, "its Back: page 1", [] { return Shows("page1") && !Shows("page2"); }},
        {"credits",
         [](TLevelRun& run) {
             return OpenWith(run, "help", [] { return Shows("page1"); }) && run.Tap("credits") &&
                    run.FramesUntil([] { return Find("credits") && TakesInput("back"); }, 600);
         },
         SDLK_ESCAPE, "its Back", menu},
        {"more games", [](TLevelRun& run) { return OpenWith(run, "moregames", [] { return TakesInput("back"); }); },
         SDLK_ESCAPE, "its Back", menu},
        {"high scores",
         [](TLevelRun& run) {
             return OpenWith(run, "highscores", [] { return Find("mainmenu") == nullptr && TakesInput("back"); });
         },
         SDLK_ESCAPE, "its Back", menu},
        {"medals",
         [](TLevelRun& run) {
             return OpenByScript(run, "DoModal('scripts/medals.lua')", [] { return TakesInput("close"); });
         },
         SDLK_ESCAPE, "its Close", menu},
        {"choose a player", [](TLevelRun& run) { return OpenWith(run, "changeplayer", ChoosePlayerList); }, SDLK_ESCAPE,
         "its OK", menu},
        {"choose a player", [](TLevelRun& run) { return OpenWith(run, "changeplayer", ChoosePlayerList); }, SDLK_RETURN,
         "its OK", menu},
        {"enter your name", nameDialog, SDLK_ESCAPE, "its Cancel: the list, no profile made",
         [] {
             return ChoosePlayerList() && !Shows("newplayer_panel") && TSettings::GetInstance()->GetNumUsers() == 1;
         }},
        {"enter your name, \"Ann\" typed",
         [nameDialog](TLevelRun& run) {
             if (!nameDialog(run))
                 return false;
             TypeText(run, "Ann");
             return true;
         },
         SDLK_RETURN, "its Create: the profile Ann", [] { return ChoosePlayerList() && Profile("Ann"); }},
        {"enter your name again, \"Bo\" typed",
         [nameDialog](TLevelRun& run) {
             if (!nameDialog(run))
                 return false;
             TypeText(run, "Bo");
             return true;
         },
         SDLK_KP_ENTER, "its Create: the profile Bo", [] { return ChoosePlayerList() && Profile("Bo"); }},
        {"delete a profile",
         [](TLevelRun& run) {
             return OpenWith(run, "changeplayer", ChoosePlayerList) && run.Tap("delete") &&
                    run.FramesUntil([] { return Shows("delete_panel"); }, 60);
         },
         SDLK_ESCAPE, "its No: the list, every profile kept",
         [] { return ChoosePlayerList() && !Shows("delete_panel") && Profile("Ann") && Profile("Bo"); }},
        {"map",
         [](TLevelRun& run) {
             return OpenByScript(run, "SetLoadPart(4) LuaLoader()", [] { return TakesInput("back") && Find("map"); });
         },
         SDLK_ESCAPE, "its Back", menu},
        {"comic",
         [](TLevelRun& run) { return OpenByScript(run, "ShowCutscene(2)", [] { return TakesInput("next"); }); },
         SDLK_ESCAPE, "its Next: page 2", [] { return Find("comic2") && Shows("page2") && !Shows("page1"); }},
        {"shop", OpenShop, SDLK_ESCAPE, "nothing: the shop stays", ShopTakesInput},
        {"shop, buy panel", OpenBuyPanel, SDLK_ESCAPE, "its Cancel: the shop", ShopTakesInput},
    };
    AddLevelCases(cases, kPirateShipLevelKeys);
    AddLevelCases(cases, kRestaurantLevelKeys);
    AddMinigameCases(cases);
    return cases;
}

// The cases that the run through every case meets before any level was played: the screens
// before the levels', then the first level's start panel and its play. That play is left by the
// pause panel's own command (SetGamePause(false) QuitToMainMenu(), run by PressOnEveryScreen when
// a case does not come back to the menu), so every later case of that run already meets a game in
// which a level was played and left as the player leaves it.
std::vector<TKeyCase> CasesBeforeALevelWasPlayed()
{
    std::vector<TKeyCase> cases = KeyCases();
    const auto firstPlay =
        std::find_if(cases.begin(), cases.end(), [](const TKeyCase& c) { return c.pausePanel != nullptr; });
    cases.erase(firstPlay == cases.end() ? firstPlay : firstPlay + 1, cases.end());
    return cases;
}

class ScreenKeys : public TGameCopyTest
{
protected:
    // Each screen opened from the main menu, its key pressed, what it leads to checked; then
    // back to the main menu as the pause panel's Main menu goes there.
    void PressOnEveryScreen(const std::string& when, const std::vector<TKeyCase>& cases)
    {
        for (const TKeyCase& c : cases)
        {
            const std::string what = c.screen + std::string(", ") + SDL_GetKeyName(c.key) + ", " + when;
            SCOPED_TRACE(what);
            ASSERT_TRUE(c.open(mRun)) << "the screen did not open; on top: " << TopName() << "\n" << mDebug.Text();
            const double litBefore = LitShare(mRun.App().ReadFrame());
            PressKey(mRun, c.key);
            EXPECT_TRUE(mRun.FramesUntil(c.after, 300)) << "not " << c.wayBack << "; on top: " << TopName();
            mRun.Frames(30);
            TModalWindow* pause = TGameEvents::TopPausePanel();
            if (c.pausePanel)
                EXPECT_TRUE(pause && pause->GetName() == str(c.pausePanel)) << "on top: " << TopName();
            else
                EXPECT_EQ(nullptr, pause) << "a pause panel opened: " << TopName();
            EXPECT_TRUE(c.after()) << "not " << c.wayBack << " for long; on top: " << TopName();
            // A screen still fading in from black before the key may be black after it.
            const double lit = LitShare(mRun.App().ReadFrame());
            EXPECT_TRUE(lit > 0.05 || litBefore <= 0.05)
                << "a black screen (" << lit << " lit, " << litBefore << " before the key); on top: " << TopName();
            for (const TClickAfter& click : c.clicks)
            {
                SCOPED_TRACE(std::string("then ") + click.button);
                ASSERT_TRUE(mRun.Tap(click.button)) << "no " << click.button << "; on top: " << TopName();
                if (click.escapeOnTheWay && mRun.FramesUntil([&click] { return !Find(click.button); }, 120))
                    PressKey(mRun, SDLK_ESCAPE);
                const bool landed = mRun.FramesUntil(click.lands, 1800);
                EXPECT_TRUE(landed) << "not " << click.leadsTo << " taking input; on top: " << TopName();
                if (!landed)
                    break;
            }
            if (!MenuTakesInput())
            {
                RunScriptCommand("SetGamePause(false) QuitToMainMenu()");
                ASSERT_TRUE(mRun.FramesUntil(MenuTakesInput, 900)) << "no way back to the menu\n" << mDebug.Text();
            }
        }
    }

    TLevelRun mRun;
};

TEST_F(ScreenKeys, EveryScreenTakesItsWayBackOnEscapeAndItsDefaultOnEnter)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    PressOnEveryScreen("before a level was played", KeyCases());
    EXPECT_EQ(0, mRun.Close());
}

// A level played and left from its pause panel's Main menu, as the player does: nothing of it
// stays to pause the menus. The cases the run above meets after its first level's play are not
// pressed again here (see CasesBeforeALevelWasPlayed).
TEST_F(ScreenKeys, AfterALevelWasPlayedEveryScreenStillTakesItsOwnWayBack)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    ASSERT_TRUE(OpenPlayingLevel(mRun)) << mDebug.Text();
    PressKey(mRun, SDLK_ESCAPE);
    ASSERT_TRUE(mRun.FramesUntil([] { return TakesInput("tomainmenu"); }, 120)) << "no pause panel: " << TopName();
    mRun.Tap("tomainmenu");
    ASSERT_TRUE(mRun.FramesUntil(MenuTakesInput, 900)) << mDebug.Text();
    PressOnEveryScreen("after a level was played", CasesBeforeALevelWasPlayed());
    EXPECT_EQ(0, mRun.Close());
}

// The window closed on a minigame's won panel ends the game as quitting does; started again, the
// game comes to a menu that takes input, the level after the minigame holds the dish of the day
// it earned, and Play goes on with the story (the map, its level to choose).
TEST_F(ScreenKeys, ClosingTheWindowOnAMinigameKeepsItsDishAndTheStoryGoesOn)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    EXPECT_EQ(0, mRun.Close());
    for (const TMinigameKeys& game : kMinigameKeys)
    {
        if (game.part == TUtils::kPartFlipThePlate && game.level == kFlipThePlateTutorialLevel)
            continue; // the same screen as flip the plate's other row
        SCOPED_TRACE(game.name);
        int sets = 0;
        {
            TLevelRun run;
            ASSERT_TRUE(OpenWonPanel(run, game)) << "on top: " << TopName() << "\n" << mDebug.Text();
            sets = DataInt(game.setsKey);
            EXPECT_EQ(0, run.Close());
        }
        TLevelRun again;
        ASSERT_TRUE(again.FramesUntil(MenuOnTop, 900)) << "on top: " << TopName() << "\n" << mDebug.Text();
        EXPECT_EQ(sets, TUserData::GetInstance()->Mode().mLevels[game.level].mDishDay1Count);
        ASSERT_TRUE(again.Tap("gamemode1"));
        EXPECT_TRUE(again.FramesUntil([] { return Find("map") && TakesInput("back") && TakesInput("play"); }, 900))
            << "on top: " << TopName();
        EXPECT_EQ(0, again.Close());
    }
}

} // namespace
} // namespace VT51::Testing
