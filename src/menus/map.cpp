/*
 * Runs the map on which the player picks a restaurant and a level. Init reads the layout numbers
 * and builds the background; PostChildrenInit then finds the child windows, makes the level
 * buttons and lets the script select a restaurant. The script and this window share the chosen
 * world and the current level through the user data, so the level is saved before steps that may
 * change it and written back afterwards. OnTaskAnimate watches for newly opened worlds and
 * refreshes the texts and the fire, and SetDifficulty carries the chosen level into a game mode
 * and runs the loader script.
 */
#include "menus/map.h"

#include <algorithm>

#include "menus/animimage.h"
#include "menus/localtext.h"
#include "menus/pass2d.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kBackground = "map/background";
constexpr const char* kFireAnimation = "map/pan_fire";
constexpr const char* kSmokeAnimation = "map/smoke";
constexpr int kBackgroundLayer = 10;
// Half the width, and below it half the height, of a 1024 by 768 screen.
constexpr float kScreenCentreX = 512.0f;
constexpr float kScreenCentreY = 384.0f;

constexpr const char* kSetDifficulty = "SetDifficulty";
constexpr const char* kChooseRestaurant = "ChooseRestaurant";

// The mode is set first, so that the level read and set again on the next line is the new mode's.
// The line break after the commented-out call ends the comment, which lets LuaLoader() run.
constexpr const char* kDifficultyScript = "SetCurrentGameMode(%d);    \n"
                                          "SetCurrLevelNum(GetCurrLevelNum());    \n"
                                          "SetLoadPart(2);    \n"
                                          "--SwapToModal('scripts/loader.lua');    \n"
                                          "LuaLoader();    \n";

// Style numbers are whole pixels, truncated.
TVec2 StylePoint(TWindowStyle& style, const str& xKey, const str& yKey)
{
    // A key missing from the style counts as 0. Truncation goes toward zero, so 12.9 becomes 12
    // and -0.5 becomes 0.
    return TVec2(float(int(style.GetNumber(xKey, 0.0))), float(int(style.GetNumber(yKey, 0.0))));
}

} // namespace

TMap::TMap()
{
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kSetDifficulty, this, &TMap::SetDifficulty);
        PublishMethod(L, kChooseRestaurant, this, &TMap::ChooseRestaurant);
    }
    TPlatform::SetConfig(TUtils::kContextKey, "");
    if (TUtils* utils = TUtils::GetInstance())
        utils->SetFadeCount(0);
}

TMap::~TMap()
{
    // Both functions are bound to this window and must go with it, or a later script call would
    // reach a destroyed map.
    lua_State* L = GetWindowScriptState();
    WithdrawMethod(L, kSetDifficulty, this);
    WithdrawMethod(L, kChooseRestaurant, this);
    mBackground.reset();
}

int TMap::OpenWorldCount(unsigned highLevel)
{
    // World w opens once the highest level passes world w - 1's last level.
    if (highLevel > 50)
        return 6;
    // The level is raised to at least 1 before the subtraction, because an unsigned 0 - 1 would
    // wrap to a huge number. Levels 0 and 1 therefore both give 0 / kButtonsPerWorld + 1 = 1
    // world, and level kButtonsPerWorld + 1 is the first to give 2.
    return int(std::max(highLevel, 1u) - 1) / kButtonsPerWorld + 1;
}

int TMap::MarkWorldsShown(TUserData& progress, int count)
{
    // Counts only the worlds marked by this call, so repeating it with the same count answers 0.
    // With worlds 1 and 2 already marked and a count of 3 it marks world 3 and answers 1. A count
    // above kWorldCount is cut to the size of the array.
    int marked = 0;
    int* shown = progress.Mode().mWorldShowed;
    for (int world = 1; world <= std::min(count, TModeInfo::kWorldCount); ++world)
    {
        if (shown[world - 1] == 1)
            continue;
        shown[world - 1] = 1;
        ++marked;
    }
    return marked;
}

str TMap::DifficultyScript(int mode)
{
    return str::getFormatted(kDifficultyScript, mode);
}

void TMap::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // World 1 is never announced.
    if (TUserData* progress = TUserData::GetInstance())
        MarkWorldsShown(*progress, 1);
    TResourceManager* resources = TResourceManager::GetInstance();
    mBackground = TSprite::Create(kBackgroundLayer, resources ? resources->GetTexture(kBackground, false) : nullptr);
    mBackground->mDrawSpec.mMatrix[2] = TVec3(kScreenCentreX, kScreenCentreY, 1.0f);
    // The style keys count from 1 and the array from 0, so bx1 and by1 go into mButtonPos[0].
    for (int k = 1; k <= kButtonsPerWorld; ++k)
        mButtonPos[k - 1] = StylePoint(style, str::getFormatted("bx%d", k), str::getFormatted("by%d", k));
    mFireOffset = StylePoint(style, "fire_off_x", "fire_off_y");
    mBestScoreLabel = LocalText("bestscoremap");
    mCustomersLostLabel = LocalText("customerslostmap");
    StartWindowAnimation(0, TAnimTask::kRepeatFromNow);
}

void TMap::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    TResourceManager* resources = TResourceManager::GetInstance();
    const auto animation = [resources](const char* name) {
        return resources ? resources->GetAnimTexture(name, false) : nullptr;
    };
    TWindow* fire = GetChildWindow("fire", -1);
    mFire = fire ? fire->GetCast<TAnimImage>() : nullptr;
    if (mFire)
    {
        mFire->SetTexture(animation(kFireAnimation));
        // Hidden until the end of this method, where the selected world and the level are known.
        SetFireVisible(false);
    }
    else
    {
        oxWriteDbg("Map: the layout has no \"fire\" animation");
    }
    TWindow* smokeWindow = GetChildWindow("smoke", -1);
    if (TAnimImage* smoke = smokeWindow ? smokeWindow->GetCast<TAnimImage>() : nullptr)
        smoke->SetTexture(animation(kSmokeAnimation));
    else
        oxWriteDbg("Map: the layout has no \"smoke\" animation");
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlayMapMusic();

    mBestScoreText = FindText("bestscore");
    mCustomersLostText = FindText("customerslost");
    mBestScoreShadow = FindText("bestscore_shadow");
    mCustomersLostShadow = FindText("customerslost_shadow");
    mCafeNameText = FindText("cafe_name_st");
    mCafeNameShadow = FindText("cafe_name_st_shadow");

    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    // Kept because making the buttons may move the current level; it is written back right after.
    const unsigned startLevel = progress->GetCurrLevelNum();
    // Worlds already open when the map opens are never announced.
    MarkWorldsShown(*progress, OpenWorldCount(progress->GetHighLevelNum()));
    MakeLevelButtons(*progress);
    progress->SetCurrLevelNum(startLevel);

    // Read now because SelectCafe may change the level as well as the world. The world passed to
    // the script is capped at kMapWorlds.
    const unsigned beforeCafe = progress->GetCurrLevelNum();
    RunScriptCommand(str::getFormatted("SelectCafe(%d);", std::min(progress->mWorld, kMapWorlds)));

    // The world the script chose, with the level that was current before it chose.
    const unsigned top = unsigned(kButtonsPerWorld * progress->mWorld);
    // Pulls the level back to the chosen world's last one when it lies beyond it. If a world had
    // 10 buttons, world 2 would end at 20: level 25 would become 20 and level 12 would stay. A
    // level below the world is not raised, and the fire then stays hidden, since it belongs to
    // another world.
    const unsigned level = std::min(top, beforeCafe);
    progress->SetCurrLevelNum(level);
    SetFireVisible(IsLevelOfWorld(level, progress->mWorld));
    ShowWorldButtons(progress->mWorld, level);
}

TText* TMap::FindText(const char* name)
{
    TWindow* child = GetChildWindow(name, -1);
    TText* text = child ? child->GetCast<TText>() : nullptr;
    if (!text)
    {
        oxWriteDbg(str::getFormatted("Map: the layout has no text \"%s\"", name));
        return nullptr;
    }
    // Finding a text also shows it, so looking one up here is not free of side effects.
    text->SetFlag(kVisible, true);
    return text;
}

void TMap::Draw()
{
    T2dPass pass;
    if (pass && mBackground)
        mBackground->Draw(TDrawSpec(), -1);
}

void TMap::PostDraw()
{
    T2dPass pass;
}

bool TMap::OnTaskAnimate()
{
    if (TUtils* utils = TUtils::GetInstance())
        utils->UpdateTimers();
    if (TUserData* progress = TUserData::GetInstance())
    {
        // Checked on each tick, so a world is announced however the highest level came to rise.
        // The answer is above 0 only on the tick that marks the world, which keeps the sound from
        // repeating, and two worlds opening together give one sound.
        if (MarkWorldsShown(*progress, OpenWorldCount(progress->GetHighLevelNum())) > 0)
            if (TAudioManager* audio = TAudioManager::GetInstance())
                audio->PlaySoundW(kUnlockSound);
    }
    UpdateTexts();
    UpdateFire();
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}

void TMap::SetDifficulty(int mode)
{
    // Checked before anything is stored, so a locked restaurant leaves the levels of the modes as
    // they were.
    if (!HasLevelToPlay())
    {
        oxWriteDbg(str::getFormatted("Map: restaurant %d is locked: nothing to play in it", mSelectedCafe));
        return;
    }
    if (TUserData* progress = TUserData::GetInstance())
    {
        // Has to be read before the script below switches the mode. With level 12 chosen and the
        // new mode last at level 3, that mode's level becomes 12 here, and the script's
        // GetCurrLevelNum() then finds 12 and not 3.
        const unsigned level = progress->GetCurrLevelNum();
        oxWriteDbg(str::getFormatted("Map: level %u in mode %d", level, mode));
        // Each mode keeps its own current level, and the text re-selects the new mode's: the
        // level chosen on the map goes with the mode, or switching would start another level.
        if (mode >= 0 && mode < TUserData::kModeCount)
            progress->mModeInfo[mode].mCurrLevel = level;
    }
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->DoLuaString(this, DifficultyScript(mode));
}
