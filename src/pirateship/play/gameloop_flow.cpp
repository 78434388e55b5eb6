// Where the pirate-ship game window goes from a level: the panels' script functions, the
// fade-out and the next-step code acted on after it, and the developer keys.
#include "levelui/levelend.h"
#include "levelui/nextscreen.h"
#include "ox/gamestate.h"
#include "pirateship/play/gameloop.h"
#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

constexpr int kLastLevelInWorld = 10;
// After the first levels of story mode the next one starts at once, in the same window.
constexpr int kLastLevelInWindow = 2;
// From this level within the world on, a replay goes through the minigame (a new dish of the
// day); in a game mode above 0 from the second level on.
constexpr int kFirstReplayThroughMinigame = 4;
constexpr int kComic2 = 2;

} // namespace

void TPSGameLoop::NextLevel()
{
    TUserData* progress = TUserData::GetInstance();
    const int inWorld = progress->mLevelInWorld;
    const unsigned current = progress->GetCurrLevelNum();
    if (inWorld == kLastLevelInWorld)
        mNextStep = progress->IsNeedShowComics(kComic2) ? kStepComic2 : kStepLoadGameAfterComic;
    else if (inWorld > kLastLevelInWindow || progress->GetCurrGameMode() > 0)
        mNextStep = kStepLoadGame;
    else
        mNextStep = kStepStartLevel;
    progress->SetHighLevelNum(current + 1, false, false);
    progress->SetCurrLevelNum(current + 1);
    progress->UpdateLevelData(false);
    RestartLevel(false);
    TGameState::GetInstance()->SetState(str(TMetrics::kLatestLevelStory), int(progress->GetHighLevelNum()));
}

void TPSGameLoop::RestartLevel(bool record)
{
    if (record)
    {
        TMetrics::LeaveStoryLevel(TMetrics::kExitRestarted);
        if (mTutorialPanel)
        {
            mTutorialPanel->ResetTutorial();
            mTutorialPanel->SetWindowPos(-1000, -1000);
        }
        TUserData* progress = TUserData::GetInstance();
        progress->SetCurrLevelNum(progress->GetCurrLevelNum());
    }
    StartHiding();
}

void TPSGameLoop::ResetLevel(bool record)
{
    const TUserData* progress = TUserData::GetInstance();
    const int inWorld = progress->mLevelInWorld;
    const bool throughMinigame =
        inWorld >= kFirstReplayThroughMinigame || (progress->GetCurrGameMode() > 0 && inWorld > 1);
    mNextStep = throughMinigame ? kStepMinigame : kStepStartLevel;
    RestartLevel(record);
}

void TPSGameLoop::ToHighscore()
{
    // The high-score screen follows the fade-out: the replay's code is not taken over.
    RestartLevel(false);
    mNextStep = kStepHighscore;
    TUserData::GetInstance()->Save();
}

void TPSGameLoop::ToMainMenu()
{
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    mNextStep = kStepMainMenu;
    StartHiding();
    // What the level changed is dropped: the saved progress comes back.
    TUserData* progress = TUserData::GetInstance();
    progress->Load();
    progress->SetHighLevelNum(1, false, false);
}

void TPSGameLoop::ToMap()
{
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    mNextStep = kStepMap;
    StartHiding();
}

void TPSGameLoop::CheatKey(str key)
{
    OnKeyDown(key);
}

bool TPSGameLoop::OnKeyDown(const str& key)
{
    if (!mLevel)
        return true;
    switch (levelui::ApplyCheatKey(key))
    {
    case levelui::eCheatKey::kUnknown: return true;
    case levelui::eCheatKey::kScore: break;
    case levelui::eCheatKey::kFinish:
        mLevel->SetForceFinish(true);
        if (mTutorialPanel)
            mTutorialPanel->Skip();
        break;
    case levelui::eCheatKey::kTouchAreas: mLevel->SetShowTouchAreas(!mLevel->IsShowingTouchAreas()); break;
    }
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW("audio/sfx/game_interface/cheat");
    return true;
}

void TPSGameLoop::ActOnNextStep()
{
    // A medal earned in the level comes first; the code is acted on once its window has closed.
    if (levelui::OpenNewMedal())
        return;
    TUtils* utils = TUtils::GetInstance();
    switch (mNextStep)
    {
    case kStepLoadGame:
    case kStepLoadGameAfterComic:
        if (utils)
            utils->PrepareLoadGame();
        break;
    case kStepComic2: ShowCutscene(kComic2); break;
    case kStepMainMenu:
        if (utils)
            utils->SetLoadPart(TUtils::kPartMainMenu);
        RunScriptCommand("SwapToModal('scripts/mainmenu.lua')");
        break;
    case kStepHighscore: levelui::SwitchToPart(TUtils::kPartHighscore); break;
    case kStepMap: levelui::SwitchToPart(TUtils::kPartMap); break;
    case kStepMinigame:
        if (utils)
            utils->ToMiniGame();
        break;
    default: LevelStart(); break;
    }
}
