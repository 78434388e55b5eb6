// The story played at a human pace: every story level, each from its own start, played whole by
// the paced player (paced_player.h), which acts at most once every 2.5 s of game time (5 s on the
// levels whose lessons a new player reads), aims at what is drawn, reads each lesson to its Next
// button and uses no developer key. Each level ends in its won panel with its goal reached. Each
// case prints the level, the score, the goal and the panel reached, the figures docs/levels.md
// gives beside each goal.
//
// The expert levels (won at 2 s an action) and the careless runs (which leave products on the
// stoves and dishes in hand and let the guests leave, and still reach an end panel) are the
// suite StoryAtHumanPaceLong, outside `make test` (docs/testing.md).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "level_run.h"
#include "paced_player.h"
#include "progress/userdata.h"

namespace VT51::Testing {
namespace {

constexpr float kBusyPlayerPace = 2.5f;
constexpr float kReadingPlayerPace = 5.0f;
constexpr float kExpertPlayerPace = 2.0f;

struct sPacedCase
{
    const char* name;
    unsigned level;
    float pace;
    bool expert = false;
    bool careless = false;
};

// The story levels whose lessons a new player reads.
bool HasALesson(unsigned level)
{
    for (unsigned lesson : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 11u, 12u, 18u, 21u, 22u})
        if (lesson == level)
            return true;
    return false;
}

std::string Numbered(const char* prefix, unsigned level)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%02u", prefix, level);
    return name;
}

std::vector<sPacedCase> StoryCases()
{
    static std::vector<std::string> names;
    std::vector<sPacedCase> cases;
    for (unsigned level = 1; level <= 30; ++level)
        names.push_back(Numbered("Level", level));
    for (unsigned level = 1; level <= 30; ++level)
        cases.push_back({names[level - 1].c_str(), level, HasALesson(level) ? kReadingPlayerPace : kBusyPlayerPace});
    return cases;
}

std::vector<sPacedCase> LongCases()
{
    static std::vector<std::string> names;
    std::vector<sPacedCase> cases;
    for (unsigned level = 1; level <= 50; ++level)
        names.push_back(Numbered("Expert", level));
    for (unsigned level = 1; level <= 30; ++level)
        names.push_back(Numbered("Careless", level));
    for (unsigned level = 1; level <= 50; ++level)
        cases.push_back({names[level - 1].c_str(), level, kExpertPlayerPace, true, false});
    for (unsigned level = 1; level <= 30; ++level)
        cases.push_back({names[50 + level - 1].c_str(), level, kBusyPlayerPace, false, true});
    return cases;
}

class PacedRun : public TGameCopyTest, public ::testing::WithParamInterface<sPacedCase>
{
protected:
    void Play()
    {
        const sPacedCase& c = GetParam();
        ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
        ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = c.expert ? 1 : 0;
        mRun.OpenLevelScreen(c.level);
        TPacedPlayer player(mRun, c.pace, c.careless ? TPacedPlayer::kCareless : TPacedPlayer::kCareful);
        const sPacedResult result = player.PlayFromTheStartPanel();
        std::printf("%s level %u at %.1f s an action: score %u, goal %u, expert %u, panel %s (%u actions, %.0f s)\n",
                    c.expert ? "expert" : c.careless ? "careless" : "story", c.level, double(c.pace), result.score,
                    result.goal, result.expert, result.panel.empty() ? "none" : result.panel.c_str(), result.actions,
                    double(result.seconds));
        ASSERT_EQ("", result.failure) << mDebug.Text();
        if (!c.careless)
        {
            EXPECT_GE(result.score, c.expert ? result.expert : result.goal) << "level " << c.level;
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

TEST_P(StoryAtHumanPace, IsWon)
{
    Play();
}
TEST_P(StoryAtHumanPaceLong, Ends)
{
    Play();
}

const auto kCaseName = [](const ::testing::TestParamInfo<sPacedCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Story, StoryAtHumanPace, ::testing::ValuesIn(StoryCases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(Story, StoryAtHumanPaceLong, ::testing::ValuesIn(LongCases()), kCaseName);

} // namespace
} // namespace VT51::Testing
