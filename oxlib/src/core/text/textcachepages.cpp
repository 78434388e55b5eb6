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
    for (TPage& page : mPages)
    {
        if (page.packer.Allocate(width, height, slot.rect))
        {
            slot.texture = page.texture;
            return true;
        }
    }
    if (!AddPage())
        return false;
    mPages.back().packer.Allocate(width, height, slot.rect);
    slot.texture = mPages.back().texture;
    return true;
}

void TTextCachePages::Reserve(int32_t width, int32_t height)
{
    if (!HasEmptyPageBesides(nullptr))
        AddPage();
    if (width > 0 && height > 0)
        GrowScratch(size_t(width) + 2, size_t(height) + 2);
}

void TTextCachePages::GrowScratch(size_t pitch, size_t rows)
{
    // Grown as needed and kept: a changed text costs no allocation.
    if (mScratch.size() < pitch * rows)
        mScratch.resize(pitch * rows);
}

bool TTextCachePages::AddPage()
{
    const int32_t side = PageSide();
    // Not cleared: every picture is sent with a transparent frame, so no pixel a text samples
    // was left unwritten.
    TSurfaceTexturePtr texture =
        TSurfaceTexture::Create(uint32_t(side), uint32_t(side), true, TTexture::kTexturePlain, true, false, str());
    if (!texture || texture->IsSlow())
    {
        oxWriteDbg(str::getFormatted("Text cache: a page of %dx%d cannot be made; the text is cached alone", int(side),
                                     int(side)));
        return false;
    }
    mPages.push_back(TPage{std::move(texture), TShelfPacker(side)});
    return true;
}

void TTextCachePages::Free(TTextCacheSlot& slot)
{
    if (!slot.texture)
        return;
    for (auto it = mPages.begin(); it != mPages.end(); ++it)
    {
        if (it->texture != slot.texture)
            continue;
        it->packer.Free(slot.rect);
        // One empty page stays for the texts to come: a screen's texts go just before the next
        // screen's come, and a new page costs the device a whole page of fresh storage in the
        // middle of a frame.
        if (it->packer.IsEmpty() && HasEmptyPageBesides(&*it))
            mPages.erase(it);
        break;
    }
    slot = TTextCacheSlot();
}

bool TTextCachePages::HasEmptyPageBesides(const TPage* page) const
{
    return std::any_of(mPages.begin(), mPages.end(),
                       [page](const TPage& other) { return &other != page && other.packer.IsEmpty(); });
}

void TTextCachePages::DropEmptyPages()
{
    std::erase_if(mPages, [](const TPage& page) { return page.packer.IsEmpty(); });
    // A picture still to be sent (its text is moving off the last page) keeps the scratch.
    if (mPages.empty() && mPictureWidth == 0)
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

TOxMiniVecDraw::TPixelTarget TTextCachePages::BeginPicture(int32_t width, int32_t height)
{
    mPictureWidth = mPictureHeight = 0;
    if (width <= 0 || height <= 0)
        return TOxMiniVecDraw::TPixelTarget();
    const size_t pitch = size_t(width) + 2, rows = size_t(height) + 2;
    GrowScratch(pitch, rows);
    std::fill_n(mScratch.data(), pitch * rows, TColor32(0, 0, 0, 0));
    mPictureWidth = width;
    mPictureHeight = height;
    return TOxMiniVecDraw::TPixelTarget{mScratch.data() + pitch + 1, width, height, int32_t(pitch * 4)};
}

TRect TTextCachePages::InkRect(const TRect& written) const
{
    const size_t pitch = size_t(mPictureWidth) + 2;
    // Only the written part can hold ink: the rest of the picture was cleared.
    const int32_t fromX = std::max(written.left, 0), toX = std::min(written.right, mPictureWidth);
    const int32_t fromY = std::max(written.top, 0), toY = std::min(written.bottom, mPictureHeight);
    int32_t left = toX, top = toY, right = fromX, bottom = fromY;
    for (int32_t y = fromY; y < toY; ++y)
    {
        const TColor32* line = mScratch.data() + size_t(y + 1) * pitch + 1;
        int32_t first = fromX;
        while (first < toX && line[first].value == 0)
            ++first;
        if (first == toX)
            continue;
        int32_t last = toX - 1;
        while (line[last].value == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return right > left ? TRect(left, top, right, bottom) : TRect(0, 0, 1, 1);
}

bool TTextCachePages::EndPicture(const TRect& ink, const TTextCacheSlot& slot)
{
    TTextureData* data = slot.texture ? slot.texture->GetData() : nullptr;
    const TRect sent = SentRect(slot);
    // The sent rectangle in the framed picture: the ink's place, grown as the slot's frame is.
    const int32_t x = ink.left + 1 - (slot.rect.left - sent.left);
    const int32_t y = ink.top + 1 - (slot.rect.top - sent.top);
    const int32_t width = sent.Width(), height = sent.Height();
    const size_t pitch = size_t(mPictureWidth) + 2;
    if (!data || ink.Width() != slot.rect.Width() || ink.Height() != slot.rect.Height() || width <= 0 || height <= 0 ||
        x < 0 || y < 0 || x + width > mPictureWidth + 2 || y + height > mPictureHeight + 2)
        return false;
    // The rows are packed to the front of the picture in place (the device takes whole rows):
    // each row moves to where no row still to be moved lies.
    for (int32_t row = 0; row < height; ++row)
        std::memmove(mScratch.data() + size_t(row) * size_t(width),
                     mScratch.data() + size_t(y + row) * pitch + size_t(x), size_t(width) * sizeof(TColor32));
    mPictureWidth = mPictureHeight = 0;
    return data->UploadRect(sent.left, sent.top, uint32_t(width), uint32_t(height), mScratch.data());
}

} // namespace VT51
