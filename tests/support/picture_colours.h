// The pixels of a picture file, for tests that check how the game's pictures are drawn: which
// are drawn, how many of a colour it holds, how many colours, its main colours (a figure's dress,
// skin and apron, not its outline) and how far it differs from another picture.
//
//   const TPictureColours page(Testing::AssetsFolder() / "comics/comic1/panel2.png");
//   for (uint32_t colour : TPictureColours(AssetsFolder() / "ketta/stand.png").Main(3))
//       EXPECT_GE(page.Count(colour), 150);
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace VT51::Testing {

class TPictureColours
{
public:
    // Reads the PNG file through the engine's reader; an unreadable file has no pixels. With a
    // width, only the box of that width (and the height, 0 for the whole) from the top-left corner
    // is kept: the first frame of a strip of frames.
    explicit TPictureColours(const std::filesystem::path& file, int width = 0, int height = 0);

    bool Loaded() const { return mWidth > 0; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Whether the pixel at column x, row y is drawn (at least half opaque); false outside.
    bool Opaque(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight &&
               (mPixels[size_t(y) * size_t(mWidth) + size_t(x)] >> 24) >= 128;
    }
    // The pixel's colour as 0xAARRGGBB; 0 outside.
    uint32_t At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight ? mPixels[size_t(y) * size_t(mWidth) + size_t(x)] : 0;
    }
    // The opaque pixels of exactly the colour 0xRRGGBB.
    int Count(uint32_t rgb) const;
    // The number of distinct colours among the opaque pixels.
    int Distinct() const { return int(mCounts.size()); }
    // The most frequent opaque colours, most frequent first, leaving out dark ones (outline ink,
    // shadows): what a figure or an object is painted in.
    std::vector<uint32_t> Main(int count) const;
    // The share of pixels whose colour differs from the other picture's at the same place (1 when
    // the sizes differ).
    double DifferenceFrom(const TPictureColours& other) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mPixels;             // 0xAARRGGBB, rows top first
    std::unordered_map<uint32_t, int> mCounts; // opaque colours 0xRRGGBB
};

// The picture file (under the assets folder) of a texture name: its flags cut off; an animation's
// sheet, which its file names ("<img name=...>") beside it; ".png" added where it has no extension.
std::string PictureFile(std::string textureName);
// The pixels of the picture file behind a texture name (its flags cut off; an animation's sheet,
// which its file names beside it; ".png" added where the name has no extension), read once for
// the whole run: checks read the same pictures frame after frame. Null when it cannot be read.
const TPictureColours* TextureColours(const std::string& textureName);

} // namespace VT51::Testing
