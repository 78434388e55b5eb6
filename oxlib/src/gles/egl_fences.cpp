// The device's fences on EGL: EGL_KHR_fence_sync on the display current on the calling thread.
#include "gles/frame_pacer.h"


#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace VT51 {
namespace {

class TEglFences final : public TDeviceFences {
public:
    void* Insert() override
    {
        const EGLDisplay display = eglGetCurrentDisplay();
        if (display == EGL_NO_DISPLAY || !FindEntries(display))
            return nullptr;
        mDisplay = display;
        const EGLSyncKHR fence = mCreate(display, EGL_SYNC_FENCE_KHR, nullptr);
        return fence == EGL_NO_SYNC_KHR ? nullptr : fence;
    }

    bool Wait(void* fence, uint64_t timeoutNs) override
    {
        return mClientWait &&
               mClientWait(mDisplay, fence, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, timeoutNs) == EGL_CONDITION_SATISFIED_KHR;
    }

    void Release(void* fence) override
    {
        if (mDestroy)
            mDestroy(mDisplay, fence);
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
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync")) {
            mWithoutFences = display;
            return false;
        }
        mClientWait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        mDestroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        if (mClientWait && mDestroy)
            mCreate = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        return mCreate != nullptr;
    }

    EGLDisplay mDisplay = EGL_NO_DISPLAY;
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
