// The stacker's product stream: the queue filled from shuffled bags with a share of bad products
// that follows the progress, the two creation channels over the product slots, and where a new
// product starts.
#include <algorithm>
#include <cstdlib>

#include "minigames/stacker/flow.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/oxos.h"

using namespace VT51;

namespace {

constexpr int kProductLayer = 1200;
// Vertical room left between a new product moved up and the one it came too close to.
constexpr float kClearance = 5.0f;

// A uniform shuffle driven by the generator (Fisher-Yates).
void Shuffle(unsigned* first, size_t count, TRandom& random)
{
    for (size_t i = count; i > 1; --i)
        std::swap(first[i - 1], first[random.Rand32() % i]);
}

void RefillBag(std::deque<unsigned>& bag, std::vector<unsigned>& indices, TRandom& random)
{
    // An empty list could never fill its bag.
    if (indices.empty())
        return;
    while (bag.size() < TVLStackerLevel::kQueueFill)
    {
        // The next refill starts from this order.
        Shuffle(indices.data(), indices.size(), random);
        bag.insert(bag.end(), indices.begin(), indices.end());
    }
}

bool CreationHeld(unsigned step)
{
    return step == kStCollectDish1 || step == kStCollectDish2 || step == kStCollectTimer || step == kStCollectBadFood;
}

} // namespace

float stflow::AtProgress(float start, float finish, float progress)
{
    return start + (finish - start) * progress;
}

unsigned stflow::BadCount(float ratioStart, float ratioFinish, float progress)
{
    const int count = int(AtProgress(ratioStart, ratioFinish, progress) * float(TVLStackerLevel::kQueueFill));
    return unsigned(std::clamp(count, 0, int(TVLStackerLevel::kQueueFill)));
}

unsigned stflow::ChannelSlot(uint32_t draw, unsigned slotCount, unsigned channel)
{
    return 2 * (draw % (slotCount / 2)) + channel;
}

TVec2 stflow::ClearOfFalling(TVec2 point, const std::vector<TVLStackerProduct*>& falling, const TVec2& minDistance)
{
    // Every move goes up, above the product it came near, so the passes end.
    for (bool moved = true; moved;)
    {
        moved = false;
        for (const TVLStackerProduct* product : falling)
        {
            const TVec2& other = product->GetPosition();
            const int dx = std::abs(int(point.x - other.x));
            const int dy = std::abs(int(point.y - other.y));
            if (float(dx) < minDistance.x && float(dy) < minDistance.y)
            {
                point.y = other.y - minDistance.y - kClearance;
                moved = true;
            }
        }
    }
    return point;
}

float TVLStackerLevel::Unit()
{
    return TRandom::UnitFloat(mRandom.Rand32());
}

unsigned TVLStackerLevel::GetBadCount() const
{
    return stflow::BadCount(mBadRatioStart, mBadRatioFinish, GetProgress());
}

TVec2 TVLStackerLevel::GetDelayRange() const
{
    const float progress = GetProgress();
    return TVec2(stflow::AtProgress(mDelayStart.x, mDelayFinish.x, progress),
                 stflow::AtProgress(mDelayStart.y, mDelayFinish.y, progress));
}

float TVLStackerLevel::GetFallSpeed(bool bad) const
{
    return bad ? stflow::AtProgress(mBadSpeedStart, mBadSpeedFinish, GetProgress())
               : stflow::AtProgress(mGoodSpeedStart, mGoodSpeedFinish, GetProgress());
}

void TVLStackerLevel::PopulateProductQueue()
{
    RefillBag(mGoodBag, mGoodIndices, mShuffleRandom);
    RefillBag(mBadBag, mBadIndices, mShuffleRandom);
    if (!mQueue.empty())
        return;
    const unsigned badCount = GetBadCount();
    for (unsigned i = 0; i < kQueueFill; ++i)
        mQueuePattern[i] = i < badCount ? 1u : 0u;
    Shuffle(mQueuePattern, kQueueFill, mShuffleRandom);
    for (unsigned bad : mQueuePattern)
    {
        // A list without products gives its entries to the other list.
        const bool takeBad = bad ? !mBadBag.empty() : mGoodBag.empty();
        std::deque<unsigned>& bag = takeBad ? mBadBag : mGoodBag;
        if (bag.empty())
            continue;
        const std::vector<const TiXmlElement*>& kinds = takeBad ? mBad : mGood;
        mQueue.push_back({kinds[bag.front()], takeBad});
        bag.pop_front();
    }
}

TVLStackerLevel::TProduct TVLStackerLevel::TakeQueueEntry()
{
    if (mQueue.empty())
        return TProduct();
    TProduct entry = mQueue.front();
    mQueue.pop_front();
    PopulateProductQueue();
    if (TutorialStep() > kStCollectBadFood)
        return entry;
    // Before the tutorial's last step bad entries are dropped and used up. A stream of nothing
    // but bad products would drop them for ever: after a whole queue of them the first good
    // product stands in.
    for (unsigned dropped = 0; entry.bad; ++dropped)
    {
        if (dropped >= kQueueFill || mQueue.empty())
        {
            if (!mBadDropReported)
                oxWriteDbg("Stacker: the queue holds only bad products before the tutorial's last step: "
                           "the first good product falls instead");
            mBadDropReported = true;
            return TProduct{mGood.empty() ? nullptr : mGood.front(), false};
        }
        entry = mQueue.front();
        mQueue.pop_front();
        PopulateProductQueue();
    }
    return entry;
}

void TVLStackerLevel::ProcessProductsCreation(float dt)
{
    const unsigned step = TutorialStep();
    if (mState != kPlay || CreationHeld(step))
        return;
    const unsigned slotCount = unsigned(mSlots.size());
    for (unsigned channel = 0; channel < kChannels; ++channel)
    {
        float& timer = mSlots[channel].timer;
        timer -= dt;
        if (timer > 0.0f)
            continue;
        const uint32_t draw = mRandom.Rand32();
        TProduct entry = TakeQueueEntry();
        if (step == kStCollectSameFood)
            entry = TProduct{mGood.empty() ? nullptr : mGood.front(), false};
        if (entry.element)
            CreateProduct(entry.element, entry.bad,
                          GetNewProductPosition(mSlots[stflow::ChannelSlot(draw, slotCount, channel)]));
        const TVec2 delay = GetDelayRange();
        timer = delay.x + Unit() * (delay.y - delay.x);
    }
}

TVec2 TVLStackerLevel::GetNewProductPosition(const TSlot& slot)
{
    const float x = slot.xMin + (slot.xMax - slot.xMin) * Unit();
    const float y = slot.yMin + (slot.yMax - slot.yMin) * Unit();
    return stflow::ClearOfFalling(TVec2(x, y), mFalling, mMinDistance);
}

void TVLStackerLevel::CreateProduct(const TiXmlElement* element, bool bad, const TVec2& position)
{
    TVLStackerProduct* product = new TVLStackerProduct(element, bad);
    product->SetLayer(kProductLayer);
    product->SetPosition(position);
    product->SetFallSpeed(GetFallSpeed(bad));
    mFalling.push_back(product);
}
