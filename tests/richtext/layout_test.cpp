/*
 * Checks how tagged text becomes lines of runs, by reading the lines, offsets and sizes a
 * TTextGraphic holds instead of drawing them. Most tests build the graphic with Blocks, whose
 * glyphs are all 16 pixels wide on 25-pixel lines, so each expected position can be worked out by
 * hand. Text is compared through LineTexts, while fonts, colours and links are read from the runs.
 * Tests that call setters or Rollover do so on one graphic step by step, so the order of their
 * calls matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/mvecfont.h"
#include "richtext_fixture.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

using Lines = std::vector<std::string>;

// In "abc de fghij" the first six glyphs fill 97 pixels and the break takes the blank after them.
// In the last case "abcd ef" would need 1 + 7 * 16 = 113 pixels, so the line goes back to the
// blank inside the bold run, and "ef" joins "ghi" from the next run on the second line.
TEST_F(RichTextTest, LinesBreakWhereTheTextSays)
{
    // The box holds six glyphs per line (1 + 6 * 16 = 97 pixels of 100).
    struct Case
    {
        const char* text;
        unsigned width;
        Lines expected;
    } cases[] = {
        {"ab<br>cd", 100, {"ab", "cd"}},
        {"ab<BR>cd", 100, {"ab", "cd"}}, // tag names in any case
        {"ab</p>cd", 100, {"ab", "cd"}},
        {"ab<p>cd", 100, {"abcd"}}, // an opening p does nothing
        {"ab\ncd", 100, {"ab", "cd"}},
        {"a\\<br>b", 100, {"a<br>b"}}, // a backslash shows the tag
        {"a\\\\b", 100, {"a\\b"}},
        {"ab\\", 100, {"ab\\"}},              // a backslash at the very end shows
        {"a<b", 100, {"a<b"}},                // no ">": an ordinary character
        {"abc defgh", 100, {"abc", "defgh"}}, // the blank is not carried over
        {"abc de fghij", 100, {"abc de", "fghij"}},
        {"abcdefghij", 100, {"abcdef", "ghij"}}, // a long word is cut
        {"ab", 10, {"a", "b"}},                  // a glyph wider than the box stands alone
        {"abcdefghij", 100 | 0, {"abcdef", "ghij"}},
        {"ab<b>cd ef</b>ghi", 100, {"abcd", "efghi"}}, // the blank lies in an earlier run
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(Blocks(c.text, c.width)), c.expected) << c.text;

    // Ten glyphs need 161 pixels, yet without wrapping they stay on one line in a box of 100.
    EXPECT_EQ(LineTexts(Blocks("abcdefghij", 100, 100, kNoWrap)), Lines{"abcdefghij"});
}

TEST_F(RichTextTest, ChangedTextLaysOutIntoItsPreviousLinesUnlessTheyAreHeld)
{
    TTextGraphic graphic = Blocks("abc de fghij");
    ASSERT_EQ(graphic.GetLineCount(), 2);
    // A raw pointer adds no owner, so the graphic alone holds the first line, while the shared
    // pointer below makes the test a second owner of the other one. That difference decides which
    // line object the next layout may take again.
    const TTextLine* first = graphic.GetLines()[0].get();
    const std::shared_ptr<TTextLine> held = graphic.GetLines()[1];
    // The ranges are copied out because the check is that a later layout has not written into the
    // held line.
    std::vector<std::pair<int, int>> heldRuns;
    for (const TTextRun& run : held->runs)
        heldRuns.emplace_back(run.first, run.last);

    graphic.SetText(str("ab<br>cd<br>ef"));
    EXPECT_EQ(LineTexts(graphic), (Lines{"ab", "cd", "ef"}));
    EXPECT_EQ(graphic.GetLines()[0].get(), first) << "a line nobody else holds is taken again";
    EXPECT_NE(graphic.GetLines()[1].get(), held.get()) << "a held line is left to its holder";
    std::vector<std::pair<int, int>> runsNow;
    for (const TTextRun& run : held->runs)
        runsNow.emplace_back(run.first, run.last);
    EXPECT_EQ(runsNow, heldRuns);

    graphic.SetText(str("xy"));
    EXPECT_EQ(LineTexts(graphic), Lines{"xy"}) << "lines of the longer text are dropped";
}

TEST_F(RichTextTest, SoftHyphenShowsOnlyWhereTheLineBreaks)
{
    // The literal is split because a hex escape takes in every hex digit after it, and the "e" and
    // "f" that follow would be read as part of \xAD. The two bytes are the soft hyphen, U+00AD, in
    // UTF-8.
    const char* text = "abcd\xC2\xAD"
                       "efgh";
    // All eight letters need 129 pixels. The first four with the hyphen shown need 1 + 5 * 16 = 81
    // and fit.
    EXPECT_EQ(LineTexts(Blocks(text, 100)), (Lines{"abcd\xC2\xAD", "efgh"}));

    const TTextGraphic wide = Blocks(text, 400);
    ASSERT_EQ(LineTexts(wide), Lines{"abcdefgh"});
    // Eight glyphs and the one-pixel left bearing: the hyphen takes no space.
    EXPECT_EQ(wide.GetLines()[0]->runs.back().endX, 1 + 8 * kGlyphPixels);
}

TEST_F(RichTextTest, MissingGlyphsComeFromTheDefaultFont)
{
    // The tiny font has no "c", so the text splits into three runs, "ab", "c" and "ab", with only
    // the middle one in the default font.
    TTextGraphic graphic(str("abcab"), 400, 100, 0, str("fonts/tiny.mvec"), kBlockSize, TColor(0, 0, 0, 1));
    ASSERT_EQ(graphic.GetLineCount(), 1);
    const std::vector<TTextRun>& runs = graphic.GetLines()[0]->runs;
    TFontData& cache = TFontData::GetCurrent();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, cache.GetMvec(str("fonts/tiny.mvec")));
    EXPECT_EQ(runs[1].font, cache.GetMvec(str("fonts/default.mvec")));
    // The run keeps the font that was asked for next to the one that supplied the glyph.
    EXPECT_EQ(runs[1].requestedFont, runs[0].font);
    EXPECT_EQ(runs[2].font, runs[0].font) << "the requested font takes over again";
    EXPECT_EQ(LineTexts(graphic), Lines{"abcab"});
    // The second argument says whether the default font's glyphs count as well.
    EXPECT_TRUE(graphic.IsCodePointPrintable('c', true));
    EXPECT_FALSE(graphic.IsCodePointPrintable('c', false));
    EXPECT_FALSE(graphic.IsCodePointPrintable(0x4E2D, true));
}

TEST_F(RichTextTest, UnreadableFontFallsBackOnceWithOneDebugLine)
{
    // The capture must exist before the first graphic, since the line is written when the font
    // name is first used.
    Testing::TDebugCapture capture;
    TTextGraphic first(str("ab"), 100, 100, 0, str("fonts/nothere.mvec"), kBlockSize, TColor());
    TTextGraphic second(str("ab"), 100, 100, 0, str("fonts/nothere.mvec"), kBlockSize, TColor());
    const std::string lines = capture.Text();
    const std::string expected = "Font fonts/nothere.mvec not found.  Using default.mvec.";
    EXPECT_NE(lines.find(expected), std::string::npos);
    // The first and the last occurrence are at the same place only if there is just one. The check
    // above is needed too, because two failed searches would also be equal.
    EXPECT_EQ(lines.find(expected), lines.rfind(expected)) << "written for the first use only";
    EXPECT_EQ(first.GetLines()[0]->runs[0].endX, 1 + 2 * kGlyphPixels) << "laid out in the block font";
    EXPECT_NE(TFontData::GetCurrent().GetMvec(str("fonts/nothere.mvec")),
              TFontData::GetCurrent().GetMvec(str("fonts/default.mvec")))
        << "the name keeps its own copy";
}

TEST_F(RichTextTest, JustificationTagsEndLinesAndNest)
{
    // Each change of justification starts a new line without any br. Closing the right tag brings
    // back the centring around it, so "d" is centred again, and "e" returns to the left.
    const TTextGraphic graphic = Blocks("a<center>b<right>c</right>d</center>e", 200);
    EXPECT_EQ(LineTexts(graphic), (Lines{"a", "b", "c", "d", "e"}));
    const auto& lines = graphic.GetLines();
    EXPECT_EQ(lines[0]->xOffset, 0);
    EXPECT_EQ(lines[1]->xOffset, 100) << "centred about the middle of the box";
    // The line is 1 + 16 = 17 pixels wide, so this is -8.5 + 1.5 = -7.
    EXPECT_FLOAT_EQ(lines[1]->xAdjust, -0.5f * float(1 + kGlyphPixels) + 1.5f);
    EXPECT_GT(lines[2]->xOffset, 150) << "right-aligned";
    EXPECT_EQ(lines[3]->xOffset, 100);
    EXPECT_EQ(lines[4]->xOffset, 0);
}

TEST_F(RichTextTest, LayoutFlagsPlaceLinesInTheBox)
{
    const TTextGraphic centred = Blocks("ab<br>cd", 200, 100, kHAlignCenter | kHAlignRight | kVAlignCenter);
    EXPECT_EQ(centred.GetLines()[0]->xOffset, 100) << "centring wins over right alignment";
    TRect bounds;
    centred.GetTextBounds(&bounds, 1.0f);
    // Two 25-pixel lines are 50 high, so in a box of 100 they run from 25 to 75.
    EXPECT_EQ(bounds.top, 50 - kBlockSize);
    EXPECT_EQ(bounds.bottom, 50 + kBlockSize);
    EXPECT_LT(bounds.left, 100);
    EXPECT_GT(bounds.right, 100);

    const TTextGraphic bottom = Blocks("ab", 200, 100, kVAlignBottom);
    bottom.GetTextBounds(&bounds, 1.0f);
    EXPECT_EQ(bounds.top, 100 - kBlockSize);
    EXPECT_EQ(bounds.bottom, 100);
}

TEST_F(RichTextTest, EmptyTextHasNoLinesAndEmptyBounds)
{
    const TTextGraphic empty = Blocks("");
    EXPECT_EQ(empty.GetLineCount(), 0);
    EXPECT_EQ(empty.GetTotalHeight(), 0);
    // The rectangle starts with other values, so the zeros below must have been written by the
    // call.
    TRect bounds(1, 2, 3, 4);
    empty.GetTextBounds(&bounds, 1.0f);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 0);
    empty.GetTextBounds(nullptr, 1.0f); // nothing to write to
    EXPECT_EQ(empty.GetMaxScroll(1.0f), 0);
}

TEST_F(RichTextTest, FontAndBreakAttributesShapeTheLines)
{
    // The tallest run sets the line's height, so the 50-pixel "a" counts and not the 25-pixel "b";
    // the br's pad adds 7 to the line it ends, making 57. The last two digits of the colour are
    // its alpha, 0x80 or 128 of 255.
    const TTextGraphic graphic = Blocks("<font size='50' color='#ff000080'>a</font>b<br pad=\"7\">c");
    const auto& lines = graphic.GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->height, 50 + 7);
    const std::vector<TTextRun> runs = Visible(*lines[0]);
    ASSERT_EQ(runs.size(), 2u);
    const TTextRun& big = runs[0];
    EXPECT_EQ(big.size, 50);
    EXPECT_FLOAT_EQ(big.color.r, 1.0f);
    EXPECT_NEAR(big.color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(runs[1].size, int(kBlockSize)) << "the font tag's end restores the size";
    EXPECT_EQ(lines[1]->height, int(kBlockSize));
    EXPECT_EQ(graphic.GetTotalHeight(), 50 + 7 + int(kBlockSize));
}

TEST_F(RichTextTest, EachAttributeValueEndsAtTheQuoteThatOpenedIt)
{
    // Single and double quotes mixed in one tag: every value is read between its own pair, never
    // from the next attribute's quotes.
    const TTextGraphic graphic = Blocks("<font size='50' color=\"00ff00\">a</font>");
    // at() throws when no line was laid out, where an index would read past the end.
    const std::vector<TTextRun> runs = Visible(*graphic.GetLines().at(0));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].size, 50);
    EXPECT_FLOAT_EQ(runs[0].color.g, 1.0f);
    EXPECT_FLOAT_EQ(runs[0].color.r, 0.0f);
}

TEST_F(RichTextTest, NestingDeeperThanTheStacksStaysBalanced)
{
    // The "b" stands outside all forty pairs, so it shows whether the closing tags undid exactly
    // what the opening tags did, however many levels are kept.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "<font size='30'><center>";
    text += "a";
    for (int i = 0; i < 40; ++i)
        text += "</center></font>";
    text += "b";
    const TTextGraphic graphic = Blocks(text.c_str(), 400);
    const auto& lines = graphic.GetLines();
    ASSERT_FALSE(lines.empty());
    const TTextLine& last = *lines.back();
    EXPECT_EQ(LineTexts(graphic).back(), "b");
    EXPECT_EQ(last.runs.back().size, int(kBlockSize)) << "every closing tag matched its opening tag";
    EXPECT_EQ(last.xOffset, 0) << "back to the flags' justification";
    // The line holding "a" is searched for rather than assumed. A run whose last is below its
    // first holds no character, so it is passed over before its index is used. The flag stays
    // false if no "a" is found; 200 is the middle of the 400-pixel box.
    bool deepA = false;
    for (const auto& line : lines)
        for (const TTextRun& run : line->runs)
            if (run.last >= run.first && graphic.GetText()[run.first] == 'a')
                deepA = run.size == 30 && line->xOffset == 200;
    EXPECT_TRUE(deepA);
}

TEST_F(RichTextTest, LinksArePickedAndHighlighted)
{
    TTextGraphic graphic = Blocks("<a id='go' color='00ff00'>ab</a> cd", 400);
    const std::vector<TTextRun> runs = Visible(*graphic.GetLines()[0]);
    EXPECT_EQ(runs[0].linkId, str("go"));
    EXPECT_FLOAT_EQ(runs[0].linkColor.g, 1.0f);
    // The link's two glyphs cover 1 to 33 pixels across. The point at 60 falls in the "c", and 40
    // down is past the 25-pixel line.
    EXPECT_EQ(graphic.Pick(TPoint(10, 10)), str("go"));
    EXPECT_EQ(graphic.Pick(TPoint(60, 10)), str());
    EXPECT_EQ(graphic.Pick(TPoint(10, 40)), str()) << "below the line";

    const TPoint over(10, 10), away(60, 10);
    // Rollover answers whether the highlight changed, not whether a link was hit: the same point
    // again gives false, while leaving the link gives true. A null pointer clears the highlight.
    EXPECT_TRUE(graphic.Rollover(&over));
    EXPECT_FALSE(graphic.Rollover(&over));
    EXPECT_EQ(graphic.GetHighlightedLink(), str("go"));
    EXPECT_TRUE(graphic.Rollover(&away));
    EXPECT_TRUE(graphic.Rollover(&over));
    EXPECT_TRUE(graphic.Rollover(nullptr));
    EXPECT_EQ(graphic.GetHighlightedLink(), str());
}

TEST_F(RichTextTest, ScrollRangeCountsTheLinesThatDoNotFit)
{
    TTextGraphic graphic = Blocks("a<br>b<br>c<br>d<br>e", 100, 60);
    EXPECT_EQ(graphic.GetMaxScroll(1.0f), 3) << "two 25-pixel lines fit in 60";
    // At this scale a line takes 10 pixels, so all five need 50 of the 60.
    EXPECT_EQ(graphic.GetMaxScroll(0.4f), 0) << "all fit at a smaller scale";
    graphic.SetLinePadding(10);
    EXPECT_EQ(graphic.GetMaxScroll(1.0f), 4);
}

TEST_F(RichTextTest, SettersLayOutAgainOnlyOnChange)
{
    TTextGraphic graphic = Blocks("ab cd", 100);
    // Holding this pointer matters: a line nobody else holds may be taken again by a new layout,
    // and the comparisons below could then not tell a new layout from none.
    const auto before = graphic.GetLines()[0];
    graphic.SetText(str("ab cd"));
    graphic.SetFlags(0);
    graphic.SetLineHeight(kBlockSize);
    graphic.SetFont(str("fonts/default.mvec"));
    EXPECT_EQ(graphic.GetLines()[0], before) << "unchanged settings keep the layout";
    graphic.SetFlags(kHAlignCenter);
    EXPECT_NE(graphic.GetLines()[0], before);
    // An empty font name is kept as the name "__DEFAULT", not as an empty string.
    graphic.SetFont(str());
    EXPECT_EQ(graphic.GetFont(), str("__DEFAULT"));
    graphic.SetRotation(0.00001f, 0, 0);
    EXPECT_EQ(graphic.GetAngleOfRotation(), 0.0f) << "a tiny angle is no rotation";
    // The angle is given in degrees and read back in radians, so 90 becomes half of pi.
    graphic.SetRotation(90.0f, 5, 5);
    EXPECT_NEAR(graphic.GetAngleOfRotation(), 1.5707963f, 1e-5);
}

} // namespace
} // namespace VT51::test
