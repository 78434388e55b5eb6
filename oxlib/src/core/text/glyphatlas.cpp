#include "core/text/glyphatlas.h"

#include <functional>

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

size_t TGlyphAtlas::TKeyHash::operator()(const TKey& key) const
{
    return std::hash<const void*>()(key.glyph) ^ (size_t(key.visibleBuffers) << 1);
}

const TGlyphAtlas::TEntry* TGlyphAtlas::Find(TOxMiniVecDraw::TGlyphId glyph, unsigned visibleBuffers)
{
    const TKey key{glyph, visibleBuffers};
    if (const auto found = mEntries.find(key); found != mEntries.end())
        return &found->second;

    TOxMiniVecDraw* draw = TOxMiniVecDraw::GetInstance();
    const TRect bounds = draw->GetGlyphBounds(glyph, visibleBuffers);
    TEntry entry;
    if (bounds.Width() > 0 && bounds.Height() > 0) {
        TTextCachePages& pages = TTextCachePages::GetInstance();
        if (!pages.Allocate(bounds.Width(), bounds.Height(), entry.slot))
            return nullptr;
        const TOxMiniVecDraw::TPixelTarget picture = pages.BeginPicture(bounds.Width(), bounds.Height());
        draw->DrawGlyphCoverage(glyph, visibleBuffers, picture, -bounds.left, -bounds.top);
        if (!pages.EndPicture(TRect(0, 0, bounds.Width(), bounds.Height()), entry.slot)) {
            pages.Free(entry.slot);
            return nullptr;
        }
        entry.offsetX = bounds.left;
        entry.offsetY = bounds.top;
    }
    return &mEntries.emplace(key, std::move(entry)).first->second;
}

void TGlyphAtlas::MakeRoom()
{
    if (mEntries.size() >= kMaxEntries)
        Clear();
}

void TGlyphAtlas::Clear()
{
    TTextCachePages& pages = TTextCachePages::GetInstance();
    for (auto& [key, entry] : mEntries)
        pages.Free(entry.slot);
    mEntries.clear();
}

void TGlyphAtlas::Forget(TOxMiniVecDraw::TGlyphId glyph)
{
    TGlyphAtlas& atlas = GetInstance();
    // Four coverage buffers: sixteen sets of them can show.
    for (unsigned visibleBuffers = 0; visibleBuffers < 16; ++visibleBuffers) {
        const auto found = atlas.mEntries.find(TKey{glyph, visibleBuffers});
        if (found == atlas.mEntries.end())
            continue;
        TTextCachePages::GetInstance().Free(found->second.slot);
        atlas.mEntries.erase(found);
    }
}

} // namespace VT51
