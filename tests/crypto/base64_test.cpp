/*
 * Checks the Base64 functions against their tables, known text pairs, length rules and bad input.
 * Encode and Decode wrap the raw calls: each asks for the length, makes the buffer and checks the
 * count that comes back, so tests using them check buffer sizes too. The rejection test calls the
 * decoder directly, because it has to look at the untouched buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ox/encrypt.h"

namespace VT51 {
namespace {

std::string Encode(const std::string& bytes)
{
    std::string out(Base64EncodeGetLength(static_cast<unsigned>(bytes.size())), '?');
    const unsigned written = Base64Encode(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<unsigned>(bytes.size()));
    EXPECT_EQ(written, out.size());
    return out;
}

// The announced length is an upper bound: "Zg==" announces 3 bytes but gives 1. One guard byte
// past that room shows any write beyond it.
std::string Decode(const std::string& text)
{
    std::vector<unsigned char> out(Base64DecodeGetLength(static_cast<unsigned>(text.size())) + 1, 0xEE);
    const unsigned decoded = Base64Decode(out.data(), text.data(), static_cast<unsigned>(text.size()));
    EXPECT_LE(decoded, out.size() - 1);
    EXPECT_EQ(out.back(), 0xEE) << "wrote past the announced room";
    return std::string(out.begin(), out.begin() + decoded);
}

TEST(Base64, TablesAgree)
{
    EXPECT_STREQ(BASE64_TABLE, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=");
    int digits = 0;
    for (unsigned code = 0; code < 128; ++code)
    {
        // Code 0 is kept away from strchr, which would find the string's terminator and report it
        // as digit 65.
        const char* at = code ? std::strchr(BASE64_TABLE, static_cast<int>(code)) : nullptr;
        const unsigned expected = at ? static_cast<unsigned>(at - BASE64_TABLE) : 255u;
        EXPECT_EQ(BASE64_DECODE_TABLE[code], expected) << code;
        digits += at ? 1 : 0;
    }
    // The 64 digits plus "=", which has the entry 64 in the decode table.
    EXPECT_EQ(digits, 65);
}

TEST(Base64, StandardVectorsBothWays)
{
    // The last case needs its explicit length because it starts with a zero byte; it also covers
    // input bytes above 127.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& [bytes, text] : cases)
    {
        EXPECT_EQ(Encode(bytes), text);
        EXPECT_EQ(Decode(text), bytes);
    }
}

TEST(Base64, LengthsAndUnpaddedInput)
{
    EXPECT_EQ(Base64EncodeGetLength(0), 0u);
    EXPECT_EQ(Base64EncodeGetLength(1), 4u);
    EXPECT_EQ(Base64EncodeGetLength(3), 4u);
    EXPECT_EQ(Base64EncodeGetLength(4), 8u);
    // Room is counted in started groups of four characters, three bytes each: 13 characters make 4
    // groups and so 12 bytes.
    EXPECT_EQ(Base64DecodeGetLength(3), 3u);
    EXPECT_EQ(Base64DecodeGetLength(12), 9u);
    EXPECT_EQ(Base64DecodeGetLength(13), 12u);
    // A last partial group reads as padded with "=".
    EXPECT_EQ(Decode("Zm8"), "fo");
    EXPECT_EQ(Decode("Zm9vYg"), "foob");
}

TEST(Base64, CharactersAbove127AreRejected)
{
    // The last text has two good groups before its bad bytes. The buffer must still be untouched,
    // so the whole text has to be checked before the first byte is written.
    for (const std::string& text :
         {std::string("Zm9\x80"), std::string("\xff\xff\xff\xff"), std::string("Zm9vYmFy\xc3\xa9")})
    {
        std::vector<unsigned char> out(Base64DecodeGetLength(static_cast<unsigned>(text.size())), 0xEE);
        EXPECT_EQ(Base64Decode(out.data(), text.data(), static_cast<unsigned>(text.size())), 0u);
        for (unsigned char byte : out)
            EXPECT_EQ(byte, 0xEE) << "nothing may be written";
    }
}

} // namespace
} // namespace VT51
