// The renderer's end of a frame keeps its frame-rate figures every sixtieth frame; without the
// frame-rate line asked for, that touches no heap.
#include <gtest/gtest.h>

#include "render/render_fixture.h"
#include "support/alloc_counter.h"
#include "support/fake_time.h"

namespace VT51::test {

TEST_F(RenderTest, FramesWithoutTheFrameRateLineAllocateNothing)
{
    Testing::TFakeTime time(1000000);
    // A first pass of frames: whatever the device keeps for a frame has its room.
    for (int frame = 0; frame < 60; ++frame)
    {
        time.Advance(20);
        ASSERT_TRUE(mRenderer->BeginDraw());
        mRenderer->EndDraw(false);
    }
    size_t allocations = 0;
    {
        TAllocationCount count;
        // 240 frames 20 ms apart: four sixtieth frames, each more than a second after the last.
        for (int frame = 0; frame < 240; ++frame)
        {
            time.Advance(20);
            if (!mRenderer->BeginDraw())
                break;
            mRenderer->EndDraw(false);
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace VT51::test
