/*
 * Produces pseudo-random 32-bit words with the Mersenne Twister and scales them into floats,
 * doubles and integers in a range. Seeding fills mState and leaves mIndex at its end, so the first
 * draw rebuilds the block before reading from it. Rand32 is the one source of words for the other
 * draws. They share one state, so the order and kind of calls decide the sequence.
 */
#include "ox/random.h"

#include <cmath>

namespace VT51 {

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7FFFFFFFu;

// Just below 2^-32, so that 0xFFFFFFFF still maps below 1.0 after narrowing to float.
constexpr double kFloatScale = 0x1.ffffff0000008p-33;

const uint32_t kDefaultKey[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};

} // namespace

TRandom::TRandom() : mState{}, mIndex(kStateSize + 1)
{
    SeedArray(kDefaultKey, 4);
}

void TRandom::Seed(uint32_t seed)
{
    mState[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
    {
        const uint32_t prev = mState[i - 1];
        // Seed 0 gives 0, then 0 + 1 = 1, then 1812433253 * 1 + 2 = 1812433255; adding i keeps a
        // zero seed from filling the state with zeros.
        mState[i] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    mIndex = kStateSize;
}

void TRandom::SeedArray(const uint32_t* key, int count)
{
    static const uint32_t kZeroKey[] = {0};
    if (key == nullptr || count < 1)
    {
        key = kZeroKey;
        count = 1;
    }

    Seed(19650218u);
    int i = 1;
    int j = 0;
    auto advance = [this, &i]() {
        if (++i >= kStateSize)
        {
            // Word 0 takes the last word, so that mState[i - 1] at i = 1 carries on from the end
            // of the array.
            mState[0] = mState[kStateSize - 1];
            i = 1;
        }
    };

    for (int k = count > kStateSize ? count : kStateSize; k > 0; --k)
    {
        const uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1664525u)) + key[j] + static_cast<uint32_t>(j);
        advance();
        if (++j >= count)
            j = 0;
    }
    for (int k = kStateSize - 1; k > 0; --k)
    {
        const uint32_t prev = mState[i - 1];
        mState[i] = (mState[i] ^ ((prev ^ (prev >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        advance();
    }
    // A fixed non-zero word rules out the all-zero state, from which Regenerate could make only
    // zeros.
    mState[0] = 0x80000000u;
}

void TRandom::Regenerate()
{
    // Works in place and in ascending order: once k + kShift wraps, the words read are ones this
    // pass has already rewritten.
    for (int k = 0; k < kStateSize; ++k)
    {
        const uint32_t y = (mState[k] & kUpperMask) | (mState[(k + 1) % kStateSize] & kLowerMask);
        mState[k] = mState[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    mIndex = 0;
}

uint32_t TRandom::Rand32()
{
    if (mIndex >= kStateSize)
        Regenerate();

    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

float TRandom::UnitFloat(uint32_t value)
{
    return static_cast<float>(static_cast<double>(value) * kFloatScale);
}

float TRandom::RandFloat()
{
    return UnitFloat(Rand32());
}

double TRandom::RandDouble()
{
    const uint32_t a = Rand32() >> 5;
    const uint32_t b = Rand32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

int TRandom::RandRange(int low, int high)
{
    // Both ends are included and the span is a double, since high - low can overflow an int. For
    // -2 to 3 the span is 6, and a draw of 0.5 gives -2 + 3 = 1.
    const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
    return static_cast<int>(static_cast<double>(low) + std::trunc(RandDouble() * span));
}

} // namespace VT51
