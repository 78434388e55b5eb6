// Encryption of stored and transmitted data: the Blowfish block cipher keyed from a
// configured key text, with an optional Base64 text form of the cipher text.
#pragma once

#include <cstdint>

#include "ox/str.h"

namespace VT51 {

// --- Base64 (the standard alphabet, "=" padding, no line breaks) ---
inline constexpr unsigned BASE64_INPUT = 3;         // bytes per group when encoding
inline constexpr unsigned BASE64_OUTPUT = 4;        // characters per group when encoding
inline constexpr unsigned BASE64_DECODE_INPUT = 4;  // characters per group when decoding
inline constexpr unsigned BASE64_DECODE_OUTPUT = 3; // bytes per group when decoding

// The 64 digits followed by the padding character "=".
extern const char BASE64_TABLE[66];
// Indexed by character code 0..127: a digit's value 0..63, 64 for "=", 255 for anything else.
extern const unsigned char BASE64_DECODE_TABLE[128];

// 4 x ceil(n / 3): the characters Base64Encode writes for n bytes.
unsigned Base64EncodeGetLength(unsigned n);
// Writes the Base64 text of n bytes (no terminator); answers the characters written.
unsigned Base64Encode(char* out, const unsigned char* in, unsigned n);
// 3 x ceil(n / 4): the room Base64Decode needs for n characters.
unsigned Base64DecodeGetLength(unsigned n);
// Decodes n characters (a last partial group counts as padded with "="); answers the bytes
// decoded. Text holding a character code of 128 or above is rejected: nothing is written,
// the answer is 0 and one debug line is written.
unsigned Base64Decode(unsigned char* out, const char* in, unsigned n);

class TBlowfish;

// Blowfish in electronic-codebook mode with 1 to 8 pad bytes (each holding the pad count).
// Unless the configuration value "encryption" selects raw keys, the key text is brought to
// 12 Base64 digits whose last three are "A" (so only its first 9 characters count) and
// decoded into the 9-byte cipher key.
class TEncrypt
{
public:
    explicit TEncrypt(const str& keyText);
    ~TEncrypt();
    TEncrypt(const TEncrypt&) = delete;
    TEncrypt& operator=(const TEncrypt&) = delete;

    // Encrypts length bytes. Answers 0 when the result was written to destination (which
    // must hold destinationSize bytes), otherwise the size needed: call with a null
    // destination to learn the size. With base64 the result is Base64 text plus a zero byte.
    unsigned EncryptBinary(const void* source, unsigned length, void* destination, unsigned destinationSize,
                           bool base64);
    // Decrypts length bytes (Base64 text when base64 is set). Answers 0 when the plain bytes
    // were written, otherwise their size. Damaged input gives 0 plain bytes.
    unsigned DecryptBinary(const void* source, unsigned length, void* destination, unsigned destinationSize,
                           bool base64);

    // Base64 text of the encryption of the text's bytes followed by one zero byte.
    str EncryptStr(const str& text);
    // The text EncryptStr encrypted (up to its first zero byte, never past the decrypted
    // bytes); empty for damaged input.
    str DecryptStr(const str& base64Text);

    // Bytes written by the last EncryptBinary/DecryptBinary call that wrote its result
    // (with Base64 encryption this counts the terminating zero).
    int GetLastSize() const;

private:
    TBlowfish* mBlowfish;
};

} // namespace VT51
