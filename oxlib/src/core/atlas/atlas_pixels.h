// The pixel work of an atlas page, done in memory: the page's image is composed from its
// sources and then written to the page texture in one upload. The build therefore never reads
// the device back, which the loader thread's context cannot be relied on to do, and the
// composed image is the page's saved copy for restoring it.
#pragma once

#include "ox/color.h"
#include "ox/rect.h"
#include "ox/texture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace VT51 {

// A block of pixels that starts transparent black without a pass over it: it is taken zeroed
// from the allocator, which hands a block of a page's size out fresh from the system, zero
// already. Empty when there was no memory for it.
class TPagePixels
{
public:
    TPagePixels() = default;
    explicit TPagePixels(size_t count);

    bool empty() const { return mCount == 0; }
    size_t size() const { return mCount; }
    TColor32* data() { return mPixels.get(); }
    const TColor32* data() const { return mPixels.get(); }
    TColor32& operator[](size_t i) { return mPixels.get()[i]; }
    const TColor32& operator[](size_t i) const { return mPixels.get()[i]; }

private:
    struct TFree
    {
        void operator()(TColor32* pixels) const;
    };
    std::unique_ptr<TColor32, TFree> mPixels;
    size_t mCount = 0;
};

// A page's pixels: width x height, rows packed, top row first; transparent black where no
// image lies.
struct TPageImage
{
    TPageImage(uint32_t w, uint32_t h) : width(w), height(h), pixels(size_t(w) * h) {}

    uint32_t width;
    uint32_t height;
    TPagePixels pixels;
};

// Copies the source rectangle of the texture to (x, y) of the page, cut at the edges of both.
void CopyPixelsUpright(int x, int y, TPageImage& page, const TRect& source, const TTexturePtr& texture);

// Copies the source rectangle of the texture turned a quarter turn into the page with its
// top-left corner at (x, y): source rows become page columns, written from the bottom up.
// Rectangles reaching outside the source or the page are reported and cut.
void CopyPixelsRotated(int x, int y, TPageImage& page, const TRect& source, const TTexturePtr& texture);

// The part of the rectangle of the page outside of which a draw of it shows nothing: the
// extent of the texels of alpha above 0 that a draw can sample, those of the one-texel ring
// around the rectangle (its neighbours' edges, which filtering reaches) included, grown by a
// texel for filtering and cut to the rectangle. An empty rectangle when every such texel is
// transparent.
TRect VisiblePart(const TPageImage& page, const TRect& rect);

// The most bytes one upload of a page sends: the rows of a strip.
constexpr size_t kPageStripBytes = 512 * 1024;
inline uint32_t PageStripRows(uint32_t width)
{
    return std::max<uint32_t>(1, uint32_t(kPageStripBytes / (size_t(std::max<uint32_t>(width, 1)) * sizeof(TColor32))));
}

// Writes width x height packed pixels into the page texture, a strip of rows per upload with
// the processor given up between strips, or, for a texture the device takes no rectangles
// of, through one write-only lock (nothing is read back). False when the page can be
// written neither way.
bool WritePagePixels(const TTexturePtr& page, const TPagePixels& pixels);

} // namespace VT51
