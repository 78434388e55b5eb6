// A text drawn on every frame (a level's counter) keeps drawing without the heap when other
// texts are made meanwhile (a floating score): a new text empties the rasteriser's span cache,
// and the cache's keys and blocks are reused as it fills again once texts as long have been
// drawn before.
#include <gtest/gtest.h>

#include <vector>

#include "richtext/richtext_fixture.h"
#include "support/alloc_counter.h"

namespace VT51::test {
namespace {

class TextAllocations : public RichTextTest
{
protected:
    void Draw(TTextGraphic& graphic)
    {
        graphic.DrawToPixels(TVec2(4, 4), 60, 1.0f, 1.0f, {mPixels.data(), kWidth, kHeight, kWidth * 4});
    }

    static constexpr int kWidth = 400, kHeight = 60;
    std::vector<TColor32> mPixels = std::vector<TColor32>(size_t(kWidth * kHeight));
};

TEST_F(TextAllocations, ATextRedrawnAfterAnotherIsMadeAllocatesNothing)
{
    TTextGraphic counter = Blocks("Score 120", 300);
    // The first frames: the counter and a few floating texts are drawn once, as in play.
    Draw(counter);
    for (const char* floating : {"Great!", "+10"})
    {
        TTextGraphic score = Blocks(floating);
        Draw(score);
        Draw(counter);
    }

    for (const char* floating : {"+25", "+5", "Great!"})
    {
        TTextGraphic score = Blocks(floating); // made in a frame that starts it
        size_t allocations = 0;
        {
            TAllocationCount count;
            for (int frame = 0; frame < 3; ++frame)
            {
                Draw(score);
                Draw(counter);
            }
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0u) << "frames after \"" << floating << "\" was made";
    }
}

} // namespace
} // namespace VT51::test
