// The frames sent to the device and not yet drawn stay few: the pacer waits for the oldest
// frame once more are on their way, and a device without fences or one that hangs never stops
// the frames.
#include "gles/frame_pacer.h"
#include "gles/renderer_impl.h"
#include "render_fixture.h"
#include "support/debug_capture.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace VT51 {
namespace {

// Fences numbered from 1 in the order made, each on display 100 + its number; records what was
// waited for and released, and checks each was given back with its own display.
class TRecordingFences final : public TDeviceFences
{
public:
    bool makesFences = true;
    TFenceWait::EOutcome outcome = TFenceWait::kPassed;
    std::vector<uintptr_t> waited, released;
    uintptr_t made = 0;

    TDeviceFence Insert() override
    {
        if (!makesFences)
            return {};
        ++made;
        return {reinterpret_cast<void*>(made), reinterpret_cast<void*>(100 + made)};
    }
    TFenceWait Wait(const TDeviceFence& fence, uint64_t timeoutNs) override
    {
        EXPECT_EQ(timeoutNs, TFramePacer::kWaitLimitNs);
        EXPECT_EQ(DisplayOf(fence), 100 + NumberOf(fence));
        waited.push_back(NumberOf(fence));
        return {outcome, outcome == TFenceWait::kFailed ? 0x300Cu : 0u};
    }
    void Release(const TDeviceFence& fence) override
    {
        EXPECT_EQ(DisplayOf(fence), 100 + NumberOf(fence));
        released.push_back(NumberOf(fence));
    }

private:
    static uintptr_t NumberOf(const TDeviceFence& fence) { return reinterpret_cast<uintptr_t>(fence.sync); }
    static uintptr_t DisplayOf(const TDeviceFence& fence) { return reinterpret_cast<uintptr_t>(fence.display); }
};

TEST(FramePacer, WaitsForTheOldestFrameOnceMoreThanTwoAreOnTheirWay)
{
    struct TCase
    {
        int framesSent;
        std::vector<uintptr_t> waitedFor;
    };
    const TCase cases[] = {{1, {}}, {2, {}}, {3, {1}}, {6, {1, 2, 3, 4}}};
    for (const TCase& c : cases)
    {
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

TEST(FramePacer, AFrameNotDrawnInTimeOrAFailedWaitIsLetGoSaidAsWhatItWasAndTheFramesGoOn)
{
    struct TCase
    {
        TFenceWait::EOutcome outcome;
        const char* said;
        const char* notSaid;
    };
    const TCase cases[] = {
        {TFenceWait::kTimedOut, "was not drawn within 1000 ms", "failed"},
        {TFenceWait::kFailed, "Waiting for a frame to be drawn failed (device error 0x300c)", "not drawn within"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.said);
        TRecordingFences fences;
        fences.outcome = c.outcome;
        Testing::TDebugCapture debug;
        TFramePacer pacer(fences);
        for (int f = 0; f < 5; ++f)
            pacer.FrameSent();
        EXPECT_EQ(fences.waited, (std::vector<uintptr_t>{1, 2, 3}));
        EXPECT_EQ(fences.released, (std::vector<uintptr_t>{1, 2, 3}));
        EXPECT_EQ(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
        EXPECT_TRUE(debug.Contains(c.said)) << debug.Text();
        EXPECT_FALSE(debug.Contains(c.notSaid)) << debug.Text();
    }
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
    for (int f = 0; f < 6; ++f)
    {
        BeginFrame();
        mRenderer->FillRect(TURect(0, 0, test::kScreenW - 1, test::kScreenH - 1), TColor(0, 0, 1, 1));
        EndFrame(true);
        EXPECT_LE(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
    }
    EXPECT_EQ(pacer.GetFramesAhead(), TFramePacer::kFramesAhead);
    EXPECT_EQ(pacer.GetWaits() - waitsBefore, 4u);
    EXPECT_TRUE(test::RgbNear(mGl->PixelAt(10, 10), 0xFF0000FFu));
}

TEST_F(FramePacerDevice, AFenceIsWaitedForAndReleasedOnTheDisplayItWasMadeOn)
{
    // A fence made on the test's display, then one made on a second display (a context of its
    // own current there); back on the first, the first fence is waited for as drawn.
    TDeviceFences& fences = EglFences();
    const TDeviceFence first = fences.Insert();
    ASSERT_TRUE(first) << "the test's display makes no fences";

    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(platformDisplay, nullptr);
    const EGLDisplay second = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    ASSERT_NE(second, EGL_NO_DISPLAY);
    ASSERT_NE(second, eglGetCurrentDisplay());
    EGLint major = 0, minor = 0;
    ASSERT_TRUE(eglInitialize(second, &major, &minor));
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    const EGLContext context = eglCreateContext(second, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    ASSERT_NE(context, EGL_NO_CONTEXT);
    ASSERT_TRUE(eglMakeCurrent(second, EGL_NO_SURFACE, EGL_NO_SURFACE, context));
    const TDeviceFence onSecond = fences.Insert();
    mGl->MakeCurrent(mGl->Context());

    const TFenceWait wait = fences.Wait(first, TFramePacer::kWaitLimitNs);
    EXPECT_EQ(wait.outcome, TFenceWait::kPassed) << std::hex << "device error 0x" << wait.error;
    fences.Release(first);
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
    fences.Release(onSecond);
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
    eglDestroyContext(second, context);
}

} // namespace
} // namespace VT51
