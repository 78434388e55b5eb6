// The up-in-the-air waves: which objects rise and what they carry. Outside the tutorial's first
// two taps every wave throws each distinct product of the recipe once and fills the rest with
// products the set does not need. The draws are bounded: data that cannot fill a wave (fewer idle
// objects than products due, no product outside the recipe, a tutorial without its objects 4 and
// 7) places what it can, with a debug line, instead of drawing for ever.
#include "minigames/up_in_the_air/level.h"

#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "ox/oxos.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace {

// Far more draws than a fillable wave ever needs.
constexpr int kMaxDraws = 1000;
// The tutorial's first two taps are on these objects, in step order.
constexpr size_t kFirstTutorialObject = 7;
constexpr size_t kSecondTutorialObject = 4;
// Other products keep off these objects while the tutorial's hints are on the way.
constexpr size_t kTutorialKeepOff = 9;

// The current step while the tutorial runs, else -1.
int RunningTutorialStep()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (!tutorial || tutorial->IsOver())
        return -1;
    return int(tutorial->GetCurrentStep());
}

int Draw(int count)
{
    return TGameRandom::RandRange(0, count - 1);
}

} // namespace

void TVLUaLevel::Swap()
{
    const int step = RunningTutorialStep();
    std::set<int> toPlace;
    if (step == kUaCollectPlate1)
        toPlace.insert(mRecipe[1]);
    else if (step == kUaCollectPlate2)
        toPlace.insert(mRecipe[0]);
    else
        toPlace.insert(mRecipe.begin(), mRecipe.end());

    int count = int(mQuantity);
    if (count < int(toPlace.size()))
    {
        // A product of the recipe left out of every wave would leave every set unfinished, and
        // an empty wave would end at once and start the next in every frame.
        ReportWaveCut("it is due fewer products than the recipe has; it throws the recipe's");
        count = int(toPlace.size());
    }
    while (count > 0)
    {
        const bool pending = !toPlace.empty();
        TVLUaObject* object = PickIdleObject(pending);
        if (!object)
        {
            ReportWaveCut("no idle object is left for it");
            break;
        }
        int number = 0;
        if (pending)
        {
            number = *toPlace.begin();
            toPlace.erase(toPlace.begin());
        }
        else
        {
            number = DrawUnneededProduct();
            if (number == 0)
            {
                ReportWaveCut("every product is needed by the set");
                break;
            }
        }
        object->SetType(number, mProductTags.getTag(number));
        object->SetShowTime(mShowTime);
        // A product 0 (the recipe's empty slot) stays out of view but counts as placed.
        object->StartShow();
        --count;
    }
    uakeys::WriteFloat(uakeys::kComboTime, mShowTime * mComboTimeFactor);
    mPlaced = true;
}

int TVLUaLevel::DrawUnneededProduct()
{
    if (mProductCount <= int(mStillNeeded.size()))
        return 0;
    for (int draw = 0; draw < kMaxDraws; ++draw)
    {
        const int number = 1 + Draw(mProductCount);
        if (!IsNeeded(number))
            return number;
    }
    for (int number = 1; number <= mProductCount; ++number)
        if (!IsNeeded(number))
            return number;
    return 0;
}

size_t TVLUaLevel::GetRandomObject(bool pending)
{
    const size_t count = mObjects.size();
    size_t index = size_t(Draw(int(count)));
    const int step = RunningTutorialStep();
    if (step < 0)
        return index;
    if (pending && (step == kUaCollectPlate1 || step == kUaCollectPlate2))
    {
        const size_t wanted = step == kUaCollectPlate1 ? kFirstTutorialObject : kSecondTutorialObject;
        if (wanted < count)
            return wanted;
        if (!mTutorialCutReported)
        {
            mTutorialCutReported = true;
            oxWriteDbg(str::getFormatted("Up in the air: the tutorial points at objects 7 and 4, but the level has "
                                         "%d objects; its products rise on drawn objects",
                                         int(count)));
        }
        return index;
    }
    if (!pending && step <= kUaCollectPlate2)
        for (int draw = 0; (index == kFirstTutorialObject || index == kTutorialKeepOff) && draw < kMaxDraws; ++draw)
            index = size_t(Draw(int(count)));
    return index;
}

TVLUaObject* TVLUaLevel::PickIdleObject(bool pending)
{
    if (mObjects.empty())
        return nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw)
    {
        TVLUaObject* object = mObjects[GetRandomObject(pending)];
        if (object->GetState() == TVLUaObject::kIdle)
            return object;
    }
    // Whatever the draws missed, an idle object still serves.
    for (TVLUaObject* object : mObjects)
        if (object->GetState() == TVLUaObject::kIdle)
            return object;
    return nullptr;
}

void TVLUaLevel::ReportWaveCut(const char* why)
{
    if (mWaveCutReported)
        return;
    mWaveCutReported = true;
    oxWriteDbg(str::getFormatted("Up in the air: a wave places other than its due products: %s", why));
}
