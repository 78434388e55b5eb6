// The progress's script functions on the window script: published by Create, answering the
// pack's values, and harmless once the object is gone.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress_fixture.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"
#include "support/lua_eval.h"

using VT51::str;

namespace {

// Lua chunks are run against the window script's state and their answers compared as text with the
// level pack, the C++ object or fixed defaults. The window manager, its screen and an attached
// script have to exist before TUserData::Create, which publishes the functions there. The
// functions live in the script's state and not in the progress object, so they can still be called
// after TUserData::Delete.
class ProgressScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = std::make_unique<VT51::TWindowManager>();
        mScreen = new VT51::TScreen();
        mManager->SetScreen(mScreen);
        mScript = new VT51::TWindowScript(nullptr);
        mManager->AttachWindowScript(mScript);
        // There is neither a database nor a leaderboard: the functions answer from the progress in
        // memory.
        mProgress = TUserData::Create(nullptr, nullptr);
    }
    void TearDown() override
    {
        // The progress goes first, while the script that it published to is still attached and
        // alive.
        TUserData::Delete();
        TStatistics::Delete();
        TStorage<TVLFlyText>::DestroyAll(); // the apprentice's announcement
        GetShellLink() = TShellLink();
        mManager->BeginShutdown();
        // The manager lets go of the script before the script is deleted, so that it never holds a
        // dangling pointer. The fixture deletes the script itself.
        mManager->AttachWindowScript(nullptr);
        delete mScript;
        mManager.reset();
    }

    // Runs the chunk and answers its one result as text ("nil", "true", "false" or the value).
    std::string Run(const std::string& chunk) { return EvalLuaToText(mScript->GetState(), chunk); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    progress_test::TLevelFiles mFiles;
    std::unique_ptr<VT51::TWindowManager> mManager;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
    TUserData* mProgress = nullptr;
};

TEST_F(ProgressScriptTest, SelectingALevelFromScriptAnswersThePacksValues)
{
    EXPECT_EQ(Run("SetCurrLevelNum(14)"), "nothing");
    // Level 14 is element level4 of the second pack, as each pack holds ten levels: 14 - 10 = 4.
    // The expected texts are read from the same XML, so rebalancing a level doesn't break the
    // test.
    VT51::TiXmlElement* level4 = TResourceManager::GetInstance()
                                     ->GetXml("config/levels/version1/pack2.xml")
                                     ->FirstChildElement("levels")
                                     ->FirstChildElement("level4");
    EXPECT_EQ(Run("GetLevelGoalStr()"), level4->Attribute("goal"));
    EXPECT_EQ(Run("GetLevelExpertStr()"), level4->Attribute("expert"));
    EXPECT_EQ(Run("GetCurrLevelNumStr()"), "14");
    EXPECT_EQ(Run("GetCurrLevelNum()"), "14");
    EXPECT_EQ(Run("GetLevelTime()"), level4->Attribute("level_time"));
    EXPECT_EQ(Run("IsWorldPassed(1)"), "false");
    // The question and the mark work as a pair: comics 2 are wanted until ComicsShowed(2) is
    // called, and then no longer.
    EXPECT_EQ(Run("IsNeedShowComics(2)"), "true");
    EXPECT_EQ(Run("ComicsShowed(2)"), "nothing");
    EXPECT_EQ(Run("IsNeedShowComics(2)"), "false");
    // Numbers with no comics behind them, such as 9 or -3, must neither ask for a comic nor raise
    // a script error.
    EXPECT_EQ(Run("IsNeedShowComics(9)"), "false");
    EXPECT_EQ(Run("ComicsShowed(-3)"), "nothing");
    EXPECT_EQ(Run("IsWorldShowed(0)"), "false");
    // Moves to a level that has an intro picture. The answer is the number 1 and not true, unlike
    // that of IsWorldPassed, and in Lua even a 0 would count as true in a condition.
    Run("SetCurrLevelNum(12)");
    EXPECT_EQ(Run("IsIntroPictureRequired()"), "1");
    EXPECT_EQ(Run("GetIntroPictureName()"), mProgress->GetIntroPictureName().get_utf8());
}

TEST_F(ProgressScriptTest, ApprenticeIsCalledFromScript)
{
    // All 20 points needed are collected, which makes the apprentice available. Starting it uses
    // up the offer, so the same question answers false straight after.
    mProgress->mLevelData.mApprenticePoints = 20;
    mProgress->mLevelData.mApprenticePointsCollected = 20;
    EXPECT_EQ(Run("CanCallApprentice()"), "true");
    Run("StartApprentice()");
    EXPECT_EQ(Run("CanCallApprentice()"), "false");
    EXPECT_TRUE(mProgress->mLevelData.mApprenticeActive);
    // The call is also counted in the statistics singleton, which TearDown deletes so that the
    // count can't reach another test.
    EXPECT_EQ(TStatistics::GetInstance()->mApprenticeUsed, 1);
}

TEST_F(ProgressScriptTest, FunctionsStayRegisteredAndHarmlessAfterDelete)
{
    // TearDown deletes the progress once more, so a second Delete has to be harmless as well.
    TUserData::Delete();
    // Without the object each function falls back to a neutral answer of its usual type: an empty
    // text, 0, false, or no result at all. A script that joins or compares the answers therefore
    // keeps working, where a nil would stop it with an error.
    const struct
    {
        const char* call;
        const char* answer;
    } kCases[] = {
        {"SetCurrLevelNum(14)", "nothing"}, {"GetLevelGoalStr()", ""},      {"GetCurrLevelNumStr()", ""},
        {"GetCurrLevelNum()", "0"},         {"GetCurrGameMode()", "0"},     {"IsWorldShowed(1)", "false"},
        {"IsWorldPassed(0)", "false"},      {"GetLevelTime()", "0"},        {"GetExpertAchieved()", "0"},
        {"IsNeedShowComics(1)", "false"},   {"ComicsShowed(1)", "nothing"}, {"StartApprentice()", "nothing"},
        {"IsIntroPictureRequired()", "0"},  {"GetIntroPictureName()", ""},  {"StopMetricTimers()", "nothing"},
        {"CanCallApprentice()", "false"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Run(c.call), c.answer) << c.call;
}

TEST_F(ProgressScriptTest, AllThirtyThreeNamesArePublished)
{
    // The names are the interface that the scripts call, so renaming one here means changing the
    // scripts too.
    const char* const kNames[] = {
        "GetCurrGameMode",      "GetCurrLevelNum",        "IsWorldShowed",         "IsWorldPassed",
        "GetHighLevelNum",      "GetCurrLevelNumStr",     "SetCurrLevelNum",       "GetHighScore",
        "GetLevelTime",         "GetLevelGoal",           "GetLevelGoalStr",       "GetLevelExpert",
        "GetLevelExpertStr",    "GetLevelScore",          "GetCustomersLost",      "GetCustomersLostStr",
        "GetCarsLostStr",       "GetCustomersServed",     "GetCustomersServedStr", "GetExpertAchieved",
        "GetLevelWin",          "IsIntroPictureRequired", "GetIntroPictureOffX",   "GetIntroPictureOffY",
        "GetIntroPictureName",  "StartApprentice",        "IsNeedShowComics",      "ComicsShowed",
        "StartHelpScreenTimer", "StartComicsTimer",       "StopMetricTimers",      "StartMiniGameTimer",
        "CanCallApprentice",
    };
    // Asks for the type and doesn't call the function, so that no timer starts and no arguments
    // are needed. An unpublished name would give "nil".
    for (const char* name : kNames)
        EXPECT_EQ(Run(std::string("type(") + name + ")"), "function") << name;
}

} // namespace
