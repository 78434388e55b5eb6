// PVRTC stores two low-resolution colour images (A and B, one colour of each per block) and a
// full-resolution modulation image. A pixel is a blend of A and B, each upscaled bilinearly
// from the four block colours around the pixel (block colours sit at the block centres and
// the image wraps at its edges), weighted by the pixel's modulation value.
#include "core/pvr/pvrtc_decode.h"

#include <algorithm>
#include <vector>

namespace VT51 {
namespace {

constexpr uint32_t kBlockHeight = 4;

// Block colour with 5-bit red, green and blue and 4-bit alpha: both colour forms widen to it
// by repeating their top bits.
struct TBlockColour
{
    int channel[4]; // red, green, blue, alpha
};

uint32_t ReadWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

TBlockColour ColourA(uint32_t colourData)
{
    const uint32_t d = colourData;
    if (d & 0x8000u) // opaque: R5 G5 B4
        return {{int((d >> 10) & 0x1F), int((d >> 5) & 0x1F), int((d & 0x1E) | ((d >> 4) & 0x1)), 0xF}};
    // translucent: A3 R4 G4 B3
    return {{int(((d >> 7) & 0x1E) | ((d >> 11) & 0x1)), int(((d >> 3) & 0x1E) | ((d >> 7) & 0x1)),
             int(((d << 1) & 0x1C) | ((d >> 2) & 0x3)), int((d >> 11) & 0xE)}};
}

TBlockColour ColourB(uint32_t colourData)
{
    const uint32_t d = colourData;
    if (d & 0x80000000u) // opaque: R5 G5 B5
        return {{int((d >> 26) & 0x1F), int((d >> 21) & 0x1F), int((d >> 16) & 0x1F), 0xF}};
    // translucent: A3 R4 G4 B4
    return {{int(((d >> 23) & 0x1E) | ((d >> 27) & 0x1)), int(((d >> 19) & 0x1E) | ((d >> 23) & 0x1)),
             int(((d >> 15) & 0x1E) | ((d >> 19) & 0x1)), int((d >> 27) & 0xE)}};
}

// Position of block (x, y) in the file: the bits of y and x interleaved (y in the even bits)
// over the square part, the larger dimension's remaining bits above.
uint32_t TwiddledIndex(uint32_t blocksX, uint32_t blocksY, uint32_t x, uint32_t y)
{
    const uint32_t smaller = std::min(blocksX, blocksY);
    uint32_t rest = blocksY < blocksX ? x : y;
    uint32_t index = 0;
    uint32_t shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift)
    {
        if (y & bit)
            index |= 1u << (2 * shift);
        if (x & bit)
            index |= 2u << (2 * shift);
    }
    return index | (rest >> shift) << (2 * shift);
}

// Modulation weight of colour B in eighths; kPunchThrough marks "half way, alpha 0".
constexpr int kPunchThrough = 16;
constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4 | kPunchThrough, 8};
// 2-bit-per-pixel interpolated blocks: how a pixel between the stored ones is filled.
enum EFill : uint8_t
{
    kStored = 0,
    kAverageAll,
    kAverageHorizontal,
    kAverageVertical
};

class TPvrtcDecoder
{
public:
    TPvrtcDecoder(const uint8_t* data, uint32_t width, uint32_t height, bool twoBits)
        : mTwoBits(twoBits), mBlockWidth(twoBits ? 8 : 4), mBlocksX(std::max(width / mBlockWidth, 2u)),
          mBlocksY(std::max(height / kBlockHeight, 2u)), mWidth(mBlocksX * mBlockWidth),
          mHeight(mBlocksY * kBlockHeight), mColourA(size_t(mBlocksX) * mBlocksY),
          mColourB(size_t(mBlocksX) * mBlocksY), mWeight(size_t(mWidth) * mHeight),
          mFill(size_t(mWidth) * mHeight, kStored)
    {
        for (uint32_t by = 0; by < mBlocksY; ++by)
            for (uint32_t bx = 0; bx < mBlocksX; ++bx)
            {
                // Sizes that are not powers of two have no twiddled layout: their stray
                // blocks read as zero rather than past the data.
                const size_t index = TwiddledIndex(mBlocksX, mBlocksY, bx, by);
                const uint8_t* block = data + index * 8;
                const bool inside = index < size_t(mBlocksX) * mBlocksY;
                const uint32_t modulation = inside ? ReadWord(block) : 0;
                const uint32_t colour = inside ? ReadWord(block + 4) : 0;
                mColourA[size_t(by) * mBlocksX + bx] = ColourA(colour);
                mColourB[size_t(by) * mBlocksX + bx] = ColourB(colour);
                if (mTwoBits)
                    ReadTwoBitModulation(bx, by, modulation, colour & 1);
                else
                    ReadFourBitModulation(bx, by, modulation, colour & 1);
            }
        if (mTwoBits)
            FillInterpolatedWeights();
    }

    // The pixels of the decoded area's top-left width x height.
    void Write(uint32_t width, uint32_t height, TColor32* pixels) const
    {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = Pixel(x, y);
    }

private:
    int& WeightAt(uint32_t x, uint32_t y) { return mWeight[size_t(y) * mWidth + x]; }
    int WeightAt(uint32_t x, uint32_t y) const { return mWeight[size_t(y) * mWidth + x]; }

    void ReadFourBitModulation(uint32_t bx, uint32_t by, uint32_t bits, bool punchThrough)
    {
        const int* weights = punchThrough ? kPunchThroughWeights : kStandardWeights;
        for (uint32_t py = 0; py < kBlockHeight; ++py)
            for (uint32_t px = 0; px < 4; ++px, bits >>= 2)
                WeightAt(bx * 4 + px, by * 4 + py) = weights[bits & 3];
    }

    void ReadTwoBitModulation(uint32_t bx, uint32_t by, uint32_t bits, bool interpolated)
    {
        if (!interpolated)
        { // one bit per pixel: colour A or colour B
            for (uint32_t py = 0; py < kBlockHeight; ++py)
                for (uint32_t px = 0; px < 8; ++px, bits >>= 1)
                    WeightAt(bx * 8 + px, by * 4 + py) = (bits & 1) ? 8 : 0;
            return;
        }
        // Two bits for each pixel of a checkerboard; the low bits of the first and of the
        // centre value (bits 0 and 20) choose how the others are filled and are replaced by
        // their high bits.
        EFill fill = kAverageAll;
        if (bits & 1)
            fill = (bits & (1u << 20)) ? kAverageVertical : kAverageHorizontal;
        bits = (bits & (1u << 21)) ? bits | (1u << 20) : bits & ~(1u << 20);
        bits = (bits & 2u) ? bits | 1u : bits & ~1u;
        for (uint32_t py = 0; py < kBlockHeight; ++py)
            for (uint32_t px = 0; px < 8; ++px)
            {
                const uint32_t x = bx * 8 + px, y = by * 4 + py;
                if (((px ^ py) & 1) == 0)
                {
                    WeightAt(x, y) = kStandardWeights[bits & 3];
                    bits >>= 2;
                }
                else
                {
                    mFill[size_t(y) * mWidth + x] = fill;
                }
            }
    }

    // Pixels off the checkerboard take the average of their stored neighbours (wrapping at
    // the edges); block origins are even, so those neighbours always hold stored values.
    void FillInterpolatedWeights()
    {
        for (uint32_t y = 0; y < mHeight; ++y)
            for (uint32_t x = 0; x < mWidth; ++x)
            {
                const EFill fill = EFill(mFill[size_t(y) * mWidth + x]);
                if (fill == kStored)
                    continue;
                const int left = WeightAt((x + mWidth - 1) % mWidth, y);
                const int right = WeightAt((x + 1) % mWidth, y);
                const int up = WeightAt(x, (y + mHeight - 1) % mHeight);
                const int down = WeightAt(x, (y + 1) % mHeight);
                if (fill == kAverageAll)
                    WeightAt(x, y) = (left + right + up + down + 2) / 4;
                else if (fill == kAverageHorizontal)
                    WeightAt(x, y) = (left + right + 1) / 2;
                else
                    WeightAt(x, y) = (up + down + 1) / 2;
            }
    }

    // Colours A and B at a pixel: the four surrounding block colours weighted by distance.
    // The weights sum to 16 (4 bpp) or 32 (2 bpp); the result widens to 8 bits per channel.
    TColor32 Pixel(uint32_t x, uint32_t y) const
    {
        const uint32_t gx = (x + mWidth - mBlockWidth / 2) % mWidth;
        const uint32_t gy = (y + mHeight - kBlockHeight / 2) % mHeight;
        const uint32_t bx0 = gx / mBlockWidth, by0 = gy / kBlockHeight;
        const uint32_t bx1 = (bx0 + 1) % mBlocksX, by1 = (by0 + 1) % mBlocksY;
        const int i = int(gx % mBlockWidth), j = int(gy % kBlockHeight);
        const int w = int(mBlockWidth), h = int(kBlockHeight);
        const int weightP = (w - i) * (h - j), weightQ = i * (h - j), weightR = (w - i) * j, weightS = i * j;
        const size_t p = size_t(by0) * mBlocksX + bx0, q = size_t(by0) * mBlocksX + bx1;
        const size_t r = size_t(by1) * mBlocksX + bx0, s = size_t(by1) * mBlocksX + bx1;

        int modulation = WeightAt(x, y);
        const bool punchThrough = (modulation & kPunchThrough) != 0;
        modulation &= ~kPunchThrough;
        int out[4];
        for (int c = 0; c < 4; ++c)
        {
            const int sumA = mColourA[p].channel[c] * weightP + mColourA[q].channel[c] * weightQ +
                             mColourA[r].channel[c] * weightR + mColourA[s].channel[c] * weightS;
            const int sumB = mColourB[p].channel[c] * weightP + mColourB[q].channel[c] * weightQ +
                             mColourB[r].channel[c] * weightR + mColourB[s].channel[c] * weightS;
            const int a = Widen(sumA, c), b = Widen(sumB, c);
            out[c] = (a * (8 - modulation) + b * modulation) / 8;
        }
        if (punchThrough)
            out[3] = 0;
        return TColor32(uint8_t(out[0]), uint8_t(out[1]), uint8_t(out[2]), uint8_t(out[3]));
    }

    // 5-bit colour: v * 8 + v / 4; 4-bit alpha: v * 17 (exact at the block centres).
    int Widen(int sum, int channel) const
    {
        if (mTwoBits)
            return channel < 3 ? (sum >> 7) + (sum >> 2) : (sum >> 5) + (sum >> 1);
        return channel < 3 ? (sum >> 6) + (sum >> 1) : (sum >> 4) + sum;
    }

    bool mTwoBits;
    uint32_t mBlockWidth;
    uint32_t mBlocksX;
    uint32_t mBlocksY;
    uint32_t mWidth; // the decoded area: whole blocks, at least 2 x 2 of them
    uint32_t mHeight;
    std::vector<TBlockColour> mColourA;
    std::vector<TBlockColour> mColourB;
    std::vector<int> mWeight;
    std::vector<uint8_t> mFill;
};

} // namespace

size_t PvrtcDataBytes(uint32_t width, uint32_t height, bool twoBitsPerPixel)
{
    const size_t blocksX = std::max(width / (twoBitsPerPixel ? 8u : 4u), 2u);
    const size_t blocksY = std::max(height / kBlockHeight, 2u);
    return blocksX * blocksY * 8;
}

void DecodePvrtc(const uint8_t* data, uint32_t width, uint32_t height, bool twoBitsPerPixel, TColor32* pixels)
{
    TPvrtcDecoder(data, width, height, twoBitsPerPixel).Write(width, height, pixels);
}

} // namespace VT51
