// mvecconv: converts a TrueType (or other outline) font into an "MVC4" vector font image.
//   mvecconv [--chars LIST] [--em UNITS] [--cpp FILE --symbol NAME] <font.ttf> <out.mvec>
// LIST is a comma-separated list of code points and ranges ("32-126,160-255,0x20AC"); the
// default is printable ASCII. UNITS is the em size in font units (default 16), so that one
// font unit is 128 steps of the stored 16-bit coordinates. With --cpp the image is also
// written as a C++ source defining VT51::NAME (the bytes) and VT51::NAMESize.
//
// The converter is built without the engine library: the engine compiles the image it makes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mvec_writer.h"
#include "outline_reader.h"

namespace {

struct TOptions
{
    std::string chars = "32-126";
    double em = 16.0;
    std::string fontPath;
    std::string outPath;
    std::string cppPath;
    std::string symbol;
};

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--chars LIST] [--em UNITS] [--cpp FILE --symbol NAME] <font.ttf> <out.mvec>\n",
                 program);
    return 2;
}

bool ParseOptions(int argc, char** argv, TOptions* options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--chars" && hasValue)
            options->chars = argv[++i];
        else if (arg == "--em" && hasValue)
            options->em = std::atof(argv[++i]);
        else if (arg == "--cpp" && hasValue)
            options->cppPath = argv[++i];
        else if (arg == "--symbol" && hasValue)
            options->symbol = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return false;
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2 || !(options->em > 0.0))
        return false;
    if (options->cppPath.empty() != options->symbol.empty())
        return false;
    options->fontPath = positional[0];
    options->outPath = positional[1];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, &options))
        return Usage(argv[0]);

    std::vector<std::uint32_t> codePoints;
    if (!mvecconv::ParseCodePointList(options.chars, &codePoints))
    {
        std::fprintf(stderr, "mvecconv: bad character list \"%s\"\n", options.chars.c_str());
        return 2;
    }

    std::vector<mvecconv::TGlyph> glyphs;
    std::string error;
    if (!mvecconv::ReadGlyphs(options.fontPath, codePoints, options.em, &glyphs, &error))
    {
        std::fprintf(stderr, "mvecconv: %s\n", error.c_str());
        return 1;
    }
    if (!mvecconv::HasGlyph(glyphs, 'W'))
        std::fprintf(stderr, "mvecconv: warning: the font has no W; its ascent will be guessed\n");

    const std::vector<std::uint8_t> image = mvecconv::BuildImage(glyphs);
    if (!mvecconv::WriteFileAtomically(options.outPath, image, &error))
    {
        std::fprintf(stderr, "mvecconv: %s\n", error.c_str());
        return 1;
    }
    if (!options.cppPath.empty() &&
        !mvecconv::WriteFileAtomically(options.cppPath, mvecconv::ImageAsCpp(image, options.symbol, options.fontPath),
                                       &error))
    {
        std::fprintf(stderr, "mvecconv: %s\n", error.c_str());
        return 1;
    }
    std::printf("mvecconv: %zu glyphs, %zu bytes -> %s\n", glyphs.size(), image.size(), options.outPath.c_str());
    return 0;
}
