// The flip-the-plate waves: which plates flip over and what they show. The draws are bounded:
// data that cannot fill a wave (too few free plates, too few types) shows a smaller wave, and a
// wave due less than one plate shows one, each with a debug line, instead of drawing for ever or
// starting a wave in every frame.
#include "minigames/flip_the_plate/level.h"

#include <algorithm>

#include "minigames/flip_the_plate/plate.h"
#include "minigames/framework/tutorial.h"
#include "ox/oxos.h"
#include "progress/metrics.h"
#include "toolkit/gamerandom.h"

using namespace VT51;

namespace {

// Far more draws than a fillable wave ever needs.
constexpr int kMaxDraws = 1000;
// The tutorial's first three steps point at these plates, in step order.
constexpr size_t kTutorialPlates[3] = {9, 2, 15};

bool IsTutorialPlate(size_t index)
{
    return std::find(std::begin(kTutorialPlates), std::end(kTutorialPlates), index) != std::end(kTutorialPlates);
}

// The current step while the tutorial leads the first three waves, else -1.
int LeadingTutorialStep()
{
    const TVLMgTutorial* tutorial = TVLMgTutorial::GetInstance();
    if (!tutorial || tutorial->IsOver())
        return -1;
    return int(tutorial->GetCurrentStep());
}

} // namespace

void TVLFpLevel::Swap()
{
    if (!mFirstWaveDone)
    {
        mFirstWaveDone = true;
        mLastTapResult = kTapNone;
        mWaveNumber = 1;
        mWaitingForFirstShow = true;
    }
    else
    {
        TMetrics::MinigamePlateEnd(mWaveNumber, mLastTapResult, mPlayMilliseconds);
        mLastTapResult = kTapNone;
        ++mWaveNumber;
    }

    int count = int(mPlatesPerWave);
    if (count < 1)
    {
        // An empty wave would end at once and start the next in every frame.
        ReportWaveCut("it is due less than one plate; it shows one");
        count = 1;
    }
    int neededLeft = int(std::max(float(count) * mNeededPlatesFactor, 1.0f));
    bool first = true;
    int draws = 0;
    while (count > 0)
    {
        TVLFpObject* plate = PickIdlePlate(first);
        if (!plate)
        {
            ReportWaveCut("no free plate is left for it");
            break;
        }
        int type = mNeededType;
        if (first)
            --neededLeft;
        else
        {
            type = DrawType(neededLeft);
            if (type == 0)
            {
                ReportWaveCut("no plate type may be shown any more");
                break;
            }
            if (type < 0)
            {
                // The needed type once too often: both the plate and the type are drawn again.
                if (++draws < kMaxDraws)
                    continue;
                ReportWaveCut("the draws found no allowed type");
                break;
            }
        }
        plate->SetType(type);
        plate->SetShowTime(mShowTime);
        plate->SetComboTime(mShowTime * mComboTimeFactor);
        plate->StartShow();
        --count;
        first = false;
    }
    mWavesStarted = true;
}

int TVLFpLevel::DrawType(int& neededLeft)
{
    const bool otherTypes = mTypeCount >= 2 || (mTypeCount == 1 && mNeededType != 1);
    if (mTypeCount < 1 || (!otherTypes && neededLeft <= 0))
        return 0;
    const int type = TGameRandom::RandRange(0, mTypeCount - 1) + 1;
    if (type != mNeededType)
        return type;
    if (neededLeft <= 0)
        return -1;
    --neededLeft;
    return type;
}

size_t TVLFpLevel::GetRandomObject(bool first)
{
    const size_t count = mPlates.size();
    size_t index = size_t(TGameRandom::RandRange(0, int(count) - 1));
    const int step = LeadingTutorialStep();
    if (step < 0 || step > 2)
        return index;
    if (first)
        return kTutorialPlates[step] < count ? kTutorialPlates[step] : index;
    for (int draw = 0; IsTutorialPlate(index) && draw < kMaxDraws; ++draw)
        index = size_t(TGameRandom::RandRange(0, int(count) - 1));
    return index;
}

bool TVLFpLevel::MayShow(size_t index, bool first) const
{
    if (index >= mPlates.size() || mPlates[index]->GetState() != TVLFpObject::kIdle)
        return false;
    const int step = LeadingTutorialStep();
    return first || step < 0 || step > 2 || !IsTutorialPlate(index);
}

TVLFpObject* TVLFpLevel::PickIdlePlate(bool first)
{
    if (mPlates.empty())
        return nullptr;
    for (int draw = 0; draw < kMaxDraws; ++draw)
        if (const size_t index = GetRandomObject(first); MayShow(index, first))
            return mPlates[index];
    // Whatever the draws missed, a plate that may show still serves.
    for (size_t index = 0; index < mPlates.size(); ++index)
        if (MayShow(index, first))
            return mPlates[index];
    return nullptr;
}

void TVLFpLevel::ReportWaveCut(const char* why)
{
    if (mWaveCutReported)
        return;
    mWaveCutReported = true;
    oxWriteDbg(str::getFormatted("Flip the plate: wave %d shows other than its due plates: %s", mWaveNumber, why));
}
