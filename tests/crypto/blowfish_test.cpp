#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/blowfish.h"
#include "core/crypto/pidigits.h"

namespace VT51 {
namespace {

std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

uint32_t Word(const std::vector<uint8_t>& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

struct TVector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published Blowfish test vectors (8-byte keys, one block each).
const TVector kVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
};

TEST(Blowfish, PublishedVectorsEncryptAndDecrypt)
{
    for (const TVector& v : kVectors)
    {
        SCOPED_TRACE(v.key);
        const auto key = FromHex(v.key), plain = FromHex(v.plain), cipher = FromHex(v.cipher);
        TBlowfish blowfish;
        blowfish.Init(key.data(), key.size());

        uint32_t left = Word(plain, 0), right = Word(plain, 4);
        blowfish.Encrypt(left, right);
        EXPECT_EQ(left, Word(cipher, 0));
        EXPECT_EQ(right, Word(cipher, 4));

        blowfish.Decrypt(left, right);
        EXPECT_EQ(left, Word(plain, 0));
        EXPECT_EQ(right, Word(plain, 4));
    }
}

TEST(Blowfish, InitialTablesAreTheDigitsOfPi)
{
    const uint32_t* pi = PiFractionWords();
    EXPECT_EQ(pi[0], 0x243F6A88u);
    EXPECT_EQ(pi[1], 0x85A308D3u);
    EXPECT_EQ(pi[17], 0x8979FB1Bu);                   // last P-array word
    EXPECT_EQ(pi[18], 0xD1310BA6u);                   // first word of the first S-box
    EXPECT_EQ(pi[kPiFractionWords - 1], 0x3AC372E6u); // last word of the last S-box
}

TEST(Blowfish, EncryptStringIsBlockwiseStandardWithPadding)
{
    const auto key = FromHex("0123456789ABCDEF");
    TBlowfish blowfish;
    blowfish.Init(key.data(), key.size());

    // 8 bytes gain a whole block of padding; the first block is the plain cipher of the data.
    const auto plain = FromHex("1111111111111111");
    const auto cipher = blowfish.EncryptString(plain.data(), plain.size());
    ASSERT_EQ(cipher.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 8), FromHex("61F9C3802281B096"));

    // Nothing at all still makes one block: eight pad bytes of value 8.
    const auto empty = blowfish.EncryptString(nullptr, 0);
    ASSERT_EQ(empty.size(), 8u);
    EXPECT_TRUE(blowfish.DecryptString(empty.data(), empty.size()).empty());
}

TEST(Blowfish, RoundTripsEveryLengthAroundTheBlockSize)
{
    const uint8_t key[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TBlowfish blowfish;
    blowfish.Init(key, sizeof(key));
    for (size_t length = 0; length <= 33; ++length)
    {
        std::vector<uint8_t> plain(length);
        for (size_t i = 0; i < length; ++i)
            plain[i] = static_cast<uint8_t>(i * 37 + 1);
        const auto cipher = blowfish.EncryptString(plain.data(), plain.size());
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(TBlowfish::PaddedLength(length), cipher.size()) << length;
        EXPECT_EQ(blowfish.DecryptString(cipher.data(), cipher.size()), plain) << length;

        // Encrypting into a buffer, even over the plain bytes themselves, gives the same bytes.
        std::vector<uint8_t> inPlace = plain;
        inPlace.resize(cipher.size());
        blowfish.EncryptInto(inPlace.data(), length, inPlace.data());
        EXPECT_EQ(inPlace, cipher) << length;
    }
}

// Cipher text whose decrypted last byte is the given value.
std::vector<uint8_t> BlockEndingWith(const TBlowfish& blowfish, uint8_t last)
{
    std::vector<uint8_t> block = {'a', 'b', 'c', 'd', 'e', 'f', 'g', last};
    uint32_t left = Word(block, 0), right = Word(block, 4);
    blowfish.Encrypt(left, right);
    for (int i = 0; i < 4; ++i)
    {
        block[i] = uint8_t(left >> (24 - 8 * i));
        block[4 + i] = uint8_t(right >> (24 - 8 * i));
    }
    return block;
}

TEST(Blowfish, DecryptStringHandlesDamagedInput)
{
    const uint8_t key[] = {42, 43, 44};
    TBlowfish blowfish;
    blowfish.Init(key, sizeof(key));

    // Empty input and partial blocks cannot be cipher text: nothing comes out.
    const auto cipher = blowfish.EncryptString(reinterpret_cast<const uint8_t*>("hello"), 5);
    EXPECT_TRUE(blowfish.DecryptString(cipher.data(), 0).empty());
    EXPECT_TRUE(blowfish.DecryptString(nullptr, 8).empty());
    for (size_t length = 1; length < cipher.size(); ++length)
        EXPECT_TRUE(blowfish.DecryptString(cipher.data(), length).empty()) << length;

    // The pad count is the last byte read as signed: 0 keeps all, up to 8 strips, 9..127
    // strips more than a pad, negative counts give nothing.
    struct TCase
    {
        uint8_t last;
        size_t expected;
    };
    const TCase cases[] = {{0, 8}, {1, 7}, {8, 0}, {9, 0}, {127, 0}, {128, 0}, {255, 0}};
    for (const TCase& c : cases)
    {
        const auto block = BlockEndingWith(blowfish, c.last);
        EXPECT_EQ(blowfish.DecryptString(block.data(), block.size()).size(), c.expected) << int(c.last);
    }

    // With two blocks, counts between 9 and 16 strip into the first block.
    auto twoBlocks = blowfish.EncryptString(reinterpret_cast<const uint8_t*>("12345678"), 8);
    const auto tail = BlockEndingWith(blowfish, 12);
    std::copy(tail.begin(), tail.end(), twoBlocks.begin() + 8);
    EXPECT_EQ(blowfish.DecryptString(twoBlocks.data(), twoBlocks.size()).size(), 4u);
}

TEST(Blowfish, EmptyKeyGivesAFixedWorkingCipher)
{
    TBlowfish a, b;
    a.Init(nullptr, 0);
    b.Init(nullptr, 0);
    const auto cipher = a.EncryptString(reinterpret_cast<const uint8_t*>("data"), 4);
    const auto plain = b.DecryptString(cipher.data(), cipher.size());
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "data");
}

} // namespace
} // namespace VT51
