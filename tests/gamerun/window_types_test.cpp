// The game's window types: every name the layout scripts create windows by, in the game's fixed
// order, the score submission window among them, all usable by a script once registered.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "hooks.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"

namespace {

TEST(GameWindowTypes, AreListedInTheGamesOrder)
{
    const std::vector<std::string> expected = {
        "SHPanelTutorial",  "PS_GameLoop",        "PS_PanelStatus",    "PS_PanelStart",
        "PS_PanelWin",      "PS_PanelFail",       "PS_PanelTutorial",  "LR_GameLoop",
        "LR_PanelStatus",   "LR_PanelStart",      "LR_PanelWin",       "LR_PanelFail",
        "LR_PanelTutorial", "LR_PanelWinFP",      "MgPanelTutorial",   "HOGMinigame",
        "HogPanelStatus",   "HogPanelStart",      "HogPanelContinue",  "HogPanelFail",
        "StackerMinigame",  "StackerPanelStatus", "StackerPanelStart", "StackerPanelContinue",
        "StackerPanelFail", "FpMinigame",         "FpPanelStatus",     "FpPanelStart",
        "FpPanelContinue",  "FpPanelFail",        "UaMinigame",        "UaPanelStatus",
        "UaPanelStart",     "UaPanelContinue",    "UaPanelFail",       "SHShopLoop",
        "SHPanelBuy",       "StartLoader",        "MainMenu",          "OptionsWindow",
        "Slider",           "ChoosePlayerWindow", "CreditsWindow",     "Map",
        "HiscoreWindow",    "SubmitWindow",       "TextEdit",          "MedalsWindow",
        "VLPanelHelp4",     "TButtonHand",        "TrophyObject",      "AnimBitmap",
        "BlinkBitmap"};
    std::vector<std::string> names;
    for (const TWindowType& type : GameWindowTypes())
        names.emplace_back(type.name);
    EXPECT_EQ(expected, names);
}

// What the main script may use as soon as the types are registered: a constructor function per
// type and the submission window's setup function.
TEST(GameWindowTypes, RegisteredTypesAndTheirFunctionsAreThereForTheMainScript)
{
    VT51::TWindowManager windows;
    auto* script = new VT51::TWindowScript(nullptr);
    windows.AttachWindowScript(script);
    RegisterWindowTypes(windows, GameWindowTypes());
    lua_State* L = script->GetOwnState();
    for (const TWindowType& type : GameWindowTypes())
    {
        lua_getglobal(L, type.name);
        EXPECT_TRUE(lua_isfunction(L, -1)) << type.name;
        EXPECT_NE(0u, script->GetWindowType(type.name)) << type.name;
        lua_pop(L, 1);
    }
    lua_getglobal(L, "GetLuaServerSubmitSetupVars");
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);
    windows.BeginShutdown();
    windows.AttachWindowScript(nullptr);
}

} // namespace
