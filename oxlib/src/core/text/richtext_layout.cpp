// Laying rich text out: runs of one style, lines broken at the box width, justification and
// vertical placement.
#include <algorithm>
#include <cmath>

#include "core/text/richtext_tags.h"
#include "ox/fontdata.h"
#include "ox/mvecfont.h"
#include "ox/oxos.h"
#include "ox/textgraphic.h"

namespace VT51 {

namespace {

constexpr uint32_t kSoftHyphen = 0xAD;
constexpr uint32_t kNewLine = 10;

// Quarter pixels to whole pixels as the layout measures them.
int QuarterToPixels(float x)
{
    return int(std::round(x)) / 4;
}

} // namespace

// One pass of RenderText over the graphic's text.
class TTextLayout
{
public:
    TTextLayout(TTextGraphic& graphic, int unchanged)
        : g(graphic), state(*graphic.mState), chars(graphic.mChars), count(int(graphic.mChars.size())),
          unchanged(unchanged)
    {
    }
    void Run();

private:
    struct TLine
    {
        std::shared_ptr<TTextLine> line;
        bool breakLine = false;
        bool justifyEnded = false;
        int pad = 0;
        int lastBlankIndex = 0;
        float lastBlankX = 0.0f;
        // The soft hyphen remembered since the last blank: its index, the run that ended at it
        // and x with the hyphen.
        int hyphenIndex = -1;
        size_t hyphenRun = 0;
        float hyphenX = 0.0f;
        bool firstGlyph = true;
        float leftBearing = 0.0f;
        float x = 0.0f;
        float overhang = 0.0f;
        float outlineSum = 0.0f;
        bool previousItalic = false;
        int examined = 0;
    };

    // The lines of the last layout kept as they are: those before the first changed character
    // whose layout looked at no character from it on, up to the last one after which the
    // state is the one a text starts with.
    size_t KeptLines() const;

    void LayOutLine();
    TTextRun OpenRun(int index) const;
    // Closes the run with its last character and the layout x, and appends it to the line.
    void CloseRun(TTextRun& run, int last, float x);
    // Measures the glyph of character `at` in the run's font and keeps its index; false when
    // the font has none.
    bool Measure(TTextRun& run, int at);
    // The line ran past the box width at character `index` (which began at `itemStart` with x
    // at `xBefore`). Answers the index where layout resumes.
    int Overflow(TTextRun& run, int index, int itemStart, float xBefore, bool wasFirstGlyph);
    void FinishLine();

    TTextGraphic& g;
    TTextState& state;
    const std::vector<uint32_t>& chars;
    const int count;
    const int unchanged;
    // Markup was read: the state may differ from the one a text starts with.
    bool tagsRead = false;
    TMvecFont* defaultFont = nullptr;
    TFontData* fonts = nullptr;
    bool fallback = false;
    int justifyOverride = -1;
    int index = 0;
    TLine L;
    // Lines laid out so far. The previous layout's lines stay in the list until replaced, and
    // are taken again (runs emptied, capacity kept) when nobody else holds them, so that text
    // that changes every frame lays out without allocating.
    size_t lineCount = 0;
};

void TTextLayout::Run()
{
    g.mTotalHeight = 0;
    state.Reset();
    state.BaseFont() = TFont{g.mFontName, g.mLineHeight, g.mColor};
    fonts = &TFontData::GetCurrent();
    defaultFont = fonts->GetDefaultFileFont();

    lineCount = KeptLines();
    for (size_t i = 0; i < lineCount; ++i)
        g.mTotalHeight += g.mLines[i]->height;
    index = lineCount > 0 ? g.mLines[lineCount - 1]->next : 0;
    g.mGlyphs.resize(size_t(count));
    std::fill(g.mGlyphs.begin() + index, g.mGlyphs.end(), TTextGraphic::kUnmeasured);

    while (index < count)
        LayOutLine();
    g.mLines.resize(lineCount);

    if (g.mFlags & kVAlignCenter)
    {
        g.mVerticalOrigin = int(g.mBoxHeight / 2);
        g.mVerticalAdjust = -0.5f * float(g.mTotalHeight);
    }
    else if (g.mFlags & kVAlignBottom)
    {
        g.mVerticalOrigin = int(g.mBoxHeight);
        g.mVerticalAdjust = -float(g.mTotalHeight);
    }
    else
    {
        g.mVerticalOrigin = 0;
        g.mVerticalAdjust = 0.0f;
    }
}

size_t TTextLayout::KeptLines() const
{
    size_t kept = 0;
    // One character of margin: a line's end may depend on whether the next one exists.
    while (kept < g.mLines.size() && g.mLines[kept]->examined + 1 < unchanged)
        ++kept;
    while (kept > 0 && !g.mLines[kept - 1]->endsPlain)
        --kept;
    return kept;
}

TTextRun TTextLayout::OpenRun(int at) const
{
    TTextRun run;
    const TFont& font = state.CurrentFont();
    run.font = fonts->GetMvec(font.name);
    if (fallback && run.font != defaultFont)
    {
        run.requestedFont = run.font;
        run.font = defaultFont;
    }
    const float height = run.font->GetAscent() + run.font->GetDescent();
    run.scale = height > 0.0f ? TMvecFont::GetLinePercent() * float(font.size) * 4.0f / height : 0.0f;
    run.size = int(font.size);
    run.baseline = int(run.scale * (run.font->GetAscent() + run.font->GetLeading(true)));
    run.color = font.color;
    run.bold = state.mBold;
    run.italic = state.mItalic;
    run.underline = state.mUnderline;
    run.first = at;
    run.linkId = state.mLinkId;
    run.linkColor = state.mLinkColor;
    run.outlineSize = state.mOutlineSize;
    run.outlineColor = state.mOutlineColor;
    run.tracking = state.mTracking;
    run.fontDepth = state.GetFontDepth();
    return run;
}

void TTextLayout::CloseRun(TTextRun& run, int last, float x)
{
    run.last = last;
    run.endX = QuarterToPixels(x);
    L.line->runs.push_back(run);
}

bool TTextLayout::Measure(TTextRun& run, int at)
{
    const TMvecFont& font = *run.font;
    const int glyph = font.GetGlyphIndex(chars[size_t(at)]);
    g.mGlyphs[size_t(at)] = glyph;
    if (glyph < 0)
        return false;
    const float pen = L.x + L.overhang;
    float advance = font.GetGlyphAdvance(glyph);
    if (run.tracking == 1 && run.scale > 0.0f)
        advance += 8.0f * run.outlineSize / run.scale;
    L.outlineSum += 2.0f * run.outlineSize * run.scale;
    const float maxX = font.GetGlyphMaxX(glyph);
    if (maxX > advance)
    {
        L.x = pen + maxX * run.scale;
        L.overhang = (advance - maxX) * run.scale;
    }
    else
    {
        L.x = pen + advance * run.scale;
        L.overhang = 0.0f;
    }
    if (L.firstGlyph)
    {
        L.leftBearing = 4.0f - font.GetGlyphMinX(glyph) * run.scale;
        L.x += L.leftBearing;
        L.outlineSum += 2.0f * run.outlineSize * run.scale;
        L.firstGlyph = false;
    }
    return true;
}

void TTextLayout::LayOutLine()
{
    L = TLine();
    // The previous layout's line in this place is emptied and used again unless held elsewhere.
    if (lineCount < g.mLines.size() && g.mLines[lineCount].use_count() == 1)
    {
        L.line = g.mLines[lineCount];
        std::vector<TTextRun> runs = std::move(L.line->runs);
        runs.clear();
        *L.line = TTextLine();
        L.line->runs = std::move(runs);
    }
    else
    {
        L.line = std::make_shared<TTextLine>();
    }
    L.lastBlankIndex = index;
    L.examined = index;

    while (index < count && !L.breakLine)
    {
        TTextRun run = OpenRun(index);
        run.startX = QuarterToPixels(L.x);
        float shift = 0.0f;
        if (run.italic != L.previousItalic)
        {
            const TMvecFont& font = *run.font;
            shift = (L.previousItalic ? font.GetAscent() : font.GetDescent()) * run.scale / 3.0f;
            L.x += shift;
        }

        bool open = true;
        while (open)
        {
            const int itemStart = index;
            str tag;
            // A '<' is looked for its '>' as far as the text's end.
            if (chars[size_t(index)] == '<')
                L.examined = count;
            const int tagLength = chars[size_t(index)] == '<' ? oxRichText::ReadTag(chars, index, &tag) : 0;
            if (tagLength > 0)
            {
                tagsRead = true;
                const TTagEffect effect = state.ParseTag(tag);
                if (effect.cursor)
                    L.x -= shift;
                run.cursor = effect.cursor;
                if (effect.tab >= 0)
                    run.tabPos = effect.tab * 4;
                if (index == run.first && !effect.lineBreakTag && !effect.cursor)
                    run.size = run.baseline = 0;
                CloseRun(run, index - 1, L.x);
                open = false;
                index += tagLength;
                if (effect.endsLine)
                    L.breakLine = true;
                if (effect.justify)
                    L.justifyEnded = true;
                L.pad += effect.pad;
                if (effect.tab >= 0)
                    L.x = float(effect.tab) * 4.0f;
                break;
            }

            if (chars[size_t(index)] == '\\')
                L.examined = std::max(L.examined, index + 1);
            if (chars[size_t(index)] == '\\' && index + 1 < count)
                ++index;
            L.examined = std::max(L.examined, index);
            // Whether this is the text's last character decides where its run ends.
            if (index == count - 1)
                L.examined = count;
            const uint32_t c = chars[size_t(index)];
            const float xBefore = L.x;
            const bool wasFirstGlyph = L.firstGlyph;
            if (c == ' ')
            {
                L.lastBlankIndex = index;
                L.lastBlankX = L.x;
                L.hyphenIndex = -1;
            }
            if (run.requestedFont && run.requestedFont->GetGlyphIndex(c) >= 0)
            {
                // The asked-for font has this glyph again: it takes over from here.
                CloseRun(run, itemStart - 1, L.x);
                fallback = false;
                index = itemStart;
                break;
            }
            if (!Measure(run, index) && run.font != defaultFont && defaultFont->GetGlyphIndex(c) >= 0)
            {
                CloseRun(run, itemStart - 1, L.x);
                fallback = true;
                index = itemStart;
                break;
            }

            if (c == kNewLine)
            {
                CloseRun(run, itemStart - 1, L.x);
                L.breakLine = true;
                open = false;
            }
            else if (!(g.mFlags & kNoWrap) && std::round(L.x + 4.0f) > float(g.mBoxWidth) * 4.0f)
            {
                index = Overflow(run, index, itemStart, xBefore, wasFirstGlyph);
                L.breakLine = true;
                break;
            }
            else if (c == kSoftHyphen)
            {
                const int glyph = run.font->GetGlyphIndex(c);
                const float width =
                    glyph < 0 ? 0.0f
                              : std::max(run.font->GetGlyphAdvance(glyph), run.font->GetGlyphMaxX(glyph)) * run.scale;
                L.hyphenIndex = index;
                L.hyphenRun = L.line->runs.size();
                L.hyphenX = L.x;
                L.x -= width;
                CloseRun(run, itemStart - 1, L.x);
                open = false;
            }
            else if (index == count - 1)
            {
                CloseRun(run, index, L.x);
                open = false;
            }
            ++index;
        }
        L.previousItalic = run.italic;
    }
    FinishLine();
}

int TTextLayout::Overflow(TTextRun& run, int at, int itemStart, float xBefore, bool wasFirstGlyph)
{
    std::vector<TTextRun>& runs = L.line->runs;
    if (L.hyphenIndex >= 0 && L.hyphenRun < runs.size())
    {
        // Break at the soft hyphen, which then shows: the run that ended at it is open again.
        runs.resize(L.hyphenRun + 1);
        TTextRun reopened = runs.back();
        runs.pop_back();
        state.SetFontDepth(reopened.fontDepth);
        L.x = L.hyphenX;
        CloseRun(reopened, L.hyphenIndex, L.x);
        return L.hyphenIndex + 1;
    }
    if (L.lastBlankX == 0.0f)
    {
        // No blank to break at: the word is cut before the character that does not fit, unless
        // that character is the line's first, which then stands alone.
        if (wasFirstGlyph || TTextGraphic::mLegacyLineWrap)
        {
            CloseRun(run, at, L.x);
            return at + 1;
        }
        L.x = xBefore;
        CloseRun(run, itemStart - 1, L.x);
        return itemStart;
    }
    // Break at the last blank; runs after the one holding it go back to the next line.
    L.x = L.lastBlankX;
    if (L.lastBlankIndex >= run.first)
    {
        CloseRun(run, L.lastBlankIndex - 1, L.x);
    }
    else
    {
        while (!runs.empty() && runs.back().first > L.lastBlankIndex)
            runs.pop_back();
        if (!runs.empty())
        {
            TTextRun holder = runs.back();
            runs.pop_back();
            state.SetFontDepth(holder.fontDepth);
            CloseRun(holder, L.lastBlankIndex - 1, L.x);
        }
    }
    return L.lastBlankIndex + 1;
}

void TTextLayout::FinishLine()
{
    TTextLine& line = *L.line;
    for (const TTextRun& run : line.runs)
    {
        line.height = std::max(line.height, run.size);
        line.baseline = std::max(line.baseline, run.baseline);
        if (run.tracking == 1)
            line.outline = std::max(line.outline, run.outlineSize);
    }
    line.height += int(2.0f * line.outline) + L.pad;

    const int justify = justifyOverride >= 0         ? justifyOverride
                        : (g.mFlags & kHAlignCenter) ? 1
                        : (g.mFlags & kHAlignRight)  ? 2
                                                     : 0;
    const float width = float(QuarterToPixels(L.x));
    if (justify == 1)
    {
        line.xOffset = int(g.mBoxWidth / 2);
        line.xAdjust = -0.5f * width;
    }
    else if (justify == 2)
    {
        line.xOffset = int(float(g.mBoxWidth) - (1.0f + L.outlineSum));
        line.xAdjust = -width;
    }
    line.xAdjust += 0.25f * L.leftBearing + 0.5f;
    if (L.justifyEnded)
        justifyOverride = state.CurrentJustify();

    line.next = index;
    line.examined = L.examined;
    line.endsPlain = !tagsRead && !fallback && justifyOverride < 0;

    g.mTotalHeight += line.height;
    if (lineCount < g.mLines.size())
        g.mLines[lineCount] = L.line;
    else
        g.mLines.push_back(L.line);
    ++lineCount;
}

void TTextGraphic::RenderText(int unchanged)
{
    TTextLayout(*this, unchanged).Run();
}

} // namespace VT51
