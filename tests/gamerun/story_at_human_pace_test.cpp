// The story played at a human pace: each story level, from its own start, played whole by the
// paced player (paced_player.h), which acts at most once every 2.5 s of game time (5 s on the
// levels whose lessons a new player reads), aims at what is drawn, reads each lesson to its Next
// button and uses no developer key. Each case prints the level, the score, the goal and the panel
// reached, the figures docs/levels.md gives beside each goal.
//
// StoryAtHumanPace (in `make test`): every story level played to its won panel with its goal
// reached, and a careless run of each world. StoryAtHumanPaceLong (label long_play, outside `make
// test`, docs/testing.md): the story levels again, the expert levels at 2 s an action likewise (an
// expert level is won, as any level, at its pack's goal; its higher expert score only lights the
// won panel's lamps otherwise), and the careless runs (products left on the stoves, dishes in
// hand, guests left to go), which must reach an end panel.
#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "level_run.h"
#include "paced_player.h"
#include "progress/userdata.h"
#include "story_purchases.h"

namespace VT51::Testing {
namespace {

constexpr float kStoryBusyPace = 2.5f;
constexpr float kStoryReadingPace = 5.0f;
constexpr float kStoryExpertPace = 2.0f;
constexpr unsigned kStoryLevels = 30;
// From this level on, a story level is played with what the world's shops before it sold a player
// who won the world's levels so far at their goals (story_purchases.h); an expert level from its
// world's second level on, after the expert shops.
constexpr unsigned kFirstLevelWithPurchases = 4;
// Game time from closing time to the end panel of a careless run: the guests seated then wait out
// their patience and leave.
constexpr float kMostSecondsAfterClosing = 120.0f;

struct TPacedCase
{
    const char* name;
    unsigned level;
    float pace;
    bool expert = false;
    bool careless = false;
    bool mustWin = true;
};

// The story levels whose lessons a new player reads.
bool HasALesson(unsigned level)
{
    for (unsigned lesson : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 11u, 12u, 18u, 21u, 22u})
        if (lesson == level)
            return true;
    return false;
}

float StoryPace(unsigned level)
{
    return HasALesson(level) ? kStoryReadingPace : kStoryBusyPace;
}

// The names live as long as the cases.
const char* Numbered(const char* prefix, unsigned level)
{
    static std::list<std::string> names;
    char name[32];
    std::snprintf(name, sizeof name, "%s%02u", prefix, level);
    return names.emplace_back(name).c_str();
}

// A careless run of each world (level 21's with its lesson) that ends well within a minute of a
// test's time; all 30 are in the long suite.
const unsigned kCarelessInEveryRun[] = {5, 13, 21};

std::vector<TPacedCase> StoryCases()
{
    std::vector<TPacedCase> cases;
    for (unsigned level = 1; level <= kStoryLevels; ++level)
        cases.push_back({Numbered("Level", level), level, StoryPace(level)});
    for (unsigned level : kCarelessInEveryRun)
        cases.push_back({Numbered("Careless", level), level, kStoryBusyPace, false, true, false});
    return cases;
}

std::vector<TPacedCase> LongCases()
{
    std::vector<TPacedCase> cases;
    for (unsigned level = 1; level <= kStoryLevels; ++level)
        cases.push_back({Numbered("Level", level), level, StoryPace(level)});
    for (unsigned level = 1; level <= 50; ++level)
        cases.push_back({Numbered("Expert", level), level, kStoryExpertPace, true});
    for (unsigned level = 1; level <= kStoryLevels; ++level)
        cases.push_back({Numbered("Careless", level), level, kStoryBusyPace, false, true, false});
    return cases;
}

class PacedRun : public TGameCopyTest, public ::testing::WithParamInterface<TPacedCase>
{
protected:
    void Play()
    {
        const TPacedCase& c = GetParam();
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = c.expert ? 1 : 0;
        if (c.expert ? c.level % 10 != 1 : c.level >= kFirstLevelWithPurchases)
            ASSERT_NO_FATAL_FAILURE(BuyAsTheStoryGoes(mRun, c.level, mDebug));
        mRun.OpenLevelScreen(c.level);
        TPacedPlayer player(mRun, c.pace, c.careless ? TPacedPlayer::kCareless : TPacedPlayer::kCareful);
        const TPacedResult result = player.PlayFromTheStartPanel();
        const float afterClosing = result.closed < 0.0f ? -1.0f : result.seconds - result.closed;
        std::printf("%s level %u at %.1f s an action: score %u, goal %u, expert %u, panel %s (%u actions, %.0f s, "
                    "%.0f s after closing)\n",
                    c.expert     ? "expert"
                    : c.careless ? "careless"
                                 : "story",
                    c.level, double(c.pace), result.score, result.goal, result.expert,
                    result.panel.empty() ? "none" : result.panel.c_str(), result.actions, double(result.seconds),
                    double(afterClosing));
        std::printf("%s level %u: %s\n",
                    c.expert     ? "expert"
                    : c.careless ? "careless"
                                 : "story",
                    c.level, result.checks.c_str());
        ASSERT_EQ("", result.failure) << mDebug.Text();
        // What the player needs shows, nothing is refused without a sign one can read, a dish drawn
        // as its bubble is taken (OX_PACED_LOG=1 names each counted picture and cover).
        EXPECT_EQ(0, result.coveredNeeded) << result.checks;
        EXPECT_EQ(0, result.silentRefusals) << result.checks;
        EXPECT_EQ(0, result.matchingRefused) << result.checks;
        // However it is played, a closed level ends once its last guests have had their time.
        if (c.careless)
        {
            ASSERT_GE(result.closed, 0.0f) << "level " << c.level << " never closed";
            EXPECT_LE(afterClosing, kMostSecondsAfterClosing) << "level " << c.level;
        }
        if (c.mustWin)
        {
            EXPECT_GE(result.score, result.goal) << "level " << c.level;
            EXPECT_NE(std::string::npos, result.panel.find("panelwin")) << result.panel;
        }
        EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
        EXPECT_EQ(0, mRun.Close());
    }

    TLevelRun mRun;
};

class StoryAtHumanPace : public PacedRun
{
};
class StoryAtHumanPaceLong : public PacedRun
{
};

TEST_P(StoryAtHumanPace, Plays)
{
    Play();
}
TEST_P(StoryAtHumanPaceLong, Plays)
{
    Play();
}

const auto kCaseName = [](const ::testing::TestParamInfo<TPacedCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Story, StoryAtHumanPace, ::testing::ValuesIn(StoryCases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(Story, StoryAtHumanPaceLong, ::testing::ValuesIn(LongCases()), kCaseName);

} // namespace
} // namespace VT51::Testing
