// Feeds arbitrary bytes to the JPEG reader as a file of the file layer (through its source
// manager), and writes what decodes back out through the destination manager.
#include <cstdint>

#include "ox/file.h"
#include "ox/imagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const VT51::str name("fuzz/input.jpg");
    VT51::TFile::AddMemoryFile(name, data ? data : reinterpret_cast<const uint8_t*>(""), unsigned(size));
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (VT51::EzJpegLoadImage(name, &pixels, &width, &height))
    {
        if (int64_t(width) * height <= 256 * 256)
            VT51::EzJpegSaveImage("buffer:", 0.75f, width, height, width * 4, pixels);
        VT51::EzJpegFreeImage(pixels);
    }
    VT51::TFile::AddMemoryFile(name, nullptr, 0);
    return 0;
}
