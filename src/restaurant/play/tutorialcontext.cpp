// The tutorial manager's context hints: one-step hints shown in a level whose coffee, jukebox,
// chili or heater upgrade differs from the level before it, once per player and mode.
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/play/tutorialmanager.h"

using namespace VT51;

namespace {

// A hint, the upgrade it is about and its shown flag, in the order they are checked.
struct sContextHint
{
    eTutorial step;
    int TLevelData::* upgrade;
    int sModeInfo::* shown;
};

constexpr sContextHint kContextHints[] = {
    {TUTORIAL_COFFEE_HINT, &TLevelData::mUpgCoffee, &sModeInfo::mCoffeeTutorialShowed},
    {TUTORIAL_JUKEBOX_HINT, &TLevelData::mUpgJukebox, &sModeInfo::mJukeboxTutorialShowed},
    {TUTORIAL_CHILI_HINT, &TLevelData::mUpgChili, &sModeInfo::mChiliTutorialShowed},
    {TUTORIAL_HOLDER_HINT, &TLevelData::mUpgHeater, &sModeInfo::mHeaterTutorialShowed},
};

} // namespace

void TLRTutorialManager::PrepareContextTutorial()
{
    const TUserData* progress = TUserData::GetInstance();
    if (!mRoot || !progress)
        return;
    const str section = str::getFormatted("world_%d", progress->mWorld);
    LoadSteps(mRoot->FirstChildElement(section));
}

bool TLRTutorialManager::StartContextTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    // The first level of a world has no level before it to compare with.
    if (!progress || progress->GetCurrGameMode() > 0 || progress->mLevelInWorld < 2)
        return false;
    for (const sContextHint& hint : kContextHints)
        if (progress->mLevelData.*hint.upgrade != progress->mPrevLevelData.*hint.upgrade &&
            !(progress->Mode().*hint.shown))
        {
            StartStep(hint.step);
            return true;
        }
    return false;
}

void TLRTutorialManager::FinishContextTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    for (const sContextHint& hint : kContextHints)
        if (hint.step == mStep)
            progress->Mode().*hint.shown = 1;
}
