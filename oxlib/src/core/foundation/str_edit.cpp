// Engine string: appending, inserting, erasing, replacing and the other edits. Every edit
// works on a private buffer (copy-on-write); a buffer nobody else holds is changed in place.
#include "core/foundation/str_text.h"

#include <cstring>

namespace VT51 {

using oxStrText::CombineInfo;
using oxStrText::InfoWithCount;

namespace {

// Reads the stored info without starting a scan, so an edit does not count a text whose length
// nobody has asked for.
int32_t PeekInfo(const TStringData* data)
{
    return data->mCharInfo.load(std::memory_order_relaxed);
}

// Growth margin for appends: half the current capacity again, so building a text piece by
// piece copies it a logarithmic number of times.
uint32_t GrownCapacity(uint32_t current, uint32_t needed)
{
    // With 100 bytes in hand, a need of 120 gives 150, while a need of 400 gives exactly 400.
    const uint32_t grown = current + current / 2;
    return grown > needed ? grown : needed;
}

} // namespace

// Makes mData a buffer that this string alone holds, with room for minCapacity bytes including the
// terminator. Text pointers taken earlier may be stale afterwards. The caller then has to set the
// new length and character info, and call DirtyOffset if characters moved.
char* str::MakeWritable(uint32_t minCapacity, bool withMargin)
{
    if (mData && mData->mCapacity >= minCapacity && !mData->IsShared())
        return mData->Text();
    if (!mData)
    {
        mData = TStringData::Create(minCapacity);
        return mData->Text();
    }
    uint32_t capacity = minCapacity;
    if (withMargin && mData->mCapacity < minCapacity)
        capacity = GrownCapacity(mData->mCapacity, minCapacity);
    TStringData* copy = TStringData::Create(mData->Text(), mData->GetLength_B(), capacity);
    // The copy holds the same bytes, so the known count and cached offset carry over.
    copy->SetCharInfo(PeekInfo(mData));
    copy->mOffsetCache.store(mData->mOffsetCache.load(std::memory_order_relaxed), std::memory_order_relaxed);
    // The old buffer is released only now, because the copy was read from it.
    mData->RemoveRef();
    mData = copy;
    return copy->Text();
}

str& str::operator+=(const str& other)
{
    if (!other.mData || other.bytes() == 0)
        return *this;
    if (!mData || bytes() == 0)
    {
        *this = other;
        return *this;
    }
    // Appending a string to itself (or to a copy of itself): hold the old buffer so the bytes
    // survive the private copy.
    str keep;
    if (other.mData == mData)
        keep = other;
    // Source, lengths and info are read before MakeWritable, since other may be this same string
    // and its mData would change with ours.
    const char* source = other.get_utf8();
    const int32_t oldBytes = bytes();
    const int32_t addBytes = other.bytes();
    const int32_t info = CombineInfo(PeekInfo(mData), PeekInfo(other.mData));
    char* text = MakeWritable(uint32_t(oldBytes + addBytes) + 1, true);
    // The extra byte brings the terminator along. Existing characters stay where they are, so the
    // cached offset remains valid.
    std::memcpy(text + oldBytes, source, size_t(addBytes) + 1);
    mData->set_length_b(oldBytes + addBytes);
    mData->SetCharInfo(info);
    return *this;
}

str& str::operator+=(const char* text)
{
    return text ? append(text, int(std::strlen(text))) : *this;
}

str& str::append(const char* data, int count)
{
    if (!data || count <= 0)
        return *this;
    if (mData && data >= mData->Text() && data < mData->Text() + mData->mCapacity)
    {
        // The bytes live in this very buffer, which may move while growing.
        return *this += str(data, count);
    }
    const int32_t oldBytes = bytes();
    // No buffer counts as an empty, well-formed ASCII text. When the old count is known, only the
    // new bytes are scanned; when it is unknown, scanning them would gain nothing.
    const int32_t oldInfo = mData ? PeekInfo(mData) : (TStringData::kAsciiBit | TStringData::kWellFormedBit);
    const int32_t info =
        oldInfo == TStringData::kUnknownInfo ? oldInfo : CombineInfo(oldInfo, oxStrText::ScanInfo(data, count));
    char* text = MakeWritable(uint32_t(oldBytes + count) + 1, true);
    std::memcpy(text + oldBytes, data, size_t(count));
    // The data may be a slice with no terminator of its own, so one is written here.
    text[oldBytes + count] = 0;
    mData->set_length_b(oldBytes + count);
    mData->SetCharInfo(info);
    return *this;
}

str& str::operator+=(uint32_t codepoint)
{
    // A zero would put a terminator inside the text, so it adds nothing; neither does a code point
    // that cannot be encoded.
    if (codepoint == 0)
        return *this;
    char encoded[4];
    const int n = oxUtf8::to_utf8(codepoint, encoded);
    if (n == 0)
        return *this;
    return append(encoded, n);
}

str str::operator+(uint32_t codepoint) const
{
    str result(*this);
    result += codepoint;
    return result;
}

str operator+(const str& a, const str& b)
{
    if (!a.mData)
        return b;
    if (!b.mData)
        return a;
    // Create leaves room for both texts but copies only a. The copy of b then overwrites a's
    // terminator and brings its own.
    TStringData* data = TStringData::Create(a.get_utf8(), a.bytes(), uint32_t(a.bytes() + b.bytes()) + 1);
    std::memcpy(data->Text() + a.bytes(), b.get_utf8(), size_t(b.bytes()) + 1);
    data->set_length_b(a.bytes() + b.bytes());
    data->SetCharInfo(CombineInfo(PeekInfo(a.mData), PeekInfo(b.mData)));
    str result;
    result.mData = data;
    return result;
}

str operator+(const str& a, const char* b)
{
    str result(a);
    result += b;
    return result;
}

str operator+(const char* a, const str& b)
{
    str result(a);
    result += b;
    return result;
}

// A negative position counts from the end, so inserting "x" at -1 in "abc" gives "abxc". The start
// and the end are handled by joining, which leaves only positions inside the text for the code
// below.
void str::insert(int pos, const str& text)
{
    if (text.empty())
        return;
    const int p = absolutepos(pos);
    if (p == 0)
    {
        *this = text + *this;
        return;
    }
    if (p >= length_u())
    {
        *this += text;
        return;
    }
    // The text may be this string or share its buffer. The extra reference makes MakeWritable
    // copy, so the inserted bytes stay intact while the tail moves.
    const str keep(text);
    const int32_t oldBytes = bytes();
    const int32_t addBytes = text.bytes();
    const uint32_t offset = mData->GetBfromU(uint32_t(p));
    // Prefix and tail are whole characters of a counted text; the count holds when the
    // inserted text is well formed.
    const int32_t oldInfo = PeekInfo(mData);
    const int32_t addInfo = PeekInfo(text.mData);
    int32_t info = TStringData::kUnknownInfo;
    if (oldInfo != TStringData::kUnknownInfo && addInfo != TStringData::kUnknownInfo &&
        (addInfo & TStringData::kWellFormedBit))
    {
        info = CombineInfo(addInfo, oldInfo);
    }
    char* buffer = MakeWritable(uint32_t(oldBytes + addBytes) + 1, true);
    // The tail moves before the gap is filled. Inserting "cd" at 2 in "abef" shifts three bytes,
    // "ef" and the terminator, from offset 2 to 4.
    std::memmove(buffer + offset + addBytes, buffer + offset, size_t(oldBytes) - offset + 1);
    std::memcpy(buffer + offset, keep.get_utf8(), size_t(addBytes));
    mData->set_length_b(oldBytes + addBytes);
    mData->SetCharInfo(info);
    mData->DirtyOffset(uint32_t(p));
}

// A negative position counts from the end and stops at 0, a negative count erases to the end, and
// a position past the end changes nothing.
void str::erase(int pos, int count)
{
    if (empty())
        return;
    const int length = length_u();
    if (pos < 0)
    {
        pos += length;
        if (pos < 0)
            pos = 0;
    }
    if (pos >= length)
        return;
    if (count < 0)
        count = length - pos;
    if (count == 0)
        return;
    const int32_t info = mData->GetCharInfo();
    // Offsets are taken before MakeWritable and remain right in a private copy, whose bytes are
    // the same.
    const uint32_t from = mData->GetBfromU(uint32_t(pos));
    // Comparing with the remainder avoids adding pos and count, which could overflow for a very
    // large count.
    if (count >= length - pos)
    {
        char* text = MakeWritable(uint32_t(bytes()) + 1, false);
        text[from] = 0;
        mData->set_length_b(int32_t(from));
        mData->SetCharInfo(InfoWithCount(info, pos));
    }
    else
    {
        const uint32_t to = mData->GetBfromU(uint32_t(pos + count));
        const int32_t oldBytes = bytes();
        char* text = MakeWritable(uint32_t(oldBytes) + 1, false);
        // Erasing 2 characters at 1 in "abcdef" moves four bytes, "def" and the terminator, from
        // offset 3 to 1. The new count is 6 - 2 = 4.
        std::memmove(text + from, text + to, size_t(oldBytes) - to + 1);
        mData->set_length_b(oldBytes - int32_t(to - from));
        mData->SetCharInfo(InfoWithCount(info, length - count));
    }
    mData->DirtyOffset(uint32_t(pos));
}

// Replaces the first match, or with kAll goes on through the text, editing the buffer in place
// after each find. An empty needle is turned away at once, since it would match at every position.
str& str::replace(const str& needle, const str& replacement, StrFlag flags, int start)
{
    if (empty() || needle.empty())
        return *this;
    const bool reverse = flags.IsSet(kReverse);
    // kEndOfMatch is dropped because g has to be the start of the match; kAll steers only this
    // loop.
    const StrFlag searchFlags(0, flags.GetFlags() & ~uint32_t(kAll | kEndOfMatch));
    // Needle or replacement may be this very string, so both are held for as long as the edits
    // run.
    const str keepNeedle(needle);
    const str keepReplacement(replacement);
    const int needleLength = keepNeedle.length_u();
    const int replacementLength = keepReplacement.length_u();
    const int32_t needleBytes = keepNeedle.bytes();
    const int32_t replacementBytes = keepReplacement.bytes();
    const bool countsKept =
        (keepNeedle.mData->GetCharInfo() & TStringData::kWellFormedBit) &&
        (keepReplacement.empty() || (keepReplacement.mData->GetCharInfo() & TStringData::kWellFormedBit));

    for (;;)
    {
        const int g = find(keepNeedle, searchFlags, start);
        if (g < 0)
            break;
        const int32_t oldBytes = bytes();
        const int32_t info = mData->GetCharInfo();
        const uint32_t at = mData->GetBfromU(uint32_t(g));
        const int32_t newBytes = oldBytes - needleBytes + replacementBytes;
        // There must be room for the longer of the old and new texts, since the old one is still
        // in the buffer when the tail moves.
        char* text = MakeWritable(uint32_t(newBytes > oldBytes ? newBytes : oldBytes) + 1, true);
        if (needleBytes != replacementBytes)
        {
            std::memmove(text + at + replacementBytes, text + at + needleBytes,
                         size_t(oldBytes) - at - needleBytes + 1);
        }
        std::memcpy(text + at, keepReplacement.get_utf8(), size_t(replacementBytes));
        mData->set_length_b(newBytes);
        // Counts are kept by arithmetic: replacing "ll" with "L" in "héllo" gives 5 - 2 + 1 = 4.
        // Without well-formed needle and replacement this could be wrong, so the text is then
        // counted afresh.
        const int32_t count = (info & TStringData::kCountMask) - needleLength + replacementLength;
        if (countsKept)
        {
            const int32_t replacementInfo = keepReplacement.empty()
                                                ? TStringData::kAsciiBit | TStringData::kWellFormedBit
                                                : keepReplacement.mData->GetCharInfo();
            const int32_t kept = info & replacementInfo & (TStringData::kAsciiBit | TStringData::kWellFormedBit);
            mData->SetCharInfo(count | kept);
        }
        else
        {
            mData->DirtyLength_U();
        }
        mData->DirtyOffset(uint32_t(g));

        if (!flags.IsSet(kAll))
            break;
        if (reverse)
        {
            // Searching on from -1 would wrap round to the end of the text.
            if (g == 0)
                break;
            start = g - 1;
        }
        else
        {
            // The search resumes after the inserted text, so a replacement that contains the
            // needle cannot loop. Turning "a" into "aa" in "aba" gives "aaba", goes on from 2 and
            // ends with "aabaa".
            start = g + replacementLength;
            if (start >= length_u())
                break;
        }
    }
    return *this;
}

str str::substr(int pos, int count) const
{
    if (empty())
        return str();
    const int length = length_u();
    const int p = absolutepos(pos);
    if (p >= length)
        return str();
    // A count of -1, or one beyond the rest, takes everything up to the end; zero and other
    // negative counts give an empty string.
    if (count == -1 || count > length - p)
        count = length - p;
    if (count <= 0)
        return str();
    const uint32_t from = mData->GetBfromU(uint32_t(p));
    // The first lookup leaves its position cached, so this one walks only count characters. In
    // "naïve", two characters from 2 span offsets 2 to 5.
    const uint32_t to = mData->GetBfromU(uint32_t(p + count));
    str result(mData->Text() + from, int(to - from));
    result.mData->SetCharInfo(InfoWithCount(mData->GetCharInfo(), count));
    return result;
}

// Only ASCII letters change, each to another single byte, so length, character info and cached
// offset all stay valid.
void str::downcase()
{
    if (empty())
        return;
    char* text = MakeWritable(uint32_t(bytes()) + 1, false);
    for (int32_t i = 0; i < mData->GetLength_B(); ++i)
    {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80)
            text[i] = char(oxStrText::FoldAscii(b));
    }
}

// Capacity is in bytes, terminator included, and never shrinks. A large enough buffer is left
// alone even when shared; growing one gives this string a private copy.
void str::reserve(int capacity)
{
    if (capacity < 4)
        capacity = 4;
    if (mData && mData->mCapacity >= uint32_t(capacity))
        return;
    if (!mData)
    {
        mData = TStringData::Create(uint32_t(capacity));
        return;
    }
    TStringData* grown = TStringData::Create(mData->Text(), mData->GetLength_B(), uint32_t(capacity));
    grown->SetCharInfo(PeekInfo(mData));
    grown->mOffsetCache.store(mData->mOffsetCache.load(std::memory_order_relaxed), std::memory_order_relaxed);
    mData->RemoveRef();
    mData = grown;
}

// Ends sharing without changing the text; a buffer held by this string alone is not copied.
void str::unique()
{
    if (mData && mData->IsShared())
        MakeWritable(uint32_t(bytes()) + 1, false);
}

} // namespace VT51
