// Feeds arbitrary bytes to the PVR reader: as a ".pvr" file and as a zlib-packed ".pvz" (both
// loaded as slow textures, so every level-0 conversion and the PVRTC decoder run), and straight
// to the header, trailer and mip-chain checks with every level converted and a mask merged.
#include <cstdint>
#include <vector>

#include "core/pvr/pvr_image.h"
#include "gles/pvr_texture.h"
#include "ox/file.h"

namespace {

// Keeps a run's work small: images are bounded by the input's size, but PVRTC at 2 bits per
// pixel decodes to 16 times its bytes.
constexpr size_t kMaxPixels = 1 << 20;

void ConvertEveryLevel(const VT51::TPvrImage& image)
{
    std::vector<VT51::TColor32> pixels;
    for (size_t level = 0; level < image.levels.size(); ++level)
    {
        const size_t count = size_t(image.levels[level].width) * image.levels[level].height;
        if (count > kMaxPixels)
            continue;
        pixels.resize(count);
        VT51::ConvertPvrLevel(image, level, pixels.data());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* bytes = data ? data : reinterpret_cast<const uint8_t*>("");
    const VT51::str plain("fuzz/input.pvr"), packed("fuzz/input.pvz");
    VT51::TFile::AddMemoryFile(plain, bytes, unsigned(size));
    VT51::TFile::AddMemoryFile(packed, bytes, unsigned(size));
    VT51::TPvrImage image;
    if (VT51::ParsePvrImage(std::vector<uint8_t>(bytes, bytes + size), plain, &image) &&
        size_t(image.textureWidth) * image.textureHeight <= kMaxPixels)
    {
        ConvertEveryLevel(image);
        VT51::TPvrImage masked = image;
        VT51::MergePvrAlphaMask(&masked, image);
        VT51::TPVRTexture::LoadFromFile(plain, plain, true, 0);
    }
    VT51::TPVRTexture::LoadFromFile(packed, "", true, 4096);
    VT51::TFile::AddMemoryFile(plain, nullptr, 0);
    VT51::TFile::AddMemoryFile(packed, nullptr, 0);
    return 0;
}
