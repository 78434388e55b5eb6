// The pixels of the sample animation's sheet ("samples/assets/anims/signal.png"): four 16 x 16 frames
// side by side in red, green, blue and yellow, each with a white 4 x 4 dot at (2, 2 + 3 i).
#pragma once

#include <cstdint>
#include <vector>

namespace VT51::test {

constexpr int kSheetWidth = 64;
constexpr int kSheetHeight = 16;
constexpr int kFrameSide = 16;
// 0xAARRGGBB colours of the four frames.
constexpr uint32_t kFrameColors[4] = {0xFFE02020u, 0xFF20C040u, 0xFF2040E0u, 0xFFF0D020u};
constexpr uint32_t kDotColor = 0xFFFFFFFFu;

inline std::vector<uint32_t> SampleSheetPixels()
{
    std::vector<uint32_t> pixels(size_t(kSheetWidth) * kSheetHeight);
    for (int y = 0; y < kSheetHeight; ++y)
        for (int x = 0; x < kSheetWidth; ++x)
        {
            const int frame = x / kFrameSide, fx = x % kFrameSide;
            const int dotTop = 2 + 3 * frame;
            const bool dot = fx >= 2 && fx < 6 && y >= dotTop && y < dotTop + 4;
            pixels[size_t(y) * kSheetWidth + size_t(x)] = dot ? kDotColor : kFrameColors[frame];
        }
    return pixels;
}

} // namespace VT51::test
