/*
 * Hands out the stored coverage rectangle of a glyph, rendering it on first demand. Entries sit in
 * one vector and are linked by index: a glyph's tag names the head of its chain, and released
 * entries form a second chain for reuse. Forget walks the chain of one glyph, while Clear sweeps
 * the whole vector.
 */
#include "core/text/glyphatlas.h"

namespace VT51 {

TGlyphAtlas& TGlyphAtlas::GetInstance()
{
    // Never destroyed: its rectangles lie on device textures, and the device is gone when
    // statics end.
    static TGlyphAtlas* const sInstance = new TGlyphAtlas;
    return *sInstance;
}

TGlyphAtlas::TGlyphAtlas()
{
    TOxMiniVecDraw::SetForgetListener(&TGlyphAtlas::Forget);
}

const TGlyphAtlas::TEntry* TGlyphAtlas::Find(const TOxMiniVecDraw::TGlyph& glyph)
{
    for (int32_t i = glyph.tag; i >= 0; i = mStored[size_t(i)].next)
        if (mStored[size_t(i)].visibleBuffers == glyph.visibleBuffers)
            return &mStored[size_t(i)].entry;
    return Place(glyph.id, glyph.tag, glyph.visibleBuffers);
}

const TGlyphAtlas::TEntry* TGlyphAtlas::Find(TOxMiniVecDraw::TGlyphId glyph, unsigned visibleBuffers)
{
    TOxMiniVecDraw::TGlyph asked;
    asked.id = glyph;
    asked.visibleBuffers = visibleBuffers;
    asked.tag = TOxMiniVecDraw::GetGlyphTag(glyph);
    return Find(asked);
}

// The tag must be the glyph's current one, because the new entry is linked in front of it; a stale
// tag would cut entries off the chain. The returned pointer holds only until the vector next grows
// or the entry is released.
const TGlyphAtlas::TEntry* TGlyphAtlas::Place(TOxMiniVecDraw::TGlyphId glyph, int32_t tag, unsigned visibleBuffers)
{
    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    const TRect bounds = draw->GetGlyphBounds(glyph, visibleBuffers);
    TEntry entry;
    // A glyph without ink is stored too, with no texture, so that later lookups find it instead of
    // measuring again.
    if (bounds.Width() > 0 && bounds.Height() > 0)
    {
        TTextCachePages& pages = TTextCachePages::GetInstance();
        if (!pages.Allocate(bounds.Width(), bounds.Height(), entry.slot))
            return nullptr;
        const TOxMiniVecDraw::TPixelTarget picture = pages.BeginPicture(bounds.Width(), bounds.Height());
        // Shifted so that the ink starts at the rectangle's corner: with bounds.left at -2 the
        // glyph is drawn at 2, and offsetX keeps the -2.
        draw->DrawGlyphCoverage(glyph, visibleBuffers, picture, -bounds.left, -bounds.top);
        if (!pages.EndPicture(TRect(0, 0, bounds.Width(), bounds.Height()), entry.slot))
        {
            pages.Free(entry.slot);
            return nullptr;
        }
        entry.offsetX = bounds.left;
        entry.offsetY = bounds.top;
    }
    int32_t index = mFree;
    if (index >= 0)
    {
        mFree = mStored[size_t(index)].next;
    }
    else
    {
        index = int32_t(mStored.size());
        mStored.emplace_back();
    }
    TStored& stored = mStored[size_t(index)];
    stored.entry = std::move(entry);
    stored.glyph = glyph;
    stored.visibleBuffers = visibleBuffers;
    stored.next = tag;
    TOxMiniVecDraw::SetGlyphTag(glyph, index);
    ++mLiveCount;
    return &stored.entry;
}

void TGlyphAtlas::Release(int32_t index)
{
    TStored& stored = mStored[size_t(index)];
    TTextCachePages::GetInstance().Free(stored.entry.slot);
    stored.entry = TEntry();
    stored.glyph = nullptr;
    stored.next = mFree;
    mFree = index;
    --mLiveCount;
}

void TGlyphAtlas::MakeRoom()
{
    if (mLiveCount >= kMaxEntries)
        Clear();
}

void TGlyphAtlas::Clear()
{
    for (size_t i = 0; i < mStored.size(); ++i)
    {
        // Releasing a free entry again would corrupt the free chain and the live count.
        if (!mStored[i].glyph)
            continue;
        TOxMiniVecDraw::SetGlyphTag(mStored[i].glyph, -1);
        Release(int32_t(i));
    }
}

void TGlyphAtlas::Forget(TOxMiniVecDraw::TGlyphId glyph)
{
    TGlyphAtlas& atlas = GetInstance();
    for (int32_t i = TOxMiniVecDraw::GetGlyphTag(glyph); i >= 0;)
    {
        // Read first, because Release reuses next for the free chain.
        const int32_t next = atlas.mStored[size_t(i)].next;
        atlas.Release(i);
        i = next;
    }
}

} // namespace VT51
