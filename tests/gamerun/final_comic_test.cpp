// The end of the story in the whole game, headless, on a copy of the game's asset folder: level 30
// (the haunted house's last) opened on its own screen, started on its start panel, ended by the
// developers' key "W" and left through the won panel's Next. The first time, the current level goes
// back to 1, the final comic is marked as shown and the progress saved before the comic opens; its
// three pages are turned by Next and the last leads to the main menu. Won again, level 30 leads
// straight to the main menu, no comic, and the current level stays 30.
#include <gtest/gtest.h>

#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "level_run.h"
#include "screen_queries.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kLastStoryLevel = 30;

using FinalComic = TGameCopyTest;

TEST_F(FinalComic, Level30WonShowsTheFinalComicOnceThenTheMenu)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(progress->IsNeedShowComics(4));

    // The first time: the story is over.
    run.OpenLevelScreen(kLastStoryLevel);
    ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, kLastStoryLevel, 3, mDebug));
    ASSERT_TRUE(run.FramesUntil([] { return Find("comic_final") != nullptr; }, 300)) << mDebug.Text();
    EXPECT_EQ(nullptr, GameWindow());
    EXPECT_FALSE(progress->IsNeedShowComics(4));
    EXPECT_EQ(1u, progress->GetCurrLevelNum());
    // Saved before the comic opened: a game closed on the comic keeps the story's end.
    EXPECT_EQ(1, Saved("0_comics4"));
    EXPECT_EQ(1, Saved("0_curlevel"));
    EXPECT_EQ(int(kLastStoryLevel), Saved("0_highlevel"));
    ASSERT_NO_FATAL_FAILURE(PassComic(run, kComicFinal, "final_comic_", mDebug));
    ASSERT_TRUE(run.FramesUntil([] { return MainMenuReady(); }, 600)) << mDebug.Text();
    EXPECT_EQ(nullptr, Find("comic_final"));
    EXPECT_EQ(1u, progress->GetCurrLevelNum());
    EXPECT_EQ(kLastStoryLevel, progress->GetHighLevelNum());

    // Again: level 30 won leads to the main menu; no comic, no step back to level 1.
    run.OpenLevelScreen(kLastStoryLevel);
    ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, kLastStoryLevel, 3, mDebug));
    bool comicAgain = false;
    ASSERT_TRUE(run.FramesUntil(
        [&comicAgain] {
            comicAgain = comicAgain || Find("comic_final") != nullptr;
            return MainMenuReady();
        },
        600))
        << mDebug.Text();
    EXPECT_FALSE(comicAgain);
    EXPECT_EQ(nullptr, GameWindow());
    EXPECT_EQ(kLastStoryLevel, progress->GetCurrLevelNum());
    EXPECT_EQ(kLastStoryLevel, progress->GetHighLevelNum());

    EXPECT_EQ(0, run.Close()) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua error")) << mDebug.Text();
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    // The comic's own texts (the level's are its world's, checked with its pack).
    EXPECT_FALSE(mDebug.Contains("Missing string for label 'comic")) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
