// The ground every minigame test stands on: the restaurant ground on the pirate ship (world 1)
// with the flip-the-plate configuration loaded, the scene utilities (their clocks advanced by
// ClockFrame), a data container on a scratch preferences store, the game's random numbers seeded
// afresh, story level 4 as the current level, and every game-state write recorded, so the play
// metrics a test causes can be read back. TearDown empties every effect pool the minigames use.
//
//   class ScoreTest : public minigame_test::MinigameTest {};
//   ClockFrame(100, [&](float) { score.Update(); });
//   EXPECT_EQ(std::vector<int>{1, 0, 2500, 3}, LastRecord("TutorialTextExit"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/restaurant_fixture.h"

namespace VT51 {
class TPrefsDB;
}

namespace minigame_test {

constexpr uint32_t kRandomSeed = 4321;
constexpr int kTutorialLevel = 4; // story level 4 plays the flip-the-plate tutorial

class MinigameTest : public restaurant_test::RestaurantTest
{
protected:
    MinigameTest();
    ~MinigameTest() override; // where the preferences store's type is complete

    void SetUp() override;
    void TearDown() override;

    // One frame: the platform clock moves on, the scene utilities' clocks take their steps, then
    // the update runs with the game timer's step and the overlay draws.
    void ClockFrame(uint32_t ms, const std::function<void(float)>& update = {});
    // Makes the level the current one (1 to 50), in story (0) or expert (1) mode.
    void SetCurrentLevel(unsigned level, int gameMode = 0);

    // The values of every play-metrics record of that status ("TutorialTextExit",
    // "MinigamePlateEnd", ...), in order, each as its numbers.
    std::vector<std::vector<long long>> Records(const std::string& status) const;
    // A game's end record ("MinigameStackerEnd", ...): how often it was written, and the dishes
    // and milliseconds of the last one (-1 where there is none).
    struct TEndRecord
    {
        size_t count = 0;
        long long dishes = -1;
        long long milliseconds = -1;
    };
    TEndRecord EndRecord(const std::string& status) const;
    const std::vector<std::string>& Writes() const { return mWrites; }

private:
    std::vector<std::string> mWrites;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
};

} // namespace minigame_test
