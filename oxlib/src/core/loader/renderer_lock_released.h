// While it lives, the calling thread holds no level of the renderer lock (they are taken back
// afterwards): a wait for the loader thread, whose device work takes that lock, holds none of it.
#pragma once

#include "ox/loader.h"
#include "ox/renderer.h"

#include <optional>

namespace VT51 {

class TRendererLockReleased
{
public:
    TRendererLockReleased()
    {
        if (TRenderer* renderer = TRenderer::GetExistingInstance())
            mReleased.emplace(renderer->GetLock());
    }
    TRendererLockReleased(const TRendererLockReleased&) = delete;
    TRendererLockReleased& operator=(const TRendererLockReleased&) = delete;

private:
    std::optional<TReleaseAndGrabMutex> mReleased;
};

} // namespace VT51
