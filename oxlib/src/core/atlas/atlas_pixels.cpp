#include "core/atlas/atlas_pixels.h"

#include "ox/oxos.h"
#include "ox/strformat.h"
#include "core/texture/texturedata.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace VT51 {
namespace {

// A read-only lock of a source texture for a scope (a memory texture hands out its own
// pixels). A source that cannot be read is reported: its place in the page stays empty.
class TSourcePixels
{
public:
    explicit TSourcePixels(const TTexturePtr& texture) : mTexture(texture)
    {
        mLocked = texture->Lock(&mPixels, &mPitch, TTexture::kLockReadOnly);
        if (!mLocked)
            oxWriteDbg(str::getFormatted("TTextureAtlasData: [%s] could not be read; its place in the page stays empty",
                                         texture->GetName()));
    }
    ~TSourcePixels()
    {
        if (mLocked)
            mTexture->Unlock();
    }
    TSourcePixels(const TSourcePixels&) = delete;
    TSourcePixels& operator=(const TSourcePixels&) = delete;

    bool Valid() const { return mLocked; }
    const TColor32& At(int x, int y) const { return mPixels[size_t(y) * mPitch + size_t(x)]; }

private:
    const TTexturePtr& mTexture;
    TColor32* mPixels = nullptr;
    uint32_t mPitch = 0;
    bool mLocked = false;
};

// Uploads the page a strip of rows at a time, giving up the processor between strips: the
// driver holds its shared-texture lock for the whole of one upload, and a draw on the main
// thread that needs it then waits no longer than one strip takes. False when the device
// takes no rectangles of this texture or refuses a strip; the caller then writes it whole.
bool WritePageInStrips(const TTexturePtr& page, const TPagePixels& pixels)
{
    TTextureData* data = page->GetDeviceData();
    const uint32_t width = page->GetWidth(), height = page->GetHeight();
    const uint32_t rows = PageStripRows(width);
    for (uint32_t top = 0; top < height; top += rows)
    {
        const uint32_t count = std::min(rows, height - top);
        if (!data || !data->UploadRect(0, int32_t(top), width, count, pixels.data() + size_t(top) * width))
            return false;
        if (top + count < height)
            std::this_thread::yield();
    }
    return true;
}

} // namespace

TPagePixels::TPagePixels(size_t count) : mPixels(static_cast<TColor32*>(std::calloc(count, sizeof(TColor32))))
{
    mCount = mPixels ? count : 0;
}

void TPagePixels::TFree::operator()(TColor32* pixels) const
{
    std::free(pixels);
}

void CopyPixelsUpright(int x, int y, TPageImage& page, const TRect& source, const TTexturePtr& texture)
{
    if (x < 0 || y < 0 || source.left < 0 || source.top < 0)
        return;
    const int w = std::min(source.right, int(texture->GetWidth())) - source.left;
    const int h = std::min(source.bottom, int(texture->GetHeight())) - source.top;
    const int columns = std::min(w, int(page.width) - x);
    const int rows = std::min(h, int(page.height) - y);
    if (columns <= 0 || rows <= 0)
        return;
    const TSourcePixels from(texture);
    if (!from.Valid())
        return;
    for (int i = 0; i < rows; ++i)
    {
        const TColor32* row = &from.At(source.left, source.top + i);
        std::copy(row, row + columns, page.pixels.data() + size_t(y + i) * page.width + size_t(x));
    }
}

void CopyPixelsRotated(int x, int y, TPageImage& page, const TRect& source, const TTexturePtr& texture)
{
    int w = source.right - source.left;
    int h = source.bottom - source.top;
    if (int(texture->GetWidth()) < source.right)
    {
        oxWriteDbg(
            str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", texture->GetName()));
        w = int(texture->GetWidth()) - source.left;
    }
    if (int(texture->GetHeight()) < source.bottom)
    {
        oxWriteDbg(
            str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", texture->GetName()));
        h = int(texture->GetHeight()) - source.top;
    }
    if (int(page.height) < y + w)
    {
        oxWriteDbg(
            str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", texture->GetName()));
        w = int(page.height) - y;
    }
    if (int(page.width) < x + h)
    {
        oxWriteDbg(
            str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", texture->GetName()));
        h = int(page.width) - x;
    }
    if (w <= 0 || h <= 0 || source.left < 0 || source.top < 0 || x < 0 || y < 0)
        return;
    const TSourcePixels from(texture);
    if (!from.Valid())
        return;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            page.pixels[size_t(y + w - 1 - j) * page.width + size_t(x + i)] = from.At(source.left + j, source.top + i);
}

bool WritePagePixels(const TTexturePtr& page, const TPagePixels& pixels)
{
    const uint32_t width = page->GetWidth(), height = page->GetHeight();
    if (pixels.size() < size_t(width) * height)
        return false;
    if (WritePageInStrips(page, pixels))
        return true;
    // A texture the device cannot take rectangles of (a memory-only one) is written whole.
    TColor32* to = nullptr;
    uint32_t pitch = 0;
    if (!page->Lock(&to, &pitch, TTexture::kLockWriteOnly))
        return false;
    for (uint32_t y = 0; y < height; ++y)
        std::copy(pixels.data() + size_t(y) * width, pixels.data() + size_t(y + 1) * width, to + size_t(y) * pitch);
    page->Unlock();
    return true;
}

TRect VisiblePart(const TPageImage& page, const TRect& rect)
{
    // The texels a draw of the rectangle can sample.
    const int32_t left = std::max(rect.left - 1, 0), top = std::max(rect.top - 1, 0);
    const int32_t right = std::min(rect.right + 1, int32_t(page.width));
    const int32_t bottom = std::min(rect.bottom + 1, int32_t(page.height));
    auto visible = [&](int32_t x, int32_t y) { return page.pixels[size_t(y) * page.width + size_t(x)].Alpha() != 0; };
    auto rowVisible = [&](int32_t y) {
        for (int32_t x = left; x < right; ++x)
            if (visible(x, y))
                return true;
        return false;
    };
    int32_t first = top, last = bottom - 1;
    while (first <= last && !rowVisible(first))
        ++first;
    if (first > last)
        return TRect(rect.left, rect.top, rect.left, rect.top);
    while (!rowVisible(last))
        --last;
    auto columnVisible = [&](int32_t x) {
        for (int32_t y = first; y <= last; ++y)
            if (visible(x, y))
                return true;
        return false;
    };
    int32_t firstColumn = left, lastColumn = right - 1;
    while (!columnVisible(firstColumn))
        ++firstColumn;
    while (!columnVisible(lastColumn))
        --lastColumn;
    // Filtering reaches a texel further; the rectangle's right and bottom are exclusive.
    return TRect(std::max(firstColumn - 1, rect.left), std::max(first - 1, rect.top),
                 std::min(lastColumn + 2, rect.right), std::min(last + 2, rect.bottom));
}

} // namespace VT51
