// The shared buffer behind str: allocation, character counting and the position cache.
#include "core/foundation/str_text.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace VT51 {

namespace oxStrText {

// Counts the characters of n bytes and notes whether they are all ASCII and all well formed. The
// bytes 61 C3 A9 give a count of 2, not ASCII, well formed. A zero byte ends the count early and
// clears the well-formed flag.
int32_t ScanInfo(const char* p, int32_t n)
{
    static const uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    int32_t count = 0;
    bool ascii = true;
    bool wellFormed = true;
    int32_t i = 0;
    while (i < n)
    {
        const unsigned char lead = static_cast<unsigned char>(p[i]);
        if (lead == 0)
        {
            wellFormed = false;
            break;
        }
        ++count;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        ascii = false;
        int size = StepSize(p + i);
        // A character cut off by the end still counts as one, but its step is shortened so that i
        // never passes n.
        if (size > n - i)
        {
            size = n - i;
            wellFormed = false;
        }
        // After the first fault the flag cannot recover, so the remaining characters are only
        // counted.
        if (wellFormed)
        {
            const int announced = oxUtf8::sizeof_utf8_char(p + i);
            bool complete = announced > 1 && size == announced;
            for (int k = 1; complete && k < size; ++k)
            {
                complete = IsContinuation(static_cast<unsigned char>(p[i + k]));
            }
            const uint32_t value = complete ? oxUtf8::to_utf32(p + i) : 0;
            // kMinimum, indexed by sequence length, turns down overlong forms: a three-byte
            // sequence must decode to at least 0x800.
            wellFormed = complete && value >= kMinimum[size] && value <= 0x10FFFF;
        }
        i += size;
    }
    // A count too large for its bit field is reported as unknown, so GetCharInfo scans such a text
    // again on each call.
    if (count > TStringData::kCountMask)
        return TStringData::kUnknownInfo;
    return count | (ascii ? TStringData::kAsciiBit : 0) | (wellFormed ? TStringData::kWellFormedBit : 0);
}

} // namespace oxStrText

TStringData* TStringData::Create(uint32_t capacity)
{
    return Create(nullptr, 0, capacity);
}

// Returns a block with one reference, owned by the caller. Capacity is in bytes and includes the
// terminator; it is raised to n + 1 and to no less than 4. With n at 0, bytes may be null because
// nothing is copied.
TStringData* TStringData::Create(const char* bytes, int32_t n, uint32_t capacity)
{
    if (n < 0)
        n = 0;
    if (capacity < uint32_t(n) + 1)
        capacity = uint32_t(n) + 1;
    if (capacity < 4)
        capacity = 4;
    void* block = std::malloc(sizeof(TStringData) + capacity);
    if (!block)
        std::abort(); // out of memory: nothing sensible is left to do
    TStringData* data = static_cast<TStringData*>(block);
    // malloc runs no constructors, so the atomics are built in place; Destroy ends them by hand
    // before freeing the block.
    new (&data->mRefCount) std::atomic<int32_t>(1);
    new (&data->mCharInfo) std::atomic<int32_t>(n == 0 ? kAsciiBit | kWellFormedBit : kUnknownInfo);
    data->mLengthB = n;
    data->mCapacity = capacity;
    new (&data->mOffsetCache) std::atomic<uint64_t>(0);
    if (n > 0)
        std::memcpy(data->Text(), bytes, size_t(n));
    data->Text()[n] = 0;
    return data;
}

void TStringData::Destroy(TStringData* data)
{
    data->mOffsetCache.~atomic();
    data->mCharInfo.~atomic();
    data->mRefCount.~atomic();
    std::free(data);
}

int32_t TStringData::GetCharInfo() const
{
    int32_t info = mCharInfo.load(std::memory_order_relaxed);
    if (info == kUnknownInfo)
    {
        info = oxStrText::ScanInfo(Text(), mLengthB);
        // Relaxed order is enough: threads that scan the same unchanged bytes at once store the
        // same value.
        mCharInfo.store(info, std::memory_order_relaxed);
    }
    return info;
}

uint32_t TStringData::GetBfromU(uint32_t u) const
{
    if (u == 0)
        return 0;
    const int32_t info = GetCharInfo();
    const uint32_t length = uint32_t(info & kCountMask);
    // One byte per character (the usual ASCII text): the position is the offset.
    if (length == uint32_t(mLengthB))
        return u < length ? u : length;
    if (u > length)
        u = length;

    // Position and offset share one 64-bit value, position in the high half, so a reader never
    // sees a mixed pair. Zero means character 0 at offset 0, a valid place to start from.
    const uint64_t cached = mOffsetCache.load(std::memory_order_relaxed);
    const uint32_t cu = uint32_t(cached >> 32);
    const uint32_t cb = uint32_t(cached);
    const char* text = Text();
    uint32_t offset;
    if (u >= cu)
    {
        // The walk starts from the nearer known point. With position 100 cached, 120 goes forward
        // 20 characters, 90 goes back 10 in well-formed text, and 30 is counted from the
        // beginning.
        offset = cb + uint32_t(oxUtf8::utf8delta(text + cb, int(u - cu)));
    }
    else if (u > cu / 2 && (info & kWellFormedBit))
    {
        // Stepping back is only exact when every character starts on a non-continuation byte.
        offset = cb;
        for (uint32_t steps = cu - u; steps > 0 && offset > 0; --steps)
        {
            do
            {
                --offset;
            } while (offset > 0 && oxStrText::IsContinuation(static_cast<unsigned char>(text[offset])));
        }
    }
    else
    {
        offset = uint32_t(oxUtf8::utf8delta(text, int(u)));
    }
    mOffsetCache.store((uint64_t(u) << 32) | offset, std::memory_order_relaxed);
    return offset;
}

// Call after an edit at character c. A cached position up to c keeps its offset, since no byte
// before it moved; a later one is dropped.
void TStringData::DirtyOffset(uint32_t c)
{
    const uint64_t cached = mOffsetCache.load(std::memory_order_relaxed);
    if (c < uint32_t(cached >> 32))
        mOffsetCache.store(0, std::memory_order_relaxed);
}

} // namespace VT51
