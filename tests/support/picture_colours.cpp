/*
 * Turns a PNG into a grid of pixels and a tally of its fully opaque colours, and finds the PNG
 * behind a texture name. The constructor fills both in one pass and the queries only read them. By
 * texture name the way in is TextureColours: PictureFile gives the path, and a static map keeps
 * each result, failed reads included, for the rest of the run.
 */
#include "support/picture_colours.h"

#include <algorithm>
#include <map>
#include <memory>

#include "ox/imagefile.h"
#include "ox/str.h"
#include "support/asset_names.h"

namespace VT51::Testing {
namespace {

constexpr int kDarkest = 200; // red + green + blue of the lightest colour still counted as dark

bool Dark(uint32_t rgb)
{
    return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF) < kDarkest;
}

} // namespace

TPictureColours::TPictureColours(const std::filesystem::path& file, int boxWidth, int boxHeight)
{
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (!EzPngLoadImage(str(("::" + file.string()).c_str()), &pixels, &width, &height, nullptr, nullptr))
        return;
    mWidth = boxWidth > 0 ? std::min(boxWidth, int(width)) : width;
    mHeight = boxHeight > 0 ? std::min(boxHeight, int(height)) : height;
    mPixels.resize(size_t(mWidth) * size_t(mHeight));
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            // Source rows lie the full picture width apart, kept rows only mWidth: with a strip
            // 512 wide and a box of 128, column 2 of row 1 is read from pixel 514 and stored at
            // 130.
            const uint8_t* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4; // blue, green, red, alpha
            uint32_t& pixel = mPixels[size_t(y) * size_t(mWidth) + size_t(x)];
            pixel = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            // Stricter than Opaque, which accepts alpha from 128 up: a half-transparent edge is
            // drawn but does not enter Count, Distinct or Main.
            if (p[3] == 255)
                ++mCounts[pixel & 0xFFFFFF];
        }
    EzPngFreeImage(pixels);
}

int TPictureColours::Count(uint32_t rgb) const
{
    const auto found = mCounts.find(rgb);
    return found == mCounts.end() ? 0 : found->second;
}

std::vector<uint32_t> TPictureColours::Main(int count) const
{
    std::vector<std::pair<int, uint32_t>> byCount;
    for (const auto& [rgb, pixels] : mCounts)
        if (!Dark(rgb))
            byCount.emplace_back(pixels, rgb);
    // Equal counts are ordered by the smaller colour value, since the unordered map gives no order
    // to rely on.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < byCount.size() && int(i) < count; ++i)
        colours.push_back(byCount[i].second);
    return colours;
}

double TPictureColours::DifferenceFrom(const TPictureColours& other) const
{
    // Two unread pictures agree in size, so the empty check also keeps the division below from
    // dividing by zero.
    if (mWidth != other.mWidth || mHeight != other.mHeight || mPixels.empty())
        return 1.0;
    size_t different = 0;
    for (size_t i = 0; i < mPixels.size(); ++i)
        different += mPixels[i] != other.mPixels[i] ? 1 : 0;
    return double(different) / double(mPixels.size());
}

std::string PictureFile(std::string name)
{
    if (const size_t flags = name.find('?'); flags != std::string::npos)
        name.erase(flags);
    const auto endsWith = [&name](const char* end) {
        const size_t length = std::char_traits<char>::length(end);
        return name.size() >= length && name.compare(name.size() - length, length, end) == 0;
    };
    if (endsWith(".xml"))
    {
        const std::string text = ReadText(AssetsFolder() / name);
        const size_t img = text.find("<img");
        // A failed search passes its npos on, so a missing tag, name or closing quote ends in
        // returning the .xml name itself. The 6 is the length of the searched text up to and
        // including its quote: found at 10, the value starts at 16.
        const size_t open = img == std::string::npos ? img : text.find("name=\"", img);
        const size_t close = open == std::string::npos ? open : text.find('"', open + 6);
        if (close != std::string::npos)
            return (std::filesystem::path(name).parent_path() / text.substr(open + 6, close - open - 6)).string();
        return name;
    }
    if (!endsWith(".png"))
        name += ".png";
    return name;
}

const TPictureColours* TextureColours(const std::string& textureName)
{
    static std::map<std::string, std::unique_ptr<TPictureColours>> pictures;
    const std::string file = PictureFile(textureName);
    auto found = pictures.find(file);
    if (found == pictures.end())
    {
        auto picture = std::make_unique<TPictureColours>(AssetsFolder() / file);
        if (!picture->Loaded())
            picture.reset();
        found = pictures.emplace(file, std::move(picture)).first;
    }
    // Entries are never removed and each picture has its own allocation, so the pointer stays good
    // while others are added.
    return found->second.get();
}

} // namespace VT51::Testing
