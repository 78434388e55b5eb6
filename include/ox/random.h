#pragma once
// The engine's pseudo-random generator: 32-bit Mersenne Twister (MT19937) with the
// standard single-word and key-array seeding, plus uniform floats, doubles and ranges.
// A generator is not synchronised: each one belongs to one thread.

#include <cstdint>

namespace VT51 {

class TRandom
{
public:
    static constexpr int kStateSize = 624;

    // Seeded with a fixed key, so every default-constructed generator produces the same
    // sequence until it is reseeded.
    TRandom();

    void Seed(uint32_t seed);
    // Key-array seeding; a null key or a count below 1 seeds as the key {0}.
    void SeedArray(const uint32_t* key, int count);

    uint32_t Rand32();
    // In [0, 1): never 1.0, even for the output 0xFFFFFFFF.
    float RandFloat();
    // The mapping RandFloat applies to one 32-bit output.
    static float UnitFloat(uint32_t value);
    // In [0, 1) with 53 random bits (two outputs).
    double RandDouble();
    // low + trunc(RandDouble() * (high - low + 1)): both ends included when low <= high.
    int RandRange(int low, int high);

private:
    void Regenerate();

    uint32_t mState[kStateSize];
    int32_t mIndex;
};

} // namespace VT51
