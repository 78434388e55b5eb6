// The device's fences on EGL: EGL_KHR_fence_sync on the display current on the calling thread
// when a fence is made; each fence is waited for and released on its own display.
#include "gles/frame_pacer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace VT51 {
namespace {

class TEglFences final : public TDeviceFences
{
public:
    TDeviceFence Insert() override
    {
        const EGLDisplay display = eglGetCurrentDisplay();
        if (display == EGL_NO_DISPLAY || !FindEntries(display))
            return {};
        const EGLSyncKHR fence = mCreate(display, EGL_SYNC_FENCE_KHR, nullptr);
        if (fence == EGL_NO_SYNC_KHR)
            return {};
        return {fence, display};
    }

    TFenceWait Wait(const TDeviceFence& fence, uint64_t timeoutNs) override
    {
        if (!mClientWait)
            return {TFenceWait::kFailed, EGL_NOT_INITIALIZED};
        switch (mClientWait(fence.display, fence.sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, timeoutNs))
        {
        case EGL_CONDITION_SATISFIED_KHR: return {TFenceWait::kPassed, 0};
        case EGL_TIMEOUT_EXPIRED_KHR: return {TFenceWait::kTimedOut, 0};
        default: return {TFenceWait::kFailed, uint32_t(eglGetError())};
        }
    }

    void Release(const TDeviceFence& fence) override
    {
        if (mDestroy && fence)
            mDestroy(fence.display, fence.sync);
    }

private:
    // The extension's entries, looked up once for the first display that has it.
    bool FindEntries(EGLDisplay display)
    {
        if (mCreate)
            return true;
        if (display == mWithoutFences)
            return false;
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync"))
        {
            mWithoutFences = display;
            return false;
        }
        mClientWait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        mDestroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        if (mClientWait && mDestroy)
            mCreate = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        return mCreate != nullptr;
    }

    // A display found without the extension, not asked again every frame.
    EGLDisplay mWithoutFences = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC mCreate = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC mClientWait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC mDestroy = nullptr;
};

} // namespace

TDeviceFences& EglFences()
{
    static TEglFences sFences;
    return sFences;
}

} // namespace VT51
