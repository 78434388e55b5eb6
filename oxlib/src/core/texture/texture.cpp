#include "ox/texture.h"

#include "gles/renderer_impl.h"

namespace VT51 {

std::atomic<int32_t> TTexture::mMaxTextureSize{-1};

int TTexture::GetMaxTextureSize()
{
    int32_t size = mMaxTextureSize.load(std::memory_order_acquire);
    if (size == -1) {
        size = TRendererImpl::GetMaxTextureSize();
        mMaxTextureSize.store(size, std::memory_order_release);
    }
    return size;
}

} // namespace VT51
