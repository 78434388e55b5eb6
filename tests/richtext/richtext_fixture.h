#pragma once
// Fonts for layout tests, registered as memory files:
//   "fonts/default.mvec"  a block font: every glyph one font unit wide (16 pixels at size 25,
//                         since the scale is 0.8 * 25 * 4 / 1.25 = 64 quarter pixels per unit),
//                         drawn as a rectangle inside its cell
//   "fonts/tiny.mvec"     only "W", "a" and "b", two units wide: other characters fall back
// and a font cache of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/fontdata.h"
#include "ox/textgraphic.h"
#include "support/mvec_builder.h"

namespace VT51::test {

inline constexpr unsigned kBlockSize = 25; // pixels per line; glyphs are 16 pixels wide
inline constexpr int kGlyphPixels = 16;

inline std::vector<std::uint8_t> BlockFont()
{
    std::vector<TTestGlyph> glyphs;
    auto add = [&](std::uint32_t c) {
        // Cell from -1 (top) to 0.25 (bottom), one unit wide; the ink leaves a margin.
        glyphs.push_back(
            {c, 0, 128, -128, 32, 128,
             c == ' ' ? std::vector<std::uint8_t>{} : TOutlineBytes().Rect(0.125f, -0.875f, 0.875f, 0.0f).End()});
    };
    for (std::uint32_t c = 32; c < 127; ++c)
        add(c);
    add(0xAD);
    return BuildMvec(glyphs);
}

inline std::vector<std::uint8_t> TinyFont()
{
    std::vector<TTestGlyph> glyphs;
    for (std::uint32_t c : {std::uint32_t('W'), std::uint32_t('a'), std::uint32_t('b')})
        glyphs.push_back({c, 0, 256, -128, 32, 256, TOutlineBytes().Rect(0.25f, -0.875f, 1.75f, 0.0f).End()});
    return BuildMvec(glyphs);
}

class RichTextTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const std::vector<std::uint8_t> blocks = BlockFont();
        static const std::vector<std::uint8_t> tiny = TinyFont();
        TFile::AddMemoryFile("fonts/default.mvec", blocks.data(), unsigned(blocks.size()));
        TFile::AddMemoryFile("fonts/tiny.mvec", tiny.data(), unsigned(tiny.size()));
    }
    static void TearDownTestSuite()
    {
        TFile::AddMemoryFile("fonts/default.mvec", nullptr, 0);
        TFile::AddMemoryFile("fonts/tiny.mvec", nullptr, 0);
    }
    void TearDown() override { TOxMiniVecDraw::DestroyInstance(); }

    // A graphic in the block font at 25 pixels.
    static TTextGraphic Blocks(const char* text, unsigned width = 100, unsigned height = 100, unsigned flags = 0)
    {
        return TTextGraphic(str(text), width, height, flags, str("fonts/default.mvec"), kBlockSize, TColor(0, 0, 0, 1));
    }

    // What each line shows: its runs' characters (a backslash shows the next one).
    static std::vector<std::string> LineTexts(const TTextGraphic& graphic)
    {
        std::vector<std::string> lines;
        const str& text = graphic.GetText();
        for (const auto& line : graphic.GetLines())
        {
            str shown;
            for (const TTextRun& run : line->runs)
                for (int i = run.first; i <= run.last; ++i)
                {
                    if (text[i] == '\\' && i < run.last)
                        ++i;
                    shown += text[i];
                }
            lines.emplace_back(shown.get_utf8());
        }
        return lines;
    }

    // The runs of a line that hold characters (a tag at a run's start leaves an empty run).
    static std::vector<TTextRun> Visible(const TTextLine& line)
    {
        std::vector<TTextRun> runs;
        for (const TTextRun& run : line.runs)
            if (run.last >= run.first)
                runs.push_back(run);
        return runs;
    }

    TFontData fonts; // the cache the text system uses during the test
};

} // namespace VT51::test
