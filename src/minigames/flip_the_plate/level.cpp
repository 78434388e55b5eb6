// The flip-the-plate level's life: building it from its level file, the checks that its data
// can be played, ending play early, and the effect pools it runs.
#include "minigames/flip_the_plate/level.h"

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/flyimage.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/dishoftheday.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "toolkit/storage.h"
#include "minigames/framework/timebar.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "ox/oxos.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// Used when there is no player progress, or when the current level's own file has no "minigame"
// element.
const char* const kDefaultLevelFile = "config/minigame_flip_the_plate/level_default.xml";
constexpr int kTimeBarLayer = 10;
// The tutorial lays its first three plates at these positions.
constexpr size_t kTutorialPlatesNeeded = 16;

const TiXmlElement* MinigameElement(const str& path)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(path) : nullptr;
    return document ? document->FirstChildElement("minigame") : nullptr;
}

// A tutorial object that is already over counts as not running.
bool TutorialRunning()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    return tutorial && !tutorial->IsOver();
}

} // namespace

TVLFpLevel::TVLFpLevel()
{
    // These resets come before InitLevelData, which then replaces some of them, such as the time
    // and the taps per set, with the level's own values.
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        data->SetInt(fpkeys::kCurrPoints, 0);
        data->SetInt(fpkeys::kPointsForSub, 0);
        data->SetInt(fpkeys::kCurrSubs, 0);
        data->SetFloat(fpkeys::kCurrTimeBonus, 0.0f);
        data->SetFloat(fpkeys::kTime, 1.0f);
        data->SetInt(fpkeys::kComboBreak, 0);
        data->SetInt(fpkeys::kComboBonus, 0);
        data->SetInt(fpkeys::kUpAfterRight, 0);
    }
    // Must exist before InitLevelData, since an unplayable level calls EndPlay there, and EndPlay
    // stops this warning.
    mTimeWarning = std::make_unique<TVLMgTimerWarning>("audio/sfx/minigame_flip_the_plate/timer_warning");
    InitLevelData();
}

TVLFpLevel::~TVLFpLevel()
{
    // The level owns its plates through plain pointers, so they are deleted by hand.
    for (TVLFpObject* plate : mPlates)
        delete plate;
    mPlates.clear();
    // Every pool the level runs goes with it: a flight or a heart left over would resume in the
    // next play and take its seconds off the new time bar.
    DestroyEffects();
    // DestroyEffects leaves the stars alone for the sake of CheatContinue, so they are emptied
    // separately here.
    TStorage<TVLMgFxStars>::DestroyAll();
    mTimeBar.reset();
}

str TVLFpLevel::LevelFilePath(int world, int levelInWorld)
{
    // World 2, level 3 gives level202.xml: the level part counts from 00, so the tenth level ends
    // in 09.
    return str::getFormatted("config/minigame_flip_the_plate/level%d%02d.xml", world, levelInWorld - 1);
}

// Reads the rules, publishes what the panels need, builds the plates and the time bar, and only
// then judges whether the level can be played.
void TVLFpLevel::InitLevelData()
{
    TUserData* progress = TUserData::GetInstance();
    TDataContainer* data = TDataContainer::GetInstance();
    str path = progress ? LevelFilePath(progress->mWorld, progress->mLevelInWorld) : str(kDefaultLevelFile);
    const TiXmlElement* rules = MinigameElement(path);
    if (!rules)
    {
        path = kDefaultLevelFile;
        rules = MinigameElement(path);
    }
    mHasLevelFile = rules != nullptr;
    // The path published is the one finally chosen, so after a fallback it names the default file.
    if (data)
        data->SetStr(fpkeys::kLevelFile, path);

    using namespace xmlattr;
    mLevelTime = mTimeLeft = AttributeFloat(rules, "level_time");
    mTapsPerSet = AttributeInt(rules, "points_for_sub");
    mPlatesPerWaveStart = AttributeFloat(rules, "start_object_quantity");
    // The end value is kept as a signed span from the start: 3 plates rising to 6 store 3, while a
    // show time falling from 2 to 1.5 seconds stores -0.5.
    mPlatesPerWaveRange = AttributeFloat(rules, "end_object_quantity") - mPlatesPerWaveStart;
    mShowTimeStart = AttributeFloat(rules, "start_object_show_time");
    mShowTimeRange = AttributeFloat(rules, "end_object_show_time") - mShowTimeStart;
    mTypeCount = AttributeInt(rules, "max_object_type");
    mNeededType = AttributeInt(rules, "need_object_type");
    mComboTimeFactor = AttributeFloat(rules, "combo_timer_coef");
    mComboBonusFactor = AttributeFloat(rules, "combo_bonus_coef");
    mNeededPlatesFactor = AttributeFloat(rules, "need_quantity_coeff");
    mPlatesPerWave = mPlatesPerWaveStart;
    mShowTime = mShowTimeStart;
    if (data)
    {
        data->SetFloat(fpkeys::kTime, mLevelTime);
        data->SetInt(fpkeys::kPointsForSub, mTapsPerSet);
        data->SetStr(fpkeys::kMsgStart, AttributeText(rules, "msg_start"));
        data->SetStr(fpkeys::kMsgEnd, AttributeText(rules, "msg_end"));
        data->SetStr(fpkeys::kMsgEndFail, AttributeText(rules, "msg_end_fail"));
        data->SetInt(fpkeys::kNeedType, mNeededType);
        data->SetInt(fpkeys::kUpAfterRight, AttributeInt(rules, "up_after_right_click"));
    }
    // Without rules the dish of the day's type is left as it was.
    if (rules)
        mg_dish::SetDishOfTheDayType(AttributeInt(rules, "need_object_type_game"));

    // The positions: the "points" values in document order, as x, y pairs.
    TVLFpObject::TBounds positions;
    // InitBBox serves here as a reader of coordinate pairs. Values 212, 200, 362, 200 give plates
    // at (212, 200) and (362, 200); their order fixes the plate numbers that feed lines and the
    // tutorial use.
    TVLFpObject::InitBBox(ChildElement(rules, "points"), positions);
    for (const TVec2& position : positions.points)
    {
        TVLFpObject* plate = new TVLFpObject();
        plate->SetStartPosition(position);
        mPlates.push_back(plate);
    }

    // The bar's place is read once, so the timer position keys must be set before the level is
    // built. The bonus end keys are handed over as keys, not as values.
    mTimeBar = std::make_unique<TVLMgTimeBar>("minigame_flip_the_plate/timer_back", "minigame_flip_the_plate/timer",
                                              kTimeBarLayer, kTimeBarLayer,
                                              TVec2(data ? data->GetFloat(fpkeys::kTimerPosX, 0.0f) : 0.0f,
                                                    data ? data->GetFloat(fpkeys::kTimerPosY, 0.0f) : 0.0f),
                                              fpkeys::kBonusEndX, fpkeys::kBonusEndY);
    UpdateTime();

    // Checked last because the test needs the plates and the times, and EndPlay overwrites the
    // time left that was set above.
    const str reason = UnplayableReason();
    if (!reason.empty())
        EndPlay(str::getFormatted("%s: %s", path, reason));
}

// The first failing check gives the reason, so a missing file is named before any fault in the
// data.
str TVLFpLevel::UnplayableReason() const
{
    if (!mHasLevelFile)
        return "no \"minigame\" element in the level file or in level_default.xml: nothing to play";
    if (mPlates.empty())
        return "no plate positions";
    if (mLevelTime <= 0.0f)
        return "\"level_time\" is not above 0";
    // Plate types count from 1; 0 stands for no type, as in DrawType.
    if (mNeededType < 1)
        return "\"need_object_type\" is not a plate type";
    // A locked plate stays locked until the set completes, so a set can ask for at most one tap
    // per plate: 16 taps on 16 plates still pass.
    if (mTapsPerSet > int(mPlates.size()))
        return "a set needs more taps than there are plates";
    // Plate 15 is the highest the tutorial uses, and numbering from 0 makes that 16 plates.
    if (TutorialRunning() && mPlates.size() < kTutorialPlatesNeeded)
        return "the tutorial's plates 2, 9 and 15 are missing";
    return str();
}

// Goes to the time up state rather than straight to done, so the level is not yet Finished when
// this returns.
void TVLFpLevel::EndPlay(const str& reason)
{
    oxWriteDbg(str::getFormatted("Flip the plate: %s; play ends", reason));
    mTimeLeft = 0.0f;
    mTimeWarning->Stop();
    mState = kTimeUp;
}

// Being done is not enough: one effect still alive in any pool holds the answer back.
bool TVLFpLevel::Finished() const
{
    return mState == kDone && mTimeLeft <= 0.0f && EffectsGone();
}

void TVLFpLevel::CheatContinue(unsigned count)
{
    // Finished needs the time at 0 as well as the done state, so both are set here; it still
    // answers false until the remaining stars have gone.
    mTimeLeft = 0.0f;
    // The stars are left to run out.
    DestroyEffects();
    mState = kDone;
    // The count goes to the data container only; mSets keeps its value, and a count of 0 leaves
    // the published one alone.
    if (count != 0)
        if (TDataContainer* data = TDataContainer::GetInstance())
            data->SetInt(fpkeys::kCurrSubs, int(count));
}

const TSpritePtr& TVLFpLevel::GetTimeBar() const
{
    // InitLevelData makes the bar even for a level that cannot be played, so it is there for the
    // level's whole life.
    return mTimeBar->GetFill();
}

const TSpritePtr& TVLFpLevel::GetTimeBarBack() const
{
    return mTimeBar->GetBack();
}

void TVLFpLevel::UpdateEffects()
{
    // Keep these pools in step with EffectsGone: one counted there but not updated here would
    // never run out, and the level would never finish.
    TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxStars, TVLFpFxFlyImage, TVLMgFxBonus>::UpdateAll();
}

void TVLFpLevel::DestroyEffects()
{
    TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLFpFxFlyImage, TVLMgFxBonus>::DestroyAll();
}

bool TVLFpLevel::EffectsGone()
{
    return !TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxStars, TVLFpFxFlyImage, TVLMgFxBonus>::AnyAlive();
}
