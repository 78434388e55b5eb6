// A sprite made and ended costs its own memory and nothing more: an effect that ends on a frame
// where nothing starts leaves that frame without allocations. The live count still reads as the
// configuration entry "current_sprite_count".
#include <gtest/gtest.h>

#include <new>

#include "ox/platform.h"
#include "ox/sprite.h"
#include "support/alloc_counter.h"

namespace {

using VT51::TPlatform;
using VT51::TSprite;
using VT51::test::TAllocationCount;

TEST(SpriteAllocations, MakingAndEndingASpriteAllocatesNothingBeyondItself)
{
    {
        TSprite first(0);
    } // the count's first reading, made once in the process
    const int before = TSprite::GetLiveCount();
    alignas(TSprite) unsigned char place[sizeof(TSprite)];
    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int i = 0; i < 10; ++i)
        {
            auto* sprite = new (place) TSprite(i);
            sprite->~TSprite();
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);

    TSprite sprite(0);
    EXPECT_EQ(TSprite::GetLiveCount(), before + 1);
    EXPECT_EQ(TPlatform::GetConfig("current_sprite_count"), VT51::str::getFormatted("%d", before + 1));
}

} // namespace
