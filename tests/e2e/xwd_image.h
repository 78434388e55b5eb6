// A screen grab in the X window dump format (what `xwd` writes), read as RGB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VT51::Testing {

struct TXwdImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, top row first

    uint32_t At(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The image of a true-colour dump of 24 or 32 bits a pixel; false for anything else or a file
// cut short.
bool ReadXwd(const std::string& path, TXwdImage& image);

} // namespace VT51::Testing
