// Turns an XML animation into the binary ".ani" form, then reads the written file back and
// checks that it holds the same frames and timelines.
//   aniwrite [--script] <input.xml> <output.ani>
// With --script the old animation script text is kept, for games that enable
// "animreadoldscript" (the engine then expects it in every ".ani" file).
#include "core/anim/ani_writer.h"
#include "ox/animatedtexture.h"
#include "ox/platform.h"
#include "ox/str.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

VT51::str RealName(const char* path)
{
    return VT51::str("::") + path;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace VT51;
    int first = 1;
    const bool withScript = argc > 1 && std::strcmp(argv[1], "--script") == 0;
    if (withScript)
        ++first;
    if (argc - first != 2)
    {
        std::fprintf(stderr, "usage: %s [--script] <input.xml> <output.ani>\n", argv[0]);
        return 2;
    }
    const char* input = argv[first];
    const char* output = argv[first + 1];
    TPlatform::SetConfig("animreadoldscript", withScript ? "1" : "0");

    auto source = std::make_shared<TAnimatedTexture>(RealName(input));
    if (!source->ParseFromXML(RealName(input)))
    {
        std::fprintf(stderr, "aniwrite: %s is not a readable XML animation\n", input);
        return 1;
    }
    std::vector<uint8_t> bytes;
    str error;
    if (!BuildAniFile(*source->GetData(), withScript, &bytes, &error))
    {
        std::fprintf(stderr, "aniwrite: %s: %s\n", input, error.get_utf8());
        return 1;
    }
    {
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
        {
            std::fprintf(stderr, "aniwrite: cannot write %s\n", output);
            return 1;
        }
    }

    auto check = std::make_shared<TAnimatedTexture>(RealName(output));
    str difference;
    if (!check->ParseFromANI(RealName(output)) || !SameAnimation(*source->GetData(), *check->GetData(), &difference))
    {
        std::fprintf(stderr, "aniwrite: %s does not read back the same: %s\n", output, difference.get_utf8());
        return 1;
    }
    std::printf("aniwrite: %s -> %s (%d frames, %d timelines, %zu bytes)\n", input, output,
                source->GetData()->GetFrameCount(), int(source->GetData()->mTimelines.size()), bytes.size());
    return 0;
}
