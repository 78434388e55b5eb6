#include "toolkit/picturemask.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ox/animatedtexture.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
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

// Names are looked up as they are, without a string made for each question: the whole-game checks
// ask at every pixel of a picture.
struct TNameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The files read, by texture name; null for a name with no PNG file to read. Textures may be
// loaded on the loader thread while the main thread tests taps.
struct TMaskCache
{
    std::mutex lock;
    std::unordered_map<std::string, std::unique_ptr<TDrawnPixels>, TNameHash, std::equal_to<>> read;
    std::atomic<int> filesRead{0};
};

TMaskCache& Cache()
{
    static TMaskCache cache;
    return cache;
}

bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = std::char_traits<char>::length(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// The drawn pixels of the file a texture name resolves to; null when there is no PNG file to read
// them from.
std::unique_ptr<TDrawnPixels> ReadDrawnPixels(const str& textureName)
{
    std::string file = TSurfaceTexture::Find(textureName).get_utf8();
    const size_t flags = file.find('?');
    const bool masked = flags != std::string::npos && file.find("mask=", flags) != std::string::npos;
    if (flags != std::string::npos)
        file.erase(flags);
    // Only a PNG file can say what is transparent; the reader says why when it cannot read one.
    if (masked || !EndsWith(file, ".png"))
        return nullptr;
    uint8_t* bytes = nullptr;
    int32_t width = 0, height = 0;
    ++Cache().filesRead;
    if (!EzPngLoadImage(str(file.c_str()), &bytes, &width, &height, nullptr, nullptr))
        return nullptr;
    auto pixels = std::make_unique<TDrawnPixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->drawn.resize(size_t(width) * size_t(height));
    for (size_t at = 0; at < pixels->drawn.size(); ++at)
        pixels->drawn[at] = bytes[at * 4 + 3] >= kDrawnAlpha; // blue, green, red, alpha
    EzPngFreeImage(bytes);
    return pixels;
}

// The drawn pixels of the file behind a texture name, read unless read before; found is false when
// the name had not been read before.
const TDrawnPixels* DrawnPixelsOf(const str& textureName, bool& found)
{
    TMaskCache& cache = Cache();
    const std::string_view key = textureName.get_utf8();
    {
        const std::lock_guard<std::mutex> hold(cache.lock);
        if (const auto known = cache.read.find(key); known != cache.read.end())
        {
            found = true;
            return known->second.get();
        }
    }
    found = false;
    // Read outside the lock: a tap on the main thread does not wait for a file being read. A
    // second reader of the same file keeps the first one's pixels.
    std::unique_ptr<TDrawnPixels> pixels = ReadDrawnPixels(textureName);
    const std::lock_guard<std::mutex> hold(cache.lock);
    return cache.read.emplace(std::string(key), std::move(pixels)).first->second.get();
}

// The name of the file a texture shows: an animation's sheet; empty for an animation not loaded.
str MaskNameOf(TTexture& texture)
{
    if (!texture.IsAnimated())
        return texture.GetName();
    auto& animated = static_cast<TAnimatedTexture&>(texture);
    const TTexturePtr sheet = animated.GetData() ? animated.GetData()->mSheet : nullptr;
    return sheet ? sheet->GetName() : str();
}

} // namespace

void PreparePictureMask(TTexture& texture)
{
    const str name = MaskNameOf(texture);
    bool found = false;
    if (!name.empty())
        DrawnPixelsOf(name, found);
}

bool PictureDrawnAt(TTexture& texture, int frame, const TRect* source, float u, float v)
{
    TRect shown(0, 0, int32_t(texture.GetWidth()), int32_t(texture.GetHeight()));
    const str file = MaskNameOf(texture);
    if (texture.IsAnimated())
    {
        // An animation shows a frame of its sheet.
        if (file.empty() || frame < 0)
            return true;
        shown = static_cast<TAnimatedTexture&>(texture).GetFrameRect(frame);
    }
    if (source)
        shown = TRect(shown.left + source->left, shown.top + source->top, shown.left + source->right,
                      shown.top + source->bottom);
    bool found = false;
    const TDrawnPixels* pixels = DrawnPixelsOf(file, found);
    if (!found)
        oxWriteDbg(
            str::getFormatted("Picture %s read on a tap: its texture did not come through the resource manager", file));
    if (!pixels)
        return true;
    return pixels->At(shown.left + int(u * float(shown.right - shown.left)),
                      shown.top + int(v * float(shown.bottom - shown.top)));
}

int PictureMaskFilesRead()
{
    return Cache().filesRead;
}
