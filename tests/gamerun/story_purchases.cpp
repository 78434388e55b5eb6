#include "story_purchases.h"

#include <gtest/gtest.h>

#include "level_run.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "shop_road.h"
#include "support/debug_capture.h"

namespace VT51::Testing {
namespace {

// The level's goal as its pack gives it (selecting a level reads its goals).
unsigned GoalOf(unsigned level)
{
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(level);
    return progress->GetLevelGoal();
}

bool MinigameOpen()
{
    const TUtils* utils = TUtils::GetInstance();
    const int part = utils ? utils->GetLoadPart() : TUtils::kPartNone;
    return part >= TUtils::kPartHog && part <= TUtils::kPartStacker;
}

} // namespace

void BuyAsTheStoryGoes(TLevelRun& run, unsigned level, const TDebugCapture& debug)
{
    TUserData* progress = TUserData::GetInstance();
    const unsigned firstOfWorld = (level - 1) / 10 * 10 + 1;
    // The story's first three levels come without a shop; every other world's first level alone,
    // and in expert mode every world's.
    const bool story = progress->GetCurrGameMode() == 0;
    const unsigned firstShop = firstOfWorld == 1 && story ? 4 : firstOfWorld + 1;
    TCashChain cash;
    // The levels before the world's first shop, won at their goals: that shop's cash.
    for (unsigned won = firstOfWorld; won + 1 < firstShop; ++won)
    {
        TLevelData& record = progress->Mode().mLevels[won];
        record.mLevelScore = record.mLevelHighScore = GoalOf(won);
    }
    for (unsigned next = firstShop; next <= level; ++next)
    {
        // The level before this shop won at its goal: the shop's cash counts its best score.
        TLevelData& won = progress->Mode().mLevels[next - 1];
        won.mLevelScore = won.mLevelHighScore = GoalOf(next - 1);
        run.OpenLoadPart(next, TUtils::kPartShop);
        ASSERT_NO_FATAL_FAILURE(PassShop(run, nullptr, debug, &cash)) << "the shop before level " << next;
        // Continue leads on to the minigame before the level; the next shop (or the level) replaces
        // it once it is open.
        ASSERT_TRUE(run.FramesUntil(MinigameOpen, 600)) << "after the shop before level " << next << debug.Text();
    }
}

} // namespace VT51::Testing
