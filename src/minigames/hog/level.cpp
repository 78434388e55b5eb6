// The hidden-object level's life: reading its level file, building its objects and time bar,
// ending play early, and the effect pools it runs.
#include "minigames/hog/level.h"

#include <algorithm>

#include "minigames/framework/dishoftheday.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "toolkit/storage.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/object.h"
#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

const char* const kDefaultLevelFile = "config/minigame_hog/level_default.xml";
constexpr int kTimeBarLayer = 10;
constexpr int kTimeBarBackLayer = 5000;

// A document without a root element counts as unreadable, as does a missing resource manager, so
// null is the one sign that makes GetLevelXml try the default file.
TiXmlDocument* ReadDocument(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    return document && document->FirstChildElement() ? document : nullptr;
}

void ReportLevel(const str& what)
{
    oxWriteDbg(str::getFormatted("Hidden object: %s", what));
}

} // namespace

TVLHogLevel::TVLHogLevel()
{
    // These are only starting values: InitLevelData overwrites kPointsForSub and kTime with the
    // file's figures, so it has to run after this block.
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetInt(hogkeys::kPointsForSub, 1);
        data->SetInt(hogkeys::kCurrSubs, 0);
        data->SetInt(hogkeys::kItemCollected, 0);
        data->SetInt(hogkeys::kDishCollected, 0);
        data->SetInt(hogkeys::kComboBonus, 0);
        data->SetStr(hogkeys::kFoundObject, str());
        data->SetInt(hogkeys::kCreateBonusDish, 0);
        data->SetFloat(hogkeys::kTime, 1.0f);
        data->SetFloat(hogkeys::kCurrTimeBonus, 0.0f);
    }
    // The warning has to exist before InitLevelData, because EndPlay stops it through this pointer
    // when the level data cannot be played.
    mTimeWarning = std::make_unique<TVLMgTimerWarning>("audio/sfx/minigame_hog/timer_warning");
    InitLevelData();
}

TVLHogLevel::~TVLHogLevel()
{
    // mWantedObjects holds some of the same pointers, so deleting goes through mObjects alone and
    // both maps are then emptied.
    for (auto& [layer, object] : mObjects)
        delete object;
    mObjects.clear();
    mWantedObjects.clear();
    // A flight or heart left over would resume in the next game and count there.
    DestroyFX();
    mTimeBar.reset();
    mPickFilter.clear();
}

str TVLHogLevel::LevelFilePath(int world, int levelInWorld)
{
    // Levels count from 0 in the file name and are padded to two digits: world 2, level 10 gives
    // level209.xml.
    return str::getFormatted("config/minigame_hog/level%d%02d.xml", world, levelInWorld - 1);
}

TiXmlDocument* TVLHogLevel::GetLevelXml()
{
    if (const TUserData* progress = TUserData::GetInstance())
        if (TiXmlDocument* document = ReadDocument(LevelFilePath(progress->mWorld, progress->mLevelInWorld)))
            return document;
    return ReadDocument(kDefaultLevelFile);
}

void TVLHogLevel::InitLevelData()
{
    const TiXmlDocument* document = GetLevelXml();
    const TiXmlElement* level = document ? document->FirstChildElement() : nullptr;
    mHasLevelFile = level != nullptr;

    using namespace xmlattr;
    mTotalTime = mTimeLeft = AttributeFloat(level, "time");
    mBonusTime = AttributeFloat(level, "bonus_time");
    mPointsForSub = AttributeInt(level, "points_for_sub");
    if (mHasLevelFile && mPointsForSub < 1)
        ReportLevel(
            str::getFormatted("\"points_for_sub\" %d is below 1; every found object makes a dish", mPointsForSub));
    // The clamp comes after the report, so the debug line shows the number as read; 0 and -2 both
    // become 1, here and in the shared value.
    mPointsForSub = std::max(mPointsForSub, 1);
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetFloat(hogkeys::kTime, mTotalTime);
        data->SetInt(hogkeys::kPointsForSub, mPointsForSub);
        data->SetFloat(hogkeys::kComboTime, AttributeFloat(level, "combo_time"));
        data->SetStr(hogkeys::kMsgStart, AttributeText(level, "msg_start"));
        data->SetStr(hogkeys::kMsgEnd, AttributeText(level, "msg_end"));
        data->SetStr(hogkeys::kMsgEndFail, AttributeText(level, "msg_end_fail"));
    }
    // The dish type is the player's at once, even when the game is then left by the menu.
    if (level)
        mg_dish::SetDishOfTheDayType(AttributeInt(level, "need_object_type_game"));

    // A null level leaves both object maps empty, but the time bar is still built, since
    // UpdateTime and the two bar getters dereference it.
    BuildObjects(level);
    mTimeBar = std::make_unique<TVLMgTimeBar>(
        "minigame_hog/timer_back", "minigame_hog/timer", kTimeBarBackLayer, kTimeBarLayer,
        TVec2(hogkeys::ReadFloat(hogkeys::kTimerPosX), hogkeys::ReadFloat(hogkeys::kTimerPosY)), hogkeys::kBonusEndX,
        hogkeys::kBonusEndY);
    UpdateTime();

    // Unplayable data is handled last, with the time bar in place. The missing file is tested
    // first so that its own reason is reported, not the one about time.
    if (!mHasLevelFile)
        EndPlay("neither the level's file nor level_default.xml can be read: nothing to play");
    else if (mTotalTime <= 0.0f)
        EndPlay("\"time\" is not above 0");
}

void TVLHogLevel::BuildObjects(const TiXmlElement* level)
{
    if (!level)
        return;
    // Child elements are taken whatever their tag name; one that is not enabled stays scenery in
    // mObjects and does not enter the wanted map.
    for (const TiXmlElement* element = level->FirstChildElement(); element; element = element->NextSiblingElement())
    {
        TVLHogObject* object = new TVLHogObject(element);
        mObjects.emplace(object->GetLayer(), object);
        if (!object->IsEnabled())
            continue;
        mWantedObjects.emplace(object->GetLayer(), object);
        // Such an object is reported but stays wanted, so the win test on an empty mWantedObjects
        // cannot succeed and the clock decides the end.
        if (object->GetBounds().points.size() < 3 || !object->IsVisible())
            ReportLevel(str::getFormatted("the hidden object \"%s\" is invisible or has no outline of three "
                                          "\"bbox\" points: it can never be found",
                                          object->GetLabel()));
    }
}

// Setting kEnding rather than kFinished lets the next Update run UpdateEnding, which records the
// game's end and stores the set count.
void TVLHogLevel::EndPlay(const str& reason)
{
    ReportLevel(str::getFormatted("%s; play ends", reason));
    mTimeLeft = 0.0f;
    mTimeWarning->Stop();
    mState = kEnding;
}

bool TVLHogLevel::Finished() const
{
    return mState == kFinished && EffectsGone();
}

// Jumping straight to kFinished bypasses UpdateEnding, so no end record is written either; with
// the pools emptied first, Finished need not wait for effects.
void TVLHogLevel::CheatContinue()
{
    DestroyFX();
    mTimeLeft = 0.0f;
    mState = kFinished;
}

const TSpritePtr& TVLHogLevel::GetTimeBar() const
{
    return mTimeBar->GetFill();
}

const TSpritePtr& TVLHogLevel::GetTimeBarBack() const
{
    return mTimeBar->GetBack();
}

// The same eight pools are listed here, in DestroyFX and in EffectsGone, in differing order. A
// pool left out here would freeze its effects, and while EffectsGone still counted them, Finished
// would stay false.
void TVLHogLevel::UpdateEffects()
{
    TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxStars, TVLMgFxBonus, TVLHogFxCollectImage,
                  TVLHogFxBonusDish, TVLHogFxFlyImage>::UpdateAll();
}

void TVLHogLevel::DestroyFX()
{
    TStoragePools<TVLFlyText, TFxFlyImage, TVLMgFxBonus, TVLHogFxCollectImage, TVLHogFxBonusDish, TVLHogFxFlyImage,
                  TFxMoution, TVLMgFxStars>::DestroyAll();
}

bool TVLHogLevel::EffectsGone()
{
    return !TStoragePools<TFxFlyImage, TVLFlyText, TFxMoution, TVLMgFxStars, TVLMgFxBonus, TVLHogFxCollectImage,
                          TVLHogFxBonusDish, TVLHogFxFlyImage>::AnyAlive();
}
