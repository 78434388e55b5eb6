/*
 * Keeps a file's whole content in one heap buffer that grows as it is written. Reads, writes and
 * seeks share one position, which stays within the size, so a write leaves no gap. Growing or
 * closing frees the old buffer, so a pointer from GetBase must be fetched again after either.
 */
#include "core/files/string_file.h"

#include <cstring>

#include "core/files/seek_math.h"

namespace VT51 {

TStringFileData::~TStringFileData()
{
    delete[] mBytes;
}

bool TStringFileData::Open(const str&, EFileMode mode)
{
    Close();
    // Close raises the end flag and zeroes the mode, so both are set after it.
    mAtEnd = false;
    mMode = mode;
    return true;
}

bool TStringFileData::Close()
{
    delete[] mBytes;
    mBytes = nullptr;
    mMode = 0;
    mCapacity = 0;
    mSize = 0;
    mPosition = 0;
    mAtEnd = true;
    return true;
}

void TStringFileData::Unget()
{
    if (mPosition > 0)
        --mPosition;
    mAtEnd = false;
}

void TStringFileData::Seek(long offset, EFileSeek origin)
{
    bool clamped = false;
    mPosition = SeekTarget(mPosition, mSize, offset, origin, &clamped);
    // A clamped seek leaves the flag as it was.
    if (!clamped)
        mAtEnd = false;
}

unsigned long TStringFileData::Read(void* buffer, unsigned long count)
{
    // Reading exactly to the end does not raise the flag; asking for one byte more does.
    if (uint64_t(mPosition) + count > mSize)
    {
        mAtEnd = true;
        count = mSize - mPosition;
    }
    if (count > 0)
        std::memcpy(buffer, mBytes + mPosition, count);
    mPosition += uint32_t(count);
    return count;
}

unsigned long TStringFileData::Write(const void* data, unsigned long count)
{
    if (count == 0)
        return 0;
    uint64_t needed = uint64_t(mPosition) + count;
    if (needed > UINT32_MAX)
        return 0; // the buffer's size is a 32-bit count
    if (needed > mCapacity)
    {
        uint64_t capacity = uint64_t(mCapacity) * 2;
        // Doubling may fall short: with capacity and position both 20, a write of 100 needs 120,
        // so 40 becomes 240.
        if (capacity < needed)
            capacity += uint64_t(count) * 2;
        if (capacity > UINT32_MAX)
            capacity = UINT32_MAX;
        unsigned char* bytes = new unsigned char[capacity];
        if (mSize > 0)
            std::memcpy(bytes, mBytes, mSize);
        delete[] mBytes;
        mBytes = bytes;
        mCapacity = uint32_t(capacity);
    }
    std::memcpy(mBytes + mPosition, data, count);
    mPosition += uint32_t(count);
    if (mPosition > mSize)
        mSize = mPosition;
    return count;
}

} // namespace VT51
