// A screen grab in the X window dump format (what `xwd` writes), read as RGB pixels; and a grab
// of a program's window by its title.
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

// The window with the title as the X server shows it (`xwd` into the file at the path); false
// while there is no such window.
bool GrabWindow(const std::string& display, const std::string& title, const std::string& path, TXwdImage& image);
// Saves the grab as a picture under the name in the test output folder.
void SaveGrab(const TXwdImage& image, const std::string& name);

} // namespace VT51::Testing
