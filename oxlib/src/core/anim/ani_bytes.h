// Little-endian field readers and writers for the binary animation files. The reader never
// reads past the end of its bytes: every read answers false instead, and the caller fails the
// load. Counts read from a file are checked against the bytes left with FitsRecords before
// anything is allocated for them.
#pragma once

#include "ox/str.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VT51::oxAniBytes {

// The whole file of that logical name; false when it cannot be opened.
bool ReadFile(const str& fileName, std::vector<uint8_t>& bytes);

class TReader
{
public:
    TReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

    size_t Remaining() const { return mSize - mPos; }
    size_t Position() const { return mPos; }
    // True when count records of at least minSize bytes each can still follow.
    bool FitsRecords(int64_t count, size_t minSize) const
    {
        return count >= 0 && uint64_t(count) <= Remaining() / (minSize ? minSize : 1);
    }

    bool Bytes(void* out, size_t count);
    bool I8(int8_t& value);
    bool I16(int16_t& value);
    bool U16(uint16_t& value);
    bool I32(int32_t& value);
    bool F32(float& value);
    // A text of the ".ani" form: signed 16-bit byte count, then the bytes. A negative count
    // fails.
    bool Text16(str& value);
    // A text of the ".anm" form: signed 32-bit byte count (0 or less: empty), then the bytes.
    bool Text32(str& value);

private:
    bool Text(str& value, int64_t count);

    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

class TWriter
{
public:
    void Bytes(const void* data, size_t count);
    void I8(int8_t value) { Bytes(&value, 1); }
    void I16(int16_t value);
    void U16(uint16_t value);
    void I32(int32_t value);
    void F32(float value);
    // False (nothing written) for a text longer than the 16-bit count can say.
    bool Text16(const str& value);
    void Text32(const str& value);

    const std::vector<uint8_t>& Result() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

} // namespace VT51::oxAniBytes
