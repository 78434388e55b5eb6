// Typed formatting: sequential and positional arguments, per-type conversions, and formats
// that arrive from translated texts and may be hostile.
#include "ox/str.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace VT51;

namespace {

// An object type of no special meaning to the formatter, used to get pointers that print as
// addresses.
struct TWidget
{
    int mValue = 0;
};

// The short base and the negative value check that the sign survives when the enum is widened to
// an integer.
enum class ESmall : short
{
    kMinusThree = -3
};

// An unscoped enum without a fixed base type, the other way an enum can reach the formatter.
enum EPlain
{
    kPlainSeven = 7
};

// One row: a name for the failure message, the call to make and the exact bytes expected. The call
// is stored and not run, so it happens inside the trace scope of its own row.
struct TFormatCase
{
    const char* what;
    std::function<str()> make;
    std::string expected;
};

// Copies by byte count, so ill-formed bytes and a wrong count both show up in the comparison.
std::string Text(const str& s)
{
    return std::string(s.get_utf8(), static_cast<size_t>(s.bytes()));
}

// Builds the expected form of an object pointer: lower-case hex digits in brackets, without a
// prefix or leading zeros, so address 0x1f becomes [1f].
std::string Hex(const void* p)
{
    // At most 16 digits, two brackets and the terminator, 19 bytes in all.
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "[%llx]", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return buffer;
}

// At namespace scope so that the lambdas in the table can use it without a capture.
const str kAnna("Anna");

// Argument rules: a plain conversion takes the next argument, and %2% takes the second without
// advancing, so "%2%/%d/%d" with 1 and 2 gives 2/1/2. A number that names no argument falls back
// to the first, and surplus arguments are ignored. Without any arguments, conversions stay in the
// text as written, though %% still becomes one percent sign. In "100% done" the blank counts as a
// flag and d as the letter, which gives "100 5one".
const std::vector<TFormatCase>& Cases()
{
    // The argument's type sets the value's width, not the format's length modifiers: "%llx" of the
    // int -1 is ffffffff and "%hhx" of 511 is 1ff. A %n writes nothing but uses up its argument,
    // so "%n%d" with 5 and 6 gives 6. A star takes no argument. For a float shown as an integer,
    // NaN becomes 0 and 1e300 stops at 9223372036854775807. A text precision counts bytes but
    // never splits a character, so "%.1s" of é is empty.
    static const std::vector<TFormatCase> cases = {
        // literal percent signs and texts without conversions
        {"double percent", [] { return str::getFormatted("100%%", 1); }, "100%"},
        {"no arguments keeps conversions", [] { return str::getFormatted("a %% b %d"); }, "a % b %d"},
        {"percent before conversion", [] { return str::getFormatted("%%%d", 5); }, "%5"},
        {"percent swallows until letter", [] { return str::getFormatted("100% done", 5); }, "100 5one"},
        {"trailing lone percent", [] { return str::getFormatted("Score %d%", 5); }, "Score 5%"},
        {"lone percent without letter", [] { return str::getFormatted("50% !", 5); }, "50% !"},
        // argument selection
        {"beyond last takes first", [] { return str::getFormatted("%d and %d", 7); }, "7 and 7"},
        {"positional reorder", [] { return str::getFormatted("%2% points for %1%", kAnna, 3); }, "3 points for Anna"},
        {"sequential", [] { return str::getFormatted("%s has %d points", kAnna, 3); }, "Anna has 3 points"},
        {"positional missing takes first", [] { return str::getFormatted("%3%", kAnna, 3); }, "Anna"},
        {"positional zero takes first", [] { return str::getFormatted("%0%", kAnna, 3); }, "Anna"},
        {"positional does not advance", [] { return str::getFormatted("%2%/%d/%d", 1, 2); }, "2/1/2"},
        {"surplus ignored", [] { return str::getFormatted("%d", 1, 2, 3); }, "1"},
        {"thirteen arguments",
         [] { return str::getFormatted("%d%d%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3); },
         "1234567890123"},
        // integers and the conversions of other types
        {"float width from int", [] { return str::getFormatted("%5.1f", 3); }, "  3.0"},
        {"hex", [] { return str::getFormatted("%x", 255); }, "ff"},
        {"upper hex alt", [] { return str::getFormatted("%#X", 255); }, "0XFF"},
        {"octal", [] { return str::getFormatted("%o", 8); }, "10"},
        {"plus flag", [] { return str::getFormatted("%+d", 5); }, "+5"},
        {"zero pad", [] { return str::getFormatted("%05d", -42); }, "-0042"},
        {"left justify", [] { return str::getFormatted("[%-4d]", 7); }, "[7   ]"},
        {"hex of negative int is 32-bit", [] { return str::getFormatted("%x", -1); }, "ffffffff"},
        {"hex of negative long is 64-bit", [] { return str::getFormatted("%x", -1L); }, "ffffffffffffffff"},
        {"hex of short", [] { return str::getFormatted("%x", static_cast<short>(-1)); }, "ffff"},
        {"unsigned of negative int", [] { return str::getFormatted("%u", -1); }, "4294967295"},
        {"d of large unsigned", [] { return str::getFormatted("%d", 4000000000u); }, "4000000000"},
        {"d of unsigned long long max", [] { return str::getFormatted("%d", ~0ull); }, "18446744073709551615"},
        {"long long", [] { return str::getFormatted("%d", -9000000000LL); }, "-9000000000"},
        {"unsigned char",
         [] { return str::getFormatted("%d %s", static_cast<unsigned char>(200), static_cast<unsigned char>(7)); },
         "200 7"},
        {"bool", [] { return str::getFormatted("%d %s", true, false); }, "1 0"},
        {"scoped enum", [] { return str::getFormatted("%d %s", ESmall::kMinusThree, ESmall::kMinusThree); }, "-3 -3"},
        {"plain enum", [] { return str::getFormatted("%02d", kPlainSeven); }, "07"},
        {"char code point", [] { return str::getFormatted("%c", 233); }, "\xC3\xA9"},
        {"char ignores width", [] { return str::getFormatted("%5c", 'A'); }, "A"},
        {"char of zero is nothing", [] { return str::getFormatted("[%c]", 0); }, "[]"},
        {"char of refused code point", [] { return str::getFormatted("[%c]", 0xFFFE); }, "[]"},
        {"char of negative", [] { return str::getFormatted("[%c]", -65); }, "[]"},
        {"int as text", [] { return str::getFormatted("%s", -12); }, "-12"},
        {"unsigned as text", [] { return str::getFormatted("%s", 12u); }, "12"},
        {"int as padded text", [] { return str::getFormatted("%5s", 42); }, "   42"},
        {"positional int", [] { return str::getFormatted("%1%", 42); }, "42"},
        {"exponent", [] { return str::getFormatted("%e", 1.5); }, "1.500000e+00"},
        {"long float letter", [] { return str::getFormatted("%.2Lf", 2.5); }, "2.50"},
        {"float truncated", [] { return str::getFormatted("%d", 3.9f); }, "3"},
        {"negative float truncated", [] { return str::getFormatted("%d", -3.9); }, "-3"},
        {"nan as integer", [] { return str::getFormatted("%d", std::nan("")); }, "0"},
        {"huge float as integer", [] { return str::getFormatted("%d", 1e300); }, "9223372036854775807"},
        {"float as text", [] { return str::getFormatted("%s", 1.5f); }, "1.500000"},
        {"float as char", [] { return str::getFormatted("%c", 65.0); }, "A"},
        {"negative float as char", [] { return str::getFormatted("[%c]", -65.0f); }, "[]"},
        // texts
        {"str to int", [] { return str::getFormatted("%d", str("42abc")); }, "42"},
        {"str to float", [] { return str::getFormatted("%f", str("1.5")); }, "1.500000"},
        {"str first char", [] { return str::getFormatted("%c", str("\xC3\xA9t\xC3\xA9")); }, "\xC3\xA9"},
        {"empty str", [] { return str::getFormatted("[%s]", str()); }, "[]"},
        {"literal text", [] { return str::getFormatted("%s!", "hi"); }, "hi!"},
        {"const char pointer",
         [] {
             // Passed through a variable so that the argument is a pointer; the literal in the row
             // above is a char array.
             const char* t = "hi";
             return str::getFormatted("%s!", t);
         },
         "hi!"},
        {"char pointer",
         [] {
             // Writable and static, so p is a plain char* to storage that outlives the call.
             static char t[] = "yo";
             char* p = t;
             return str::getFormatted("%s", p);
         },
         "yo"},
        {"null text",
         [] {
             // A null text prints as (null), unlike a null object pointer, which prints as [null].
             const char* t = nullptr;
             return str::getFormatted("%s", t);
         },
         "(null)"},
        {"null text as char",
         [] {
             // Asked for a single character, a null text gives nothing at all.
             const char* t = nullptr;
             return str::getFormatted("[%c]", t);
         },
         "[]"},
        {"text first char", [] { return str::getFormatted("%c", "\xC3\xA9!"); }, "\xC3\xA9"},
        {"const text as long float", [] { return str::getFormatted("%.1Lf", "2.5"); }, "2.5"},
        {"unterminated char array",
         [] {
             // There is no terminator, so the size of the array has to bound the read.
             const char t[3] = {'a', 'b', 'c'};
             return str::getFormatted("%s", t);
         },
         "abc"},
        {"text width", [] { return str::getFormatted("[%-6s]", "ab"); }, "[ab    ]"},
        {"text zero flag pads blanks", [] { return str::getFormatted("[%05s]", "ab"); }, "[   ab]"},
        {"text precision", [] { return str::getFormatted("%.3s", "abcdef"); }, "abc"},
        {"text precision keeps whole chars", [] { return str::getFormatted("[%.1s]", "\xC3\xA9"); }, "[]"},
        {"wide text letter", [] { return str::getFormatted("%ws", "abc"); }, "abc"},
        {"utf8 literal around", [] { return str::getFormatted("\xC3\xA9%d\xC3\xA9", 1); },
         "\xC3\xA9"
         "1\xC3\xA9"},
        // object pointers
        {"null object", [] { return str::getFormatted("%s", static_cast<TWidget*>(nullptr)); }, "[null]"},
        {"nullptr", [] { return str::getFormatted("%s", nullptr); }, "[null]"},
        {"object full width", [] { return str::getFormatted("%s", reinterpret_cast<TWidget*>(0x123456789abcULL)); },
         "[123456789abc]"},
        {"void pointer", [] { return str::getFormatted("%s", reinterpret_cast<void*>(0xfedcba9876543210ULL)); },
         "[fedcba9876543210]"},
        {"pointer as hex integer",
         [] { return str::getFormatted("%x", reinterpret_cast<const TWidget*>(0x123456789abcULL)); }, "123456789abc"},
        {"pointer as char", [] { return str::getFormatted("%c", reinterpret_cast<TWidget*>(0x10)); }, "#"},
        // hostile conversions from translated texts
        {"store conversion", [] { return str::getFormatted("a%nb", 5); }, "ab"},
        {"store conversion consumes", [] { return str::getFormatted("%n%d", 5, 6); }, "6"},
        {"byte store conversion", [] { return str::getFormatted("a%hhnb", 5); }, "ab"},
        {"star width", [] { return str::getFormatted("%*d", 5); }, "5"},
        {"star precision", [] { return str::getFormatted("%.*s", "abc"); }, "abc"},
        {"long long modifier on int", [] { return str::getFormatted("%lld", 5); }, "5"},
        {"long long modifier on negative int", [] { return str::getFormatted("%lld|%llx", -1, -1); }, "-1|ffffffff"},
        {"short modifier on int", [] { return str::getFormatted("%hhx", 511); }, "1ff"},
        {"size modifiers", [] { return str::getFormatted("%zu %jd %td %qd", 1, 2, 3, 4); }, "1 2 3 4"},
        {"wide text modifier", [] { return str::getFormatted("%ls", "abc"); }, "abc"},
        {"long float modifier on text", [] { return str::getFormatted("%Lf", kAnna); }, "0.000000"},
        {"pointer letter on int", [] { return str::getFormatted("%p", 0); }, "(nil)"},
        {"wide char", [] { return str::getFormatted("%lc", 65); }, "A"},
        {"ill-formed lead at end", [] { return str::getFormatted("ab\xF0", 1); }, "ab\xF0"},
        {"ill-formed before conversion", [] { return str::getFormatted("\xA9%d", 1); },
         "\xA9"
         "1"},
    };
    return cases;
}

} // namespace

TEST(StrFormat, FormatsTheTableOfCases)
{
    for (const TFormatCase& c : Cases())
    {
        // Names the row in a failure, since both checks and rows share one line of code.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(c.make()), c.expected);
    }
}

TEST(StrFormat, FloatingConversionsMatchTheCLibrary)
{
    // Both zeros, the largest double, the smallest positive one, the infinities and NaN are
    // included. -1.005 is stored slightly nearer to zero, so "%.2f" gives -1.00 and not -1.01.
    const double values[] = {0.0,    -0.0,     0.125,     2.5, -1.005, 1e-7, 123456.789, 1e20, 1.7976931348623157e308,
                             5e-324, INFINITY, -INFINITY, NAN};
    const char* formats[] = {"%f", "%.2f", "%.0f", "%.10f", "%e", "%g", "%8.3f", "%+f", "%#.0f", "%G"};
    for (const char* format : formats)
    {
        for (double value : values)
        {
            // The longest result is the largest double under "%.10f": 309 digits, the point and 10
            // decimals, 320 characters, well within the buffer.
            char expected[512];
            // The expected text is made by snprintf at run time, so the spelling of infinities and
            // NaN follows the platform's library.
            std::snprintf(expected, sizeof(expected), format, value);
            SCOPED_TRACE(std::string(format) + " of " + expected);
            EXPECT_EQ(Text(str::getFormatted(format, value)), expected);
        }
    }
}

TEST(StrFormat, AddressesUseTheFullWidth)
{
    // Both objects exist at once and so have different addresses. As neighbours on the stack they
    // are likely to share their upper digits, and the texts must still differ.
    TWidget a, b;
    EXPECT_EQ(Text(str::getFormatted("%s", &a)), Hex(&a));
    EXPECT_NE(Text(str::getFormatted("%s", &a)), Text(str::getFormatted("%s", &b)));
    // The conversion helper, called directly, has to give the same bracketed form as "%s" does.
    EXPECT_EQ(Text(oxStrFormat::ConvertParamToStr(&a)), Hex(&a));
    EXPECT_EQ(Text(oxStrFormat::ConvertParamToStr(static_cast<const TWidget*>(nullptr))), "[null]");
}

TEST(StrFormat, TextAndIntegerConversionsOfTextPointers)
{
    const char* text = "42";
    char address[32];
    std::snprintf(address, sizeof(address), "%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(text)));
    // For a text pointer "%d" shows the address in decimal, not the number 42 that the text
    // spells. A str argument is different: there the digits are read.
    EXPECT_EQ(Text(str::getFormatted("%d", text)), address);
    // The text is read with float precision and then widened, so the result equals 1.1f and not
    // the closer long double 1.1L.
    EXPECT_EQ(oxStrFormat::ConvertParamToLongDouble("1.1"), static_cast<long double>(1.1f));
    // A null text counts as zero and must not be read.
    EXPECT_EQ(oxStrFormat::ConvertParamToLongDouble(nullptr), 0.0L);
}

TEST(StrFormat, HugeWidthAndPrecisionAreClamped)
{
    const std::string wide = Text(str::getFormatted("%999999999d", 1));
    // Stops the test on a wrong size, because back() below needs a text that isn't empty.
    ASSERT_EQ(wide.size(), static_cast<size_t>(oxStrFormat::kMaxFieldWidth));
    EXPECT_EQ(wide.back(), '1');
    // The first character that isn't a blank is also the last one, so the padding is blanks
    // throughout.
    EXPECT_EQ(wide.find_first_not_of(' '), wide.size() - 1);

    const std::string precise = Text(str::getFormatted("%.999999999f", 0.5));
    // "0." makes two characters, followed by as many decimals as the limit allows.
    EXPECT_EQ(precise.size(), 2u + oxStrFormat::kMaxFieldWidth);

    // Twenty nines don't fit in 64 bits, so reading the digits must not wrap round to a small
    // width. The extra 1 is the bar after the field, which shows that the rest of the format is
    // still handled.
    EXPECT_EQ(Text(str::getFormatted("%99999999999999999999s|", "x")).size(),
              static_cast<size_t>(oxStrFormat::kMaxFieldWidth) + 1);
    // A text precision only shortens, so a large one keeps the whole text.
    EXPECT_EQ(Text(str::getFormatted("%.999999999s", "abc")), "abc");
}

TEST(StrFormat, LongResultsAreComplete)
{
    const std::string longText(3000, 'x');
    const std::string longLiteral(1500, 'y');
    const str fromStr = str::getFormatted("<%s>", str(longText.c_str()));
    EXPECT_EQ(Text(fromStr), "<" + longText + ">");
    // 3000 letters and the two angle brackets; the character count must be right for long results
    // too.
    EXPECT_EQ(fromStr.length_u(), 3002);

    // The long parts are in the format itself here, on both sides of the conversion, so growth is
    // caused by literal text and not by an argument.
    const str fromLiteral = str::getFormatted(str((longLiteral + "%d" + longLiteral).c_str()), 7);
    EXPECT_EQ(Text(fromLiteral), longLiteral + "7" + longLiteral);

    // The length comes from padding alone: 1997 blanks in front of "1.0".
    EXPECT_EQ(Text(str::getFormatted("%2000.1f", 1.0)).size(), 2000u);

    std::string many;
    std::string manyFormat;
    for (int i = 0; i < 300; ++i)
    {
        many += std::to_string(i) + ",";
        manyFormat += "%d,";
    }
    // Every conversion past the first argument repeats it; build the expected text that way.
    std::string repeated;
    for (int i = 0; i < 300; ++i)
        repeated += "12345,";
    // 300 conversions with one argument: 300 times six characters, 1800 in all, added in small
    // pieces.
    EXPECT_EQ(Text(str::getFormatted(str(manyFormat.c_str()), 12345)), repeated);
}

TEST(StrFormat, FormatAssignsToTheString)
{
    str s("old");
    s.format("%d-%d", 1, 2);
    EXPECT_EQ(Text(s), "1-2");
    // "1-2" holds no conversion, so the 9 is ignored and the text comes back unchanged. The format
    // has to be read in full before s takes its new value.
    s.format(s, 9); // the format may be the string itself
    EXPECT_EQ(Text(s), "1-2");
    // The same overlap through an argument: the old text of s is needed while its new text is
    // being built.
    s.format(str("%s!"), s);
    EXPECT_EQ(Text(s), "1-2!");
}

TEST(StrFormat, EmptyFormatGivesEmptyText)
{
    EXPECT_TRUE(str::getFormatted("", 1).empty());
    EXPECT_TRUE(str::getFormatted(str()).empty());
    // The conversion is dropped and leaves nothing behind, so the result is empty although the
    // format was not.
    EXPECT_TRUE(str::getFormatted("%n", 1).empty());
}

TEST(StrFormat, FindFormatReportsCharacterPositions)
{
    // By characters: é is 0, the first conversion runs from 1 to 6, '!' is 7, the blank is 8 and
    // %2% runs from 9 to 11. In bytes each of these after the é would be one higher.
    const str format("\xC3\xA9%-8.2f! %2%");
    oxStrFormat::TFormatInfo info;
    ASSERT_TRUE(oxStrFormat::FindFormat(info, format, 0));
    EXPECT_EQ(info.mPosition, 1);
    // The position of the conversion's last character, the f, and not the one after it; a
    // following search therefore starts at mEnd + 1.
    EXPECT_EQ(info.mEnd, 6);
    // -1 marks a conversion without a number of its own, which takes the next argument in
    // sequence.
    EXPECT_EQ(info.mArgument, -1);
    EXPECT_EQ(info.mKind, oxStrFormat::kKindFloat);
    EXPECT_EQ(info.mConversion.mFlags, oxStrFormat::kFlagMinus);
    EXPECT_EQ(info.mConversion.mWidth, 8);
    EXPECT_EQ(info.mConversion.mPrecision, 2);
    EXPECT_EQ(info.mConversion.mLetter, 'f');

    ASSERT_TRUE(oxStrFormat::FindFormat(info, format, 7));
    EXPECT_EQ(info.mPosition, 9);
    EXPECT_EQ(info.mEnd, 11);
    EXPECT_EQ(info.mArgument, 2);
    // A positional conversion has no letter, so it counts as text.
    EXPECT_EQ(info.mKind, oxStrFormat::kKindText);

    // 12 is the length of the format, so there is nothing left to search.
    EXPECT_FALSE(oxStrFormat::FindFormat(info, format, 12));
    EXPECT_EQ(info.mPosition, 9); // unchanged when nothing is found

    // Searching again from an earlier position finds the first conversion again.
    ASSERT_TRUE(oxStrFormat::FindFormat(info, format, 0));
    EXPECT_EQ(info.mPosition, 1);
}

TEST(StrFormat, ProcessFormatWalksLiteralsAndArguments)
{
    // In pieces: a, %%, b, %d, c, %1%, d and a lone percent sign that stays as text.
    const str format("a%%b%dc%1%d%");
    // One info serves all the calls below: it carries the output so far, the next argument and the
    // place to go on from, so a new format needs a new info.
    oxStrFormat::TFormatInfo info;
    ASSERT_TRUE(oxStrFormat::ProcessFormat(info, format));
    // The call stops at %d with only the literals before it in the output. Adding the converted
    // argument is left to the caller, which this test doesn't do, so none appears in the texts
    // below.
    EXPECT_EQ(std::string(info.mOutput.Data(), info.mOutput.Size()), "a%b");
    EXPECT_EQ(info.mArgument, 1);
    EXPECT_EQ(info.mNextArgument, 2);
    ASSERT_TRUE(oxStrFormat::ProcessFormat(info, format));
    EXPECT_EQ(std::string(info.mOutput.Data(), info.mOutput.Size()), "a%bc");
    // The %1% picks argument 1 by number, and the next argument in sequence stays at 2.
    EXPECT_EQ(info.mArgument, 1);
    EXPECT_EQ(info.mNextArgument, 2);
    // False means no conversion is left, but the call still appends the remaining literals, "d%",
    // so the output has to be taken after it.
    EXPECT_FALSE(oxStrFormat::ProcessFormat(info, format));
    EXPECT_EQ(std::string(info.mOutput.Data(), info.mOutput.Size()), "a%bcd%");
    EXPECT_FALSE(oxStrFormat::ProcessFormat(info, format)); // the end is appended once
    EXPECT_EQ(info.mOutput.Size(), 6u);
}
