// Where the pirate-ship game window goes from a level: the next level and the replay the panels
// ask for, the next-step codes that are the world's own, and the developer keys. The other ways
// out are every level screen's (levelui/levelgameloop.h).
#include "levelui/levelend.h"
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

void TPSGameLoop::ResetLevel(bool record)
{
    const TUserData* progress = TUserData::GetInstance();
    const int inWorld = progress->mLevelInWorld;
    const bool throughMinigame =
        inWorld >= kFirstReplayThroughMinigame || (progress->GetCurrGameMode() > 0 && inWorld > 1);
    mNextStep = throughMinigame ? kStepMinigame : kStepStartLevel;
    RestartLevel(record);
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

bool TPSGameLoop::ActOnWorldStep()
{
    switch (mNextStep)
    {
    case kStepComic2: ShowCutscene(kComic2); return true;
    case kStepMainMenu:
        if (TUtils* utils = TUtils::GetInstance())
            utils->SetLoadPart(TUtils::kPartMainMenu);
        RunScriptCommand("SwapToModal('scripts/mainmenu.lua')");
        return true;
    default: return false;
    }
}
