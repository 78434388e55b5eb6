// The command bytes of glyph outline data and their operand sizes, shared by the rasteriser
// (which executes them) and the font reader (which checks that every outline ends in its image).
#pragma once

#include <cstddef>
#include <cstdint>

namespace VT51::oxOutline {

enum ECommand : std::uint8_t
{
    kNewLayer = 1,    // no operands
    kLeftColor = 2,   // 1 byte
    kRightColor = 3,  // 1 byte
    kMoveTo = 4,      // x, y
    kLineTo = 5,      // x, y
    kQuadTo = 6,      // control x, y, end x, y
    kDefineColor = 7, // r, g, b
    kEnd = 8,         // no operands
};

// Bytes of operands after the command byte. Unknown command bytes have none: they are skipped
// one byte at a time.
constexpr std::size_t OperandBytes(std::uint8_t command)
{
    switch (command)
    {
    case kLeftColor:
    case kRightColor: return 1;
    case kMoveTo:
    case kLineTo: return 4;
    case kQuadTo: return 8;
    case kDefineColor: return 3;
    default: return 0;
    }
}

// True when the outline starting at `data` reaches its end command with every operand before `end`.
inline bool EndsWithin(const std::uint8_t* data, const std::uint8_t* end)
{
    while (data < end)
    {
        const std::uint8_t command = *data++;
        if (command == kEnd)
            return true;
        const std::size_t operands = OperandBytes(command);
        if (std::size_t(end - data) < operands)
            return false;
        data += operands;
    }
    return false;
}

// A signed 16-bit little-endian coordinate.
inline std::int16_t ReadCoordinate(const std::uint8_t* p)
{
    return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

} // namespace VT51::oxOutline
