/*
 * Loads a file into memory and converts between byte buffers and integers, floats and counted
 * texts, least significant byte first on any host. Fixed-size reads all go through TReader::Bytes,
 * which checks the bounds and moves the position; Text does the same for text bodies. A failed
 * fixed-size read leaves the position alone, but a text that fails after its count has already
 * consumed that count. The writers append to one vector through TWriter::Bytes.
 */
#include "core/anim/ani_bytes.h"

#include "ox/file.h"

#include <cstring>
#include <limits>

namespace VT51::oxAniBytes {

namespace {

uint32_t LoadU32(const uint8_t* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not overflow a
    // signed int. Bytes 61 6E 69 46 give 0x46696E61.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

} // namespace

bool ReadFile(const str& fileName, std::vector<uint8_t>& bytes)
{
    TFile file;
    if (!file.Open(fileName, kFileRead))
        return false;
    bytes.resize(file.Size());
    const unsigned long read = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
    // Drops the zero-filled tail when fewer bytes arrive than Size promised; a short or empty read
    // still answers true.
    bytes.resize(read);
    return true;
}

bool TReader::Bytes(void* out, size_t count)
{
    // Comparing with what is left, instead of adding count to mPos, cannot wrap for a huge count
    // and keeps mPos within mSize.
    if (count > Remaining())
        return false;
    if (count)
        std::memcpy(out, mData + mPos, count);
    mPos += count;
    return true;
}

bool TReader::I8(int8_t& value)
{
    return Bytes(&value, 1);
}

bool TReader::U16(uint16_t& value)
{
    uint8_t b[2];
    if (!Bytes(b, 2))
        return false;
    value = uint16_t(b[0] | b[1] << 8);
    return true;
}

bool TReader::I16(int16_t& value)
{
    uint16_t raw;
    if (!U16(raw))
        return false;
    value = int16_t(raw);
    return true;
}

bool TReader::I32(int32_t& value)
{
    uint8_t b[4];
    if (!Bytes(b, 4))
        return false;
    value = int32_t(LoadU32(b));
    return true;
}

bool TReader::F32(float& value)
{
    uint8_t b[4];
    if (!Bytes(b, 4))
        return false;
    const uint32_t raw = LoadU32(b);
    std::memcpy(&value, &raw, 4);
    return true;
}

bool TReader::Text(str& value, int64_t count)
{
    if (count <= 0)
    {
        value = str();
        return true;
    }
    if (uint64_t(count) > Remaining())
        return false;
    value = str(reinterpret_cast<const char*>(mData + mPos), int(count));
    mPos += size_t(count);
    return true;
}

bool TReader::Text16(str& value)
{
    int16_t count;
    // The sign test must come before Text, which would accept a negative count as an empty text.
    return I16(count) && count >= 0 && Text(value, count);
}

bool TReader::Text32(str& value)
{
    int32_t count;
    return I32(count) && Text(value, count);
}

void TWriter::Bytes(const void* data, size_t count)
{
    const auto* p = static_cast<const uint8_t*>(data);
    mBytes.insert(mBytes.end(), p, p + count);
}

void TWriter::U16(uint16_t value)
{
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    Bytes(b, 2);
}

void TWriter::I16(int16_t value)
{
    U16(uint16_t(value));
}

void TWriter::I32(int32_t value)
{
    const uint32_t v = uint32_t(value);
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Bytes(b, 4);
}

void TWriter::F32(float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, 4);
    I32(int32_t(raw));
}

bool TWriter::Text16(const str& value)
{
    const int count = value.bytes();
    if (count > std::numeric_limits<int16_t>::max())
        return false;
    I16(int16_t(count));
    Bytes(value.get_utf8(), size_t(count));
    return true;
}

void TWriter::Text32(const str& value)
{
    I32(value.bytes());
    Bytes(value.get_utf8(), size_t(value.bytes()));
}

} // namespace VT51::oxAniBytes
