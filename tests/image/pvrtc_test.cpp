// PVRTC decoding checked on hand-built blocks whose colours and modulation are chosen so the
// expected pixels follow from the format's definition alone: block colours widen to 8 bits by
// repeating their top bits, sit at the block centres and are interpolated linearly between
// them (wrapping at the image edges), and a pixel is colour A + (B - A) x weight, the weights
// being 0, 3/8, 5/8, 1 (standard) or 0, 1/2, 1/2 with alpha 0, 1 (punch-through), or
// 0 and 1 per bit and neighbour averages for the 2-bit-per-pixel forms.
#include <gtest/gtest.h>

#include "core/pvr/pvrtc_decode.h"

namespace VT51::test {
namespace {

// Colour A opaque (R5 G5 B4), colour B opaque (R5 G5 B5), modulation mode bit.
uint32_t OpaqueColours(uint32_t ar, uint32_t ag, uint32_t ab4, uint32_t br, uint32_t bg, uint32_t bb, bool mode)
{
    return 0x80000000u | br << 26 | bg << 21 | bb << 16 | 0x8000u | ar << 10 | ag << 5 | ab4 << 1 | uint32_t(mode);
}

constexpr uint32_t kBlackToWhite = (0x80000000u | 31u << 26 | 31u << 21 | 31u << 16) | 0x8000u;

struct TBlocks
{
    std::vector<uint8_t> bytes;
    explicit TBlocks(size_t count) : bytes(count * 8) {}
    void Set(size_t stored, uint32_t modulation, uint32_t colour)
    {
        for (int i = 0; i < 4; ++i)
        {
            bytes[stored * 8 + size_t(i)] = uint8_t(modulation >> (8 * i));
            bytes[stored * 8 + 4 + size_t(i)] = uint8_t(colour >> (8 * i));
        }
    }
    void SetAll(uint32_t modulation, uint32_t colour)
    {
        for (size_t i = 0; i < bytes.size() / 8; ++i)
            Set(i, modulation, colour);
    }
};

std::vector<TColor32> Decode(const TBlocks& blocks, uint32_t width, uint32_t height, bool twoBits)
{
    EXPECT_EQ(blocks.bytes.size(), PvrtcDataBytes(width, height, twoBits));
    std::vector<TColor32> pixels(size_t(width) * height);
    DecodePvrtc(blocks.bytes.data(), width, height, twoBits, pixels.data());
    return pixels;
}

std::vector<uint8_t> RowChannel(const std::vector<TColor32>& pixels, uint32_t width, uint32_t y, int shift)
{
    std::vector<uint8_t> row;
    for (uint32_t x = 0; x < width; ++x)
        row.push_back(uint8_t(pixels[y * width + x].value >> shift));
    return row;
}

TEST(PvrtcDecoder, StandardAndPunchThroughModulationWeights)
{
    // Every pixel row holds the modulation values 0, 1, 2, 3.
    const uint32_t modulation = 0xE4E4E4E4u;
    const struct
    {
        bool punchThrough;
        std::vector<uint32_t> row;
    } cases[] = {
        {false, {0xFF000000u, 0xFF5F5F5Fu, 0xFF9F9F9Fu, 0xFFFFFFFFu}}, // 0, 3/8, 5/8, 1 of 255
        {true, {0xFF000000u, 0xFF7F7F7Fu, 0x007F7F7Fu, 0xFFFFFFFFu}},  // half, half with alpha 0
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.punchThrough);
        TBlocks blocks(4);
        blocks.SetAll(modulation, kBlackToWhite | uint32_t(item.punchThrough));
        const std::vector<TColor32> pixels = Decode(blocks, 8, 8, false);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                EXPECT_EQ(pixels[y * 8 + x].value, item.row[x % 4]) << x << "," << y;
    }
}

TEST(PvrtcDecoder, TranslucentColourForms)
{
    // Colour A translucent: alpha 3 bits = 5, red 4 bits = 15, green 4 bits = 8, blue 3 bits = 3.
    // Widened: alpha 0b1010 -> 170; red 31 -> 255; green 0b10001 -> 140; blue 0b01101 -> 107.
    const uint32_t colourA = 5u << 12 | 15u << 8 | 8u << 4 | 3u << 1;
    // Colour B translucent: alpha 1 -> 0b0010 -> 34; red 0; green 15 -> 255; blue 1 -> 0b00010 -> 16.
    const uint32_t colourB = (1u << 12 | 0u << 8 | 15u << 4 | 1u) << 16;
    TBlocks blocks(4);
    blocks.SetAll(0x00000000u, colourA | colourB); // weight 0 everywhere: colour A
    EXPECT_EQ(Decode(blocks, 8, 8, false)[27].value, 0xAAFF8C6Bu);
    blocks.SetAll(0xFFFFFFFFu, colourA | colourB); // weight 1 everywhere: colour B
    EXPECT_EQ(Decode(blocks, 8, 8, false)[27].value, 0x2200FF10u);
}

TEST(PvrtcDecoder, ColoursInterpolateLinearlyBetweenBlockCentresAndWrap)
{
    // 2 x 2 blocks: the left column red, the right column blue (as colour A, weight 0). Block
    // centres are at x = 2 (red) and x = 6 (blue); x = 0 lies half way through the wrap.
    TBlocks blocks(4);
    const uint32_t red = OpaqueColours(31, 0, 0, 0, 0, 0, false);
    const uint32_t blue = OpaqueColours(0, 0, 15, 0, 0, 0, false);
    blocks.Set(0, 0, red);  // block (0, 0)
    blocks.Set(1, 0, red);  // block (0, 1)
    blocks.Set(2, 0, blue); // block (1, 0)
    blocks.Set(3, 0, blue); // block (1, 1)
    const std::vector<TColor32> pixels = Decode(blocks, 8, 8, false);
    const std::vector<uint8_t> reds = {127, 191, 255, 191, 127, 63, 0, 63};
    const std::vector<uint8_t> blues = {127, 63, 0, 63, 127, 191, 255, 191};
    for (uint32_t y = 0; y < 8; ++y)
    {
        EXPECT_EQ(RowChannel(pixels, 8, y, 16), reds) << y;
        EXPECT_EQ(RowChannel(pixels, 8, y, 0), blues) << y;
    }
}

TEST(PvrtcDecoder, BlocksAreStoredInTwiddledOrder)
{
    // Block (x, y) -> position in the file: y's bits in the even places and x's in the odd ones
    // over the square part, the longer side's remaining bits above.
    const struct
    {
        uint32_t width, height;
        std::vector<std::pair<uint32_t, uint32_t>> order; // block of each stored position
    } cases[] = {
        {16, 8, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}},
        {8, 16, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}}},
        {16,
         16,
         {{0, 0},
          {0, 1},
          {1, 0},
          {1, 1},
          {0, 2},
          {0, 3},
          {1, 2},
          {1, 3},
          {2, 0},
          {2, 1},
          {3, 0},
          {3, 1},
          {2, 2},
          {2, 3},
          {3, 2},
          {3, 3}}},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(std::to_string(item.width) + "x" + std::to_string(item.height));
        TBlocks blocks(item.order.size());
        for (size_t stored = 0; stored < item.order.size(); ++stored)
        {
            const auto [bx, by] = item.order[stored];
            blocks.Set(stored, 0, OpaqueColours(bx * 10, by * 10, 0, 0, 0, 0, false));
        }
        const std::vector<TColor32> pixels = Decode(blocks, item.width, item.height, false);
        for (const auto& [bx, by] : item.order)
        {
            const TColor32 centre = pixels[(by * 4 + 2) * item.width + bx * 4 + 2];
            const uint32_t red = bx * 10, green = by * 10;
            EXPECT_EQ(centre.Red(), (red << 3) | (red >> 2)) << bx << "," << by;
            EXPECT_EQ(centre.Green(), (green << 3) | (green >> 2)) << bx << "," << by;
        }
    }
}

TEST(PvrtcDecoder, SmallImagesDecodeFromTwoByTwoBlocks)
{
    // A 4 x 4 image still takes 2 x 2 blocks; the top-left 4 x 4 of their 8 x 8 is returned.
    TBlocks blocks(4);
    blocks.SetAll(0xFFFFFFFFu, kBlackToWhite);
    const std::vector<TColor32> pixels = Decode(blocks, 4, 4, false);
    for (const TColor32& pixel : pixels)
        EXPECT_EQ(pixel.value, 0xFFFFFFFFu);
    TBlocks one(4);
    one.SetAll(0, kBlackToWhite);
    EXPECT_EQ(Decode(one, 1, 1, true)[0].value, 0xFF000000u);
}

TEST(PvrtcDecoder, TwoBitDirectModulationIsOneBitPerPixel)
{
    TBlocks blocks(4); // 16 x 8 pixels: 2 x 2 blocks of 8 x 4
    blocks.SetAll(0x0F0F0F0Fu, kBlackToWhite);
    const std::vector<TColor32> pixels = Decode(blocks, 16, 8, true);
    const std::vector<uint8_t> row = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
    for (uint32_t y = 0; y < 8; ++y)
        EXPECT_EQ(RowChannel(pixels, 16, y, 8), row) << y;
}

TEST(PvrtcDecoder, TwoBitInterpolatedModulationFillsBetweenStoredPixels)
{
    // Stored (checkerboard) values are all 2 (weight 5/8) except the first and the centre one
    // (4, 2), whose low bits are flags and which read 3 (weight 1). Pixel (1, 0) has neighbours
    // 1 (left), 5/8 (right, up, down); pixel (4, 1) has 5/8 left, right and up and 1 below.
    const struct
    {
        const char* label;
        uint32_t modulation;
        uint8_t at10, at41; // green of pixels (1, 0) and (4, 1)
    } cases[] = {
        {"average of four", 0xAAAAAAAAu, 191, 191}, // (8 + 5 + 5 + 5 + 2) / 4 = 6 eighths
        {"horizontal", 0xAAAAAAABu, 223, 159},      // (8 + 5 + 1) / 2 = 7; (5 + 5 + 1) / 2 = 5
        {"vertical", 0xAABAAAABu, 159, 223},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.label);
        TBlocks blocks(4);
        blocks.SetAll(item.modulation, kBlackToWhite | 1u);
        const std::vector<TColor32> pixels = Decode(blocks, 16, 8, true);
        EXPECT_EQ(pixels[0].Green(), 255);          // first stored value: flag bit replaced
        EXPECT_EQ(pixels[2].Green(), 159);          // stored 2
        EXPECT_EQ(pixels[2 * 16 + 4].Green(), 255); // centre stored value
        EXPECT_EQ(pixels[1].Green(), item.at10);
        EXPECT_EQ(pixels[16 + 4].Green(), item.at41);
    }
}

} // namespace
} // namespace VT51::test
