// A device that falls behind (a software renderer on a busy machine) makes the frame pacer write
// its line inside the frame, frame after frame: the line is made without touching the heap.
#include <gtest/gtest.h>

#include "gles/frame_pacer.h"
#include "support/alloc_counter.h"
#include "support/debug_capture.h"

namespace VT51 {
namespace {

// Every wait for a frame ends as the device answers it, never drawn in time or failed.
class TStalledFences final : public TDeviceFences
{
public:
    explicit TStalledFences(TFenceWait::EOutcome outcome) : mOutcome(outcome) {}

    TDeviceFence Insert() override { return {&mFence, &mDisplay}; }
    TFenceWait Wait(const TDeviceFence&, uint64_t) override { return {mOutcome, 0x3001u}; }
    void Release(const TDeviceFence&) override {}

private:
    TFenceWait::EOutcome mOutcome;
    int mFence = 0;
    int mDisplay = 0;
};

TEST(FramePacerAllocations, TheLineOfAFrameNotDrawnInTimeOrOfAFailedWaitIsMadeWithoutTheHeap)
{
    struct TCase
    {
        TFenceWait::EOutcome outcome;
        const char* line;
    };
    const TCase cases[] = {
        {TFenceWait::kTimedOut, "A frame was not drawn within 1000 ms of the frames after it; drawing goes on\n"},
        {TFenceWait::kFailed, "Waiting for a frame to be drawn failed (device error 0x3001); drawing goes on\n"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        TStalledFences fences(c.outcome);
        Testing::TDebugCapture debug;
        TFramePacer pacer(fences);
        size_t allocations = 0;
        {
            test::TAllocationCount count;
            // The third frame sent and each after it waits for the oldest: eight lines.
            for (int frame = 0; frame < 10; ++frame)
                pacer.FrameSent();
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0u);
        EXPECT_EQ(pacer.GetWaits(), 8u);
        std::string eight;
        for (int line = 0; line < 8; ++line)
            eight += c.line;
        EXPECT_EQ(debug.Text(), eight);
    }
}

} // namespace
} // namespace VT51
