/*
 * Takes a whole-game run along the story: wins levels, passes the minigames between them and turns
 * the comics' pages. Each step waits a limited number of frames for its screen, checks what is
 * shown or saved, and taps onward, so the calls must follow the order in which the game opens its
 * screens. A fatal assertion leaves only the function it stands in, so callers have to check for
 * it before going on.
 */
#include "story_road.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "fp_run.h"
#include "hog_run.h"
#include "level_run.h"
#include "screen_queries.h"
#include "st_run.h"
#include "ua_run.h"

namespace VT51::Testing {

namespace {

bool HiddenObjectsBefore(unsigned level)
{
    // Position in the world, 1 to 10: level 16 gives 15 % 10 + 1 = 6 and level 20 gives 10. Levels
    // count from 1; an unsigned 0 would wrap round.
    const unsigned inWorld = (level - 1) % 10 + 1;
    return inWorld == 6 || inWorld == 10;
}

} // namespace

bool FlipThePlateBefore(unsigned level)
{
    return level <= 10 && !HiddenObjectsBefore(level);
}

void PassMinigameBefore(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug)
{
    // Chosen from the number alone, with no branch for the stacker, so this serves levels up to
    // 20; PassMinigameOfLevel also handles later ones.
    if (FlipThePlateBefore(level))
        PassFlipThePlate(run, shotPrefix, debug);
    else if (HiddenObjectsBefore(level))
        PassHiddenObjects(run, shotPrefix, debug);
    else
        PassUpInTheAir(run, shotPrefix, debug);
}

// The panels' landmarks: flat-coloured parts of the pages tools/makeassets/comic*_pages.cpp draw
// (a panel's point plus the panel's place on screen, (132, 40)).
// The big wheel's hub, the sun over the log ride, the heroine's dress; her dress by the pool, a
// lit window of the house on the hill, the ghost granny's apron; a guest's shirt in the queue,
// the heroine's apron at the party, the trophy's gold.
const TComic kComic2{"comic2", 3, {{677, 190, 0xF5BE3C}, {792, 110, 0xFFEB96}, {383, 328, 0x28968C}}};
// One landmark per page, in page order. The first, (772, 370), is the panel's own point (640, 330)
// moved by (132, 40).
const TComic kComic3{"comic3", 3, {{772, 370, 0x28968C}, {532, 240, 0xFFCF67}, {652, 337, 0x78468C}}};
const TComic kComicFinal{"comic_final", 3, {{552, 400, 0x3C78D2}, {482, 290, 0xFCFAF0}, {532, 290, 0xF5BE3C}}};

namespace {

// The landmarks above already include this left and top, so moving the panel means changing them
// too.
constexpr int kPanelLeft = 132;
constexpr int kPanelTop = 40;
constexpr int kPanelWidth = 760;
constexpr int kPanelHeight = 440;

bool NearComicColour(uint32_t rgb, uint32_t expected)
{
    for (int shift : {0, 8, 16})
    {
        // Signed values, so that a difference below zero does not wrap. Each channel may be off by
        // 12: an expected 0x28 accepts 0x1C to 0x34.
        const int a = int((rgb >> shift) & 0xFF), b = int((expected >> shift) & 0xFF);
        if (a - b > 12 || b - a > 12)
            return false;
    }
    return true;
}

// The panel's part of a frame, row by row.
std::vector<uint8_t> PanelOf(const std::vector<uint8_t>& frame)
{
    std::vector<uint8_t> panel;
    for (int y = kPanelTop; y < kPanelTop + kPanelHeight; ++y)
    {
        // Four bytes a pixel: the offset skips whole screen rows, then the 132 pixels left of the
        // panel.
        const auto row = frame.begin() + (ptrdiff_t(y) * TAppSession::kWidth + kPanelLeft) * 4;
        panel.insert(panel.end(), row, row + kPanelWidth * 4);
    }
    return panel;
}

} // namespace

void PassComic(TLevelRun& run, const TComic& comic, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE(comic.window);
    ASSERT_TRUE(run.FramesUntil([&comic] { return Find(comic.window) != nullptr; }, 300)) << debug.Text();
    std::vector<uint8_t> before;
    for (int page = 1; page <= comic.pages; ++page)
    {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const std::string name = "page" + std::to_string(page);
        ASSERT_TRUE(run.FramesUntil([&name] { return Shows(name.c_str()); }, 60)) << debug.Text();
        // A page left showing under or beside the current one would otherwise go unnoticed.
        for (int other = 1; other <= comic.pages; ++other)
        {
            if (other != page)
            {
                EXPECT_FALSE(Shows(("page" + std::to_string(other)).c_str())) << other;
            }
        }
        const std::string caption = TextOf(("caption" + std::to_string(page)).c_str());
        EXPECT_GT(caption.size(), 20u) << caption;
        EXPECT_EQ(std::string::npos, caption.find("_caption")) << "the caption's label, not its text: " << caption;
        run.Frames(2);
        const std::vector<uint8_t> frame =
            shotPrefix ? run.App().SaveFrame(std::string(shotPrefix) + comic.window + "_" + name + ".png")
                       : run.App().ReadFrame();
        // The panel's ink frame, and its picture.
        EXPECT_PRED2(NearComicColour, TAppSession::Rgb(frame, kPanelLeft + 2, kPanelTop + 2), 0x281E3Cu);
        // With the point near the top left, (134, 42), this one at (889, 477) pins both ends of
        // the panel, so a shifted or smaller one is noticed.
        EXPECT_PRED2(NearComicColour,
                     TAppSession::Rgb(frame, kPanelLeft + kPanelWidth - 3, kPanelTop + kPanelHeight - 3), 0x281E3Cu);
        const TComicPage& landmark = comic.landmarks[page - 1];
        EXPECT_PRED2(NearComicColour, TAppSession::Rgb(frame, landmark.x, landmark.y), landmark.rgb)
            << "at (" << landmark.x << ", " << landmark.y << ")";
        std::vector<uint8_t> panel = PanelOf(frame);
        // The first page has nothing to compare with. Only the panel is compared, because a new
        // caption outside it would make whole frames differ even when the picture had stayed the
        // same.
        if (!before.empty())
        {
            EXPECT_TRUE(before != panel) << "the page turned, its panel did not";
        }
        before = std::move(panel);
        ASSERT_TRUE(Shows("next"));
        // Tapped on the last page too, which leaves the comic; waiting for the screen that follows
        // is left to the caller.
        ASSERT_TRUE(run.Tap("next"));
    }
}

void ExpectStoryAt(unsigned level)
{
    // The level in memory and both saved values must agree, so this holds only while the story
    // stands at its furthest level, not after going back to an earlier one.
    EXPECT_EQ(level, TUserData::GetInstance()->GetCurrLevelNum());
    EXPECT_EQ(int(level), Saved("0_curlevel"));
    EXPECT_EQ(int(level), Saved("0_highlevel"));
}

void WinLevel(TLevelRun& run, const TLevelScreens& screens, unsigned level, int world, const TDebugCapture& debug)
{
    SCOPED_TRACE(testing::Message() << "level " << level);
    TUserData* progress = TUserData::GetInstance();
    ASSERT_TRUE(run.StartFromThePanel(screens)) << debug.Text();
    EXPECT_EQ(level, progress->GetCurrLevelNum());
    EXPECT_EQ(world, progress->mWorld);

    RunScriptCommand("CheatKey('W')");
    ASSERT_TRUE(run.FramesUntil([&screens] { return ShownPanel(screens.winPanel) != nullptr; }, 300)) << debug.Text();
    const unsigned goal = progress->GetLevelGoal();
    // With a goal of 0 the comparisons below would say nothing about a win.
    EXPECT_GT(goal, 0u);
    // The key is the level number followed directly by "0_": level 12 is saved under
    // "120_levelscore".
    EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelscore"));
    EXPECT_EQ(int(goal), Saved(std::to_string(level) + "0_levelhighscore"));
    ASSERT_TRUE(run.Tap(screens.next));
}

void PassMinigameOfLevel(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug)
{
    SCOPED_TRACE(testing::Message() << "the minigame before level " << level);
    // Folds a missing TUtils and every part outside the minigames into kPartNone, so the wait and
    // the check share one test. It relies on the minigame parts lying between kPartHog and
    // kPartStacker in the enum.
    const auto openedPart = [] {
        const TUtils* utils = TUtils::GetInstance();
        const int part = utils ? utils->GetLoadPart() : TUtils::kPartNone;
        return part >= TUtils::kPartHog && part <= TUtils::kPartStacker ? part : TUtils::kPartNone;
    };
    ASSERT_TRUE(run.FramesUntil([&openedPart] { return openedPart() != TUtils::kPartNone; }, 600)) << debug.Text();
    const int part = openedPart();
    // The world comes from the level: 20 gives 19 / 10 + 1 = 2, and 21 gives 3. Checking before
    // the switch keeps a wrong minigame from being played through and passing as the right one.
    ASSERT_EQ(TUtils::MinigamePart(int((level - 1) / 10 + 1), int(level)), part);
    switch (part)
    {
    case TUtils::kPartHog: PassHiddenObjects(run, shotPrefix, debug); break;
    case TUtils::kPartFlipThePlate: PassFlipThePlate(run, shotPrefix, debug); break;
    case TUtils::kPartUpInTheAir: PassUpInTheAir(run, shotPrefix, debug); break;
    default: PassStacker(run, shotPrefix, debug); break;
    }
}

} // namespace VT51::Testing
