/*
 * Gathers a text's glyphs as cut rectangles of atlas textures and draws them later. Begin resets
 * the list, DrawGlyph adds to it, and Draw replays it in the order gathered. One glyph that cannot
 * be a quad marks the whole text incomplete, so IsComplete has to be asked before Draw.
 */
#include "core/text/glyphquads.h"

#include "core/text/glyphatlas.h"
#include "ox/drawspec.h"
#include "ox/surfacetexture.h"

#include <algorithm>

namespace VT51 {

void TGlyphQuads::Begin(const TRect& area)
{
    mQuads.clear();
    mArea = area;
    mComplete = true;
}

void TGlyphQuads::DrawGlyph(const TOxMiniVecDraw::TGlyph& glyph)
{
    if (!mComplete || glyph.visibleBuffers == 0)
        return;
    // A glyph of several colours cannot be one tinted quad.
    const TGlyphAtlas::TEntry* entry = glyph.oneColour ? TGlyphAtlas::GetInstance().Find(glyph) : nullptr;
    if (!entry)
    {
        mComplete = false;
        return;
    }
    if (!entry->slot.texture)
        return;
    // Cut at the area, as the text's own picture is.
    const TRect& rect = entry->slot.rect;
    // With left at -5, a width of 10 and mArea.left at -3, cutLeft is 2: the source starts 2
    // pixels further in and the quad lands at -3.
    const int32_t left = glyph.x + entry->offsetX, top = glyph.y + entry->offsetY;
    const int32_t cutLeft = std::max(0, mArea.left - left), cutTop = std::max(0, mArea.top - top);
    const int32_t cutRight = std::max(0, left + rect.Width() - mArea.right);
    const int32_t cutBottom = std::max(0, top + rect.Height() - mArea.bottom);
    if (cutLeft + cutRight >= rect.Width() || cutTop + cutBottom >= rect.Height())
        return;
    mQuads.push_back(
        TQuad{entry->slot.texture.get(),
              TRect(rect.left + cutLeft, rect.top + cutTop, rect.right - cutRight, rect.bottom - cutBottom),
              left + cutLeft, top + cutTop, glyph.colour});
}

void TGlyphQuads::Draw(const TVec2& position, float alpha) const
{
    for (const TQuad& quad : mQuads)
    {
        // The colour's own alpha is multiplied into the draw's alpha here, so the tint below stays
        // opaque.
        TDrawSpec spec(position + TVec2(float(quad.x), float(quad.y)), alpha * float(quad.colour.Alpha()) / 255.0f,
                       1.0f, TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect);
        spec.mSrcRect = quad.source;
        spec.mTint = TColor(float(quad.colour.Red()) / 255.0f, float(quad.colour.Green()) / 255.0f,
                            float(quad.colour.Blue()) / 255.0f, 1.0f);
        quad.texture->DrawSprite(spec);
    }
}

} // namespace VT51
