// The rich-text graphic: settings that lay the text out again, scrolling, bounds and links.
#include <algorithm>
#include <cmath>

#include "ox/fontdata.h"
#include "ox/mvecfont.h"
#include "ox/textgraphic.h"
#include "ox/utf8.h"

namespace VT51 {

// Shared by all graphics and read when a word without a blank overflows the box: true leaves the
// character that does not fit on the current line instead of moving it to the next.
bool TTextGraphic::mLegacyLineWrap = false;

namespace {

bool AlmostEqual(float a, float b)
{
    return a + 0.0001f > b && a - 0.0001f < b;
}

str FontNameOrBuiltIn(const str& name)
{
    return name.empty() ? str(TFontData::kBuiltInName) : name;
}

} // namespace

TTextGraphic::TTextGraphic(const str& text, unsigned boxWidth, unsigned boxHeight, unsigned flags, const str& fontName,
                           unsigned lineHeight, const TColor& color)
    : mState(std::make_unique<TTextState>()), mBoxWidth(boxWidth), mBoxHeight(boxHeight),
      mFontName(FontNameOrBuiltIn(fontName)), mLineHeight(lineHeight), mColor(color), mFlags(flags)
{
    // A new graphic starts the span cache afresh; the rasteriser keeps its memory, so texts
    // drawn on every frame meanwhile go on without the heap.
    TOxMiniVecDraw::ClearSpanCache();
    // SetText returns early when the text equals the still empty mText, so an empty text needs its
    // own RenderText to set the vertical placement.
    SetText(text);
    if (mText.empty())
        RenderText();
}

TTextGraphic::~TTextGraphic() = default;

void TTextGraphic::SetText(const str& text)
{
    if (text == mText)
        return;
    mText = text;
    TextChanged();
}

bool TTextGraphic::ShowsText(std::string_view utf8) const
{
    return std::string_view(mText.get_utf8(), size_t(mText.bytes())) == utf8;
}

void TTextGraphic::AssignText(std::string_view utf8)
{
    if (ShowsText(utf8))
        return;
    // Emptied and refilled in place while the buffer is the graphic's own and large enough.
    mText.erase(0);
    mText.append(utf8.data(), int(utf8.size()));
    TextChanged();
}

// Finds how many leading characters the old and new text share, so that the layout can keep lines
// well before the change. Going from "score 10" to "score 12" passes 7. Swapping the two vectors
// keeps both buffers for the next change.
void TTextGraphic::TextChanged()
{
    ++mTextChanges;
    mNextChars.clear();
    oxUtf8::append_code_points(mText.get_utf8(), mNextChars);
    const size_t common = std::min(mChars.size(), mNextChars.size());
    const size_t unchanged =
        size_t(std::mismatch(mChars.begin(), mChars.begin() + std::ptrdiff_t(common), mNextChars.begin()).first -
               mChars.begin());
    mChars.swap(mNextChars);
    RenderText(int(unchanged));
}

void TTextGraphic::SetFlags(unsigned flags)
{
    if (flags == mFlags)
        return;
    mFlags = flags;
    RenderText();
}

void TTextGraphic::SetLineHeight(unsigned lineHeight)
{
    if (lineHeight == mLineHeight)
        return;
    mLineHeight = lineHeight;
    RenderText();
}

void TTextGraphic::SetColor(const TColor& color)
{
    if (color == mColor)
        return;
    mColor = color;
    RenderText();
}

void TTextGraphic::SetFont(const str& fontName)
{
    // Resolved before the comparison, so an empty name on a graphic that already uses the built-in
    // font causes no new layout.
    const str name = FontNameOrBuiltIn(fontName);
    if (name == mFontName)
        return;
    mFontName = name;
    RenderText();
}

void TTextGraphic::SetRotation(float degrees, int centreX, int centreY)
{
    const float radians = degrees * float(M_PI) / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // A full turn of 360 degrees leaves a tiny non-zero sine. Snapping it to the exact identity
    // lets the comparison below recognise it as no rotation.
    if (AlmostEqual(c, 1.0f) && AlmostEqual(s, 0.0f))
    {
        c = 1.0f;
        s = 0.0f;
    }
    if (c == mRotCos && s == mRotSin && centreX == mRotCentreX && centreY == mRotCentreY)
        return;
    mRotCos = c;
    mRotSin = s;
    mRotCentreX = centreX;
    mRotCentreY = centreY;
    RenderText();
}

// Answers in radians from -pi to pi, while SetRotation takes degrees: 270 degrees comes back as
// about -pi / 2.
float TTextGraphic::GetAngleOfRotation() const
{
    return std::atan2(mRotSin, mRotCos);
}

void TTextGraphic::SetAlphaBlend()
{
    mReplace = false;
    mAlphaAccumulate = true;
}

int TTextGraphic::GetMaxScroll(float scale) const
{
    float sum = 0.0f;
    for (int i = int(mLines.size()) - 1; i >= 0; --i)
    {
        sum += float(mLines[size_t(i)]->height + mLinePadding) * scale;
        if (sum > float(mBoxHeight))
            return i + 1;
    }
    return 0;
}

void TTextGraphic::GetTextBounds(TRect* bounds, float scale) const
{
    if (!bounds)
        return;
    bool any = false;
    int left = 0, right = 0;
    for (size_t i = size_t(std::max(0, int(mScroll))); i < mLines.size(); ++i)
    {
        const TTextLine& line = *mLines[i];
        if (line.runs.empty())
            continue;
        // Only the part relative to xOffset is scaled, so the text grows around its anchor: with
        // an offset of 100 and a start of -30, scale 2 gives 40.
        const int l = int(float(line.xOffset) + scale * (float(line.runs.front().startX) + line.xAdjust));
        const int r = int(float(line.xOffset) + scale * (float(line.runs.back().endX) + line.xAdjust));
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        any = true;
    }
    bounds->left = left;
    bounds->right = right;
    // The height is that of the whole layout even when mScroll skips lines, whereas left and right
    // cover only lines from mScroll on.
    bounds->top = mVerticalOrigin + int(scale * mVerticalAdjust);
    bounds->bottom = int(scale * float(mTotalHeight) + float(bounds->top));
}

str TTextGraphic::Pick(const TPoint& point) const
{
    float y = mVerticalAdjust + float(mVerticalOrigin);
    const float px = float(point.x), py = float(point.y);
    for (size_t i = size_t(std::max(0, int(mScroll))); i < mLines.size(); ++i)
    {
        const TTextLine& line = *mLines[i];
        // The padding above a line counts as part of it, so neighbouring lines leave no gap. With
        // height 20 and padding 4, the second line starts at 24 and answers from 20 up to, but not
        // including, 44.
        if (y - float(mLinePadding) <= py && py < y + float(line.height))
        {
            const float left = line.xAdjust + float(line.xOffset);
            for (const TTextRun& run : line.runs)
                if (left + float(run.startX) <= px && px < left + float(run.endX))
                    return run.linkId;
        }
        y += float(line.height + mLinePadding);
    }
    return str();
}

// A null point clears the highlight. True means that the highlighted link changed; moving within
// one link answers false.
bool TTextGraphic::Rollover(const TPoint* point)
{
    const str link = point ? Pick(*point) : str();
    if (link == mHighlightedLink)
        return false;
    mHighlightedLink = link;
    return true;
}

bool TTextGraphic::IsCodePointPrintable(uint32_t codePoint, bool allowDefault) const
{
    TFontData& fonts = TFontData::GetCurrent();
    // Only the graphic's own font is asked, not faces chosen by markup. The default font matters
    // because the layout falls back to it for missing glyphs.
    if (fonts.GetMvec(mFontName)->GetGlyphIndex(codePoint) >= 0)
        return true;
    return allowDefault && fonts.GetDefaultFileFont()->GetGlyphIndex(codePoint) >= 0;
}

} // namespace VT51
