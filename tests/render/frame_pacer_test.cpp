// The frames sent to the device and not yet drawn stay few: the pacer waits for the oldest
// frame once more are on their way, and a device without fences or one that hangs never stops
// the frames.
#include "gles/frame_pacer.h"
#include "gles/renderer_impl.h"
#include "render_fixture.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace VT51 {
namespace {

// Fences numbered from 1 in the order made; records what was waited for and released.
class TRecordingFences final : public TDeviceFences {
public:
    bool makesFences = true;
    bool drawsInTime = true;
    std::vector<uintptr_t> waited, released;
    uintptr_t made = 0;

    void* Insert() override { return makesFences ? reinterpret_cast<void*>(++made) : nullptr; }
    bool Wait(void* fence, uint64_t timeoutNs) override
    {
        EXPECT_EQ(timeoutNs, TFramePacer::kWaitLimitNs);
        waited.push_back(reinterpret_cast<uintptr_t>(fence));
        return drawsInTime;
    }
    void Release(void* fence) override { released.push_back(reinterpret_cast<uintptr_t>(fence)); }
};

TEST(FramePacer, WaitsForTheOldestFrameOnceMoreThanTwoAreOnTheirWay)
{
    struct TCase {
        int framesSent;
        std::vector<uintptr_t> waitedFor;
    };
    const TCase cases[] = {{1, {}}, {2, {}}, {3, {1}}, {6, {1, 2, 3, 4}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.framesSent);
        TRecordingFences fences;
        {
            TFramePacer pacer(fences);
            for (int f = 0; f < c.framesSent; ++f)
                pacer.FrameSent();
            EXPECT_EQ(fences.waited, c.waitedFor);
            EXPECT_EQ(fences.released, c.waitedFor);
            EXPECT_EQ(pacer.GetFramesAhead(), std::min<uint32_t>(uint32_t(c.framesSent), TFramePacer::kFramesAhead));
        }
        // Ending the pacer lets go of the fences still on their way.
        EXPECT_EQ(fences.released.size(), size_t(c.framesSent));
    }
}

TEST(FramePacer, AFrameNotDrawnInTimeIsLetGoAndTheFramesGoOn)
{
    TRecordingFences fences;
    fences.drawsInTime = false;
    Testing::TDebugCapture debug;
    TFramePacer pacer(fences);
    for (int f = 0; f < 5; ++f)
        pacer.FrameSent();
    EXPECT_EQ(fences.waited, (std::vector<uintptr_t>{1, 2, 3}));
    EXPECT_EQ(fences.released, (std::vector<uintptr_t>{1, 2, 3}));
    EXPECT_EQ(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
    EXPECT_TRUE(debug.Contains("was not drawn within"));
}

TEST(FramePacer, FramesWithoutFencesAreNotWaitedForAndSaidOnce)
{
    TRecordingFences fences;
    fences.makesFences = false;
    Testing::TDebugCapture debug;
    TFramePacer pacer(fences);
    for (int f = 0; f < 4; ++f)
        pacer.FrameSent();
    EXPECT_TRUE(fences.waited.empty());
    EXPECT_EQ(pacer.GetFramesAhead(), 0u);
    EXPECT_EQ(debug.Lines().size(), 1u) << debug.Text();
    EXPECT_TRUE(debug.Contains("made no fence"));
    // Fences again (a context current once more): the frames are paced again.
    fences.makesFences = true;
    for (int f = 0; f < 3; ++f)
        pacer.FrameSent();
    EXPECT_EQ(fences.waited, (std::vector<uintptr_t>{1}));
}

// On the real device: presented frames are paced, and the pictures are still drawn.
using FramePacerDevice = test::RenderTest;

TEST_F(FramePacerDevice, PresentedFramesKeepTheDeviceAtMostTwoFramesBehind)
{
    const TFramePacer& pacer = TRendererImpl::GetInstance()->GetFramePacer();
    const uint64_t waitsBefore = pacer.GetWaits();
    for (int f = 0; f < 6; ++f) {
        BeginFrame();
        mRenderer->FillRect(TURect(0, 0, test::kScreenW - 1, test::kScreenH - 1), TColor(0, 0, 1, 1));
        EndFrame(true);
        EXPECT_LE(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
    }
    EXPECT_EQ(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
    EXPECT_EQ(pacer.GetWaits() - waitsBefore, 4u);
    EXPECT_TRUE(test::RgbNear(mGl->PixelAt(10, 10), 0xFF0000FFu));
}

} // namespace
} // namespace VT51
