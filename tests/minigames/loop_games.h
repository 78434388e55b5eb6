// The four minigames as their screen tests see them (LoopGround, loop_cases_test.cpp): the screen,
// level and status panel classes, the layout and panel scripts, the script functions' prefix, the
// data keys, the story's tutorial level and a level without tutorial, where the restaurant follows,
// and what sets the games apart where the screens share a behaviour.
#pragma once

#include "loop_ground.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/loop.h"
#include "minigames/flip_the_plate/panelstatus.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/hog/level.h"
#include "minigames/hog/loop.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/hog/tutorialsteps.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/loop.h"
#include "minigames/stacker/panelstatus.h"
#include "minigames/stacker/tutorialsteps.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/loop.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "toolkit/storage.h"

namespace minigame_test {

// The restaurant screens a minigame hands over to: the pirate ship's (world 1) and the log ride's
// (worlds 2 to 6).
constexpr const char* kToPirateShip = "SwapToModal(scripts/pirate_ship/ps_game_loop.lua)";
constexpr const char* kToLogRide = "SwapToModal(scripts/log_ride/lr_game_loop.lua)";
constexpr const char* kToMainMenu = "QuitToMainMenu()";

// Flip the plate, in the pirate ship (world 1): story level 4 is its lesson.
struct FpGame
{
    using Loop = TVLFpLoop;
    using Level = TVLFpLevel;
    using Status = TVLFpPanelStatus;
    static constexpr TLoopScreen kScreen = {"scripts/minigame_flip_the_plate/fp_loop.lua", "fpminigame",
                                            "scripts/minigame_flip_the_plate/fp_panel_start.lua",
                                            "scripts/minigame_flip_the_plate/fp_panel_continue.lua",
                                            "scripts/minigame_flip_the_plate/fp_panel_fail.lua"};
    static constexpr const char* kPrefix = "Fp";
    static constexpr const char* kContext = "minigame_flip_the_plate";
    static constexpr const char* kConfigDir = nullptr; // the minigame ground's own
    static constexpr const char* kStatusChild = "fppanelstatus";
    static constexpr const char* kTutorialChild = "fp_panel_tutorial";
    static constexpr const char* kTutorialPassed = "fp_mg_tutorial_passed";
    static constexpr const char* kCurrSubs = "fp_mg_curr_subs";
    static constexpr const char* kShownSubs = "fp_mg_curr_subs"; // the count the status panel shows
    // Keys one side raises for the other; a run left in the middle may have saved them raised.
    static constexpr const char* kHandOverKeys[] = {"fp_mg_curr_subs", "fp_mg_update_subs"};
    static constexpr unsigned kTutorialLevel = 4;
    static constexpr unsigned kPlainLevel = 5;
    static constexpr unsigned kStepCount = kFpStepCount;
    static constexpr const char* kToRestaurant = kToPirateShip;
    static constexpr const char* kBackground = "minigame_flip_the_plate/pirate_ship/background";
    static constexpr bool kStatusAnimates = false;
    static constexpr bool kStartPlayingAfterTheCountdown = false;
    // The developer key ends play with five sets counted.
    static constexpr int kEndedState = Level::kDone;
    static constexpr int kCheatSets = 5;
    // Ends play with the sets given as the result.
    static void EndWithSets(Level& level, int sets) { level.CheatContinue(unsigned(sets)); }
    static void DestroyEffects() { TStorage<TVLFpFxFlyImage>::DestroyAll(); }
};

// The stacker, in the haunted house (world 3): story level 23 (its level 3) is its lesson.
struct StackerGame
{
    using Loop = TVLStackerLoop;
    using Level = TVLStackerLevel;
    using Status = TVLStackerPanelStatus;
    static constexpr TLoopScreen kScreen = {"scripts/minigame_stacker/stacker_loop.lua", "stackerminigame",
                                            "scripts/minigame_stacker/stacker_panel_start.lua",
                                            "scripts/minigame_stacker/stacker_panel_continue.lua",
                                            "scripts/minigame_stacker/stacker_panel_fail.lua"};
    static constexpr const char* kPrefix = "Stacker";
    static constexpr const char* kContext = "minigame_stacker";
    static constexpr const char* kConfigDir = "config/minigame_stacker";
    static constexpr const char* kStatusChild = "stackerpanelstatus";
    static constexpr const char* kTutorialChild = "stacker_panel_tutorial";
    static constexpr const char* kTutorialPassed = "stacker_mg_tutorial_passed";
    static constexpr const char* kCurrSubs = "stacker_mg_curr_subs";
    static constexpr const char* kShownSubs = "stacker_mg_update_subs"; // the count the status panel shows
    static constexpr const char* kHandOverKeys[] = {"stacker_mg_curr_subs", "stacker_mg_update_subs"};
    static constexpr unsigned kTutorialLevel = 23;
    static constexpr unsigned kPlainLevel = 25;
    static constexpr unsigned kStepCount = kStStepCount;
    static constexpr const char* kToRestaurant = kToLogRide;
    static constexpr const char* kBackground = nullptr; // the level draws its own room
    static constexpr bool kStatusAnimates = false;
    static constexpr bool kStartPlayingAfterTheCountdown = false;
    static constexpr int kEndedState = Level::kDone;
    static constexpr int kCheatSets = 5;
    // The level ends with the set count it wrote.
    static void EndWithSets(Level& level, int sets)
    {
        TDataContainer::GetInstance()->SetInt(kCurrSubs, sets);
        level.CheatContinue();
    }
    static void DestroyEffects()
    {
        TStorage<TVLStFxFallImage>::DestroyAll();
        TStorage<TVLStFxFlyImage>::DestroyAll();
    }
};

// Up in the air, in the log ride (world 2): story level 12 (its level 2) is its lesson.
struct UaGame
{
    using Loop = TVLUaLoop;
    using Level = TVLUaLevel;
    using Status = TVLUaPanelStatus;
    static constexpr TLoopScreen kScreen = {
        "scripts/minigame_up_in_the_air/ua_loop.lua", "uaminigame", "scripts/minigame_up_in_the_air/ua_panel_start.lua",
        "scripts/minigame_up_in_the_air/ua_panel_continue.lua", "scripts/minigame_up_in_the_air/ua_panel_fail.lua"};
    static constexpr const char* kPrefix = "Ua";
    static constexpr const char* kContext = "minigame_up_in_the_air";
    static constexpr const char* kConfigDir = "config/minigame_up_in_the_air";
    static constexpr const char* kStatusChild = "uapanelstatus";
    static constexpr const char* kTutorialChild = "ua_panel_tutorial";
    static constexpr const char* kTutorialPassed = "ua_mg_tutorial_passed";
    static constexpr const char* kCurrSubs = "ua_mg_curr_subs";
    static constexpr const char* kShownSubs = "ua_mg_curr_subs"; // the count the status panel shows
    static constexpr const char* kHandOverKeys[] = {"ua_mg_curr_subs", "ua_mg_update_subs", "ua_mg_update_counter",
                                                    "ua_mg_run_subs_effect", "ua_mg_run_subs_fall"};
    static constexpr unsigned kTutorialLevel = 12;
    static constexpr unsigned kPlainLevel = 13;
    static constexpr unsigned kStepCount = kUaStepCount;
    static constexpr const char* kToRestaurant = kToLogRide;
    static constexpr const char* kBackground = "minigame_up_in_the_air/log_ride/background";
    static constexpr bool kStatusAnimates = true;
    static constexpr bool kStartPlayingAfterTheCountdown = false;
    static constexpr int kEndedState = Level::kDone;
    static constexpr int kCheatSets = 5;
    static void EndWithSets(Level& level, int sets) { level.CheatContinue(unsigned(sets)); }
    static void DestroyEffects()
    {
        TStorage<TVLUaFxCollectImage>::DestroyAll();
        TStorage<TVLUaFxFlyImage>::DestroyAll();
    }
};

// The hidden objects, in the pirate ship (world 1): story level 6 plays the tutorial on
// level105.xml; level 10 plays level109.xml untutored.
struct HogGame
{
    using Loop = TVLHogLoop;
    using Level = TVLHogLevel;
    using Status = TVLHogPanelStatus;
    static constexpr TLoopScreen kScreen = {
        "scripts/minigame_hog/hog_loop.lua", "hogminigame", "scripts/minigame_hog/hog_panel_start.lua",
        "scripts/minigame_hog/hog_panel_continue.lua", "scripts/minigame_hog/hog_panel_fail.lua"};
    static constexpr const char* kPrefix = "Hog";
    static constexpr const char* kContext = "minigame_hog";
    static constexpr const char* kConfigDir = "config/minigame_hog";
    static constexpr const char* kStatusChild = "hogpanelstatus";
    static constexpr const char* kTutorialChild = "hog_panel_tutorial";
    static constexpr const char* kTutorialPassed = "hog_mg_tutorial_passed";
    static constexpr const char* kCurrSubs = "hog_mg_curr_subs";
    static constexpr const char* kShownSubs = "hog_mg_curr_subs"; // the count the status panel shows
    static constexpr const char* kHandOverKeys[] = {"hog_mg_curr_subs", "hog_mg_item_collected",
                                                    "hog_mg_dish_collected"};
    static constexpr unsigned kTutorialLevel = 6;
    static constexpr unsigned kPlainLevel = 10;
    static constexpr unsigned kStepCount = kHogStepCount;
    static constexpr const char* kToRestaurant = kToPirateShip;
    static constexpr const char* kBackground = nullptr; // the level's objects are the picture
    static constexpr bool kStatusAnimates = true;
    static constexpr bool kStartPlayingAfterTheCountdown = true;
    // The developer key stores five dishes of the day but leaves the sets counted so far.
    static constexpr int kEndedState = Level::kFinished;
    static constexpr int kCheatSets = 0;
    static void EndWithSets(Level& level, int sets)
    {
        TDataContainer::GetInstance()->SetInt(kCurrSubs, sets);
        level.CheatContinue();
    }
    static void DestroyEffects() { TVLHogLevel::DestroyFX(); }
};

} // namespace minigame_test
