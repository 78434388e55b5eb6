// TTextGraphic: rich text laid out in a box and drawn with the vector fonts.
//
// The text may hold markup tags (names and attribute names in any case, values in quotes):
//   <br pad="n">  ends the line, pad adds n pixels to its height      </p> ends the line
//   <a id="x" color="rrggbb"> ... </a>  a link (Pick and Rollover find it; the highlighted link
//                                       draws in its link colour)
//   <b> </b>  <i> </i>  <u> </u>  bold, italic, underline           <cursor> a text cursor bar
//   <center> <left> <right> and </center> </left> </right>: nested justification of whole lines
//   <font size="n" color="rrggbb[aa]" face="fonts/x.mvec"> ... </font>
//   <outline color="rrggbb" size="n" track="wide|narrow"> ... </outline>
//   <tab pos="n">  the text continues n pixels from the line start
// A backslash shows the next character as it is; U+00AD is a soft hyphen (shown only where a
// line breaks at it); character 10 ends the line.
//
// Every setter that changes the text or a layout setting lays the text out again at once, so
// drawing never lays out. Units: layout x positions are quarter pixels; line heights, box sizes
// and offsets are pixels; font metrics are font units, turned into quarter pixels by a run's
// scale. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ox/color.h"
#include "ox/minivecdraw.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {

class TMvecFont;
class TTexture;

// Layout flags. Horizontal centring wins over right alignment, vertical centring over bottom.
enum : unsigned
{
    kHAlignLeft = 0,
    kHAlignCenter = 1,
    kHAlignRight = 2,
    kVAlignTop = 0,
    kVAlignCenter = 4,
    kVAlignBottom = 8,
    kNoWrap = 16,
};

struct TFont
{
    str name;
    unsigned size = 16; // pixels
    TColor color;
};

// What a tag asks of the layout besides the style changes it makes to the state.
struct TTagEffect
{
    bool endsLine = false;     // br, /p and the justification tags
    bool lineBreakTag = false; // br or /p: an empty run keeps its size so the line has height
    bool justify = false;      // a justification tag: the following lines take the new justification
    bool cursor = false;
    int pad = 0;  // pixels added to the line's height
    int tab = -1; // pixels from the line start; -1 none
};

// The markup state while laying out. The stacks hold 32 entries; deeper nesting is counted,
// so each closing tag still matches its opening tag, but the entries beyond the stack are not
// kept (the deepest kept entry stays in force).
class TTextState
{
public:
    static constexpr int kStackSize = 32;

    TTextState() { Reset(); }
    void Reset();
    // Reads a tag (as GetTag copies it) into the state.
    TTagEffect ParseTag(const str& tag);

    TFont& BaseFont() { return mFonts[0]; }
    const TFont& CurrentFont() const { return mFonts[FontTop()]; }
    void PushFont(const TFont& font);
    void PopFont();
    // Nesting depth of the font stack; a run records it so a line break can return to it.
    int GetFontDepth() const { return mFontDepth; }
    void SetFontDepth(int depth) { mFontDepth = depth < 0 ? 0 : depth; }

    void PushJustify(int justify);
    void PopJustify();
    // -1: the layout flags decide; 0 left, 1 centre, 2 right.
    int CurrentJustify() const { return mJustify[JustifyTop()]; }

    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    str mLinkId;
    TColor mLinkColor;
    float mOutlineSize = 0.0f; // pixels; 0 = no outline
    TColor mOutlineColor;
    int mTracking = 0; // 1 wide, 0 normal

private:
    int FontTop() const { return mFontDepth < kStackSize ? mFontDepth : kStackSize - 1; }
    int JustifyTop() const { return mJustifyDepth < kStackSize ? mJustifyDepth : kStackSize - 1; }

    TFont mFonts[kStackSize];
    int mFontDepth = 0;
    int mJustify[kStackSize];
    int mJustifyDepth = 0;
};

// One stretch of text in one style.
struct TTextRun
{
    TMvecFont* font = nullptr;
    float scale = 0.0f; // quarter pixels per font unit
    int size = 0;       // pixels
    int baseline = 0;   // quarter pixels below the line top
    // The font asked for, kept only while this run shows the default font in its place.
    TMvecFont* requestedFont = nullptr;
    TColor color;
    bool bold = false, italic = false, underline = false, cursor = false;
    int first = 0; // character indices; last is kOpen while the run is open
    int last = kOpen;
    int startX = 0, endX = 0; // pixels
    str linkId;
    TColor linkColor;
    float outlineSize = 0.0f;
    TColor outlineColor;
    int tracking = 0;
    int tabPos = 0;    // quarter pixels, 0 none
    int fontDepth = 0; // font nesting when the run began

    static constexpr int kOpen = -2;

    // The width bold adds to the run's strokes drawn at the scale (pixels; 0 when not bold).
    float BoldWeight(float scale) const;
};

struct TTextLine
{
    int height = 0;       // pixels
    float outline = 0.0f; // widest outline of its wide-tracked runs
    int baseline = 0;     // quarter pixels, the largest of its runs
    int xOffset = 0;      // pixels
    float xAdjust = 0.0f; // pixels
    std::vector<TTextRun> runs;
    // What a changed text needs to keep the line as it is: the character index where the next
    // line starts, the last index its layout looked at (the character count when it looked at
    // the text's end), and whether the layout's state after it is the one a text starts with
    // (no markup, fallback font or justification carried over).
    int next = 0;
    int examined = 0;
    bool endsPlain = false;
};

class TTextGraphic
{
public:
    TTextGraphic(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags, const str& fontName,
                 unsigned lineHeight, const TColor& color);
    virtual ~TTextGraphic();
    TTextGraphic(const TTextGraphic&) = delete;
    TTextGraphic& operator=(const TTextGraphic&) = delete;

    // A graphic of the kind that keeps its rendering in a texture (the rendered-text cache),
    // owned by the caller. Defined with that kind.
    static TTextGraphic* Create(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags,
                                const str& fontName, unsigned lineHeight, const TColor& color);

    // Each stores the value and lays out again when it differs from the stored one. A changed
    // text lays out again from the line that holds its first changed character.
    void SetText(const str& text);
    // SetText for UTF-8 bytes, copied into the graphic's own storage: a text that fits the
    // storage an earlier text took changes without the heap.
    void AssignText(std::string_view utf8);
    // Whether the text shown is these UTF-8 bytes.
    bool ShowsText(std::string_view utf8) const;
    void SetFlags(unsigned flags);
    void SetLineHeight(unsigned lineHeight);
    void SetColor(const TColor& color);
    // An empty name selects the built-in font ("__DEFAULT").
    void SetFont(const str& fontName);
    // Turns the text by the angle about the centre (box pixels; it may lie left of or above the
    // box, as a text window's origin resolved against its parent does).
    void SetRotation(float degrees, int centreX, int centreY);
    float GetAngleOfRotation() const;
    TPoint GetRotationCentre() const { return TPoint(mRotCentreX, mRotCentreY); }
    // Extra pixels below every line when drawing and picking.
    void SetLinePadding(int padding) { mLinePadding = padding; }
    int GetLinePadding() const { return mLinePadding; }
    // Draw with blending that also builds up the target's alpha (for transparent targets).
    void SetAlphaBlend();

    const str& GetText() const { return mText; }
    // Counts the changes of text: a drawing of the text can tell it is still the current one.
    unsigned long long GetTextChanges() const { return mTextChanges; }
    unsigned GetFlags() const { return mFlags; }
    str GetFont() const { return mFontName; }
    unsigned GetLineHeight() const { return mLineHeight; }
    const TColor& GetColor() const { return mColor; }
    unsigned GetBoxWidth() const { return mBoxWidth; }
    unsigned GetBoxHeight() const { return mBoxHeight; }
    int GetLineCount() const { return int(mLines.size()); }
    const std::vector<std::shared_ptr<TTextLine>>& GetLines() const { return mLines; }
    int GetTotalHeight() const { return mTotalHeight; }

    // Scroll position in lines (a fraction scrolls part of a line).
    float GetScroll() const { return mScroll; }
    void SetScroll(float lines) { mScroll = lines; }

    // Lines that do not fit the box at the scale, counted from the end; 0 when all fit.
    int GetMaxScroll(float scale) const;
    // Bounds of the laid-out text in box pixels from the scroll line on; left and right 0 when
    // no line holds a run. Nothing is written through a null rectangle.
    void GetTextBounds(TRect* bounds, float scale) const;
    // The link id under a point (box pixels); empty when none.
    str Pick(const TPoint& point) const;
    // Highlights the link under the point (none for null); true when the highlight changed.
    bool Rollover(const TPoint* point);
    const str& GetHighlightedLink() const { return mHighlightedLink; }
    // True when the font has a glyph for the code point, or (allowDefault) "fonts/default.mvec" has.
    bool IsCodePointPrintable(uint32_t codePoint, bool allowDefault) const;

    // Draws at the position (pixels) into the target texture, or onto the renderer's current
    // 2D target (moved by its viewport origin) when the target is empty. Lines whose bottom
    // lies outside 0..clipHeight are skipped. A negative scale draws nothing.
    virtual void Draw(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                      const std::shared_ptr<TTexture>& target);
    // Draws into pixels in memory.
    void DrawToPixels(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                      const TOxMiniVecDraw::TPixelTarget& target);
    // Hands each glyph to the sink (the rasteriser's glyph mode) instead of drawing it.
    void DrawToGlyphs(const TVec2& position, unsigned clipHeight, float scale, float alpha,
                      TOxMiniVecDraw::TGlyphSink& sink);
    // Whether a run shows a text cursor.
    bool HasCursor() const;

    // When set (off by default), a first word longer than the line is not cut: the character
    // that overflows stays on the line.
    static bool mLegacyLineWrap;

protected:
    friend class TTextGraphic_DrawContext;
    friend class TTextLayout;

    // Lays the text out; the lines before the one holding character `unchanged` (the first
    // that differs from the text laid out last) may be kept.
    void RenderText(int unchanged = 0);
    // The text changed: decoded, counted and laid out again.
    void TextChanged();

    str mText;
    unsigned long long mTextChanges = 0;
    std::unique_ptr<TTextState> mState;
    int mVerticalOrigin = 0; // pixels
    int mTotalHeight = 0;    // pixels
    unsigned mBoxWidth = 0, mBoxHeight = 0;
    float mRotCos = 1.0f, mRotSin = 0.0f;
    int mRotCentreX = 0, mRotCentreY = 0;
    bool mReplace = false; // pixels are written, not blended
    bool mAlphaAccumulate = false;
    int mLinePadding = 0;
    std::vector<std::shared_ptr<TTextLine>> mLines;
    str mFontName;
    unsigned mLineHeight = 0;
    TColor mColor;
    float mScroll = 0.0f;         // lines
    float mVerticalAdjust = 0.0f; // pixels
    str mHighlightedLink;
    unsigned mFlags = 0;

    // The text as code points, decoded once per change of text, and the list the next text is
    // decoded into (the two swap, so that neither is made again).
    std::vector<uint32_t> mChars;
    std::vector<uint32_t> mNextChars;
    // Each character's glyph in its run's font, as the layout measured it (kUnmeasured where it
    // measured none), so that drawing looks no glyph up again.
    std::vector<int32_t> mGlyphs;
    static constexpr int32_t kUnmeasured = -2;
};

} // namespace VT51
