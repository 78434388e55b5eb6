// The draw cache's index of pending quads: whatever it merges, it never names a batch earlier
// than the latest one holding a quad that shares a pixel with the asked one (so no quad passes
// another it covers), and it names exactly that batch where the quads lie apart.
#include "core/render/quad_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace VT51::test {
namespace {

struct TIndexedQuad
{
    TQuadIndex::TArea area;
    int32_t batch;
};

// The latest batch after floor with a quad that shares a pixel with the area: the exact answer.
int32_t LatestByHand(const std::vector<TIndexedQuad>& quads, const TQuadIndex::TArea& area, int32_t floor)
{
    int32_t latest = TQuadIndex::kNone;
    for (const TIndexedQuad& quad : quads)
        if (quad.batch > floor && quad.batch > latest && TQuadIndex::Overlap(area, quad.area))
            latest = quad.batch;
    return latest;
}

struct TIndexCase
{
    const char* name;
    int quads;
    float minSide, maxSide; // of the quads, on a 1024 x 768 target
    bool exact;             // apart enough that no cell fills up
};

const TIndexCase kIndexCases[] = {
    {"a few small quads", 12, 8, 40, true},
    {"many small quads crowding cells", 3000, 4, 24, false},
    {"quads of every size, some larger than a quarter of the target", 400, 4, 600, false},
    {"quads reaching beyond the target", 300, 50, 1500, false},
};

TEST(QuadIndex, NeverNamesABatchEarlierThanTheLatestUnderAQuad)
{
    std::mt19937 random(7);
    for (const TIndexCase& c : kIndexCases)
    {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<float> x(-100.0f, 1100.0f), y(-100.0f, 850.0f), side(c.minSide, c.maxSide);
        std::uniform_int_distribution<int32_t> batch(0, int32_t(TQuadIndex::kMaxBatches) - 1);
        auto randomArea = [&] {
            const float left = x(random), top = y(random);
            return TQuadIndex::TArea{left, top, left + side(random), top + side(random)};
        };
        TQuadIndex index;
        index.Reset(1024.0f, 768.0f);
        std::vector<TIndexedQuad> quads;
        for (int i = 0; i < c.quads; ++i)
        {
            quads.push_back({randomArea(), batch(random)});
            index.Add(quads.back().area, uint32_t(quads.back().batch));
        }
        int named = 0, exact = 0;
        for (int ask = 0; ask < 500; ++ask)
        {
            const TQuadIndex::TArea area = randomArea();
            const int32_t floor = batch(random) - 1;
            uint64_t checks = 0;
            const int32_t answer = index.LatestOverlapping(area, floor, int32_t(TQuadIndex::kMaxBatches), checks);
            const int32_t byHand = LatestByHand(quads, area, floor);
            ASSERT_GE(answer, byHand) << "ask " << ask;
            EXPECT_LE(checks, TQuadIndex::kMaxChecks);
            named += answer != TQuadIndex::kNone;
            exact += answer == byHand;
        }
        if (c.exact)
            EXPECT_EQ(exact, 500);
        EXPECT_GT(named, 0);
    }
}

TEST(QuadIndex, QuadsLessThanAPixelApartOverlapAndAResetForgetsThem)
{
    TQuadIndex index;
    index.Reset(256.0f, 256.0f);
    index.Add({10, 10, 20, 20}, 3);
    uint64_t checks = 0;
    EXPECT_EQ(index.LatestOverlapping({20.5f, 10, 30, 20}, -1, 31, checks), 3);
    EXPECT_EQ(index.LatestOverlapping({21.0f, 10, 30, 20}, -1, 31, checks), TQuadIndex::kNone);
    EXPECT_EQ(index.LatestOverlapping({20.5f, 10, 30, 20}, 3, 31, checks), TQuadIndex::kNone) << "not after the floor";
    index.Reset(256.0f, 256.0f);
    EXPECT_EQ(index.LatestOverlapping({10, 10, 20, 20}, -1, 31, checks), TQuadIndex::kNone);
}

TEST(QuadIndex, AQuadWithABoundNotANumberCoversEveryPixel)
{
    // A cell filled with four quads of batches 1 and 0, the first at (4,4)-(20,20); then a quad
    // of batch 1 with a bound that is not a number, which the full cell merges with that first
    // quad, of its own batch. A quad at (4,4)-(20,20) still finds batch 1 under it, and a quad
    // asked with such a bound finds the latest batch anywhere.
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    const TQuadIndex::TArea unknownAreas[] = {
        {notANumber, notANumber, notANumber, notANumber},
        {notANumber, 4, 20, 20},
        {4, 4, 20, notANumber},
    };
    for (const TQuadIndex::TArea& unknown : unknownAreas)
    {
        SCOPED_TRACE(testing::Message() << unknown.left << " " << unknown.top << " " << unknown.right << " "
                                        << unknown.bottom);
        TQuadIndex index;
        index.Reset(1024.0f, 768.0f);
        index.Add({4, 4, 20, 20}, 1);
        index.Add({50, 4, 54, 8}, 0);
        index.Add({4, 50, 8, 54}, 1);
        index.Add({40, 40, 44, 44}, 0);
        index.Add(unknown, 1);
        uint64_t checks = 0;
        EXPECT_EQ(index.LatestOverlapping({4, 4, 20, 20}, -1, 0, checks), 1);
        EXPECT_EQ(index.LatestOverlapping({600, 600, 610, 610}, -1, 0, checks), 1) << "far from the known quads";
        EXPECT_EQ(index.LatestOverlapping(unknown, -1, 31, checks), 1);
    }
}

} // namespace
} // namespace VT51::test
