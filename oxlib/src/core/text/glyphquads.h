// TGlyphQuads: the glyphs of one text as quads from the glyph atlas, gathered while the text is
// laid out in the rasteriser's glyph mode and drawn afterwards, cut at the text's picture area
// (its box and the margin round it) as the text's own picture would be. Each quad is the glyph's coverage tinted with its colour. Kept
// between texts, so that gathering a text allocates nothing once the list has grown.
#pragma once

#include "ox/minivecdraw.h"
#include "ox/vectors.h"

#include <cstdint>
#include <vector>

namespace VT51 {

class TSurfaceTexture;

class TGlyphQuads final : public TOxMiniVecDraw::TGlyphSink
{
public:
    // Starts a text whose ink is kept inside the area (box pixels).
    void Begin(const TRect& area);
    // Finds the glyph in the atlas and keeps its quad.
    void DrawGlyph(const TOxMiniVecDraw::TGlyph& glyph) override;
    // Whether every glyph since Begin could be drawn this way (one colour each, and a place in
    // the atlas).
    bool IsComplete() const { return mComplete; }
    // Draws the quads onto the current 2D target with the box's top left at the position.
    void Draw(const TVec2& position, float alpha) const;

    size_t GetQuadCount() const { return mQuads.size(); }

private:
    struct TQuad
    {
        TSurfaceTexture* texture; // a page, kept by the atlas's entry
        TRect source;             // in the texture
        int32_t x, y;             // in the box
        TColor32 colour;
    };

    std::vector<TQuad> mQuads;
    TRect mArea;
    bool mComplete = true;
};

} // namespace VT51
