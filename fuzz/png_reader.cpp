// Feeds arbitrary bytes to the PNG reader as a file of the file layer (through its read
// call-backs), and writes what decodes back out through the writer's call-backs.
#include <cstdint>

#include "ox/file.h"
#include "ox/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const VT51::str name("fuzz/input.png");
    VT51::TFile::AddMemoryFile(name, data ? data : reinterpret_cast<const uint8_t*>(""), unsigned(size));
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    uint32_t background = 0;
    bool hasAlpha = false;
    if (VT51::EzPngLoadImage(name, &pixels, &width, &height, &background, &hasAlpha))
    {
        if (int64_t(width) * height <= 256 * 256)
            VT51::EzPngSaveImage("buffer:", 1.0f, width, height, width * 4, pixels);
        VT51::EzPngFreeImage(pixels);
    }
    VT51::TFile::AddMemoryFile(name, nullptr, 0);
    return 0;
}
