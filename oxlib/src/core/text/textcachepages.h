// TTextCachePages: the shared pages rendered texts are cached on. Each cached text takes a
// rectangle of a page (a plain device texture shared by many texts), so a screen of texts draws
// from one texture instead of binding a texture per text. Pages are made as texts need room; one
// left empty by its last text is kept for the next texts, any more are dropped. A text is
// rendered into a scratch picture of its whole box in memory; only the part of it that holds ink
// (its pixels that are not fully transparent) takes a rectangle and is sent to the device (into a
// page or into a text's own texture), so neither the upload nor the drawing spends anything on
// the empty rest of the box. Main thread only, like the texts.
#pragma once

#include "core/text/shelfpacker.h"
#include "ox/minivecdraw.h"
#include "ox/color.h"
#include "ox/surfacetexture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace VT51 {

// A rectangle of a texture: of a page, or of a text's own texture. No texture means none.
struct TTextCacheSlot
{
    TSurfaceTexturePtr texture;
    TRect rect;
};

class TTextCachePages
{
public:
    // The side of a page: 1024 pixels, or less when the device takes no larger texture.
    static int32_t PageSide();

    static TTextCachePages& GetInstance();

    // A width x height rectangle on a page (made when none has room); false when the picture is
    // larger than a page or no page can be made.
    bool Allocate(int32_t width, int32_t height, TTextCacheSlot& slot);
    // Gives a page's rectangle back and empties the slot. A page left empty is kept while no
    // other page is empty, for the next texts; else it is dropped.
    void Free(TTextCacheSlot& slot);
    // Makes an empty page ahead of the texts when none is kept, and the memory picture of a
    // width x height box, so that the first texts of the game do not pay for them in their
    // frames (the display's set-up asks, with the screen's size).
    void Reserve(int32_t width, int32_t height);
    // Drops every empty page, and the scratch picture with the last page: when memory runs low
    // and when the device goes.
    void DropEmptyPages();

    // The memory picture of a width x height box, cleared, to render into (rows of pitch
    // bytes), inside a transparent one-pixel frame. An empty target for an empty box. Ends with
    // EndPicture.
    TOxMiniVecDraw::TPixelTarget BeginPicture(int32_t width, int32_t height);
    // The smallest rectangle of the picture (box pixels) outside which every pixel is fully
    // transparent (all four channels 0); a 1 x 1 rectangle at the box's corner when the
    // picture is empty, so that every picture takes a place. Only the written rectangle (what
    // the rasteriser wrote since the picture began) is searched: the rest is still clear.
    TRect InkRect(const TRect& written) const;
    // Sends the picture's rectangle ink (box pixels, the size of the slot's rectangle) into the
    // slot's place, with a transparent one-pixel frame where the texture goes on; false when
    // the texture took nothing. The picture is used up.
    bool EndPicture(const TRect& ink, const TTextCacheSlot& slot);

    size_t GetPageCount() const { return mPages.size(); }

private:
    struct TPage
    {
        TSurfaceTexturePtr texture;
        TShelfPacker packer;
    };

    // Whether a page other than the one given (none: any page) is empty.
    bool HasEmptyPageBesides(const TPage* page) const;
    // A new empty page at the end; false (with a debug line) when the device cannot make one.
    bool AddPage();
    // The memory picture holds at least rows of pitch pixels.
    void GrowScratch(size_t pitch, size_t rows);
    // The rectangle sent: the slot's with its frame, cut at the texture's edges.
    static TRect SentRect(const TTextCacheSlot& slot);

    std::vector<TPage> mPages;
    // The memory pictures are rendered in; grown as needed, dropped with the last page.
    std::vector<TColor32> mScratch;
    // The picture's box (without its frame).
    int32_t mPictureWidth = 0, mPictureHeight = 0;
};

} // namespace VT51
