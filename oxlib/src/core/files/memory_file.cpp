/*
 * Serves reads straight from a caller's block of memory, found through a text reference.
 * Registration formats the block's address and size into that text, and opening parses it back
 * into a pointer. Nothing is copied before a read, so the block must outlive its registration and
 * the handles open on it.
 */
#include "core/files/memory_file.h"

#include <cstdlib>
#include <cstring>

#include "core/files/seek_math.h"

namespace VT51 {

str TMemoryFile::MakeReference(const void* block, unsigned int size)
{
    return str::getFormattedUnsafe("&%llu,%u", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block)),
                                   size);
}

void TMemoryFile::AddFile(std::map<str, str>& map, const str& name, const void* block, unsigned int size)
{
    if (!block)
    {
        map.erase(name);
        return;
    }
    str key = name;
    key.downcase();
    map[key] = MakeReference(block, size);
}

bool TMemoryFile::Open(const str& reference, EFileMode mode)
{
    Close();
    mMode = mode;
    // Close has already run, so a refused open leaves no block and later reads return 0.
    if (mode > 0)
        return false; // blocks are read-only
    const char* text = reference.get_utf8();
    if (text[0] == 0)
        return false;
    // The address is read at full width: a 32-bit reader would cut a 64-bit pointer.
    char* end = nullptr;
    // Skips the leading "&" and stops at the comma: "&4096,16" gives address 4096 and, further
    // down, size 16.
    unsigned long long address = std::strtoull(text + 1, &end, 10);
    if (address == 0)
        return false;
    const char* comma = std::strchr(text, ',');
    if (!comma)
    {
        Close();
        return false;
    }
    mBlock = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(address));
    mSize = uint32_t(std::strtoul(comma + 1, nullptr, 10));
    mPosition = 0;
    return true;
}

bool TMemoryFile::Close()
{
    mBlock = nullptr;
    mPosition = 0;
    mSize = 0;
    return true;
}

void TMemoryFile::Unget()
{
    // At the start there is nothing to step back over.
    if (mPosition > 0)
        --mPosition;
}

void TMemoryFile::Seek(long offset, EFileSeek origin)
{
    bool clamped = false;
    mPosition = SeekTarget(mPosition, mSize, offset, origin, &clamped);
}

unsigned long TMemoryFile::Read(void* buffer, unsigned long count)
{
    if (!mBlock)
        return 0;
    // Summed in 64 bits so that a count near the 32-bit limit does not wrap. At position 12 of 16,
    // a request for 10 yields 4.
    if (uint64_t(mPosition) + count > mSize)
        count = mSize - mPosition;
    if (count > 0)
        std::memcpy(buffer, mBlock + mPosition, count);
    mPosition += uint32_t(count);
    return count;
}

} // namespace VT51
