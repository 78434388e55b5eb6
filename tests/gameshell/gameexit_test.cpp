// The game's exit: the progress is saved at the highest level reached, every game singleton is
// deleted, and the scripts' names of the services stay harmless afterwards.
#include <lua.hpp>

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "settings_fixture.h"
#include "shell/gamehooks.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

namespace settings_test {
namespace {

class GameExitTest : public SettingsWithScriptTest
{
protected:
    void SetUp() override
    {
        SettingsWithScriptTest::SetUp();
        TUtils::Create();
        TSpriteHolder::Create();
    }
    void TearDown() override
    {
        TUtils::Delete();
        TSpriteHolder::Delete();
        SettingsWithScriptTest::TearDown();
    }

    // Runs the chunk; true when it ran without a Lua error.
    bool Runs(const std::string& chunk)
    {
        lua_State* L = mScript->GetState();
        const int top = lua_gettop(L);
        const bool ran = luaL_dostring(L, chunk.c_str()) == 0;
        lua_settop(L, top);
        return ran;
    }
};

TEST_F(GameExitTest, SavesTheHighestLevelReachedAndDeletesTheServices)
{
    mSettings->CreateNewUser("player");
    TUserData* progress = TUserData::GetInstance();
    progress->Mode().mHighLevel = 17;
    progress->SetCurrLevelNum(14); // playing level 14

    GameExit();
    EXPECT_EQ(nullptr, TSettings::GetInstance());
    EXPECT_EQ(nullptr, TUserData::GetInstance());
    EXPECT_EQ(nullptr, TSpriteHolder::GetInstance());
    EXPECT_EQ(nullptr, TAudioManager::GetInstance());
    EXPECT_EQ(nullptr, TResourceManager::GetInstance());
    EXPECT_EQ(nullptr, TUtils::GetInstance());

    // The scripts still hold the services' names: calling them does nothing.
    for (const char* call :
         {"SetLoadPart(4)", "LuaLoader()", "PrepareLoadGame()", "SetGamePause(true)", "SetCurrentGameMode(1)",
          "SetCurrLevelNum(3)", "QuitToMainMenu()", "GetCurrLevelNum()", "CreateNewUser('late')"})
        EXPECT_TRUE(Runs(call)) << call;

    mSettings = TSettings::CreateSettings();
    mSettings->SetCurrentUser(0);
    EXPECT_EQ(17u, TUserData::GetInstance()->GetCurrLevelNum()) << "saved at the highest level reached";
}

// A level played again below the highest one reached: what its record was given while it was
// being played (the dish of the day of the minigame before it) is saved before the game is set
// to resume at the highest level.
TEST_F(GameExitTest, KeepsWhatTheLevelPlayedAgainWasGiven)
{
    mSettings->CreateNewUser("player");
    TUserData* progress = TUserData::GetInstance();
    progress->Mode().mHighLevel = 16;
    progress->SetCurrLevelNum(13);
    progress->mLevelData.mDishDay1Count = 3;
    progress->UpdateDishDay();

    GameExit();
    mSettings = TSettings::CreateSettings();
    mSettings->SetCurrentUser(0);
    EXPECT_EQ(16u, TUserData::GetInstance()->GetCurrLevelNum());
    EXPECT_EQ(3, TUserData::GetInstance()->Mode().mLevels[13].mDishDay1Count);
}

// A run quit before its main menu applied the current profile (while the start loader ran) never
// loaded that profile's progress: its exit leaves the saved progress as it was.
TEST_F(GameExitTest, AQuitBeforeTheProfileIsLoadedKeepsItsSavedProgress)
{
    mSettings->CreateNewUser("player");
    TUserData* progress = TUserData::GetInstance();
    progress->Mode().mHighLevel = 17;
    progress->SetCurrLevelNum(14);
    progress->Save();

    Reopen();
    GameExit();
    mSettings = TSettings::CreateSettings();
    mSettings->SetCurrentUser(0);
    EXPECT_EQ(17u, TUserData::GetInstance()->GetHighLevelNum());
    EXPECT_EQ(14u, TUserData::GetInstance()->GetCurrLevelNum());
}

} // namespace
} // namespace settings_test
