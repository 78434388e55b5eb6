// Drawing laid-out rich text through the vector rasteriser, into pixels in memory, into a
// texture, or onto the renderer's current 2D target.
#include <cmath>
#include <cstdint>

#include "core/render/drawwatch_scope.h"
#include "ox/mvecfont.h"
#include "ox/renderer.h"
#include "ox/textgraphic.h"
#include "ox/texture.h"

namespace VT51 {

namespace {

// The fill colour of the engine's glyph outlines; outline strokes draw with 255 and 254.
constexpr int kGlyphFillColor = 1;

// Appends one outline command with its point (coordinates x 128, low 16 bits, little-endian).
uint8_t* InsertItem(uint8_t* cursor, uint8_t command, float x, float y)
{
    const auto fx = uint16_t(int32_t(x * 128.0f));
    const auto fy = uint16_t(int32_t(y * 128.0f));
    *cursor++ = command;
    *cursor++ = uint8_t(fx & 0xFF);
    *cursor++ = uint8_t(fx >> 8);
    *cursor++ = uint8_t(fy & 0xFF);
    *cursor++ = uint8_t(fy >> 8);
    return cursor;
}

// A filled rectangle as a vector outline in the glyph fill colour: the bytes 2 and 1, a move
// and four lines round the corners, the end byte.
struct TBoxOutline
{
    uint8_t bytes[2 + 5 * 5 + 1];
    const uint8_t* end;

    TBoxOutline(float x0, float y0, float x1, float y1)
    {
        uint8_t* cursor = bytes;
        *cursor++ = 2;
        *cursor++ = 1;
        cursor = InsertItem(cursor, 4, x0, y0);
        cursor = InsertItem(cursor, 5, x1, y0);
        cursor = InsertItem(cursor, 5, x1, y1);
        cursor = InsertItem(cursor, 5, x0, y1);
        cursor = InsertItem(cursor, 5, x0, y0);
        *cursor++ = 8;
        end = cursor;
    }
};

// A box whose corners change from draw to draw (the cursor bar follows its font's metrics).
void DrawBox(TOxMiniVecDraw* draw, float x0, float y0, float x1, float y1, int x, int y)
{
    const TBoxOutline box(x0, y0, x1, y1);
    draw->Draw(box.bytes, x, y);
    // The span cache keys outlines by address; this buffer holds another box next time.
    TOxMiniVecDraw::ForgetOutlines(box.bytes, box.end);
}

// The underline is always the same box, stretched by the scale, so its scan stays cached.
void DrawUnderline(TOxMiniVecDraw* draw, int x, int y)
{
    static const TBoxOutline underline(0.0f, 8.0f, 1.0f, 11.0f);
    draw->Draw(underline.bytes, x, y);
}

} // namespace

class TTextGraphic_DrawContext
{
public:
    enum EPass
    {
        kOutlinePass = 0,
        kMainPass = 1
    };

    TTextGraphic_DrawContext(TTextGraphic& graphic, unsigned clipHeight, float scale, float alpha)
        : g(graphic), clip(clipHeight), alpha(alpha), scale(scale), draw(TOxMiniVecDraw::GetInstance())
    {
    }

    // Starts the rasteriser on the target at the point; false when it cannot draw there. A
    // target texture stays locked from the first run's Start until DrawAll's Stop.
    bool Start(float x, float y)
    {
        if (glyphs)
            return draw->Start(x, y, *glyphs);
        if (pixels)
            return draw->Start(x, y, *pixels);
        if (texture)
            return draw->Start(x, y, texture);
        return draw->Start(x, y);
    }

    void DrawAll(TVec2 position);
    void DrawLine(const TTextLine& line);
    void DrawRun(const TTextRun& run, EPass pass);

    const TOxMiniVecDraw::TPixelTarget* pixels = nullptr;
    TOxMiniVecDraw::TGlyphSink* glyphs = nullptr;
    std::shared_ptr<TTexture> texture;

private:
    TTextGraphic& g;
    unsigned clip;
    float alpha;
    float scale;
    TOxMiniVecDraw* draw;
    TVec2 origin;
    float y = 0.0f;
    bool previousItalic = false;
    float penX = 0.0f, penY = 0.0f; // quarter pixels along the baseline
    const TTextLine* line = nullptr;
};

void TTextGraphic_DrawContext::DrawAll(TVec2 position)
{
    draw->mCopyMode = g.mReplace;
    draw->mAlphaMode = g.mAlphaAccumulate;
    draw->mRotCos = g.mRotCos;
    draw->mRotSin = g.mRotSin;

    y = g.mVerticalAdjust + (scale != 0.0f ? float(g.mVerticalOrigin) / scale : 0.0f);
    const int firstLine = std::max(0, int(g.mScroll));
    position.y -= (g.mScroll - float(int(g.mScroll))) * float(g.mLineHeight) * scale;
    origin = position;
    for (size_t i = size_t(firstLine); i < g.mLines.size(); ++i)
    {
        // Lines only move down the box: once one starts below the clip, none after it shows, so
        // a long scrolled text costs no more a frame than the lines in view.
        if (g.mLinePadding >= 0 && y * scale > float(clip))
            break;
        DrawLine(*g.mLines[i]);
    }
    draw->Stop();
}

void TTextGraphic_DrawContext::DrawLine(const TTextLine& current)
{
    line = &current;
    previousItalic = false;
    penX = penY = 0.0f;
    const float bottom = (float(g.mLineHeight) + y) * scale;
    if (bottom >= 0.0f && bottom <= float(clip))
    {
        for (const TTextRun& run : current.runs)
        {
            const float savedX = penX, savedY = penY;
            DrawRun(run, kOutlinePass);
            penX = savedX;
            penY = savedY;
            DrawRun(run, kMainPass);
        }
    }
    y += float(current.height + g.mLinePadding);
}

float TTextRun::BoldWeight(float drawScale) const
{
    if (!bold && !(font && font->GetForceBold()))
        return 0.0f;
    return float(size) * drawScale * 0.0125f * (font ? font->GetBoldScale() : 1.0f);
}

void TTextGraphic_DrawContext::DrawRun(const TTextRun& run, EPass pass)
{
    if (pass == kOutlinePass && run.outlineSize == 0.0f)
        return;
    const TMvecFont& font = *run.font;
    const bool highlighted = !run.linkId.empty() && run.linkId == g.mHighlightedLink;
    const TColor& color = highlighted ? run.linkColor : run.color;

    if (pass == kOutlinePass)
    {
        draw->mOutlineWidth[0] = run.outlineSize;
        draw->mOutlineWidth[1] = 0.0f;
        draw->SetColor(255, run.outlineColor, alpha);
        draw->SetColor(254, color, 0.0f);
        draw->SetColor(kGlyphFillColor, run.outlineColor, alpha);
    }
    else
    {
        draw->mOutlineWidth[0] = draw->mOutlineWidth[1] = 0.0f;
        draw->SetColor(255, color, alpha);
        draw->SetColor(kGlyphFillColor, color, alpha);
    }
    if (const float weight = run.BoldWeight(scale); weight != 0.0f)
    {
        if (pass == kOutlinePass)
        {
            draw->mOutlineWidth[1] += weight;
            draw->mOutlineWidth[0] += weight;
        }
        else
        {
            draw->mOutlineWidth[0] += weight;
        }
    }
    draw->mItalic = run.italic;

    // Runs of every size share the line's baseline.
    float baseline = float(line->baseline);
    if (run.tracking == 1)
        baseline += 4.0f * line->outline;
    float ox = float(line->xOffset) + scale * line->xAdjust;
    float oy = scale * (y + baseline / 4.0f);
    if (g.mRotSin != 0.0f || g.mRotCos != 1.0f)
    {
        const float cx = float(g.mRotCentreX), cy = float(g.mRotCentreY);
        const float dx = ox - cx, dy = oy - cy;
        ox = cx + g.mRotCos * dx - g.mRotSin * dy;
        oy = cy + g.mRotSin * dx + g.mRotCos * dy;
    }
    if (!Start(origin.x + ox, origin.y + oy))
        return;

    const float dirX = g.mRotCos, dirY = g.mRotSin;
    if (run.italic != previousItalic)
    {
        const float step = (previousItalic ? font.GetAscent() : font.GetDescent()) * run.scale * scale / 3.0f;
        penX += dirX * step;
        penY += dirY * step;
    }
    if (pass == kMainPass)
        previousItalic = run.italic;

    const float startX = penX, startY = penY;
    const float wideStep = run.tracking == 1 ? 4.0f * run.outlineSize * scale : 0.0f;
    float drawnLength = 0.0f; // font units
    const std::vector<uint32_t>& chars = g.mChars;
    const int last = std::min(run.last, int(chars.size()) - 1);
    for (int i = run.first; i <= last; ++i)
    {
        if (chars[size_t(i)] == '\\' && i + 1 <= last)
            ++i;
        // The glyph the layout measured; looked up only where it measured none.
        int glyph = g.mGlyphs[size_t(i)];
        if (glyph == TTextGraphic::kUnmeasured)
            glyph = font.GetGlyphIndex(chars[size_t(i)]);
        if (glyph < 0)
            continue;
        draw->mScaleX = run.scale * scale;
        draw->mScaleY = draw->mScaleX * font.GetGlyphScaleY(glyph);
        penX += dirX * wideStep;
        penY += dirY * wideStep;
        draw->Draw(font.GetGlyphData(glyph), int(std::lround(penX)), int(penY));
        const float advance = scale * (font.GetGlyphAdvance(glyph) * run.scale + 2.0f * run.outlineSize) + wideStep;
        penX += dirX * advance;
        penY += dirY * advance;
        if (run.scale > 0.0f)
        {
            drawnLength += font.GetGlyphAdvance(glyph) + 2.0f * run.outlineSize / run.scale;
            if (run.tracking == 1)
                drawnLength += 8.0f * run.outlineSize / run.scale;
        }
    }
    if (run.tabPos != 0)
    {
        penX = dirX * float(run.tabPos);
        penY = dirY * float(run.tabPos);
    }

    const float savedWidths[2] = {draw->mOutlineWidth[0], draw->mOutlineWidth[1]};
    if (run.cursor)
    {
        draw->mScaleX = 1.0f;
        draw->mScaleY = run.scale * scale;
        DrawBox(draw, 0.0f, font.GetDescent(), 3.0f, std::round(-font.GetAscent()), int(std::lround(penX)), int(penY));
    }
    if (run.underline)
    {
        draw->mOutlineWidth[0] = draw->mOutlineWidth[1] = 0.0f;
        draw->mItalic = false;
        draw->mScaleX = run.scale * scale * drawnLength;
        draw->mScaleY = 1.0f;
        DrawUnderline(draw, int(std::lround(startX)), int(startY));
        draw->mItalic = run.italic;
    }
    draw->mOutlineWidth[0] = savedWidths[0];
    draw->mOutlineWidth[1] = savedWidths[1];
}

void TTextGraphic::Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                        const std::shared_ptr<TTexture>& target)
{
    if (scale < 0.0f)
        return;
    const oxDrawWatch::TTextScope watched(*this, position, scale, alpha, !target);
    if (target)
    {
        // Glyphs are rasterised straight into the texture's locked pixels, so this works in the
        // middle of a frame, where the renderer refuses to switch its target.
        TTextGraphic_DrawContext context(*this, clipHeight, scale, alpha);
        context.texture = target;
        context.DrawAll(position);
        return;
    }
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    TVec2 at = position;
    const TRect viewport = renderer->GetViewport();
    at.x += float(viewport.left);
    at.y += float(viewport.top);
    TTextGraphic_DrawContext(*this, clipHeight, scale, alpha).DrawAll(at);
}

void TTextGraphic::DrawToPixels(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                                const TOxMiniVecDraw::TPixelTarget& target)
{
    if (scale < 0.0f)
        return;
    TTextGraphic_DrawContext context(*this, clipHeight, scale, alpha);
    context.pixels = &target;
    context.DrawAll(position);
}

void TTextGraphic::DrawToGlyphs(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                                TOxMiniVecDraw::TGlyphSink& sink)
{
    if (scale < 0.0f)
        return;
    TTextGraphic_DrawContext context(*this, clipHeight, scale, alpha);
    context.glyphs = &sink;
    context.DrawAll(position);
}

bool TTextGraphic::HasCursor() const
{
    for (const std::shared_ptr<TTextLine>& line : mLines)
        for (const TTextRun& run : line->runs)
            if (run.cursor)
                return true;
    return false;
}

} // namespace VT51
