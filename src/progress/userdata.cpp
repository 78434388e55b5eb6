/*
 * Governs the life of the player's progress object and answers small questions about the level and
 * mode. Creating it replaces any earlier instance and offers its functions to the window script,
 * while the constructor and Delete keep the shell link's current world in step with it. Counts and
 * goals become text through one shared formatter, the flags for worlds and comics sit in the
 * current mode's block, and timer calls go straight to the metrics.
 */
#include "progress/userdata.h"

#include "ox/platform.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "progress/metrics.h"
#include "toolkit/shelllink.h"

using VT51::str;

TUserData* TUserData::gUserData = nullptr;

TUserData* TUserData::Create(VT51::TPrefsDB* prefs, VT51::TOxHiscores* hiscores)
{
    delete gUserData;
    gUserData = new TUserData(prefs, hiscores);
    // Without a window manager or window script nothing is published here, so scripts get the
    // functions only if the window script exists before Create.
    if (VT51::TWindowManager* windows = VT51::TWindowManager::GetInstance())
        if (VT51::TWindowScript* script = windows->GetScript())
            PublishScriptFunctions(script->GetState());
    return gUserData;
}

void TUserData::Delete()
{
    delete gUserData;
    gUserData = nullptr;
    GetShellLink().currentWorld.reset();
}

TUserData::TUserData(VT51::TPrefsDB* prefs, VT51::TOxHiscores* hiscores) : mPrefsDB(prefs), mHiscores(hiscores)
{
    GetShellLink().currentWorld = mWorld;
}

namespace {

str Decimal(unsigned value)
{
    return str::getFormatted("%d", value);
}

} // namespace

str TUserData::GetCurrLevelNumStr() const
{
    return Decimal(GetCurrLevelNum());
}

float TUserData::GetLevelTimePerc() const
{
    // With 45 of 60 seconds left this gives 1 - 0.75 = 0.25; the test for 0 avoids a division by
    // zero.
    return mLevelTime == 0.0f ? 0.0f : 1.0f - mLevelTimeLeft / mLevelTime;
}

str TUserData::GetLevelGoalStr() const
{
    return Decimal(mLevelGoal);
}

str TUserData::GetLevelExpertStr() const
{
    return Decimal(mLevelExpert);
}

unsigned TUserData::GetCustomersLost() const
{
    return unsigned(mLevelData.mCustomersLostOnTable + mLevelData.mCustomersLostOnQueue);
}

str TUserData::GetCustomersLostStr() const
{
    return Decimal(GetCustomersLost());
}

str TUserData::GetCarsLostStr() const
{
    return Decimal(unsigned(mLevelData.mCustomersLostOnDriveThrough));
}

str TUserData::GetCustomersServedStr() const
{
    return Decimal(GetCustomersServed());
}

bool TUserData::IsWorldShowed(int world) const
{
    // Worlds count from 1 and the array from 0; the range is tested first so that a script's
    // number cannot index outside it.
    return world >= 1 && world <= TModeInfo::kWorldCount && Mode().mWorldShowed[world - 1] == 1;
}

bool TUserData::IsNeedShowComics(int comic) const
{
    return comic >= 1 && comic <= TModeInfo::kComicCount && Mode().mComicsShowed[comic - 1] == 0;
}

void TUserData::ComicsShowed(int comic)
{
    if (comic >= 1 && comic <= TModeInfo::kComicCount)
        Mode().mComicsShowed[comic - 1] = 1;
}

TLevelData* TUserData::GetHighLevelDataForWorld(unsigned)
{
    return &mLevelData;
}

void TUserData::StartHelpScreenTimer()
{
    TMetrics::SwitchToHelpScreen();
}

void TUserData::StartComicsTimer()
{
    TMetrics::SwitchToComics();
}

void TUserData::StartMiniGameTimer()
{
    TMetrics::SwitchToMiniGame();
}

void TUserData::StopMetricTimers()
{
    TMetrics::StopTimers();
}
