#include "ox/encrypt.h"

#include "core/crypto/blowfish.h"
#include "ox/platform.h"

#include <cstring>
#include <vector>

namespace VT51 {

namespace {

// With "encryption" set to this value the key text is decoded as given, whatever its length.
constexpr const char* kRawKeySwitch = "rsmtogto08";
constexpr int kKeyTextLength = 12;
constexpr const char* kZeroDigits = "AAAAAAAAAAAA"; // twelve Base64 digits of value zero

// Brings a configured key text to 12 Base64 characters whose last three are zero digits.
str NormaliseKeyText(const str& keyText)
{
    str key = keyText.is_ascii() ? keyText : str(kZeroDigits);
    if (key.bytes() != kKeyTextLength)
    {
        key += kZeroDigits;
        key = key.substr(0, kKeyTextLength);
    }
    if (key.substr(kKeyTextLength - 3) != str(kZeroDigits).substr(0, 3))
        key = key.substr(0, kKeyTextLength - 3) + str(kZeroDigits).substr(0, 3);
    return key;
}

std::vector<uint8_t> DecodeBase64(const char* text, unsigned length)
{
    std::vector<uint8_t> bytes(Base64DecodeGetLength(length));
    bytes.resize(Base64Decode(bytes.data(), text, length));
    return bytes;
}

} // namespace

TEncrypt::TEncrypt(const str& keyText) : mBlowfish(new TBlowfish)
{
    const str key =
        TPlatform::GetConfig("encryption", str("")) == str(kRawKeySwitch) ? keyText : NormaliseKeyText(keyText);
    // The cipher key is the whole decode buffer: for a 12-character text, 9 bytes whose
    // last 18 bits are zero.
    const unsigned keyLength = Base64DecodeGetLength(static_cast<unsigned>(key.bytes()));
    std::vector<uint8_t> keyBytes(keyLength, 0);
    if (keyLength > 0)
        Base64Decode(keyBytes.data(), key.get_utf8(), static_cast<unsigned>(key.bytes()));
    mBlowfish->Init(keyBytes.data(), keyBytes.size());
}

TEncrypt::~TEncrypt()
{
    delete mBlowfish;
}

int TEncrypt::GetLastSize() const
{
    return mBlowfish->GetLastSize();
}

unsigned TEncrypt::EncryptBinary(const void* source, unsigned length, void* destination, unsigned destinationSize,
                                 bool base64)
{
    const uint8_t* plain = static_cast<const uint8_t*>(source);
    if (!plain)
        length = 0;
    const unsigned cipherSize = static_cast<unsigned>(TBlowfish::PaddedLength(length));

    if (!base64)
    {
        if (!destination || destinationSize < cipherSize)
            return cipherSize;
        // Straight into the caller's buffer: values written every frame allocate nothing.
        mBlowfish->EncryptInto(plain, length, static_cast<uint8_t*>(destination));
        mBlowfish->SetLastSize(static_cast<int>(cipherSize));
        return 0;
    }

    const unsigned textSize = Base64EncodeGetLength(cipherSize) + 1; // with its zero byte
    if (!destination || destinationSize < textSize)
        return textSize;
    const std::vector<uint8_t> cipher = mBlowfish->EncryptString(plain, length);
    char* text = static_cast<char*>(destination);
    const unsigned written = Base64Encode(text, cipher.data(), cipherSize);
    text[written] = 0;
    mBlowfish->SetLastSize(static_cast<int>(textSize));
    return 0;
}

unsigned TEncrypt::DecryptBinary(const void* source, unsigned length, void* destination, unsigned destinationSize,
                                 bool base64)
{
    if (!source)
        length = 0;
    if (!base64 && destination && destinationSize >= length)
    {
        // Straight into the caller's buffer, which holds the cipher text's length: values read
        // every frame allocate nothing.
        uint8_t* out = static_cast<uint8_t*>(destination);
        const size_t plainSize = mBlowfish->DecryptInto(static_cast<const uint8_t*>(source), length, out);
        if (plainSize == 0 && length > 0)
            std::memset(out, 0, length); // damaged: nothing of it is left in the caller's buffer
        mBlowfish->SetLastSize(static_cast<int>(plainSize));
        return 0;
    }
    std::vector<uint8_t> decoded;
    const uint8_t* cipher = static_cast<const uint8_t*>(source);
    if (base64)
    {
        decoded = DecodeBase64(static_cast<const char*>(source), length);
        cipher = decoded.data();
        length = static_cast<unsigned>(decoded.size());
    }

    const std::vector<uint8_t> plain = mBlowfish->DecryptString(cipher, length);
    const unsigned plainSize = static_cast<unsigned>(plain.size());
    if (!destination || destinationSize < plainSize)
        return plainSize;
    if (plainSize > 0)
        std::memcpy(destination, plain.data(), plainSize);
    mBlowfish->SetLastSize(static_cast<int>(plainSize));
    return 0;
}

str TEncrypt::EncryptStr(const str& text)
{
    // The text's bytes and its terminating zero.
    const unsigned size = EncryptBinary(text.get_utf8(), text.bytes() + 1, nullptr, 0, true);
    std::vector<char> out(size);
    EncryptBinary(text.get_utf8(), text.bytes() + 1, out.data(), size, true);
    return str(out.data(), static_cast<int>(size - 1));
}

str TEncrypt::DecryptStr(const str& base64Text)
{
    const std::vector<uint8_t> cipher = DecodeBase64(base64Text.get_utf8(), base64Text.bytes());
    const std::vector<uint8_t> plain = mBlowfish->DecryptString(cipher.data(), cipher.size());
    mBlowfish->SetLastSize(static_cast<int>(plain.size()));
    if (plain.empty())
        return str();
    // The text ends at its zero byte, or at the end of the decrypted bytes if it has none.
    const void* zero = std::memchr(plain.data(), 0, plain.size());
    const size_t textLength =
        zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - plain.data()) : plain.size();
    return str(reinterpret_cast<const char*>(plain.data()), static_cast<int>(textLength));
}

} // namespace VT51
