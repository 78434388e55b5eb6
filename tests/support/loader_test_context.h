// A loader-thread context for tests and benchmarks: a GL context made on the main thread that
// shares objects with the main one (GlTestContext::CreateSharedContext), made current on the
// loader thread over a hidden window of its own (EGL binds a surface to one thread at a time, and
// a surfaceless ES 1 context draws nothing), with the loader thread's own GL state cache.
// Header-only so benchmarks can use it; "loaderstartdelay" shortens the loader's start-up wait
// for a test process.
#pragma once

#include "gles/gl_state_cache.h"
#include "ox/loader.h"
#include "ox/platform.h"

#include <GLES/gl.h>
#include <SDL2/SDL.h>

namespace VT51::test {

class TSharedGlLoaderContext : public TLoaderContext
{
public:
    // A context sharing objects with the main one, made on the main thread; a null context
    // makes Initialize fail, as a loader thread without a context does.
    explicit TSharedGlLoaderContext(void* sharedContext)
        : mWindow(sharedContext ? SDL_CreateWindow("loader", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
                                : nullptr),
          mContext(sharedContext)
    {
    }
    ~TSharedGlLoaderContext() override
    {
        if (mWindow)
            SDL_DestroyWindow(mWindow);
    }
    TSharedGlLoaderContext(const TSharedGlLoaderContext&) = delete;
    TSharedGlLoaderContext& operator=(const TSharedGlLoaderContext&) = delete;

    bool Initialize() override
    {
        return mWindow && SDL_GL_MakeCurrent(mWindow, mContext) == 0 && glGetString(GL_VERSION) != nullptr;
    }
    void Idle() override { TGlStateCache::GetInstance().SynchronizeVtAndGlStates(); }
    void Finalize() override
    {
        TGlStateCache::DeleteInstance();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        // SDL keeps the current context in thread-local storage that it frees by itself only
        // for threads it started.
        SDL_TLSCleanup();
    }

private:
    SDL_Window* mWindow;
    void* mContext;
};

// Installs a loader context and a short start-up delay for the life of the object.
class TLoaderContextScope
{
public:
    explicit TLoaderContextScope(TLoaderContext* context, const char* startDelayMs = "0")
    {
        TLoader::SetContext(context);
        TPlatform::SetConfig("loaderstartdelay", startDelayMs);
    }
    ~TLoaderContextScope()
    {
        TLoader::SetContext(nullptr);
        TPlatform::SetConfig("loaderstartdelay", "");
    }
    TLoaderContextScope(const TLoaderContextScope&) = delete;
    TLoaderContextScope& operator=(const TLoaderContextScope&) = delete;
};

} // namespace VT51::test
