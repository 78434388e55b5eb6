/*
 * Settles the end of a shift from the score that TUserData holds for the level. OpenLevelEndPanel
 * compares that score with the goal and the expert score, while ApplyCheatKey writes a new score
 * into the same record and returns what the caller has to do next. Without a TUserData instance
 * neither changes nor opens anything.
 */
#include "levelui/levelend.h"

#include <algorithm>

#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace levelui {

namespace {

constexpr unsigned kCheatScore = 10000;

void PlaySound(const char* name)
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(name);
}

} // namespace

void OpenLevelEndPanel(const char* winPanel, const char* failPanel)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    // The comparison is strict, so with a goal of 500 a score of 499 fails and 500 wins.
    if (progress->GetLevelScore() < progress->GetLevelGoal())
    {
        TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
        PlaySound("audio/music/stings/level_bad");
        RunScriptCommand(failPanel);
        return;
    }
    progress->UpdateLevelData(false);
    PlaySound(progress->GetLevelScore() >= progress->GetLevelExpert() ? "audio/music/stings/level_expert"
                                                                      : "audio/music/stings/level_goal");
    TMetrics::ExitStoryLevel(TMetrics::kExitGoalReached);
    RunScriptCommand(winPanel);
}

eCheatKey ApplyCheatKey(const str& key)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return eCheatKey::kUnknown;
    TLevelData& record = progress->mLevelData;
    // The record is held by reference, so the score lands directly in the progress data. With a
    // high score of 12000, "P" sets the level score to 10000 and max keeps the 12000.
    auto setScore = [&record](unsigned score, bool raiseHighScore) {
        record.mLevelScore = score;
        if (raiseHighScore)
            record.mLevelHighScore = std::max(record.mLevelHighScore, score);
    };
    if (key == "P")
    {
        setScore(kCheatScore, true);
        return eCheatKey::kScore;
    }
    if (key == "L")
    {
        // Passing false leaves the high score as it was.
        setScore(0, false);
        progress->UpdateLevelData(false);
        return eCheatKey::kFinish;
    }
    if (key == "W")
    {
        setScore(progress->GetLevelGoal(), true);
        return eCheatKey::kFinish;
    }
    if (key == "E")
    {
        setScore(progress->GetLevelExpert(), true);
        progress->UpdateLevelData(false);
        return eCheatKey::kFinish;
    }
    if (key == "T")
        return eCheatKey::kTouchAreas;
    return eCheatKey::kUnknown;
}

} // namespace levelui
