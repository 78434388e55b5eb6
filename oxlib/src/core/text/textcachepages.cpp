#include "core/text/textcachepages.h"

#include "core/texture/texturedata.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <algorithm>
#include <cstring>

namespace VT51 {

namespace {

constexpr int32_t kLargestPageSide = 1024;

} // namespace

int32_t TTextCachePages::PageSide()
{
    const int maxSide = TTexture::GetMaxTextureSize();
    return maxSide > 0 ? std::min(kLargestPageSide, maxSide) : kLargestPageSide;
}

TTextCachePages& TTextCachePages::GetInstance()
{
    // Never destroyed: pages are device textures, and the device is gone when statics end.
    static TTextCachePages* const sInstance = new TTextCachePages;
    return *sInstance;
}

bool TTextCachePages::Allocate(int32_t width, int32_t height, TTextCacheSlot& slot)
{
    const int32_t side = PageSide();
    if (width <= 0 || height <= 0 || width > side || height > side)
        return false;
    for (TPage& page : mPages) {
        if (page.packer.Allocate(width, height, slot.rect)) {
            slot.texture = page.texture;
            return true;
        }
    }
    // Not cleared: every picture is sent with a transparent frame, so no pixel a text samples
    // was left unwritten.
    TSurfaceTexturePtr texture =
        TSurfaceTexture::Create(uint32_t(side), uint32_t(side), true, TTexture::kTexturePlain, true, false, str());
    if (!texture || texture->IsSlow()) {
        oxWriteDbg(str::getFormatted("Text cache: a page of %dx%d cannot be made; the text is cached alone",
                                     int(side), int(side)));
        return false;
    }
    mPages.push_back(TPage{texture, TShelfPacker(side)});
    mPages.back().packer.Allocate(width, height, slot.rect);
    slot.texture = std::move(texture);
    return true;
}

void TTextCachePages::Free(TTextCacheSlot& slot)
{
    if (!slot.texture)
        return;
    for (auto it = mPages.begin(); it != mPages.end(); ++it) {
        if (it->texture != slot.texture)
            continue;
        it->packer.Free(slot.rect);
        if (it->packer.IsEmpty())
            mPages.erase(it);
        break;
    }
    slot = TTextCacheSlot();
    if (mPages.empty())
        std::vector<TColor32>().swap(mScratch);
}

TRect TTextCachePages::SentRect(const TTextCacheSlot& slot)
{
    // The frame stops at the texture's edges.
    const int32_t width = slot.texture ? int32_t(slot.texture->GetWidth()) : 0;
    const int32_t height = slot.texture ? int32_t(slot.texture->GetHeight()) : 0;
    return TRect(std::max(slot.rect.left - 1, 0), std::max(slot.rect.top - 1, 0), std::min(slot.rect.right + 1, width),
                 std::min(slot.rect.bottom + 1, height));
}

TOxMiniVecDraw::TPixelTarget TTextCachePages::BeginPicture(const TTextCacheSlot& slot)
{
    const TRect sent = SentRect(slot);
    const TRect& rect = slot.rect;
    if (rect.Width() <= 0 || rect.Height() <= 0 || sent.left > rect.left || sent.top > rect.top ||
        sent.right < rect.right || sent.bottom < rect.bottom)
        return TOxMiniVecDraw::TPixelTarget();
    const size_t pitch = size_t(sent.Width()), rows = size_t(sent.Height());
    // Grown as needed and kept: a changed text costs no allocation.
    if (mScratch.size() < pitch * rows)
        mScratch.resize(pitch * rows);
    // The frame is cleared here; the rasteriser clears the picture itself.
    const TColor32 clear(0, 0, 0, 0);
    const size_t left = size_t(rect.left - sent.left), top = size_t(rect.top - sent.top);
    const size_t right = left + size_t(rect.Width()), bottom = top + size_t(rect.Height());
    for (size_t row = 0; row < rows; ++row) {
        TColor32* line = mScratch.data() + row * pitch;
        if (row < top || row >= bottom) {
            std::fill_n(line, pitch, clear);
            continue;
        }
        std::fill(line, line + left, clear);
        std::fill(line + right, line + pitch, clear);
    }
    return TOxMiniVecDraw::TPixelTarget{mScratch.data() + top * pitch + left, rect.Width(), rect.Height(),
                                        int32_t(pitch * 4)};
}

bool TTextCachePages::EndPicture(const TTextCacheSlot& slot)
{
    TTextureData* data = slot.texture ? slot.texture->GetData() : nullptr;
    const TRect sent = SentRect(slot);
    return data && data->UploadRect(sent.left, sent.top, uint32_t(sent.Width()), uint32_t(sent.Height()),
                                    mScratch.data());
}

} // namespace VT51
