// The GL setup of the benchmarks that run the background loader: a hidden SDL window with a
// GL ES 1.1 context current on the main thread, the renderer on it, and a second context
// sharing its objects that every loader thread makes current.
#pragma once

#include "../../tests/support/loader_test_context.h"

#include "ox/renderer.h"

#include <SDL2/SDL.h>

#include <memory>

namespace VT51::bench {

struct TLoaderGlSetup
{
    SDL_Window* window = nullptr;
    std::unique_ptr<test::TSharedGlLoaderContext> loaderContext;
    std::unique_ptr<test::TLoaderContextScope> scope;
};

// False when no context can be had (the benchmark then skips).
inline bool MakeLoaderGlSetup(TLoaderGlSetup& setup)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    setup.window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext main = setup.window ? SDL_GL_CreateContext(setup.window) : nullptr;
    if (!main)
        return false;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(setup.window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GL_MakeCurrent(setup.window, main);
    if (!shared)
        return false;
    TRenderer::GetInstance();
    setup.loaderContext = std::make_unique<test::TSharedGlLoaderContext>(shared);
    setup.scope = std::make_unique<test::TLoaderContextScope>(setup.loaderContext.get());
    return true;
}

} // namespace VT51::bench
