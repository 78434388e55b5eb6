#pragma once
// The Blowfish block cipher (64-bit blocks, 16 Feistel rounds) in
// electronic-codebook mode with the engine's padding: every message gains 1 to 8
// bytes, each holding the pad count, so that its length is a multiple of 8.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VT51 {

class TBlowfish
{
public:
    TBlowfish();
    ~TBlowfish();
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;

    // Standard key schedule. Key bytes are used cyclically; an empty key
    // leaves the initial tables unkeyed (still a valid, fixed cipher).
    void Init(const uint8_t* key, size_t keyLength);

    // One block in place, as two big-endian halves of the 8 bytes.
    void Encrypt(uint32_t& left, uint32_t& right) const;
    void Decrypt(uint32_t& left, uint32_t& right) const;

    // The cipher text's length for length plain bytes: length + 1..8.
    static size_t PaddedLength(size_t length);
    // Pads and encrypts into out, which holds PaddedLength(length) bytes (and may be bytes itself).
    void EncryptInto(const uint8_t* bytes, size_t length, uint8_t* out) const;
    // Pads and encrypts: the result has PaddedLength(length) bytes.
    std::vector<uint8_t> EncryptString(const uint8_t* bytes, size_t length) const;

    // Decrypts and strips the padding. Cipher text that cannot be ours (empty,
    // or not whole blocks) and an out-of-range pad count give an empty result.
    std::vector<uint8_t> DecryptString(const uint8_t* bytes, size_t length) const;
    // The same into out, which holds length bytes (and may be bytes itself): answers the plain
    // length, 0 for cipher text that cannot be ours.
    size_t DecryptInto(const uint8_t* bytes, size_t length, uint8_t* out) const;

    int GetLastSize() const { return mLastSize; }
    void SetLastSize(int size) { mLastSize = size; }

private:
    uint32_t F(uint32_t x) const;
    void EncryptBlocks(uint8_t* bytes, size_t length) const;
    void DecryptBlocks(uint8_t* bytes, size_t length) const;

    static constexpr int kRounds = 16;
    uint32_t* mS[4];   // four S-boxes of 256 words each
    uint32_t* mP;      // P-array of kRounds + 2 words
    int mLastSize = 0; // maintained by TEncrypt
};

} // namespace VT51
