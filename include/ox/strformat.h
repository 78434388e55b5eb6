// Typed printf-style formatting for str: str::getFormatted and str::format.
//
// "%%" is a literal percent sign; "%N%" (one digit N) inserts argument N as text; every other
// conversion (a percent sign up to the first of the letters "cdieEfgGosuxXpn") takes the next
// argument. A conversion beyond the last argument, and a positional insertion of an argument
// that does not exist (%0%, %9% with fewer arguments), take the first argument.
//
// Formats often come from translated texts, so a conversion is never handed to the C library
// as written: it is parsed into flags, width, precision and letter, everything else (length
// modifiers, '*', stray characters) is dropped, and the conversion is rebuilt to match the
// argument's own type. "%n" produces nothing.
#pragma once

#include "ox/str.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace VT51 {
namespace oxStrFormat {

// What a conversion turns its argument into.
enum EFormatKind : int32_t
{
    kKindText = 0,      // s, and every positional insertion
    kKindChar = 1,      // c
    kKindInteger = 2,   // d i o u x X p n
    kKindFloat = 3,     // e E f g G
    kKindLongFloat = 4, // e E f g G written with an L just before the letter
};

enum EFormatFlags : uint8_t
{
    kFlagMinus = 1, // '-' left-justify
    kFlagPlus = 2,  // '+' always a sign
    kFlagSpace = 4, // ' ' blank for a missing sign
    kFlagAlt = 8,   // '#' alternate form
    kFlagZero = 16, // '0' pad numbers with zeros
};

// Widths and numeric precisions above this are clamped: a translated "%999999999d" must not
// build a gigabyte of blanks.
constexpr int32_t kMaxFieldWidth = 4096;

// One conversion as parsed from the format; -1 means the field was not given.
struct TConversion
{
    uint8_t mFlags = 0;
    char mLetter = 's';
    int32_t mWidth = -1;
    int32_t mPrecision = -1;
};

// Growing byte buffer for the text being built; typical lines never touch the heap.
class TFormatOutput
{
public:
    TFormatOutput() = default;
    TFormatOutput(const TFormatOutput&) = delete;
    TFormatOutput& operator=(const TFormatOutput&) = delete;
    ~TFormatOutput();

    void Append(const char* bytes, size_t count);
    void AppendFill(char byte, size_t count);
    // Room for at least `extra` more bytes plus a terminator at the end of the text; answers
    // where they go and, in *room, how many bytes (terminator included) may be written there.
    char* Reserve(size_t extra, size_t* room);
    void Commit(size_t count) { mSize += count; }

    const char* Data() const { return mData; }
    size_t Size() const { return mSize; }
    str ToStr() const;

private:
    bool Grow(size_t needed);

    char* mData = mInline;
    size_t mSize = 0;
    size_t mCapacity = sizeof(mInline);
    char mInline[256];
};

// The formatting cursor: one per call, on the caller's stack. Positions are character
// positions in the format (the byte offsets beside them are the same places, kept so the scan
// never walks the text twice). A cursor works on one format only.
struct TFormatInfo
{
    int32_t mPosition = 0;     // where the next scan starts; then the percent sign found
    int32_t mEnd = -1;         // last character of the current conversion
    int32_t mArgument = -1;    // argument of the current conversion, 1 for the first
    int32_t mNextArgument = 1; // next sequential argument
    TConversion mConversion;   // the current conversion, parsed
    TFormatOutput mOutput;     // the text built so far
    int32_t mKind = kKindText;

    int32_t mPositionByte = 0;
    int32_t mEndByte = -1;
};

// Finds the next conversion at or after character position start; answers true and fills the
// cursor, or false (cursor unchanged) when no complete conversion is left.
bool FindFormat(TFormatInfo& info, const str& format, int start);

// Appends the literal text before the next conversion (with "%%" made "%") and prepares that
// conversion; answers true while there is a conversion to fill. At the end it appends the rest
// of the format and answers false.
bool ProcessFormat(TFormatInfo& info, const str& format);

// The text form of an object pointer: "[" + full-width lower-case hexadecimal address + "]",
// or "[null]".
str ConvertAddressToStr(const void* address);
template <typename T>
str ConvertParamToStr(T* object)
{
    return ConvertAddressToStr(const_cast<const void*>(static_cast<const volatile void*>(object)));
}

// The number in a text as str::to_float reads it (a 32-bit float), widened; 0 for null.
long double ConvertParamToLongDouble(const char* text);

// Per-type handlers behind HandleType; each appends the text of one value for the cursor's
// conversion to the cursor's output. `bits` is the signed value's own-width two's complement
// form, used by the unsigned letters (so %x of int -1 is ffffffff).
void HandleSigned(TFormatInfo& info, long long value, unsigned long long bits);
void HandleUnsigned(TFormatInfo& info, unsigned long long value);
void HandleFloating(TFormatInfo& info, double value);
void HandleStr(TFormatInfo& info, const str& value);
// Zero-terminated text (read up to maxBytes); isConst tells constant text from a char*.
void HandleText(TFormatInfo& info, const char* text, size_t maxBytes, bool isConst);
void HandleAddress(TFormatInfo& info, const void* address);

template <typename T>
inline constexpr bool kNoTextForm = false;

// Appends the text of one value of type T for the cursor's current conversion.
template <typename T>
void HandleType(TFormatInfo& info, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        HandleSigned(info, value ? 1 : 0, value ? 1u : 0u);
    else if constexpr (std::is_enum_v<T>)
        HandleType(info, static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        HandleSigned(info, static_cast<long long>(value),
                     static_cast<unsigned long long>(static_cast<std::make_unsigned_t<T>>(value)));
    else if constexpr (std::is_integral_v<T>)
        HandleUnsigned(info, static_cast<unsigned long long>(value));
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        HandleFloating(info, static_cast<double>(value));
    else if constexpr (std::is_base_of_v<str, T>)
        HandleStr(info, value);
    else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>)
        HandleText(info, value, std::extent_v<T>, true); // literals and buffers alike arrive as const
    else if constexpr (std::is_same_v<T, const char*>)
        HandleText(info, value, SIZE_MAX, true);
    else if constexpr (std::is_same_v<T, char*>)
        HandleText(info, value, SIZE_MAX, false);
    else if constexpr (std::is_same_v<T, std::nullptr_t>)
        HandleAddress(info, nullptr);
    else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)
        HandleAddress(info, reinterpret_cast<const void*>(value));
    else if constexpr (std::is_pointer_v<T>)
        HandleAddress(info, const_cast<const void*>(static_cast<const volatile void*>(value)));
    else
        static_assert(kNoTextForm<T>, "str::getFormatted has no text form for this argument type");
}

// One argument with its type erased, so the format is walked by one non-template routine.
struct TFormatArg
{
    const void* mValue;
    void (*mHandle)(TFormatInfo& info, const void* value);
};

template <typename T>
void HandleErased(TFormatInfo& info, const void* value)
{
    HandleType(info, *static_cast<const T*>(value));
}

template <typename T>
TFormatArg MakeFormatArg(const T& value)
{
    return TFormatArg{std::addressof(value), &HandleErased<T>};
}

// The whole format filled from count (at least 1) arguments.
str FormatArgs(const str& format, const TFormatArg* args, int count);
// The format with no arguments: every "%%" becomes "%", other conversions stay as written.
str FormatWithoutArgs(const str& format);

} // namespace oxStrFormat

template <typename... Args>
str str::getFormatted(const str& format, const Args&... args)
{
    if constexpr (sizeof...(Args) == 0)
    {
        return oxStrFormat::FormatWithoutArgs(format);
    }
    else
    {
        const oxStrFormat::TFormatArg list[] = {oxStrFormat::MakeFormatArg(args)...};
        return oxStrFormat::FormatArgs(format, list, static_cast<int>(sizeof...(Args)));
    }
}

template <typename... Args>
void str::format(const str& fmt, const Args&... args)
{
    *this = getFormatted(fmt, args...);
}

} // namespace VT51
