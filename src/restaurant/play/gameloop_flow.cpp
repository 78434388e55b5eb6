// Where the restaurant's game window goes from a level: the next level and the replay the panels
// ask for, the step codes that are the world's own, and the developer keys. The other ways out
// are every level screen's (levelui/levelgameloop.h).
#include <algorithm>

#include "levelui/levelend.h"
#include "ox/gamestate.h"
#include "ox/oxos.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "restaurant/play/statusbar.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

constexpr unsigned kLastStoryLevel = 30;
constexpr unsigned kLastLevel = 50;
constexpr unsigned kComic3Level = 20;
constexpr int kComic3 = 3;
constexpr int kFinalComic = 4;

void SelectLevel(unsigned level)
{
    TUserData::GetInstance()->SetCurrLevelNum(level);
}

} // namespace

bool TLRGameLoop::LeavesLevelAboveStory(TUserData& progress)
{
    // Levels above the story's last are opened only on purpose (the developers' console), and a
    // window that is to build one (its first, or the same again, or after its minigame) plays it.
    // Left any other way, the player goes back to where the story stands, the highest level
    // reached: the exit stores that level as the current one, so the running game, the saved
    // progress and the next start agree. Level 31, the story's end, and a level above the story
    // won for the first time end with the final comic, as the story's last level does.
    const unsigned current = progress.GetCurrLevelNum();
    if (current <= kLastStoryLevel || mNextStep == kStepStartLevel || mNextStep == kStepMinigame)
        return false;
    const bool endsStory = current == kLastStoryLevel + 1 || mNextStep == kStepFinalComic;
    SelectLevel(std::max(1u, progress.GetHighLevelNum()));
    progress.Save();
    if (!endsStory)
        return false;
    ShowCutscene(kFinalComic);
    return true;
}

void TLRGameLoop::NextLevel()
{
    TUserData* progress = TUserData::GetInstance();
    const unsigned current = progress->GetCurrLevelNum();
    if (current >= kLastStoryLevel)
    {
        mNextStep = progress->IsNeedShowComics(kFinalComic) ? kStepFinalComic : kStepMainMenu;
    }
    else
    {
        if (current == kComic3Level)
            mNextStep = progress->IsNeedShowComics(kComic3) ? kStepComic3 : kStepLoadGameAfterComic;
        else
            mNextStep = kStepLoadGame;
        progress->SetHighLevelNum(current + 1, false, false);
        SelectLevel(current + 1);
    }
    if (current != kLastLevel)
        progress->UpdateLevelData(false);
    RestartLevel(false);
    TGameState::GetInstance()->SetState(str(TMetrics::kLatestLevelStory), int(progress->GetHighLevelNum()));
}

void TLRGameLoop::ResetLevel(bool record)
{
    // A replay after the first level of a world goes through a minigame for a new dish of the day.
    mNextStep = TUserData::GetInstance()->mLevelInWorld > 1 ? kStepMinigame : kStepStartLevel;
    RestartLevel(record);
}

bool TLRGameLoop::OnKeyDown(const str& key)
{
    if (mLevel && TUserData::GetInstance())
    {
        switch (levelui::ApplyCheatKey(key))
        {
        case levelui::eCheatKey::kFinish: mLevel->mEnd = true; break;
        case levelui::eCheatKey::kTouchAreas: mLevel->mTouchAreas = !mLevel->mTouchAreas; break;
        case levelui::eCheatKey::kScore:
        case levelui::eCheatKey::kUnknown: break;
        }
        if (TAudioManager* audio = TAudioManager::GetInstance())
            audio->PlaySoundW("audio/sfx/game_interface/cheat");
    }
    RunScriptCommand("SetGamePause(false)");
    return true;
}

bool TLRGameLoop::ActOnWorldStep()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress && LeavesLevelAboveStory(*progress))
        return true;
    switch (mNextStep)
    {
    case kStepComic3: ShowCutscene(kComic3); return true;
    case kStepFinalComic:
        // Once: the window may see another frame before the comic's screen replaces it, and the
        // comic, once asked for, is marked as shown (a level above the story may have asked).
        if (progress && !progress->IsNeedShowComics(kFinalComic))
            return true;
        SelectLevel(1);
        ShowCutscene(kFinalComic);
        return true;
    default: return false;
    }
}
