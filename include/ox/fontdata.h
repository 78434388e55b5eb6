// TFontData: the font cache shared by all text. It maps a font name (normally the path of a
// ".mvec" file) to its vector font, reading the file through the file layer on first use.
// A name whose file cannot be read falls back to "fonts/default.mvec" and then to the font
// built into the program, so every name answers a font. Each name keeps its own entry (a name
// that fell back holds its own copy of the fallback font); "__DEFAULT" is the built-in font.
//
// The platform data owns the cache the text system uses and destroys it with itself; until one
// exists, text uses a process-wide cache of its own. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "ox/str.h"

namespace VT51 {

class TMvecFont;

class TFontData
{
public:
    // The first cache made becomes the one the text system uses, until it is destroyed.
    TFontData();
    ~TFontData();
    TFontData(const TFontData&) = delete;
    TFontData& operator=(const TFontData&) = delete;

    // The font of the name; never null.
    TMvecFont* GetMvec(const str& name);
    // The font of kDefaultFile (the fallback for glyphs a font lacks); never null.
    TMvecFont* GetDefaultFileFont();

    // The cache the text system uses: the platform data's, or the process-wide one when the
    // platform data has none.
    static TFontData& GetCurrent();

    // The name of the built-in font, and the font file tried when a named file is missing.
    static constexpr const char* kBuiltInName = "__DEFAULT";
    static constexpr const char* kDefaultFile = "fonts/default.mvec";

private:
    // Fonts stay until the cache goes, so pointers to them may be kept.
    std::map<str, std::unique_ptr<TMvecFont>> mFonts;
    // The last name asked for and its font: a text asks for the same font for each of its runs.
    str mLastName;
    TMvecFont* mLastFont = nullptr;
    TMvecFont* mDefaultFileFont = nullptr;
};

} // namespace VT51
