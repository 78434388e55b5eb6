// Engine string: construction, queries, conversions, comparison and printf-style formatting.
#include "core/foundation/str_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace VT51 {

using oxStrText::FoldAscii;

const char str::sEmptyText[1] = {0};

// A null text still gets a buffer holding the empty text, unlike a string whose mData stays null.
// The queries below accept both forms.
str::str(const char* text) : mData(nullptr)
{
    const size_t n = text ? std::strlen(text) : 0;
    mData = TStringData::Create(text, int32_t(n), uint32_t(n + 1));
}

str::str(const char* bytes, int count) : mData(nullptr)
{
    if (!bytes || count < 0)
        count = 0;
    mData = TStringData::Create(bytes, count, uint32_t(count) + 1);
}

str::str(uint32_t codepoint) : mData(nullptr)
{
    char encoded[4];
    const int n = oxUtf8::to_utf8(codepoint, encoded);
    if (n == 0)
        return;
    mData = TStringData::Create(encoded, n, uint32_t(n) + 1);
    // The single character is known here, so its count and flags are stored at once and no later
    // scan is needed.
    mData->SetCharInfo(1 | TStringData::kWellFormedBit | (n == 1 ? TStringData::kAsciiBit : 0));
}

// The temporary copies the bytes before the old buffer is let go, so text may point into this very
// string.
str& str::operator=(const char* text)
{
    *this = str(text);
    return *this;
}

void str::assign(const char* bytes, int count)
{
    *this = str(bytes, count);
}

str str::dupchar(int count, char byte)
{
    if (count <= 0)
        return str("");
    str result;
    result.mData = TStringData::Create(uint32_t(count) + 1);
    std::memset(result.mData->Text(), byte, size_t(count));
    result.mData->Text()[count] = 0;
    result.mData->set_length_b(count);
    // Create marked the buffer as an empty text of zero characters, which no longer fits. The byte
    // may also be 0x80 or above, so counting is left to a later scan.
    result.mData->DirtyLength_U();
    return result;
}

// A negative position counts from the end and stops at the first character; one past the end
// answers 0. In "abc", -1 reads 'c', -5 reads 'a' and 3 gives 0.
uint32_t str::operator[](int pos) const
{
    if (!mData)
        return 0;
    const int length = length_u();
    if (pos < 0)
    {
        pos += length;
        if (pos < 0)
            pos = 0;
    }
    if (pos >= length)
        return 0;
    return oxUtf8::to_utf32(mData->Text() + mData->GetBfromU(uint32_t(pos)));
}

bool str::is_ascii() const
{
    if (!mData)
        return true;
    const int32_t info = mData->GetCharInfo();
    if (info != TStringData::kUnknownInfo && (info & TStringData::kAsciiBit))
        return true;
    // A clear ASCII bit proves nothing, so the bytes decide. Replacing the only "é" of a text with
    // "e", for instance, leaves the bit clear although the text is now ASCII.
    const unsigned char* text = reinterpret_cast<const unsigned char*>(mData->Text());
    for (int32_t i = 0; i < mData->GetLength_B(); ++i)
    {
        if (text[i] & 0x80)
            return false;
    }
    return true;
}

// GetBfromU limits a position past the end to the text's length, so the result then points at the
// terminator. The pointer goes stale once an edit moves or releases the buffer.
const char* str::GetPfromU(int pos) const
{
    if (!mData)
        return sEmptyText;
    return mData->Text() + mData->GetBfromU(uint32_t(absolutepos(pos)));
}

// Only negative positions are adjusted; those past the end come back unchanged and callers must
// check them. With five characters, -2 becomes 3, -9 becomes 0 and 8 stays 8.
int str::absolutepos(int pos) const
{
    if (pos >= 0)
        return pos;
    pos += length_u();
    return pos < 0 ? 0 : pos;
}

int str::absolutestart(int pos, StrFlag flags) const
{
    const int length = length_u();
    // The default is tested before absolutepos can treat it as an ordinary position. A reverse
    // search of an empty text starts at -1, which callers must expect.
    if (pos == kDefaultStart)
        return flags.IsSet(kReverse) ? length - 1 : 0;
    pos = absolutepos(pos);
    return pos > length ? length : pos;
}

// The conversions read from a character position; outside the text they answer 0.
static const char* ConversionStart(const str& s, int pos)
{
    pos = s.absolutepos(pos);
    // Position 0 passes even in an empty text, where the number parsers meet the terminator and
    // answer 0.
    if (pos != 0 && pos >= s.length_u())
        return nullptr;
    return s.GetPfromU(pos);
}

int str::to_int(int pos) const
{
    if (!mData)
        return 0;
    const char* start = ConversionStart(*this, pos);
    // The C reading of atoi, without its undefined behaviour on overflow.
    return start ? int(std::strtol(start, nullptr, 10)) : 0;
}

float str::to_float(int pos) const
{
    if (!mData)
        return 0.0f;
    const char* start = ConversionStart(*this, pos);
    if (!start)
        return 0.0f;
    const double value = std::strtod(start, nullptr);
    // Converting a double outside the float range is undefined, so such values become infinities
    // first: "1e39" gives HUGE_VALF. A NaN fails both tests and goes through the cast.
    if (value > FLT_MAX)
        return HUGE_VALF;
    if (value < -FLT_MAX)
        return -HUGE_VALF;
    return float(value);
}

unsigned long str::to_uint(int pos, ERadix radix) const
{
    if (!mData)
        return 0;
    const char* start = ConversionStart(*this, pos);
    return start ? std::strtoul(start, nullptr, int(radix)) : 0;
}

// Gives -1, 0 or 1, and a string without a buffer ranks equal to an empty one. Ignoring case folds
// ASCII letters only; bytes from 0x80 up compare as they are.
int str::compare(const str& other, StrFlag flags) const
{
    if (mData == other.mData)
        return 0;
    if (!mData)
        return other.empty() ? 0 : -1;
    if (!other.mData)
        return empty() ? 0 : 1;
    const unsigned char* a = reinterpret_cast<const unsigned char*>(mData->Text());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(other.mData->Text());
    if (!flags.IsSet(kIgnoreCase))
    {
        // strcmp compares bytes as unsigned values; only its sign is kept, so the order is total.
        const int difference = std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
        return (difference > 0) - (difference < 0);
    }
    for (;; ++a, ++b)
    {
        const unsigned char ca = *a < 0x80 ? FoldAscii(*a) : *a;
        const unsigned char cb = *b < 0x80 ? FoldAscii(*b) : *b;
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

bool operator==(const str& a, const str& b)
{
    if (a.mData == b.mData)
        return true;
    const int n = a.bytes();
    // Lengths are compared first, so memcmp never reads past the shorter text.
    return n == b.bytes() && std::memcmp(a.get_utf8(), b.get_utf8(), size_t(n)) == 0;
}

bool operator==(const str& a, const char* b)
{
    if (!b)
        b = "";
    const size_t n = std::strlen(b);
    return n == size_t(a.bytes()) && std::memcmp(a.get_utf8(), b, n) == 0;
}

// Hashes exactly the bytes that operator== compares, so equal strings hash alike whichever buffers
// they hold.
size_t str::hash() const
{
    return std::hash<std::string_view>()(std::string_view(get_utf8(), size_t(bytes())));
}

str str::getFormattedUnsafe(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    str result = getFormattedUnsafeV(format, args);
    va_end(args);
    return result;
}

str str::getFormattedUnsafeV(const char* format, va_list args)
{
    if (!format)
        return str();
    char local[1024];
    va_list again;
    // The first vsnprintf uses up args, so the copy for a second pass has to be taken before it.
    // The null-format return comes earlier and leaves no copy to end.
    va_copy(again, args);
    const int needed = std::vsnprintf(local, sizeof(local), format, args);
    str result;
    if (needed < 0)
    {
        result = str("");
    }
    else if (needed < int(sizeof(local)))
    {
        result = str(local, needed);
    }
    else
    {
        // Long results are formatted a second time straight into a buffer of the right size.
        result.mData = TStringData::Create(uint32_t(needed) + 1);
        std::vsnprintf(result.mData->Text(), size_t(needed) + 1, format, again);
        result.mData->set_length_b(needed);
        result.mData->DirtyLength_U();
    }
    va_end(again);
    return result;
}

} // namespace VT51
