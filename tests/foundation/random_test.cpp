/*
 * Checks the generator's word sequence against known MT19937 outputs and std::mt19937, then checks
 * the float, double and range draws built on it. The tests seed one or two generators, draw in
 * step and compare. Expected words assume a fresh seed, so a draw added or removed ahead of a
 * comparison shifts the ones after it.
 */
#include "ox/random.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using VT51::TRandom;

namespace {

const uint32_t kReferenceKey[] = {0x123, 0x234, 0x345, 0x456};

TEST(RandomTest, SingleWordSeedGivesTheReferenceSequence)
{
    TRandom random;
    random.Seed(5489);
    const uint32_t expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t value : expected)
        EXPECT_EQ(random.Rand32(), value);
}

TEST(RandomTest, SingleWordSeedMatchesStandardEngineAcrossRegenerations)
{
    for (uint32_t seed : {0u, 1u, 5489u, 0x80000000u, 0xFFFFFFFFu})
    {
        TRandom random;
        random.Seed(seed);
        std::mt19937 reference(seed);
        // MT19937 keeps 624 words of state, so 2000 draws cross into a new block at 624, 1248 and
        // 1872.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(random.Rand32(), reference()) << "seed " << seed << " output " << i;
    }
}

TEST(RandomTest, KeyArraySeedGivesTheReferenceSequence)
{
    TRandom random;
    random.SeedArray(kReferenceKey, 4);
    const uint32_t first[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (uint32_t value : first)
        EXPECT_EQ(random.Rand32(), value);
    // Five words are already drawn; 994 more leave the 1000th as the next one.
    for (int i = 5; i < 999; ++i)
        random.Rand32();
    EXPECT_EQ(random.Rand32(), 3460025646u); // the 1000th output
}

TEST(RandomTest, KeyArraySeedIsFullyDeterminedByTheKey)
{
    TRandom a;
    TRandom b;
    // Moves a off its starting state, which SeedArray must then wipe out completely.
    a.Rand32();
    a.SeedArray(kReferenceKey, 4);
    b.SeedArray(kReferenceKey, 4);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(a.Rand32(), b.Rand32());
}

TEST(RandomTest, KeyLongerThanTheStateIsAccepted)
{
    std::vector<uint32_t> key(1000);
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint32_t>(i * 2654435761u);
    TRandom a;
    TRandom b;
    a.SeedArray(key.data(), static_cast<int>(key.size()));
    key.back() ^= 1; // the words past the state size still count
    b.SeedArray(key.data(), static_cast<int>(key.size()));
    EXPECT_NE(a.Rand32(), b.Rand32());
}

TEST(RandomTest, EmptyKeySeedsLikeKeyZero)
{
    const uint32_t zero[] = {0};
    TRandom a;
    TRandom b;
    // With a count of 0 the null key must not be read.
    a.SeedArray(nullptr, 0);
    b.SeedArray(zero, 1);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(a.Rand32(), b.Rand32());
}

TEST(RandomTest, DefaultGeneratorsShareOneSequence)
{
    TRandom a;
    TRandom b;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Rand32(), b.Rand32());
}

TEST(RandomTest, RandDoubleUsesTwoOutputsWith53Bits)
{
    // Expected values from an independent MT19937 implementation with the same 53-bit mapping.
    TRandom random;
    random.SeedArray(kReferenceKey, 4);
    // The first words for this key are 1067595299, 955945823 and 477289528. 1067595299 / 2^32 is
    // about 0.24857 and 477289528 / 2^32 about 0.11113, so each call uses up two words.
    EXPECT_DOUBLE_EQ(random.RandDouble(), 0.24856890158782508);
    EXPECT_DOUBLE_EQ(random.RandDouble(), 0.11112762955044497);
    EXPECT_DOUBLE_EQ(random.RandDouble(), 0.9846353141863877);
}

TEST(RandomTest, UnitFloatStaysBelowOne)
{
    struct Case
    {
        uint32_t output;
        float expected;
    };
    const Case cases[] = {
        {0u, 0.0f},
        {0x80000000u, 0.5f},
        {0xFFFFFF00u, 0.99999994f},
        {0xFFFFFFFFu, 0.99999994f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(TRandom::UnitFloat(c.output), c.expected) << std::hex << c.output;
        // Needed besides the check above, which allows 4 float steps of difference and would
        // accept 1.0f for 0.99999994f.
        EXPECT_LT(TRandom::UnitFloat(c.output), 1.0f) << std::hex << c.output;
    }
}

TEST(RandomTest, RandFloatMapsEachOutput)
{
    // Both start from the same default sequence, so they stay in step only if RandFloat uses one
    // word per call.
    TRandom floats;
    TRandom words;
    for (int i = 0; i < 1000; ++i)
    {
        const float value = floats.RandFloat();
        ASSERT_EQ(value, TRandom::UnitFloat(words.Rand32()));
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

TEST(RandomTest, RandRangeIncludesBothEnds)
{
    struct Case
    {
        int low;
        int high;
    };
    // The last range holds 2^32 values, a width that fits neither int nor uint32_t.
    const Case cases[] = {{3, 3}, {0, 9}, {-5, 5}, {-2147483647 - 1, 2147483647}};
    for (const Case& c : cases)
    {
        TRandom random;
        random.Seed(static_cast<uint32_t>(c.low));
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i)
        {
            const int value = random.RandRange(c.low, c.high);
            ASSERT_GE(value, c.low);
            ASSERT_LE(value, c.high);
            seen.insert(value);
        }
        const long long width = static_cast<long long>(c.high) - c.low + 1;
        if (width <= 11)
        {
            // 5000 draws over at most 11 values; the fixed seed makes the outcome the same on each
            // run.
            EXPECT_EQ(static_cast<long long>(seen.size()), width) << c.low << ".." << c.high;
            EXPECT_TRUE(seen.count(c.low) && seen.count(c.high));
        }
    }
}

} // namespace
