// TGlyphAtlas: the coverage of single glyphs, each kept once in a rectangle of the text cache
// pages (core/text/textcachepages.h) as white whose alpha is the coverage. A text that changes
// every frame draws from here as one tinted quad per glyph, instead of being rasterised and sent
// to the device again each time. A glyph is a variant of the rasteriser's span cache (outline,
// sub-pixel phase and drawing parameters) together with the coverage buffers that show; it is
// dropped when the rasteriser forgets its outline. Main thread only, like the texts.
#pragma once

#include "core/text/textcachepages.h"
#include "ox/minivecdraw.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VT51 {

class TGlyphAtlas
{
public:
    // Where a glyph's coverage lies (no texture: the glyph covers nothing), and the offset of
    // its rectangle from where the glyph lies.
    struct TEntry
    {
        TTextCacheSlot slot;
        int32_t offsetX = 0, offsetY = 0;
    };

    // Glyphs kept at most; more clear the atlas (MakeRoom) before the next text takes any.
    static constexpr size_t kMaxEntries = 4096;

    static TGlyphAtlas& GetInstance();

    // The glyph's entry, its coverage rendered and sent to a page the first time; null when it
    // cannot be placed (larger than a page, or no page can be made). The glyph's entries are
    // found through its tag in the rasteriser's span cache: no table of the atlas's own is
    // searched.
    const TEntry* Find(const TOxMiniVecDraw::TGlyph& glyph);
    const TEntry* Find(TOxMiniVecDraw::TGlyphId glyph, unsigned visibleBuffers);
    // Clears the atlas when it is full: called between texts, never while one is drawn, so
    // that no rectangle a text still draws from is given to another glyph.
    void MakeRoom();
    // Gives every rectangle back (low memory, the device going).
    void Clear();

    size_t GetEntryCount() const { return mLiveCount; }

private:
    TGlyphAtlas();
    // The rasteriser dropped the glyph's runs: its entries go.
    static void Forget(TOxMiniVecDraw::TGlyphId glyph);

    // An entry of a glyph with one set of visible buffers; the glyph's entries are chained
    // from the one its tag names.
    struct TStored
    {
        TEntry entry;
        TOxMiniVecDraw::TGlyphId glyph = nullptr; // null: free, chained from mFree by next
        unsigned visibleBuffers = 0;
        int32_t next = -1;
    };

    const TEntry* Place(TOxMiniVecDraw::TGlyphId glyph, int32_t tag, unsigned visibleBuffers);
    // Gives the entry's rectangle back and the entry to the free chain.
    void Release(int32_t index);

    std::vector<TStored> mStored;
    int32_t mFree = -1;
    size_t mLiveCount = 0;
};

} // namespace VT51
