// The restaurant screen's script (load part 2, which the map and the developers' console open for
// any level) hands the pirate ship's levels, 1 to 10, on to the pirate-ship screen, as load part 9
// does; from level 11 on it is the restaurant screen itself. Whole game, headless, on a copy of the
// game's asset folder: the level is opened by the console's command line and started from its
// own start panel.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

struct TRouteCase
{
    unsigned level;
    bool pirateShip;
};

void PrintTo(const TRouteCase& route, std::ostream* out)
{
    *out << "level " << route.level << (route.pirateShip ? " on the pirate ship" : " in a restaurant");
}

class LevelLoopRoute : public TGameCopyTest, public ::testing::WithParamInterface<TRouteCase>
{
};

TEST_P(LevelLoopRoute, LoadPart2OpensTheLevelOnItsWorldsScreen)
{
    const TRouteCase& route = GetParam();
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    progress->SetHighLevelNum(route.level, false, false);
    const std::string console = "SetCurrLevelNum(" + std::to_string(route.level) + "); SetLoadPart(2); LuaLoader()";
    RunScriptCommand(console.c_str());

    const TLevelScreens& screens = route.pirateShip ? kPirateShipScreens : kLogRideScreens;
    ASSERT_TRUE(run.StartFromThePanel(screens)) << mDebug.Text();
    EXPECT_EQ(route.pirateShip, PSGameWindow() != nullptr);
    EXPECT_EQ(!route.pirateShip, GameWindow() != nullptr);
    EXPECT_EQ(route.level, progress->GetCurrLevelNum());
    EXPECT_EQ(int((route.level - 1) / 10 + 1), progress->mWorld);
    run.Frames(2);
    run.App().SaveFrame("level_loop_route_" + std::to_string(route.level) + ".png");

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLoopRoute,
                         ::testing::Values(TRouteCase{1, true}, TRouteCase{10, true}, TRouteCase{11, false}),
                         [](const ::testing::TestParamInfo<TRouteCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

} // namespace
} // namespace VT51::Testing
