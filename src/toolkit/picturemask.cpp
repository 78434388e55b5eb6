#include "toolkit/picturemask.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ox/animatedtexture.h"
#include "ox/imagefile.h"
#include "ox/surfacetexture.h"
#include "ox/texture.h"

using namespace VT51;

namespace {

constexpr uint8_t kDrawnAlpha = 128;

struct TDrawnPixels
{
    int width = 0;
    int height = 0;
    std::vector<bool> drawn; // rows top first

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && drawn[size_t(y) * size_t(width) + size_t(x)];
    }
};

bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = std::char_traits<char>::length(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// The drawn pixels of the file a texture name resolves to, read once; null when there is no PNG
// file to read them from.
const TDrawnPixels* DrawnPixelsOf(const str& textureName)
{
    static std::unordered_map<std::string, std::unique_ptr<TDrawnPixels>> read;
    const std::string key = textureName.get_utf8();
    if (const auto found = read.find(key); found != read.end())
        return found->second.get();
    std::unique_ptr<TDrawnPixels> pixels;
    std::string file = TSurfaceTexture::Find(textureName).get_utf8();
    const size_t flags = file.find('?');
    const bool masked = flags != std::string::npos && file.find("mask=", flags) != std::string::npos;
    if (flags != std::string::npos)
        file.erase(flags);
    uint8_t* bytes = nullptr;
    int32_t width = 0, height = 0;
    // Only a PNG file can say what is transparent; the reader says why when it cannot read one.
    if (!masked && EndsWith(file, ".png") &&
        EzPngLoadImage(str(file.c_str()), &bytes, &width, &height, nullptr, nullptr))
    {
        pixels = std::make_unique<TDrawnPixels>();
        pixels->width = width;
        pixels->height = height;
        pixels->drawn.resize(size_t(width) * size_t(height));
        for (size_t at = 0; at < pixels->drawn.size(); ++at)
            pixels->drawn[at] = bytes[at * 4 + 3] >= kDrawnAlpha; // blue, green, red, alpha
        EzPngFreeImage(bytes);
    }
    return read.emplace(key, std::move(pixels)).first->second.get();
}

} // namespace

bool PictureDrawnAt(TTexture& texture, int frame, const TRect* source, float u, float v)
{
    TRect shown(0, 0, int32_t(texture.GetWidth()), int32_t(texture.GetHeight()));
    str file = texture.GetName();
    if (texture.IsAnimated())
    {
        // An animation shows a frame of its sheet.
        auto& animated = static_cast<TAnimatedTexture&>(texture);
        const TTexturePtr sheet = animated.GetData() ? animated.GetData()->mSheet : nullptr;
        if (!sheet || frame < 0)
            return true;
        file = sheet->GetName();
        shown = animated.GetFrameRect(frame);
    }
    if (source)
        shown = TRect(shown.left + source->left, shown.top + source->top, shown.left + source->right,
                      shown.top + source->bottom);
    const TDrawnPixels* pixels = DrawnPixelsOf(file);
    if (!pixels)
        return true;
    return pixels->At(shown.left + int(u * float(shown.right - shown.left)),
                      shown.top + int(v * float(shown.bottom - shown.top)));
}
