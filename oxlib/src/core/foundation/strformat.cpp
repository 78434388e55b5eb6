// Typed formatting for str. The format is scanned once; literal text is copied as it is (with
// "%%" made "%"), and every conversion is parsed and rebuilt before the C library sees it, so a
// translated format can never make it read or write through an argument of the wrong type.
#include "ox/strformat.h"

#include "ox/utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VT51 {
namespace oxStrFormat {

namespace {

// The output never grows past what a str can count.
constexpr size_t kMaxOutputBytes = INT32_MAX - 1;

// A conversion runs from its percent sign to the first of these letters, so the "l" in "%ld" is
// passed over and "d" ends it. A letter missing here, such as 'F' or 'a', is skipped like a length
// modifier.
bool IsConversionLetter(char c)
{
    switch (c)
    {
    case 'c':
    case 'd':
    case 'i':
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
    case 'o':
    case 's':
    case 'u':
    case 'x':
    case 'X':
    case 'p':
    case 'n': return true;
    default: return false;
    }
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// before is the byte just ahead of the letter: 'L' for "%Lf", the percent sign itself for "%f".
// The letters 'p' and 'n' fall into the integer kind, and the handlers filter out 'n' before they
// look at the kind.
int32_t KindOfLetter(char letter, char before)
{
    switch (letter)
    {
    case 's': return kKindText;
    case 'c': return kKindChar;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return before == 'L' ? kKindLongFloat : kKindFloat;
    default: return kKindInteger;
    }
}

// Zero doubles as "not a flag", which is how ParseConversion tests for one.
uint8_t FlagOf(char c)
{
    switch (c)
    {
    case '-': return kFlagMinus;
    case '+': return kFlagPlus;
    case ' ': return kFlagSpace;
    case '#': return kFlagAlt;
    case '0': return kFlagZero;
    default: return 0;
    }
}

// Bytes of the character at byte offset b, as the engine string steps through text, never
// past the end of the text; a zero byte inside the format is a character of its own.
int CharBytes(const char* text, int b, int length)
{
    int n = int(oxUtf8::next_utf8_char(text + b) - (text + b));
    // The scanning loops advance by this result, so a step of zero would leave them standing
    // still.
    if (n < 1)
        n = 1;
    if (n > length - b)
        n = length - b;
    return n;
}

// Flags, width and precision of the characters between the percent sign and the letter.
// Length modifiers, '*' and anything else are dropped: the argument's own type decides how it
// is passed on, and a '*' field counts as not given.
TConversion ParseConversion(const char* spec, int count, char letter)
{
    // The order of the enumerators matters: the tests below use "less than" to ask whether a part
    // is still to come.
    enum EPhase
    {
        kFlags,
        kWidth,
        kAfterWidth,
        kPrecision,
        kAfterPrecision
    };
    TConversion conv;
    conv.mLetter = letter;
    EPhase phase = kFlags;
    // A negative value means "not given" for width and precision alike, which keeps "%d" apart
    // from "%.0d".
    long long width = -1;
    long long precision = -1;
    for (int i = 0; i < count; ++i)
    {
        const char c = spec[i];
        // A '0' is a flag only before the width starts. In "%08d" it is the flag and 8 the width;
        // in "%10d" the 1 has already moved the phase on, so the 0 is a digit.
        if (phase == kFlags && FlagOf(c) != 0)
        {
            conv.mFlags |= FlagOf(c);
        }
        else if (IsAsciiDigit(c))
        {
            if (phase == kFlags)
                phase = kWidth;
            // Digits that follow a finished width or precision have no field and are dropped, as
            // the 5 in "%l5d". The value saturates at INT32_MAX after each digit, so the
            // multiplication stays far inside long long however many digits come.
            long long* field = phase == kWidth ? &width : phase == kPrecision ? &precision : nullptr;
            if (field)
                *field = std::min<long long>((*field < 0 ? 0 : *field) * 10 + (c - '0'), INT32_MAX);
        }
        else if (c == '.')
        {
            // A second '.' changes nothing; the precision read so far stands.
            if (phase < kPrecision)
            {
                phase = kPrecision;
                precision = 0; // "%.f" means precision 0, as in C
            }
        }
        else if (c == '*')
        {
            // "%.*f" ends up with no precision and prints like "%f". No argument is taken for the
            // '*', so the arguments after it keep their places.
            if (phase == kPrecision)
            {
                precision = -1;
                phase = kAfterPrecision;
            }
            else if (phase < kPrecision)
            {
                width = -1;
                phase = kAfterWidth;
            }
        }
        else if (phase < kAfterWidth)
        {
            phase = kAfterWidth;
        }
        else if (phase == kPrecision)
        {
            phase = kAfterPrecision;
        }
    }
    // Only the width is clamped here. For text the precision is a byte limit that may rightly be
    // larger; the number paths clamp it themselves.
    conv.mWidth = static_cast<int32_t>(std::min<long long>(width, kMaxFieldWidth));
    conv.mPrecision = static_cast<int32_t>(precision);
    return conv;
}

// Character position to byte offset by walking from a known pair (char0, byte0) forward.
int ByteOffsetOf(const char* text, int length, int charPos, int char0, int byte0)
{
    // A position past the end yields length. charPos must not lie before char0, since the walk
    // cannot go back and would return byte0.
    int b = byte0;
    for (int c = char0; c < charPos && b < length; ++c)
        b += CharBytes(text, b, length);
    return b;
}

// Literal text with every "%%" made "%".
void AppendLiteral(TFormatOutput& out, const char* text, size_t count)
{
    // For "100%% of" the first round appends "100%" and skips the second sign, the next appends "
    // of". A single percent sign is kept as it is, so "%%%" gives "%%".
    while (count > 0)
    {
        const char* percent = static_cast<const char*>(std::memchr(text, '%', count));
        if (!percent)
        {
            out.Append(text, count);
            return;
        }
        const size_t upTo = static_cast<size_t>(percent - text) + 1; // keeps one '%'
        out.Append(text, upTo);
        text += upTo;
        count -= upTo;
        if (count > 0 && *text == '%')
        {
            ++text;
            --count;
        }
    }
}

// "%" + flags + width + precision + length modifier + letter; the precision is clamped like the
// width, since only numbers come this way.
void BuildCFormat(char* out, const TConversion& conv, const char* lengthModifier, char letter)
{
    // The caller's buffer must hold the longest result: percent sign, 5 flags, up to 11 bytes of
    // width, up to 12 of precision, "ll", the letter and the terminator make 33 bytes, and the
    // callers pass 48.
    char* p = out;
    *p++ = '%';
    static const char kFlagChars[] = {'-', '+', ' ', '#', '0'};
    // Bit i of mFlags stands for entry i of kFlagChars, so the kFlag values and this table must
    // keep the same order.
    for (int i = 0; i < 5; ++i)
        if (conv.mFlags & (1u << i))
            *p++ = kFlagChars[i];
    if (conv.mWidth >= 0)
        p += std::snprintf(p, 12, "%d", static_cast<int>(conv.mWidth));
    if (conv.mPrecision >= 0)
    {
        p += std::snprintf(p, 13, ".%d", static_cast<int>(std::min<int32_t>(conv.mPrecision, kMaxFieldWidth)));
    }
    while (*lengthModifier)
        *p++ = *lengthModifier++;
    *p++ = letter;
    *p = 0;
}

// One value through the C library with a conversion rebuilt for exactly its type.
template <typename V>
void AppendPrintf(TFormatOutput& out, const char* cFormat, V value)
{
    // cFormat must name exactly the type V, since the C library trusts it. Most numbers fit the
    // first try; snprintf returns the full length even when it had to cut, which tells how much to
    // reserve for a second one.
    size_t room = 0;
    char* dst = out.Reserve(128, &room);
    if (!dst)
        return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(dst, room, cFormat, value);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) >= room)
    {
        // Growing may move the buffer, so the pointer is taken again. Reserve leaves mSize alone,
        // so the second print starts at the same offset and overwrites the cut one. Reserve also
        // adds a byte for the terminator, so asking for n is enough.
        dst = out.Reserve(static_cast<size_t>(n), &room);
        if (!dst)
            return;
        std::snprintf(dst, room, cFormat, value);
    }
#pragma GCC diagnostic pop
    out.Commit(static_cast<size_t>(n));
}

// Plain conversions can skip the C library. A given precision of 0 is not plain, because "%.0d"
// prints nothing for the value 0.
bool IsPlain(const TConversion& conv)
{
    return conv.mFlags == 0 && conv.mWidth < 0 && conv.mPrecision < 0;
}

void AppendCodePoint(TFormatOutput& out, unsigned long long codepoint)
{
    // The upper test must come before the cast: 0x100000041 would otherwise shrink to 0x41 and
    // print "A". Values that to_utf8 refuses come back as 0 bytes and append nothing.
    if (codepoint == 0 || codepoint > UINT32_MAX)
        return;
    char bytes[4];
    const int n = oxUtf8::to_utf8(static_cast<uint32_t>(codepoint), bytes);
    out.Append(bytes, static_cast<size_t>(n));
}

// Text under the conversion's width, precision and '-' flag, as %s would lay it out. The
// precision counts bytes but never cuts a character in two.
void AppendTextField(TFormatInfo& info, const char* text, size_t count)
{
    const TConversion& conv = info.mConversion;
    // With "%.2s" and the bytes 61 C3 A9, count becomes 2, text[2] is the continuation byte A9, so
    // count drops to 1 and only "a" is written. Reading text[count] stays inside the text because
    // count is below its original value here.
    if (conv.mPrecision >= 0 && static_cast<size_t>(conv.mPrecision) < count)
    {
        count = static_cast<size_t>(conv.mPrecision);
        while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
            --count;
    }
    const size_t width = conv.mWidth > 0 ? static_cast<size_t>(conv.mWidth) : 0;
    // The width counts bytes as well, so a two-byte character in a field of 5 gets 3 spaces. The
    // comparison keeps the unsigned subtraction from wrapping.
    const size_t pad = width > count ? width - count : 0;
    const bool left = (conv.mFlags & kFlagMinus) != 0;
    if (!left)
        info.mOutput.AppendFill(' ', pad);
    info.mOutput.Append(text, count);
    if (left)
        info.mOutput.AppendFill(' ', pad);
}

void AppendSignedInteger(TFormatInfo& info, long long value)
{
    // Twenty bytes hold the longest value with its sign. to_chars writes no terminator, so the
    // length comes from the returned pointer.
    if (IsPlain(info.mConversion))
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value);
        info.mOutput.Append(digits, static_cast<size_t>(result.ptr - digits));
        return;
    }
    char cFormat[48];
    BuildCFormat(cFormat, info.mConversion, "ll", 'd');
    AppendPrintf(info.mOutput, cFormat, value);
}

// o u x X p with an unsigned value; d and i print it as the number it is.
void AppendUnsignedInteger(TFormatInfo& info, unsigned long long value)
{
    const TConversion& conv = info.mConversion;
    char letter = conv.mLetter;
    if (letter == 'd' || letter == 'i')
    {
        // Values up to LLONG_MAX take the signed path and so honour '+' and ' '. Larger ones
        // switch to 'u', which prints 18446744073709551615 instead of -1.
        if (value <= static_cast<unsigned long long>(LLONG_MAX))
        {
            AppendSignedInteger(info, static_cast<long long>(value));
            return;
        }
        letter = 'u';
    }
    char cFormat[48];
    if (letter == 'p')
    {
        // The argument is passed as a pointer, so there is no length modifier; how it looks is up
        // to the C library.
        BuildCFormat(cFormat, conv, "", 'p');
        AppendPrintf(info.mOutput, cFormat, reinterpret_cast<const void*>(static_cast<uintptr_t>(value)));
        return;
    }
    if (IsPlain(conv))
    {
        // Octal is the longest form, 22 digits for 64 bits, and fits the buffer.
        const int base = letter == 'o' ? 8 : (letter == 'x' || letter == 'X') ? 16 : 10;
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value, base);
        // to_chars gives lower-case hex digits, so only 'X' needs the letters raised.
        if (letter == 'X')
            for (char* p = digits; p < result.ptr; ++p)
                if (*p >= 'a' && *p <= 'f')
                    *p = static_cast<char>(*p - 'a' + 'A');
        info.mOutput.Append(digits, static_cast<size_t>(result.ptr - digits));
        return;
    }
    // The modifier follows the type of value, whatever the format asked for: "%hx" and "%lx" are
    // both rebuilt as "%llx".
    BuildCFormat(cFormat, conv, "ll", letter);
    AppendPrintf(info.mOutput, cFormat, value);
}

void AppendDouble(TFormatInfo& info, double value)
{
    const TConversion& conv = info.mConversion;
    // Infinity and NaN are left to the C library, as are flags and widths, which need its layout.
    if (conv.mLetter == 'f' && conv.mFlags == 0 && conv.mWidth < 0 && std::isfinite(value))
    {
        // The common "%f" / "%.2f": both this and the C library print the exact value rounded,
        // so the digits are the same without a format string to parse.
        const int precision = conv.mPrecision < 0 ? 6 : std::min<int32_t>(conv.mPrecision, kMaxFieldWidth);
        // The largest double has 309 digits before the point, so 400 bytes cover these, the sign
        // and the point, and the rest takes the decimals.
        char digits[400 + kMaxFieldWidth];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, precision);
        if (result.ec == std::errc())
        {
            info.mOutput.Append(digits, static_cast<size_t>(result.ptr - digits));
            return;
        }
    }
    char cFormat[48];
    // The value is a double even for "%Lf", so the 'L' must not reach the C library.
    BuildCFormat(cFormat, info.mConversion, "", info.mConversion.mLetter);
    AppendPrintf(info.mOutput, cFormat, value);
}

// "%f" of a value, then laid out as text.
void AppendFloatAsText(TFormatInfo& info, double value)
{
    char text[400]; // the longest %f of a double is 317 bytes
    const int n = std::snprintf(text, sizeof(text), "%f", value);
    // The precision here cuts bytes instead of setting decimals: 1.5 under "%.3s" becomes
    // "1.500000" and then "1.5".
    if (n > 0)
        AppendTextField(info, text, std::min(static_cast<size_t>(n), sizeof(text) - 1));
}

// Saturating truncation: NaN and out-of-range values have no integer of their own.
long long TruncateToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // This constant rounds to 2^63 as a double, the first value that no longer fits, hence ">=".
    // Casting such a value directly would be undefined behaviour.
    if (value >= 9223372036854775807.0)
        return LLONG_MAX;
    if (value <= -9223372036854775808.0)
        return LLONG_MIN;
    return static_cast<long long>(value);
}

float NarrowToFloat(double value)
{
    // The limits are the largest finite float. Anything beyond becomes infinity before the cast,
    // which is undefined for values out of range; NaN fails both tests and stays NaN.
    if (value > 3.4028234663852886e38)
        return HUGE_VALF;
    if (value < -3.4028234663852886e38)
        return -HUGE_VALF;
    return static_cast<float>(value);
}

// The conversion that stores through its argument writes nothing, and produces nothing.
bool ProducesNothing(const TFormatInfo& info)
{
    // ProcessFormat has already assigned an argument by now, so "%n" still uses one up and the
    // conversions after it keep theirs.
    return info.mConversion.mLetter == 'n';
}

} // namespace

// --- output buffer ---

TFormatOutput::~TFormatOutput()
{
    // mData points at the inline array until the first growth; only a heap block may be freed.
    if (mData != mInline)
        std::free(mData);
}

// needed includes the terminator byte. On failure the buffer and its contents stay as they were.
// Doubling keeps the number of copies small when many short pieces are appended.
bool TFormatOutput::Grow(size_t needed)
{
    if (needed <= mCapacity)
        return true;
    if (needed > kMaxOutputBytes + 1)
        return false;
    size_t capacity = mCapacity * 2;
    if (capacity < needed)
        capacity = needed;
    // The result goes into a local first, because a failed realloc leaves the old block alive and
    // mData must keep pointing at it.
    char* data = static_cast<char*>(mData == mInline ? std::malloc(capacity) : std::realloc(mData, capacity));
    if (!data)
        return false;
    // realloc carries the contents over by itself; only the move out of the inline array needs a
    // copy, and the test works only before mData changes.
    if (mData == mInline)
        std::memcpy(data, mInline, mSize);
    mData = data;
    mCapacity = capacity;
    return true;
}

char* TFormatOutput::Reserve(size_t extra, size_t* room)
{
    // extra is checked before the sum so that a huge value cannot wrap around. The pointer handed
    // out is good only until the next Reserve, which may move the buffer.
    if (extra > kMaxOutputBytes || !Grow(mSize + extra + 1))
        return nullptr;
    *room = mCapacity - mSize;
    return mData + mSize;
}

void TFormatOutput::Append(const char* bytes, size_t count)
{
    // A piece that finds no room is dropped whole and nothing is reported. bytes must not point
    // into this buffer, since growing may release the old block before the copy.
    if (count == 0)
        return;
    size_t room = 0;
    char* dst = Reserve(count, &room);
    if (!dst)
        return;
    std::memcpy(dst, bytes, count);
    mSize += count;
}

void TFormatOutput::AppendFill(char byte, size_t count)
{
    if (count == 0)
        return;
    size_t room = 0;
    char* dst = Reserve(count, &room);
    if (!dst)
        return;
    std::memset(dst, byte, count);
    mSize += count;
}

str TFormatOutput::ToStr() const
{
    // The appended bytes carry no terminator, so the length is passed along.
    return mSize == 0 ? str() : str(mData, static_cast<int>(mSize));
}

// --- scanning ---

bool FindFormat(TFormatInfo& info, const str& format, int start)
{
    // Characters (c) and bytes (b) are counted side by side: callers think in character positions,
    // while the text is read by byte. On success info describes the conversion from its percent
    // sign to its letter; on failure info is left untouched.
    const char* text = format.get_utf8();
    const int length = format.bytes();
    if (start < 0)
        start = 0;
    int c = start;
    // Continuing from the last known pair spares walking the format from its start on every call.
    // A start before that pair has to walk from zero.
    int b = start >= info.mPosition && info.mPositionByte >= 0
                ? ByteOffsetOf(text, length, start, info.mPosition, info.mPositionByte)
                : ByteOffsetOf(text, length, start, 0, 0);
    while (b < length)
    {
        if (text[b] != '%')
        {
            b += CharBytes(text, b, length);
            ++c;
            continue;
        }
        if (b + 1 < length && text[b + 1] == '%')
        {
            b += 2;
            c += 2;
            continue;
        }
        // "%2%" names its argument by one digit and prints it as plain text. The test must precede
        // the letter search, which would read "%1% dogs" as one conversion ending at the "d".
        if (b + 2 < length && IsAsciiDigit(text[b + 1]) && text[b + 2] == '%')
        {
            info.mPosition = c;
            info.mPositionByte = b;
            info.mEnd = c + 2;
            info.mEndByte = b + 2;
            info.mArgument = text[b + 1] - '0';
            info.mConversion = TConversion{};
            info.mKind = kKindText;
            return true;
        }
        int letterByte = b + 1;
        int letterChar = c + 1;
        // Anything may stand before the letter, so "50% of" reads as the conversion "% o". A
        // percent sign meant as text has to be doubled.
        while (letterByte < length && !IsConversionLetter(text[letterByte]))
        {
            letterByte += CharBytes(text, letterByte, length);
            ++letterChar;
        }
        // Without a letter the rest holds no conversion, and ProcessFormat copies it as literal
        // text, percent sign included.
        if (letterByte >= length)
            return false;
        const char letter = text[letterByte];
        info.mPosition = c;
        info.mPositionByte = b;
        info.mEnd = letterChar;
        info.mEndByte = letterByte;
        // -1 means "the next argument in order", which ProcessFormat fills in.
        info.mArgument = -1;
        // For "%-8.3f" at b = 0 the letter is at byte 5, so the 4 bytes "-8.3" are parsed into the
        // minus flag, width 8 and precision 3.
        info.mConversion = ParseConversion(text + b + 1, letterByte - b - 1, letter);
        info.mKind = KindOfLetter(letter, text[letterByte - 1]);
        return true;
    }
    return false;
}

bool ProcessFormat(TFormatInfo& info, const str& format)
{
    // FindFormat overwrites the position, so the start of the literal text is saved first. The
    // caller must write the value before calling again, as the next call replaces the conversion
    // and appends the text after it.
    const int from = info.mPosition;
    const int fromByte = info.mPositionByte;
    const char* text = format.get_utf8();
    const int length = format.bytes();
    if (fromByte >= length)
        return false;
    if (FindFormat(info, format, from))
    {
        if (info.mPositionByte > fromByte)
            AppendLiteral(info.mOutput, text + fromByte, static_cast<size_t>(info.mPositionByte - fromByte));
        // Numbered conversions leave the counter alone: in "%2% %s" the "%s" still takes the
        // argument it would have taken without the "%2%".
        if (info.mArgument == -1)
            info.mArgument = info.mNextArgument++;
        info.mPosition = info.mEnd + 1;
        info.mPositionByte = info.mEndByte + 1;
        return true;
    }
    AppendLiteral(info.mOutput, text + fromByte, static_cast<size_t>(length - fromByte));
    // Done: a further call appends nothing again.
    info.mPosition = format.length_u();
    info.mPositionByte = length;
    return false;
}

// --- conversions of one value ---

void HandleSigned(TFormatInfo& info, long long value, unsigned long long bits)
{
    if (ProducesNothing(info))
        return;
    switch (info.mKind)
    {
    case kKindText: {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value);
        AppendTextField(info, digits, static_cast<size_t>(result.ptr - digits));
        break;
    }
    case kKindChar:
        if (value > 0)
            AppendCodePoint(info.mOutput, static_cast<unsigned long long>(value));
        break;
    case kKindInteger:
        // bits carries the value at the width it should show in hex or octal, which sign extension
        // to long long would lose. An int of -1 arrives as 4294967295 and "%x" prints "ffffffff".
        if (info.mConversion.mLetter == 'd' || info.mConversion.mLetter == 'i')
            AppendSignedInteger(info, value);
        else
            AppendUnsignedInteger(info, bits);
        break;
    default: AppendDouble(info, static_cast<double>(value)); break;
    }
}

void HandleUnsigned(TFormatInfo& info, unsigned long long value)
{
    if (ProducesNothing(info))
        return;
    switch (info.mKind)
    {
    case kKindText: {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof(digits), value);
        AppendTextField(info, digits, static_cast<size_t>(result.ptr - digits));
        break;
    }
    case kKindChar: AppendCodePoint(info.mOutput, value); break;
    case kKindInteger: AppendUnsignedInteger(info, value); break;
    default: AppendDouble(info, static_cast<double>(value)); break;
    }
}

void HandleFloating(TFormatInfo& info, double value)
{
    if (ProducesNothing(info))
        return;
    switch (info.mKind)
    {
    case kKindText: AppendFloatAsText(info, value); break;
    case kKindChar:
        // The range is tested before the cast, which is undefined outside it; NaN fails the
        // comparison and prints nothing.
        if (value >= 1.0 && value < 4294967296.0)
            AppendCodePoint(info.mOutput, static_cast<unsigned long long>(value));
        break;
    case kKindInteger: {
        // The fraction is dropped, so 2.9 under "%d" prints 2. The bits are 64 wide here: -1.0
        // under "%x" prints sixteen f's.
        const long long integer = TruncateToInteger(value);
        HandleSigned(info, integer, static_cast<unsigned long long>(integer));
        break;
    }
    default: AppendDouble(info, value); break;
    }
}

void HandleStr(TFormatInfo& info, const str& value)
{
    if (ProducesNothing(info))
        return;
    switch (info.mKind)
    {
    case kKindText: AppendTextField(info, value.get_utf8(), static_cast<size_t>(value.bytes())); break;
    case kKindChar: AppendCodePoint(info.mOutput, value[0]); break;
    case kKindInteger: {
        const int integer = value.to_int(0);
        // Going through unsigned int keeps the bits of a negative number 32 wide.
        HandleSigned(info, integer, static_cast<unsigned int>(integer));
        break;
    }
    default: AppendDouble(info, static_cast<double>(value.to_float(0))); break;
    }
}

void HandleText(TFormatInfo& info, const char* text, size_t maxBytes, bool isConst)
{
    if (ProducesNothing(info))
        return;
    const uintptr_t address = reinterpret_cast<uintptr_t>(text);
    switch (info.mKind)
    {
    case kKindText:
        // strnlen stops at maxBytes, so a char array without a terminator is not read past its
        // end. "(null)" obeys the field too: "%.3s" prints "(nu".
        if (text)
            AppendTextField(info, text, strnlen(text, maxBytes));
        else
            AppendTextField(info, "(null)", 6);
        break;
    case kKindChar: {
        if (!text)
            break;
        const size_t count = strnlen(text, maxBytes);
        // The character must fit in the counted bytes before it is decoded, or a sequence cut off
        // by the end of the array would be read beyond it.
        if (count > 0 && static_cast<size_t>(oxUtf8::sizeof_utf8_char(text)) <= count)
            AppendCodePoint(info.mOutput, oxUtf8::to_utf32(text));
        break;
    }
    case kKindInteger: AppendUnsignedInteger(info, address); break;
    case kKindLongFloat:
        // Only "%Lf" and its like read constant text as a number; the other number conversions,
        // and text that is not constant, print the address.
        if (isConst && text)
        {
            const size_t count = strnlen(text, maxBytes);
            // A char array filled to its end has no terminator of its own to stop the reader.
            const long double number = count < maxBytes
                                           ? ConvertParamToLongDouble(text)
                                           : ConvertParamToLongDouble(str(text, static_cast<int>(count)).get_utf8());
            // The number has been through float, so "0.1" under "%.10Lf" prints 0.1000000015.
            AppendDouble(info, static_cast<double>(number));
            break;
        }
        AppendDouble(info, static_cast<double>(address));
        break;
    default: AppendDouble(info, static_cast<double>(address)); break;
    }
}

void HandleAddress(TFormatInfo& info, const void* address)
{
    if (ProducesNothing(info))
        return;
    const uintptr_t value = reinterpret_cast<uintptr_t>(address);
    switch (info.mKind)
    {
    case kKindText: {
        // Two brackets, 16 hex digits and the terminator take 19 bytes.
        char text[24];
        const int n = address ? std::snprintf(text, sizeof(text), "[%llx]", static_cast<unsigned long long>(value))
                              : std::snprintf(text, sizeof(text), "[null]");
        AppendTextField(info, text, static_cast<size_t>(n));
        break;
    }
    case kKindChar: info.mOutput.Append("#", 1); break;
    case kKindInteger: AppendUnsignedInteger(info, value); break;
    default: AppendDouble(info, static_cast<double>(value)); break;
    }
}

str ConvertAddressToStr(const void* address)
{
    // The spelling matches what HandleAddress writes for "%s"; change both together.
    if (!address)
        return str("[null]");
    char text[24];
    std::snprintf(text, sizeof(text), "[%llx]", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return str(text);
}

long double ConvertParamToLongDouble(const char* text)
{
    if (!text)
        return 0.0L;
    // Text that does not start with a number gives 0. The result has float precision, and numbers
    // too large for a float become infinity.
    return static_cast<long double>(NarrowToFloat(std::atof(text)));
}

// --- whole formats ---

str FormatArgs(const str& format, const TFormatArg* args, int count)
{
    TFormatInfo info;
    while (ProcessFormat(info, format))
    {
        const int n = info.mArgument;
        // Arguments are numbered from 1 and the array from 0. Numbers out of range fall back to
        // the first argument: with two arguments a third "%s" prints the first one again. args
        // must therefore hold at least one entry.
        const TFormatArg& arg = n >= 2 && n <= count ? args[n - 1] : args[0];
        arg.mHandle(info, arg.mValue);
    }
    return info.mOutput.ToStr();
}

str FormatWithoutArgs(const str& format)
{
    const char* text = format.get_utf8();
    const int length = format.bytes();
    // With no percent sign there is nothing to change, and the format itself is the result.
    if (!std::memchr(text, '%', static_cast<size_t>(length)))
        return format;
    TFormatOutput out;
    // Conversions stay as text, since there is nothing to put in them: "%d of 50%%" becomes "%d of
    // 50%".
    AppendLiteral(out, text, static_cast<size_t>(length));
    return out.ToStr();
}

} // namespace oxStrFormat
} // namespace VT51
