// Scene switching: the load-part table, the choice of the next screen from the saved progress,
// the minigame after the shop, the guide context and the comics.
#include <cstdio>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/windowmanager.h"
#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shell/screenstack.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/resourcemanager.h"

using VT51::str;

namespace {

// Load parts 5 to 8: the minigames, with their guide context.
const char* const kMinigameFolders[] = {"minigame_hog", "minigame_flip_the_plate", "minigame_up_in_the_air",
                                        "minigame_stacker"};

bool IsMinigamePart(int part)
{
    return part >= TUtils::kPartHog && part <= TUtils::kPartStacker;
}

int CurrentLevel()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? int(progress->GetCurrLevelNum()) : 0;
}

int CurrentWorld()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? progress->mWorld : 0;
}

// The part that opens the first level of a world above 1, by the level's number.
int FirstLevelPart(int level)
{
    if (level <= 20)
        return TUtils::kPartWorld2;
    if (level <= 30)
        return TUtils::kPartWorld3;
    if (level <= 40)
        return TUtils::kPartLogRide;
    if (level <= 50)
        return TUtils::kPartWorld5;
    if (level <= 60)
        return TUtils::kPartWorld6;
    return TUtils::kPartNone;
}

// The next screen replaces the one shown, panels and all: a panel left open (the won panel,
// when the developers' console opens a level from it) would otherwise become the new screen's
// modal window, and the screen under it would stay, level and pictures, for the rest of the game.
void OpenScreen(const str& command)
{
    PopModalsDownTo(kScreenModalDepth);
    RunScriptCommand(command);
}

} // namespace

str TUtils::GetWorldFolder(int world)
{
    return TResourceManager::WorldFolder(world);
}

str TUtils::GetLoadPartCommand(int part)
{
    switch (part)
    {
    case kPartMainMenu: return "QuitToMainMenu();";
    case kPartLogRide:
    case kPartWorld2:
    case kPartWorld3:
    case kPartWorld5:
    case kPartWorld6: return "SwapToModal('scripts/log_ride/lr_game_loop.lua');";
    case 3: return "SwapToModal('scripts/hiscore.lua');";
    case kPartMap: return "SwapToModal('scripts/chooserestaurant.lua');";
    case kPartHog: return "SwapToModal('scripts/minigame_hog/hog_loop.lua');";
    case kPartFlipThePlate: return "SwapToModal('scripts/minigame_flip_the_plate/fp_loop.lua');";
    case kPartUpInTheAir: return "SwapToModal('scripts/minigame_up_in_the_air/ua_loop.lua');";
    case kPartStacker: return "SwapToModal('scripts/minigame_stacker/stacker_loop.lua');";
    case 9: return GetLoadPartCommand(CurrentLevel() <= 10 ? kPartPirateShip : kPartLogRide);
    case kPartPirateShip: return "SwapToModal('scripts/pirate_ship/ps_game_loop.lua');";
    case kPartShop: return "SwapToModal('scripts/sh_shop_loop.lua');";
    default: return str();
    }
}

void TUtils::SetLoadPart(int part)
{
    mLoadPart = part;
    str context;
    if (IsMinigamePart(part))
        context = kMinigameFolders[part - kPartHog];
    if (part == kPartShop)
        context = GetWorldFolder(CurrentWorld()) + "_shop";
    VT51::TPlatform::SetConfig(kContextKey, context);
    TMetrics::StopTimers();
    if (VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance())
        windows->InvalidateScreen();
}

void TUtils::LuaLoader()
{
    ForbidPause();
    const str command = GetLoadPartCommand(mLoadPart);
    if (command.empty())
        return;
    OpenScreen(command);
    if (IsMinigamePart(mLoadPart))
        TMetrics::SwitchToMiniGame();
}

void TUtils::SwitchTo(int part)
{
    SetLoadPart(part);
    LuaLoader();
}

void TUtils::PrepareLoadGame()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!progress || progress->GetHighLevelNum() == 0)
    {
        SwitchTo(kPartMap);
        return;
    }
    const int level = int(progress->GetCurrLevelNum());
    const int inWorld = progress->mLevelInWorld;
    int part;
    if (level <= 10)
    {
        // In story mode the first three levels of world 1 start without the shop.
        const int lastWithoutShop = progress->mGameMode == 0 ? 3 : 1;
        part = inWorld <= lastWithoutShop ? kPartPirateShip : kPartShop;
    }
    else
    {
        part = inWorld > 1 ? kPartShop : FirstLevelPart(level);
    }
    SwitchTo(part);
}

// The minigame of a level: worlds 1 and 2 have two games each; worlds 3 to 6 play all four by
// the level's place in the world.
int TUtils::MinigamePart(int world, int level)
{
    const int inWorld = level - 10 * (world - 1);
    if (world < 1 || world > 6)
        return TUtils::kPartFlipThePlate;
    if (inWorld == 6 || inWorld == 10)
        return TUtils::kPartHog;
    if (world == 1)
        return TUtils::kPartFlipThePlate;
    if (world == 2)
        return TUtils::kPartUpInTheAir;
    switch (inWorld)
    {
    case 7:
    case 9: return TUtils::kPartUpInTheAir;
    case 3:
    case 5:
    case 8: return TUtils::kPartStacker;
    default: return TUtils::kPartFlipThePlate;
    }
}

void TUtils::ToMiniGame()
{
    SwitchTo(MinigamePart(CurrentWorld(), CurrentLevel()));
}

void TUtils::PrepareGuideContext()
{
    const TUserData* progress = TUserData::GetInstance();
    const int world = progress ? progress->mWorld : 0;
    const int inWorld = progress ? progress->mLevelInWorld : 0;
    const bool expert = progress && progress->mGameMode == 1;
    str context = GetWorldFolder(world) + "_level_";
    if (inWorld <= 9)
        context += "0";
    context += str::getFormatted("%d_", inWorld);
    context += expert ? "expert" : "casual";
    VT51::TPlatform::SetConfig(kContextKey, context);
}

void ShowCutscene(int comic)
{
    static const char* const kComics[] = {
        "SwapToModal('scripts/comics/comic1/scene1.lua')", "SwapToModal('scripts/comics/comic2/scene1.lua')",
        "SwapToModal('scripts/comics/comic3/scene1.lua')", "SwapToModal('scripts/comics/comic_final/scene1.lua')"};
    TUserData* progress = TUserData::GetInstance();
    TUtils* utils = TUtils::GetInstance();
    if (comic < 1 || comic > 4)
    {
        if (utils)
        {
            utils->SetLoadPart(TUtils::kPartMap);
            utils->LuaLoader();
        }
        return;
    }
    if (utils)
        utils->ForbidPause();
    if (progress)
    {
        progress->ComicsShowed(comic);
        if (comic == 4)
            progress->Save(); // the final comic: the story is over
    }
    OpenScreen(kComics[comic - 1]);
}
