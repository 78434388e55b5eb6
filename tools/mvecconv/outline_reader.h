// Reading glyph outlines and metrics from an outline font through FreeType, already turned into
// the "MVC4" units (1/128 font unit, y growing downward) and outline commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mvecconv {

struct TGlyph
{
    std::uint32_t codePoint = 0;
    std::int16_t minX = 0, maxX = 0; // ink extent, 1/128 units
    std::int16_t minY = 0, maxY = 0; // top (negative above the baseline) and bottom
    std::int16_t advance = 0;
    std::vector<std::uint8_t> outline; // commands, ending with the end command
};

// Parses "32-126,160,0x20AC-0x20AF" into ascending, unique code points; false on bad syntax.
bool ParseCodePointList(const std::string& text, std::vector<std::uint32_t>* codePoints);

// Loads every listed code point the font has (others are skipped) with unhinted outlines scaled
// so that the em is `em` font units. Answers false with a message when the font cannot be read.
bool ReadGlyphs(const std::string& fontPath, const std::vector<std::uint32_t>& codePoints, double em,
                std::vector<TGlyph>* glyphs, std::string* error);

bool HasGlyph(const std::vector<TGlyph>& glyphs, std::uint32_t codePoint);

} // namespace mvecconv
