// Level 11 of the whole game served by tapping where the pictures are (tests/e2e/feeds/
// level11_tables.feed), headless, on a copy of the game's asset folder: parties dropped on the
// guest tables' halves, dishes served by tapping the tables, money taken and dirty dishes cleared
// by tapping the dishes drawn on the tables, to the won panel. The feed's pictures are saved in
// the test output folder.
#include <gtest/gtest.h>

#include <string>

#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

const std::string kTablesFeed = std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/level11_tables.feed";

using Level11Tables = TGameCopyTest;

TEST_F(Level11Tables, EveryGuestIsSeatedServedAndClearedThroughTheTablesAndDishesDrawn)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLevel(11);
    EXPECT_EQ("", run.PlayFeed(kTablesFeed)) << mDebug.Text();
    EXPECT_TRUE(Shows("lr_panelwin")) << "the won panel";
    const TUserData* progress = TUserData::GetInstance();
    EXPECT_EQ(0, progress->mLevelData.mCustomersLostOnQueue + progress->mLevelData.mCustomersLostOnTable);
    EXPECT_GT(progress->mLevelData.mCustomersServed, 0);
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
