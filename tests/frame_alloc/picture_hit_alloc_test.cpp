// A hit test on a picture whose texture came through the resource manager reads the drawn pixels
// kept in memory: asking it, as a tap does and as the whole-game checks do at every pixel of a
// picture, makes no heap allocation (a still picture and an animation's frame alike).
#include <gtest/gtest.h>

#include "ox/animatedtexture.h"
#include "support/alloc_counter.h"
#include "support/restaurant_fixture.h"
#include "toolkit/picturemask.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;
using VT51::test::TAllocationCount;

namespace {

constexpr const char* kPicture = "restaurants/log_ride/kitchen/chili";
constexpr const char* kAnimation = "restaurants/log_ride/kitchen/jukebox";

using PictureHitAllocations = restaurant_test::RestaurantTest;

TEST_F(PictureHitAllocations, AskingWhetherAPictureIsDrawnAtItsPixelsAllocatesNothing)
{
    TResourceManager& resources = *TResourceManager::GetInstance();
    for (const bool animated : {false, true})
    {
        SCOPED_TRACE(animated ? kAnimation : kPicture);
        const TTexturePtr texture =
            animated ? TTexturePtr(resources.GetAnimTexture(kAnimation)) : resources.GetTexture(kPicture, true);
        ASSERT_NE(nullptr, texture);
        const int frame = animated ? 0 : -1;
        // Loaded as it is first drawn, before any tap can land on it.
        PictureDrawnAt(*texture, frame, nullptr, 0.5f, 0.5f);
        int drawn = 0;
        size_t allocations = 0;
        {
            TAllocationCount count;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    drawn += PictureDrawnAt(*texture, frame, nullptr, (float(x) + 0.5f) / 16.0f,
                                            (float(y) + 0.5f) / 16.0f);
            allocations = count.Count();
        }
        EXPECT_EQ(0u, allocations) << "for 256 pixels asked";
        EXPECT_GT(drawn, 0) << "the picture's drawn pixels were read";
        EXPECT_LT(drawn, 256) << "its clear pixels count as not drawn";
    }
}

} // namespace
