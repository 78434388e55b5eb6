// The time warning: silent above 5 s, then a sound for every second counted from the frame in
// which the time left came down to 5 s, none while the game stands still, and silent for good
// once stopped.
#include <gtest/gtest.h>

#include "minigames/framework/timerwarning.h"
#include "ox/prefsdb.h" // the fixture holds the preferences store by a unique pointer
#include "support/minigame_fixture.h"

namespace {

constexpr const char* kExpertSound = "audio/sfx/game_interface/expert";

class TimerWarningTest : public minigame_test::MinigameTest
{
protected:
    TVLMgTimerWarning mWarning{kExpertSound};
};

TEST_F(TimerWarningTest, SoundsOnceASecondFromFiveSecondsLeft)
{
    // Each step: time left after the frame, the frame's dt, sounds so far.
    const struct
    {
        float timeLeft;
        float dt;
        int sounds;
        bool started;
    } steps[] = {
        {8.0f, 0.5f, 0, false}, {6.0f, 0.5f, 0, false}, // waiting
        {4.5f, 0.5f, 0, true},                          // 6 to 4.5 in one frame: starts, counts 0.5
        {4.0f, 0.25f, 0, true}, {3.9f, 0.25f, 1, true}, // one second counted in all
        {3.4f, 0.5f, 1, true},  {3.4f, 0.0f, 1, true},  // a paused frame counts nothing
        {2.9f, 0.5f, 2, true},  {1.9f, 1.0f, 3, true},  {0.9f, 1.0f, 4, true},
    };
    for (const auto& step : steps)
    {
        mWarning.Update(step.timeLeft, step.dt);
        EXPECT_EQ(step.sounds, Played(kExpertSound)) << "at " << step.timeLeft;
        EXPECT_EQ(step.started, mWarning.IsStarted()) << "at " << step.timeLeft;
    }
}

TEST_F(TimerWarningTest, AStoppedWarningStaysSilentEvenWhenTimeGrowsAgain)
{
    mWarning.Update(5.0f, 0.5f);
    EXPECT_TRUE(mWarning.IsStarted()) << "5 s left is low enough";
    mWarning.Stop();
    for (float timeLeft : {4.0f, 3.0f, 9.0f, 2.0f})
        mWarning.Update(timeLeft, 1.0f);
    EXPECT_EQ(0, Played(kExpertSound));
    EXPECT_TRUE(mWarning.IsStopped());
}

TEST_F(TimerWarningTest, NeverStartsWhileTimeStaysAboveFiveSeconds)
{
    for (int frame = 0; frame < 20; ++frame)
        mWarning.Update(5.01f, 1.0f);
    EXPECT_FALSE(mWarning.IsStarted());
    EXPECT_EQ(0, Played(kExpertSound));
}

} // namespace
