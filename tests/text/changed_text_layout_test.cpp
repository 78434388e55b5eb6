// A changed text is laid out again from the line that holds its first changed character: the
// lines before it stay as they were (while no markup, fallback font or justification reaches
// past them), and the whole layout is the one the new text gets from scratch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "richtext/richtext_fixture.h"

namespace VT51::test {
namespace {

// Everything the drawing and picking read of a layout, one line a string.
std::vector<std::string> ChangedLayoutOf(const TTextGraphic& graphic)
{
    std::vector<std::string> lines;
    for (const auto& line : graphic.GetLines())
    {
        std::string described = std::to_string(line->height) + " " + std::to_string(line->baseline) + " " +
                                std::to_string(line->xOffset) + " " + std::to_string(line->xAdjust) + ":";
        for (const TTextRun& run : line->runs)
            described += " [" + std::to_string(run.first) + "-" + std::to_string(run.last) + " " +
                         std::to_string(run.startX) + "-" + std::to_string(run.endX) + (run.bold ? " b" : "") + "]";
        lines.push_back(described);
    }
    TRect bounds;
    graphic.GetTextBounds(&bounds, 1.0f);
    lines.push_back("bounds " + std::to_string(bounds.left) + " " + std::to_string(bounds.top) + " " +
                    std::to_string(bounds.right) + " " + std::to_string(bounds.bottom));
    return lines;
}

struct TChangedTextCase
{
    const char* before;
    const char* after;
    unsigned flags;
    size_t keptLines; // lines of the first layout that stay as they were
};

const TChangedTextCase kChangedTexts[] = {
    // Only the last line changes.
    {"Line one\nline two\nscore 0001", "Line one\nline two\nscore 0002", 0, 2},
    // Wrapped lines; the text grows at its end.
    {"aaaa bbbb cccc dddd eeee", "aaaa bbbb cccc dddd eeeeffff gg", 0, 2},
    // The text shrinks to a prefix.
    {"aaaa bbbb cccc dddd eeee", "aaaa bbbb cc", 0, 0},
    // The first line changes.
    {"Line one\nline two\nscore 0001", "Line onx\nline two\nscore 0001", 0, 0},
    // Markup before the change: its state reaches past its line.
    {"<b>Line</b> one\nline two\nscore 0001", "<b>Line</b> one\nline two\nscore 0002", 0, 0},
    // Centred lines keep their places too.
    {"Line one\nline two\nscore 0001", "Line one\nline two\nscore 12", kHAlignCenter | kVAlignCenter, 2},
    // A change at the very end of an unwrapped line.
    {"Score 0001", "Score 0002", 0, 0},
};

class ChangedTextLayout : public RichTextTest, public ::testing::WithParamInterface<TChangedTextCase>
{
};

TEST_P(ChangedTextLayout, KeepsTheLinesBeforeTheChangeAndLaysOutAsAFreshText)
{
    const TChangedTextCase& c = GetParam();
    TTextGraphic graphic = Blocks(c.before, 200, 200, c.flags);
    // Held here, the lines laid out again are new ones; the kept ones stay these.
    const std::vector<std::shared_ptr<TTextLine>> before = graphic.GetLines();
    graphic.SetText(str(c.after));

    const TTextGraphic fresh = Blocks(c.after, 200, 200, c.flags);
    EXPECT_EQ(LineTexts(graphic), LineTexts(fresh));
    EXPECT_EQ(ChangedLayoutOf(graphic), ChangedLayoutOf(fresh));
    size_t kept = 0;
    while (kept < before.size() && kept < graphic.GetLines().size() && graphic.GetLines()[kept] == before[kept])
        ++kept;
    EXPECT_EQ(kept, c.keptLines);
}

INSTANTIATE_TEST_SUITE_P(Texts, ChangedTextLayout, ::testing::ValuesIn(kChangedTexts));

TEST_F(RichTextTest, AssignedBytesShowAsTheSameTextSet)
{
    TTextGraphic assigned = Blocks("Score 0001");
    const std::string next = "Score <b>12</b>\nlast";
    assigned.AssignText(next);
    const TTextGraphic set = Blocks(next.c_str());
    EXPECT_EQ(std::string(assigned.GetText().get_utf8()), next);
    EXPECT_TRUE(assigned.ShowsText(next));
    EXPECT_EQ(LineTexts(assigned), LineTexts(set));
    EXPECT_EQ(ChangedLayoutOf(assigned), ChangedLayoutOf(set));
    // The same bytes again change nothing.
    const unsigned long long changes = assigned.GetTextChanges();
    assigned.AssignText(next);
    EXPECT_EQ(assigned.GetTextChanges(), changes);
}

} // namespace
} // namespace VT51::test
