/*
 * Implements the Blowfish cipher on 8-byte blocks, with padding for messages of other lengths.
 * Init fills the P-array and S-boxes from the key and must run before the first encryption, as the
 * constructor leaves them unset. The block functions turn each 8 bytes into two halves for Encrypt
 * or Decrypt; EncryptInto and DecryptInto add and strip the padding around that, and the vector
 * versions wrap those two.
 */
#include "core/crypto/blowfish.h"

#include "core/crypto/pidigits.h"

#include <cstring>

namespace VT51 {

namespace {

constexpr size_t kBlockSize = 8;

uint32_t BytesTo32bits(const uint8_t* b)
{
    // The casts come before the shifts, so that a first byte of 0x80 or more isn't shifted into
    // the sign bit of an int. Bytes 12 34 56 78 (hex) give 0x12345678 on any host.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

void Bits32ToBytes(uint32_t value, uint8_t* b)
{
    b[0] = uint8_t(value >> 24);
    b[1] = uint8_t(value >> 16);
    b[2] = uint8_t(value >> 8);
    b[3] = uint8_t(value);
}

} // namespace

TBlowfish::TBlowfish()
{
    for (auto& box : mS)
        box = new uint32_t[256];
    mP = new uint32_t[kRounds + 2];
}

TBlowfish::~TBlowfish()
{
    for (auto& box : mS)
        delete[] box;
    delete[] mP;
}

void TBlowfish::Init(const uint8_t* key, size_t keyLength)
{
    // Initial state: P-array then the four S-boxes, in the order of pi's digits.
    const uint32_t* pi = PiFractionWords();
    std::memcpy(mP, pi, (kRounds + 2) * sizeof(uint32_t));
    for (int box = 0; box < 4; ++box)
        std::memcpy(mS[box], pi + kRounds + 2 + 256 * box, 256 * sizeof(uint32_t));

    if (key && keyLength > 0)
    {
        size_t next = 0;
        for (int i = 0; i < kRounds + 2; ++i)
        {
            uint32_t word = 0;
            for (int k = 0; k < 4; ++k)
            {
                // The key repeats: bytes A, B, C give the words ABCA, BCAB, CABC. The 18 words
                // take 72 key bytes, so bytes after the 72nd have no effect.
                word = (word << 8) | key[next];
                next = (next + 1) % keyLength;
            }
            mP[i] ^= word;
        }
    }

    // processTable: chain encryptions of an all-zero block through the tables.
    uint32_t left = 0, right = 0;
    for (int i = 0; i < kRounds + 2; i += 2)
    {
        // Each result replaces two table words and is also the next input, so Encrypt already
        // works with the words replaced so far. Changing the order would change the cipher.
        Encrypt(left, right);
        mP[i] = left;
        mP[i + 1] = right;
    }
    for (auto* box : mS)
    {
        for (int i = 0; i < 256; i += 2)
        {
            Encrypt(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

uint32_t TBlowfish::F(uint32_t x) const
{
    return ((mS[0][x >> 24] + mS[1][(x >> 16) & 0xFF]) ^ mS[2][(x >> 8) & 0xFF]) + mS[3][x & 0xFF];
}

void TBlowfish::Encrypt(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left, r = right;
    // Each pass does two rounds with the halves in exchanged roles, so nothing is swapped inside
    // the loop. It uses P words 0 to 15; words 16 and 17 go in at the end, where the halves cross
    // over.
    for (int i = 0; i < kRounds; i += 2)
    {
        l ^= mP[i];
        r ^= F(l);
        r ^= mP[i + 1];
        l ^= F(r);
    }
    left = r ^ mP[kRounds + 1];
    right = l ^ mP[kRounds];
}

void TBlowfish::Decrypt(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left, r = right;
    // The same steps with the P words in reverse: 17 down to 2 here, then 1 and 0.
    for (int i = kRounds + 1; i > 1; i -= 2)
    {
        l ^= mP[i];
        r ^= F(l);
        r ^= mP[i - 1];
        l ^= F(r);
    }
    left = r ^ mP[0];
    right = l ^ mP[1];
}

void TBlowfish::EncryptBlocks(uint8_t* bytes, size_t length) const
{
    // Each block is handled on its own, and a tail shorter than 8 bytes is left as it is.
    for (size_t at = 0; at + kBlockSize <= length; at += kBlockSize)
    {
        uint32_t left = BytesTo32bits(bytes + at), right = BytesTo32bits(bytes + at + 4);
        Encrypt(left, right);
        Bits32ToBytes(left, bytes + at);
        Bits32ToBytes(right, bytes + at + 4);
    }
}

void TBlowfish::DecryptBlocks(uint8_t* bytes, size_t length) const
{
    for (size_t at = 0; at + kBlockSize <= length; at += kBlockSize)
    {
        uint32_t left = BytesTo32bits(bytes + at), right = BytesTo32bits(bytes + at + 4);
        Decrypt(left, right);
        Bits32ToBytes(left, bytes + at);
        Bits32ToBytes(right, bytes + at + 4);
    }
}

// Lengths 0, 5 and 8 give 8, 8 and 16.
size_t TBlowfish::PaddedLength(size_t length)
{
    // Always 1 to 8 pad bytes, so the pad count can be read back from the last byte.
    return length + kBlockSize - length % kBlockSize;
}

void TBlowfish::EncryptInto(const uint8_t* bytes, size_t length, uint8_t* out) const
{
    const size_t padded = PaddedLength(length);
    // The message is moved before the padding is written, as out may be bytes itself. Five bytes
    // are followed by three pad bytes of value 3.
    if (length > 0)
        std::memmove(out, bytes, length);
    std::memset(out + length, static_cast<int>(padded - length), padded - length);
    EncryptBlocks(out, padded);
}

std::vector<uint8_t> TBlowfish::EncryptString(const uint8_t* bytes, size_t length) const
{
    std::vector<uint8_t> out(PaddedLength(length));
    EncryptInto(bytes, length, out.data());
    return out;
}

std::vector<uint8_t> TBlowfish::DecryptString(const uint8_t* bytes, size_t length) const
{
    if (!bytes || length == 0)
        return {};
    std::vector<uint8_t> out(length);
    // DecryptInto needs room for the padding too, so the vector starts at the cipher length and is
    // then cut to the plain length, or to nothing on failure.
    out.resize(DecryptInto(bytes, length, out.data()));
    return out;
}

size_t TBlowfish::DecryptInto(const uint8_t* bytes, size_t length, uint8_t* out) const
{
    // Our cipher text is always whole blocks, at least one: anything else is damaged.
    if (!bytes || length == 0 || length % kBlockSize != 0)
        return 0;
    std::memmove(out, bytes, length);
    DecryptBlocks(out, length);

    // The last byte, read as signed, is the pad count; only the count is checked.
    const int pad = static_cast<int8_t>(out[length - 1]);
    // By now out already holds the decrypted bytes, so a caller that gets 0 here has to clear them
    // itself if they mustn't stay.
    if (pad < 0 || static_cast<size_t>(pad) > length)
        return 0;
    // An encrypted empty message also gives 0 (8 - 8), so the result alone doesn't tell it from
    // damaged input.
    return length - static_cast<size_t>(pad);
}

} // namespace VT51
