// A long session gives back what each level took: six level starts one after another in the
// whole game, headless, on a copy of the game's asset folder, through the won panels' Next on
// the log ride from level 11 (the shop and up in the air before each level, hidden objects
// before level 16), and the live heap at each start (the start panel in, the world's pictures
// built) measured by the allocation counter. The last start may hold no more than a margin over
// the second: the first start is the session's own (the first level's screen and pictures come
// then, and the shop's, which every later level passes through and which are kept for the
// world). A minigame's pictures used to stay for the rest of the world: at each start no
// minigame's picture list may be held.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "progress/userdata.h"
#include "support/alloc_counter.h"
#include "support/debug_capture.h"
#include "toolkit/picturelists.h"
#include "toolkit/resourcemanager.h"
#include "level_run.h"
#include "screen_queries.h"
#include "shop_road.h"
#include "story_road.h"

namespace VT51::Testing {
namespace {

constexpr unsigned kFirstLevel = 11;
constexpr int kLevelStarts = 6;
// What a start may hold over the second: a level's own objects and texts, and the heap's own
// noise, mostly the software renderer's (up to about 30 MB between two starts here: which
// textures it still holds depends on the loader thread's pace). A minigame's pictures left
// behind are 40 MB and more, an earlier level's screen about 10 MB a level.
constexpr double kMarginMB = 32.0;
constexpr double kMB = 1024.0 * 1024.0;

using SessionMemory = TGameCopyTest;

// The minigames' picture lists of the current world that are held.
std::string HeldMinigamePictures()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    std::string held;
    for (const char* game : {"flip_the_plate", "hog", "stacker", "up_in_the_air"})
    {
        str list = str("minigame_") + game + "_{world}";
        resources->ReplaceWorldName(list);
        if (resources->GetPictures().IsStarted(list))
            held += std::string(held.empty() ? "" : ", ") + list.get_utf8();
    }
    return held;
}

// At the level's start panel, once the world's and the guests' pictures are built: the live
// heap.
double LiveHeapAtStart(TLevelRun& run, const TLevelScreens& screens, const TDebugCapture& debug)
{
    EXPECT_TRUE(run.FramesUntil(screens.levelBuilt, 600)) << debug.Text();
    EXPECT_TRUE(run.FramesUntil([&screens] { return ShownPanel(screens.startPanel) != nullptr; }, 600)) << debug.Text();
    TResourceManager* resources = TResourceManager::GetInstance();
    str world("{world}");
    resources->ReplaceWorldName(world);
    const TPictureLists& pictures = resources->GetPictures();
    EXPECT_TRUE(run.FramesUntil([&] { return pictures.IsBuilt(world) && pictures.IsBuilt(str("guests")); }, 3000));
    run.Frames(10);
    return double(test::LiveHeapBytes()) / kMB;
}

TEST_F(SessionMemory, TheSixthLevelStartThroughTheWonPanelsHoldsNoMoreThanTheSecond)
{
    TLevelRun run;
    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << mDebug.Text();
    run.OpenLevel(kFirstLevel);

    std::vector<double> heap;
    std::ostringstream starts;
    for (unsigned level = kFirstLevel;; ++level)
    {
        SCOPED_TRACE(testing::Message() << "level " << level);
        heap.push_back(LiveHeapAtStart(run, kLogRideScreens, mDebug));
        starts << "level " << level << ": " << heap.back() << " MB\n";
        ASSERT_EQ(level, TUserData::GetInstance()->GetCurrLevelNum());
        EXPECT_EQ("", HeldMinigamePictures());
        if (heap.size() == size_t(kLevelStarts))
            break;
        ASSERT_NO_FATAL_FAILURE(WinLevel(run, kLogRideScreens, level, 2, mDebug));
        ASSERT_NO_FATAL_FAILURE(PassShop(run, nullptr, mDebug));
        ASSERT_NO_FATAL_FAILURE(PassMinigameBefore(run, level + 1, nullptr, mDebug));
    }
    std::printf("[ note ] live heap at the level starts:\n%s", starts.str().c_str());

    EXPECT_LE(heap.back(), heap[1] + kMarginMB) << starts.str();
    EXPECT_EQ(0, run.Close()) << mDebug.Text();
}

} // namespace
} // namespace VT51::Testing
