// The shelf packer of the text cache pages: rectangles keep a one-pixel gap, similar heights
// share a shelf, freed room is reused (merged with its free neighbours), and a full page says so.
#include <gtest/gtest.h>

#include <vector>

#include "core/text/shelfpacker.h"

namespace VT51 {
namespace {

TRect Take(TShelfPacker& packer, int32_t width, int32_t height)
{
    TRect rect;
    EXPECT_TRUE(packer.Allocate(width, height, rect)) << width << " x " << height;
    return rect;
}

TEST(ShelfPackerTest, RectanglesGoOnShelvesOfTheirHeightClassWithAGapBetween)
{
    TShelfPacker packer(64);
    struct TCase
    {
        int32_t width, height;
        TRect expected;
    } const cases[] = {
        {20, 14, TRect(0, 0, 20, 14)},   // opens a shelf 16 high
        {20, 16, TRect(21, 0, 41, 16)},  // same class: beside it, one pixel apart
        {22, 10, TRect(42, 0, 64, 10)},  // ends on the page's edge: no gap needed there
        {10, 9, TRect(0, 17, 10, 26)},   // the first shelf is full: a new one below, one pixel apart
        {10, 4, TRect(0, 34, 10, 38)},   // another height class: a shelf of its own
        {30, 13, TRect(11, 17, 41, 30)}, // back on the 16-high shelf beside the 9-high rectangle
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(c.expected, Take(packer, c.width, c.height));
    }
}

TEST(ShelfPackerTest, FreedRoomIsReusedAndMergedWithItsNeighbours)
{
    TShelfPacker packer(64);
    const TRect a = Take(packer, 20, 8), b = Take(packer, 20, 8), c = Take(packer, 20, 8);
    EXPECT_EQ(TRect(42, 0, 62, 8), c);
    packer.Free(b);
    EXPECT_EQ(b, Take(packer, 20, 8)); // the same hole
    packer.Free(a);
    packer.Free(b);
    // a and b merged: 41 columns before c, room for 40 pixels and the gap.
    EXPECT_EQ(TRect(0, 0, 40, 8), Take(packer, 40, 8));
    packer.Free(c);
    EXPECT_FALSE(packer.IsEmpty());
}

TEST(ShelfPackerTest, AFullPageRefusesAndEmptyBottomShelvesClose)
{
    TShelfPacker packer(32);
    TRect rect;
    EXPECT_FALSE(packer.Allocate(33, 8, rect)); // wider than the page
    EXPECT_FALSE(packer.Allocate(8, 0, rect));
    const TRect top = Take(packer, 32, 8);
    const TRect bottom = Take(packer, 32, 16);
    EXPECT_EQ(TRect(0, 9, 32, 25), bottom);
    EXPECT_FALSE(packer.Allocate(32, 8, rect)); // a new shelf would start at row 26: no room
    packer.Free(bottom);
    // The emptied bottom shelf is closed: its rows take a shelf of another height.
    const TRect again = Take(packer, 32, 8);
    EXPECT_EQ(TRect(0, 9, 32, 17), again);
    packer.Free(top);
    EXPECT_FALSE(packer.IsEmpty());
    packer.Free(again);
    EXPECT_TRUE(packer.IsEmpty());
    EXPECT_EQ(TRect(0, 0, 32, 32), Take(packer, 32, 32)); // every shelf closed: the whole page again
}

} // namespace
} // namespace VT51
