// The tutorial manager's context hints: one-step hints shown in a level whose coffee, jukebox,
// chili or heater is new or upgraded since the level before it, once per player and mode; and
// before them the level's news hint, which names what the level brings that no lesson teaches.
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/play/tutorialmanager.h"
#include "toolkit/localstring.h"
#include "toolkit/strutils.h"

using namespace VT51;

namespace {

// A hint, the upgrade it is about and its shown flag, in the order they are checked.
struct TContextHint
{
    eTutorial step;
    int TLevelData::*upgrade;
    int TModeInfo::*shown;
};

constexpr TContextHint kContextHints[] = {
    {kTutorialCoffeeHint, &TLevelData::mUpgCoffee, &TModeInfo::mCoffeeTutorialShowed},
    {kTutorialJukeboxHint, &TLevelData::mUpgJukebox, &TModeInfo::mJukeboxTutorialShowed},
    {kTutorialChiliHint, &TLevelData::mUpgChili, &TModeInfo::mChiliTutorialShowed},
    {kTutorialHolderHint, &TLevelData::mUpgHeater, &TModeInfo::mHeaterTutorialShowed},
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

const TiXmlElement* TLRTutorialManager::NewsOfLevel(const TiXmlElement* root, int level)
{
    for (const TiXmlElement* news = root ? root->FirstChildElement("news") : nullptr; news;
         news = news->NextSiblingElement("news"))
    {
        int number = 0;
        if (news->QueryIntAttribute("level", &number) == TIXML_SUCCESS && number == level)
            return news;
    }
    return nullptr;
}

TPoint TLRTutorialManager::NewsPosition(const TiXmlElement* news, const TPoint& stepPosition)
{
    const char* position = news ? news->Attribute("hint_pos") : nullptr;
    return position && *position ? str_utils::strToPoint(position, stepPosition) : stepPosition;
}

bool TLRTutorialManager::StartNewsHint()
{
    if (mNewsShown || !NewsOfLevel(mRoot, mLevelNumber))
        return false;
    mNewsShown = true;
    mPanelDescs[kTutorialNewsHint].hintPosition =
        NewsPosition(NewsOfLevel(mRoot, mLevelNumber), mPanelDescs[kTutorialNewsHint].hintPosition);
    StartStep(kTutorialNewsHint);
    // The step's box and button are shared; its words are the level's own.
    mPanelDescs[kTutorialNewsHint].text = LocalString(str::getFormatted("tutorial_news_%d", mLevelNumber));
    SetupPanel();
    return true;
}

bool TLRTutorialManager::StartContextTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    if (progress && progress->GetCurrGameMode() == 0 && StartNewsHint())
        return true;
    // The first level of a world has no level before it to compare with.
    if (!progress || progress->GetCurrGameMode() > 0 || progress->mLevelInWorld < 2)
        return false;
    for (const TContextHint& hint : kContextHints)
    {
        const int before = progress->mPrevLevelData.*hint.upgrade;
        if (progress->mLevelData.*hint.upgrade <= before || progress->Mode().*hint.shown)
            continue;
        // An object the level before did not have is new here, not upgraded: its hint says so.
        StartStep(hint.step);
        if (before <= 0)
        {
            // Set over the loaded description, which the step's start has just read anew.
            mPanelDescs[hint.step].text = LocalString(str("tutorial_") + TTags<eTutorial>::getTag(hint.step) + "_new");
            SetupPanel();
        }
        return true;
    }
    return false;
}

void TLRTutorialManager::FinishContextTutorial()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    for (const TContextHint& hint : kContextHints)
        if (hint.step == mStep)
            progress->Mode().*hint.shown = 1;
}
