#include "ox/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace VT51;

namespace {

struct EncodeCase
{
    uint32_t codepoint;
    std::string bytes; // empty: refused
};

TEST(Utf8Test, EncodesByRangeAndRefusesNonCharacters)
{
    const EncodeCase cases[] = {
        {0x41, "\x41"},
        {0x7F, "\x7F"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD800, "\xED\xA0\x80"}, // surrogates are encoded like any other code point
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xFEFF, ""},
        {0xFFFE, ""},
        {0xFFFF, ""},
        {0x110000, ""},
        {0xFFFFFFFF, ""},
    };
    for (const EncodeCase& c : cases)
    {
        char out[4] = {'?', '?', '?', '?'};
        const int n = oxUtf8::to_utf8(c.codepoint, out);
        EXPECT_EQ(std::string(out, size_t(n)), c.bytes) << std::hex << c.codepoint;
    }
}

struct DecodeCase
{
    const char* bytes;
    uint32_t codepoint;
};

TEST(Utf8Test, DecodesAndAnswersZeroForIllFormedInput)
{
    const DecodeCase cases[] = {
        {"A", 0x41},
        {"\xC3\xA9", 0xE9},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xA9", 0},         // stray continuation byte
        {"\xC3\x41", 0},     // continuation missing
        {"\xE2\x82", 0},     // cut short by the terminator (nothing read past it)
        {"\xF0\x9F\x98", 0}, // cut short by the terminator
        {"", 0},
        {"\xC1\x81", 0x41}, // overlong forms are not rejected
    };
    for (const DecodeCase& c : cases)
    {
        EXPECT_EQ(oxUtf8::to_utf32(c.bytes), c.codepoint) << c.bytes;
    }
}

TEST(Utf8Test, CharacterSizeFollowsTheLeadByte)
{
    const std::pair<const char*, int> cases[] = {
        {"", 0},     {"a", 1},    {"\x80", 1}, {"\xBF", 1}, {"\xC0", 2},
        {"\xDF", 2}, {"\xE0", 3}, {"\xEF", 3}, {"\xF0", 4}, {"\xFF", 4},
    };
    for (const auto& [bytes, size] : cases)
    {
        EXPECT_EQ(oxUtf8::sizeof_utf8_char(bytes), size) << int(static_cast<unsigned char>(bytes[0]));
    }
}

TEST(Utf8Test, DeltaSpansCharactersAndStopsAtTheEnd)
{
    const char* hello = "h\xC3\xA9llo";
    EXPECT_EQ(oxUtf8::utf8delta(hello, 0), 0);
    EXPECT_EQ(oxUtf8::utf8delta(hello, 2), 3);
    EXPECT_EQ(oxUtf8::utf8delta(hello, 10), 6);
    // A lead byte announcing more bytes than remain never takes the span past the terminator.
    EXPECT_EQ(oxUtf8::utf8delta("a\xF0", 5), 2);
    EXPECT_EQ(oxUtf8::utf8delta("a\xE2\x82", 5), 3);
}

TEST(Utf8Test, IllFormedPartsOfTextFromOutsideAreReplaced)
{
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Caf\xE9", "Caf" + r},
        {"\xE9\"/>", r + "\"/>"}, // a lead byte never takes the bytes after it
        {"\xE2\x82", r},          // cut short by the end: one replacement
        {"\xE2\x82"
         "A",
         r + "A"}, // broken off
        {"\xF0\x9F\x98", r},
        {"\xA9x", r + "x"},                  // stray continuation byte
        {"\xC0\x80", r + r},                 // overlong: C0 starts nothing
        {"\xE0\x80\x80", r + r + r},         // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},         // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // above U+10FFFF
        {"\xF8\xFF", r + r},
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // zero bytes stay
        {r, r},
    };
    for (const auto& [bytes, expected] : cases)
    {
        EXPECT_EQ(oxUtf8::replace_ill_formed(bytes.data(), bytes.size()), expected) << bytes;
    }
}

TEST(Utf8Test, CharacterClassesAnswerOnlyForAscii)
{
    EXPECT_TRUE(oxUtf8::is_space(0xFEFF));
    for (uint32_t c : {' ', '\t', '\n', '\v', '\f', '\r'})
        EXPECT_TRUE(oxUtf8::is_space(c)) << c;
    for (uint32_t c : {0xA0u, 0x2003u, uint32_t('a'), 0u})
        EXPECT_FALSE(oxUtf8::is_space(c)) << c;

    for (uint32_t c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(oxUtf8::is_digit(c));
    for (uint32_t c : {0x663u, uint32_t('a'), uint32_t('/'), uint32_t(':')})
        EXPECT_FALSE(oxUtf8::is_digit(c)) << c;

    EXPECT_EQ(oxUtf8::to_lower('A'), uint32_t('a'));
    EXPECT_EQ(oxUtf8::to_lower('z'), uint32_t('z'));
    EXPECT_EQ(oxUtf8::to_lower('@'), uint32_t('@'));
    EXPECT_EQ(oxUtf8::to_lower(0xC9), 0u);
}

} // namespace
