/*
 * Checks TEncrypt for text and for binary data, and the cheat-mode check built on it. Text is
 * encrypted together with its terminating zero and comes out as Base64; binary calls take an
 * explicit length, add no zero and report sizes so the caller can provide the buffer. How a key is
 * read depends on the process-wide "encryption" setting, so the fixture empties it around each of
 * its tests. The last test goes through the configuration instead, where changing the code, key or
 * computer id reruns the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/encrypt.h"
#include "ox/platform.h"

namespace VT51 {
namespace {

class EncryptTest : public ::testing::Test
{
protected:
    void SetUp() override { TPlatform::SetConfig("encryption", ""); }
    void TearDown() override { TPlatform::SetConfig("encryption", ""); }
};

TEST_F(EncryptTest, StrRoundTrips)
{
    TEncrypt cipher("Qk9WdGVzdGtleQ");
    const char* texts[] = {"",
                           "a",
                           "seven77",
                           "eight888",
                           "nine99999",
                           "0",
                           "caf\xc3\xa9 \xe2\x82\xac",
                           "a longer text that spans several cipher blocks"};
    for (const char* text : texts)
    {
        const str encrypted = cipher.EncryptStr(text);
        EXPECT_NE(encrypted, str(text));
        // Text and its zero, padded to whole blocks, in Base64.
        const unsigned blocks = (static_cast<unsigned>(str(text).bytes()) + 1) / 8 + 1;
        // The padding takes 1 to 8 bytes, so a full block gains another: "a" and its zero make 2
        // bytes, one block and 12 characters, while "seven77" and its zero make 8 bytes, two
        // blocks and 24 characters.
        EXPECT_EQ(encrypted.bytes(), static_cast<int>(Base64EncodeGetLength(blocks * 8))) << text;
        EXPECT_EQ(cipher.DecryptStr(encrypted), str(text));
    }
    // The empty text encrypts its zero byte alone: one block, 12 characters.
    EXPECT_EQ(cipher.EncryptStr("").bytes(), 12);
}

TEST_F(EncryptTest, KeyTextCountsByItsFirstNineCharacters)
{
    // The characters after "abcdefghi" differ in the keys below without changing the result; the
    // key that must differ changes the ninth character.
    const str probe = TEncrypt("abcdefghiAAA").EncryptStr("probe");
    for (const char* sameKey : {"abcdefghiXYZ", "abcdefghi", "abcdefghijklmnopq", "abcdefghiAAA"})
        EXPECT_EQ(TEncrypt(sameKey).EncryptStr("probe"), probe) << sameKey;
    EXPECT_NE(TEncrypt("abcdefghXAAA").EncryptStr("probe"), probe);

    // A key that is not plain ASCII is replaced by zero digits, like an empty one.
    const str zeroKey = TEncrypt("AAAAAAAAAAAA").EncryptStr("probe");
    EXPECT_EQ(TEncrypt("caf\xc3\xa9").EncryptStr("probe"), zeroKey);
    EXPECT_EQ(TEncrypt("").EncryptStr("probe"), zeroKey);
}

TEST_F(EncryptTest, RawKeySwitchDecodesTheKeyUnchanged)
{
    // Made before the switch is set, so the two results differ by the setting alone: the key text
    // and the plain text are the same.
    const str normal = TEncrypt("abcdefghiXYZ").EncryptStr("probe");
    TPlatform::SetConfig("encryption", "rsmtogto08");
    TEncrypt raw("abcdefghiXYZ");
    EXPECT_NE(raw.EncryptStr("probe"), normal);
    EXPECT_EQ(raw.DecryptStr(raw.EncryptStr("probe")), str("probe"));
    // Keys outside the normal shape still work.
    TEncrypt empty("");
    EXPECT_EQ(empty.DecryptStr(empty.EncryptStr("x")), str("x"));
}

TEST_F(EncryptTest, BinarySizeQueryAndExactFit)
{
    TEncrypt cipher("Zm9vYmFyYmF6");
    const char source[] = "twelve bytes";
    for (bool base64 : {false, true})
    {
        SCOPED_TRACE(base64);
        // A null buffer of size 0 asks for the size. The calls return the bytes needed when the
        // buffer is too small and 0 once the result is written; GetLastSize then gives its length.
        const unsigned needed = cipher.EncryptBinary(source, 12, nullptr, 0, base64);
        // Twelve bytes are padded to 16, and 16 bytes take 24 Base64 characters.
        EXPECT_EQ(needed, base64 ? 25u : 16u); // 16 cipher bytes; 24 characters and a zero

        // One byte too small: the size again, nothing written.
        std::vector<char> small(needed - 1, '#');
        EXPECT_EQ(cipher.EncryptBinary(source, 12, small.data(), needed - 1, base64), needed);
        EXPECT_EQ(std::string(small.begin(), small.end()), std::string(needed - 1, '#'));

        std::vector<char> out(needed);
        EXPECT_EQ(cipher.EncryptBinary(source, 12, out.data(), needed, base64), 0u);
        EXPECT_EQ(cipher.GetLastSize(), static_cast<int>(needed));
        if (base64)
        {
            EXPECT_EQ(out.back(), 0);
        }

        // The zero that ends the Base64 form is not part of the cipher text, so it is left out
        // when decrypting.
        const unsigned cipherLength = base64 ? needed - 1 : needed;
        EXPECT_EQ(cipher.DecryptBinary(out.data(), cipherLength, nullptr, 0, base64), 12u);
        std::vector<char> plain(12);
        // The buffer really has 12 bytes but is announced as 11, so the call must go by the size
        // it is told and answer with the size it needs.
        EXPECT_EQ(cipher.DecryptBinary(out.data(), cipherLength, plain.data(), 11, base64), 12u);
        EXPECT_EQ(cipher.DecryptBinary(out.data(), cipherLength, plain.data(), 12, base64), 0u);
        EXPECT_EQ(cipher.GetLastSize(), 12);
        EXPECT_EQ(std::string(plain.begin(), plain.end()), "twelve bytes");
    }
}

TEST_F(EncryptTest, DecryptStrOfUnterminatedBytesStaysWithinThem)
{
    TEncrypt cipher("Zm9vYmFyYmF6");
    // Eight bytes with no zero: the text is exactly those bytes, nothing read beyond.
    std::vector<char> text(cipher.EncryptBinary("ABCDEFGH", 8, nullptr, 0, true));
    // EncryptBinary adds no zero to the data, unlike EncryptStr, so the decrypted bytes have no
    // end mark of their own. The Base64 output does end in a zero, which lets it be passed on as a
    // string below.
    cipher.EncryptBinary("ABCDEFGH", 8, text.data(), static_cast<unsigned>(text.size()), true);
    EXPECT_EQ(cipher.DecryptStr(str(text.data())), str("ABCDEFGH"));
}

TEST_F(EncryptTest, DamagedTextDecryptsToEmpty)
{
    TEncrypt cipher("Zm9vYmFyYmF6");
    const str good = cipher.EncryptStr("secret value");
    // The good text is 24 characters for two blocks. Cutting 4 leaves 20, which decode to 15 bytes
    // and so not to whole blocks; 5 characters do not fill one block either. The last two hold
    // characters outside the Base64 digits, one of them after otherwise good text.
    const str damaged[] = {str(""), good.substr(0, 5), good.substr(0, good.length_u() - 4),
                           str("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"), good + "\xff"};
    for (const str& text : damaged)
        EXPECT_TRUE(cipher.DecryptStr(text).empty()) << text.get_utf8();
    // For empty input 0 is the answer even to a size query, so here it does not mean that anything
    // was written.
    EXPECT_EQ(cipher.DecryptBinary("", 0, nullptr, 0, false), 0u);
    // A different key does not give the text back.
    EXPECT_NE(TEncrypt("b3RoZXJrZXkx").DecryptStr(good), str("secret value"));
}

// This test does not use the fixture, so it has to put back its own settings at the end.
TEST(CheatMode, CodeUnlocksOnlyTheComputerItWasMadeFor)
{
    const str key = "Y2hlYXRrZXkx";
    TPlatform::SetConfig(TPlatform::kEncryptionKey, key);
    TPlatform::SetConfig(TPlatform::kComputerId, "ABCDEFGHIJKLMNOP");
    // The code is made with the same key and id that are configured, so the check can decrypt it
    // and find the id.
    const str code = TEncrypt(key).EncryptStr("ABCDEFGHIJKLMNOP");

    TPlatform::SetConfig(kCheatCode, code);
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("1"));

    // Only the id changes; the code still decrypts, but to the other computer's id.
    TPlatform::SetConfig(TPlatform::kComputerId, "PONMLKJIHGFEDCBA");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));

    // Without a key nothing is decrypted.
    TPlatform::SetConfig(TPlatform::kComputerId, "ABCDEFGHIJKLMNOP");
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));
    TPlatform::SetConfig(TPlatform::kEncryptionKey, key);
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("1"));

    // A damaged code (decrypting to nothing) does not match a missing computer id.
    TPlatform::SetConfig(TPlatform::kComputerId, "");
    TPlatform::SetConfig(kCheatCode, "garbage");
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kCheatMode), str("0"));

    // The configuration is shared by the process, so the code and key are emptied for the tests
    // that follow.
    TPlatform::SetConfig(kCheatCode, "");
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
}

} // namespace
} // namespace VT51
