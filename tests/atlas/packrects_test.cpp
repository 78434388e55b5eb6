// The rectangle packer: where images land in a page, which ones turn, and what is left over.
#include "ox/rectpacker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace VT51 {
namespace {

// Feeds image sizes to oxPackRects and checks which images are placed, where they land, whether
// they are turned, and how the pointer vector is reordered. The table from Cases() drives the
// first test, which finds the images again by address because packing changes their order.
// Expected positions rest on two rules seen in the table: images are taken from the largest down,
// and neighbours stand one texel apart. The later tests pin the order of the vector afterwards,
// the comparison that ranks images, and the empty input.
struct TImageSpec
{
    int32_t w, h;
    bool noRotate;
};

// Where an image is expected: placed at rect (turned or not), or left over.
struct TPlace
{
    bool placed;
    TRect rect;
    bool rotated;
};
// The rectangle is the area taken in the page, right and bottom exclusive. A 100 x 50 image that
// turns is therefore At(0, 0, 50, 100, true).
constexpr TPlace At(int32_t l, int32_t t, int32_t r, int32_t b, bool rotated = false)
{
    return {true, TRect(l, t, r, b), rotated};
}
// Only the placed flag is read for a left-over. Its expected rectangle comes from the image's own
// size, so the empty one here is a filler.
constexpr TPlace kLeftOver{false, TRect(), false};

struct TPackCase
{
    const char* label;
    TRect page;
    std::vector<TImageSpec> images;
    // The expected return value of oxPackRects, which has to equal the number of At entries in the
    // list below.
    int placed;
    std::vector<TPlace> expected; // one per image, in the order given
};

const std::vector<TPackCase>& Cases()
{
    // The texel between neighbours decides the first three cases: two squares need 64 + 1 + 64 =
    // 129, which fits a side of 136 but not one of 128. In the strip case the 100 x 50 image goes
    // first and turns to fill the height of 100. The strip left starts at x = 51, takes the 40 x
    // 80 image up to 91, and the 30 x 30 one follows at 92.
    static const std::vector<TPackCase> cases = {
        {"four squares fill a 136 x 136 page",
         {0, 0, 136, 136},
         {{64, 64, false}, {64, 64, false}, {64, 64, false}, {64, 64, false}},
         4,
         // Equal sizes: the image given last is placed first.
         {At(65, 65, 129, 129), At(65, 0, 129, 64), At(0, 65, 64, 129), At(0, 0, 64, 64)}},
        {"a 128 x 128 page takes one square",
         {0, 0, 128, 128},
         {{64, 64, false}, {64, 64, false}, {64, 64, false}, {64, 64, false}},
         1,
         {kLeftOver, kLeftOver, kLeftOver, At(0, 0, 64, 64)}},
        {"a 136 x 128 page takes two squares",
         {0, 0, 136, 128},
         {{64, 64, false}, {64, 64, false}, {64, 64, false}, {64, 64, false}},
         2,
         {kLeftOver, kLeftOver, At(65, 0, 129, 64), At(0, 0, 64, 64)}},
        {"the wide image turns into the strip beside the others",
         {0, 0, 128, 100},
         {{30, 30, false}, {40, 80, false}, {100, 50, false}},
         3,
         {At(92, 0, 122, 30), At(51, 0, 91, 80), At(0, 0, 50, 100, true)}},
        {"an image of the page's size fills it", {0, 0, 64, 32}, {{64, 32, false}}, 1, {At(0, 0, 64, 32)}},
        {"an image of the page's size turned is placed turned",
         {0, 0, 64, 32},
         {{32, 64, false}},
         1,
         {At(0, 0, 64, 32, true)}},
        {"a no-rotate image never turns to fit", {0, 0, 40, 10}, {{10, 40, true}}, 0, {kLeftOver}},
        {"a no-rotate image is cut off along the side with more room",
         {0, 0, 100, 40},
         {{10, 40, true}, {30, 20, true}},
         2,
         {At(0, 0, 10, 40), At(11, 0, 41, 20)}},
        {"an image larger than the page both ways is left over, smaller ones still placed",
         {0, 0, 32, 32},
         {{8, 8, false}, {40, 40, false}, {16, 16, false}},
         2,
         {At(0, 17, 8, 25), kLeftOver, At(0, 0, 16, 16)}},
        {"a page offset from the origin places inside itself",
         {10, 20, 42, 52},
         {{32, 32, false}},
         1,
         {At(10, 20, 42, 52)}},
    };
    return cases;
}

TEST(PackRects, PlacesImagesAsTheTreeCutsThePage)
{
    for (const TPackCase& c : Cases())
    {
        SCOPED_TRACE(c.label);
        std::vector<std::unique_ptr<TImageInfo>> owned;
        std::vector<TImageInfo*> images;
        for (const TImageSpec& spec : c.images)
        {
            // The images live on the heap, so the raw pointers stay valid while this vector grows.
            // It also keeps the order given, which the packed vector loses.
            owned.push_back(std::make_unique<TImageInfo>(spec.w, spec.h, spec.noRotate));
            images.push_back(owned.back().get());
        }

        const int placed = oxPackRects(c.page, &images);

        EXPECT_EQ(placed, c.placed);
        ASSERT_EQ(images.size(), c.images.size()) << "every image given stays in the vector";
        for (size_t i = 0; i < owned.size(); ++i)
        {
            SCOPED_TRACE(i);
            const TImageInfo& image = *owned[i];
            // Equal squares cannot be told apart by size, so the address identifies the image. The
            // index found shows on which side of the placed count it ended up.
            const auto where = std::find(images.begin(), images.end(), &image) - images.begin();
            const TPlace& expected = c.expected[i];
            if (expected.placed)
            {
                EXPECT_LT(where, placed) << "placed images come first";
                EXPECT_EQ(image.mRect, expected.rect);
                EXPECT_EQ(image.mRotated, expected.rotated);
            }
            else
            {
                EXPECT_GE(where, placed) << "left-over images come last";
                // A failed attempt must leave no trace in the image: its rectangle still starts at
                // the origin and has the unturned size.
                EXPECT_EQ(image.mRect, TRect(0, 0, c.images[i].w, c.images[i].h)) << "left-overs keep their size";
            }
        }
    }
}

TEST(PackRects, PlacedImagesComeInTreeOrderAndLeftOversInFailureOrder)
{
    TImageInfo a(64, 64), b(64, 64), c(64, 64), d(64, 64);
    std::vector<TImageInfo*> images{&a, &b, &c, &d};
    ASSERT_EQ(oxPackRects(TRect(0, 0, 136, 136), &images), 4);
    // Tree order: the left column top to bottom, then the right column.
    std::vector<TRect> rects;
    for (TImageInfo* image : images)
        rects.push_back(image->mRect);
    // Read through the reordered vector, not through a to d, so this checks the order of the
    // pointers as well as the positions.
    EXPECT_EQ(rects, (std::vector<TRect>{{0, 0, 64, 64}, {0, 65, 64, 129}, {65, 0, 129, 64}, {65, 65, 129, 129}}));

    // Largest first: the big image fails first, then the middle one.
    TImageInfo small(10, 10), middle(50, 50), big(90, 90);
    // Only the 10 x 10 image fits the 20 x 20 page. The left-overs follow it in the order they
    // were tried, 90 before 50, which is not the order given.
    std::vector<TImageInfo*> leftovers{&small, &middle, &big};
    ASSERT_EQ(oxPackRects(TRect(0, 0, 20, 20), &leftovers), 1);
    EXPECT_EQ(leftovers, (std::vector<TImageInfo*>{&small, &big, &middle}));
}

TEST(PackRects, SortKeyIsTheLongerSideThenTheShorter)
{
    // The third argument forbids turning, so tallFixed is 40 wide and 10 high. Its key starts with
    // 10 and sorts below the square's 30; if it could turn, its key would start with 40 and sort
    // above. The wide and wider pair tie at 40 and are decided by 10 against 20.
    const TImageInfo tall(10, 40), wide(40, 10), square(30, 30), wider(40, 20), tallFixed(40, 10, true);
    EXPECT_FALSE(sortLargestDim(&tall, &wide)) << "a turnable image's key ignores its orientation";
    EXPECT_FALSE(sortLargestDim(&wide, &tall));
    EXPECT_TRUE(sortLargestDim(&square, &tall));
    EXPECT_TRUE(sortLargestDim(&wide, &wider));
    EXPECT_TRUE(sortLargestDim(&tallFixed, &square)) << "a no-rotate image is keyed by its height first";
}

TEST(PackRects, NoImagesPlacesNothing)
{
    std::vector<TImageInfo*> images;
    EXPECT_EQ(oxPackRects(TRect(0, 0, 32, 32), &images), 0);
    EXPECT_TRUE(images.empty());
}

} // namespace
} // namespace VT51
