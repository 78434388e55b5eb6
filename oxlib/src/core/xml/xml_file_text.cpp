/*
 * Turns the bytes of an XML file into zero-terminated text that a parser can read. ReadXmlFileText
 * tells a container from plain text by the first four bytes and unpacks or copies accordingly;
 * NormaliseLineEnds then makes a padded copy and relies on the terminator the first step added. A
 * container's announced lengths are checked before memory is allocated for them. On failure the
 * text is left empty and the result names the reason.
 */
#include "core/xml/xml_file_text.h"

#include <cstdint>
#include <cstring>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/zlibutil.h"

namespace VT51 {

namespace {

// Four characters without a terminator, so it must be compared with an explicit length.
constexpr char kContainerMagic[4] = {'Z', 'X', 'M', 'L'};
constexpr uint32_t kContainerHeaderSize = 12;
// Deflate cannot expand data by more than this factor; a larger announced text length cannot
// come from the stream and would only make us allocate for nothing.
constexpr uint64_t kMaxInflateRatio = 1032;

bool ReadUint32(TFile& file, uint32_t* value)
{
    // Built byte by byte, so the result does not depend on the machine's byte order: 10 01 00 00
    // in hex gives 272.
    unsigned char bytes[4];
    if (file.Read(bytes, 4) != 4)
        return false;
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

// Expects the file to stand just past the magic.
EXmlFileText ReadContainer(TFile& file, uint32_t fileSize, std::vector<char>* text)
{
    uint32_t compressedLength = 0;
    uint32_t textLength = 0;
    if (!ReadUint32(file, &compressedLength) || !ReadUint32(file, &textLength))
    {
        oxWriteDbg("ZXML: the container header is cut short");
        return EXmlFileText::kShortHeader;
    }
    // Both lengths have been read by now, so the file holds at least 12 bytes and the subtraction
    // does not wrap.
    const uint32_t available = fileSize - kContainerHeaderSize;
    if (compressedLength > available)
    {
        oxWriteDbg(str::getFormattedUnsafe("ZXML: the container announces %u compressed bytes but holds %u",
                                           compressedLength, available));
        return EXmlFileText::kReadFailed;
    }
    // The product needs 64 bits: 5000000 compressed bytes allow 5160000000 bytes of text, more
    // than 32 bits can hold.
    if (textLength > uint64_t(compressedLength) * kMaxInflateRatio)
    {
        oxWriteDbg(str::getFormattedUnsafe("ZXML: %u compressed bytes cannot hold a text of %u bytes", compressedLength,
                                           textLength));
        return EXmlFileText::kBadContainer;
    }

    std::vector<unsigned char> stream(compressedLength);
    if (file.Read(stream.data(), compressedLength) != compressedLength)
    {
        oxWriteDbg("ZXML: the compressed stream could not be read");
        return EXmlFileText::kReadFailed;
    }
    // The extra byte leaves room for the terminator when the text fills its whole announced
    // length.
    text->assign(size_t(textLength) + 1, 0);
    // Tells uncompress the room available and receives the number of bytes written.
    unsigned long produced = textLength;
    int status = uncompress(reinterpret_cast<unsigned char*>(text->data()), &produced, stream.data(), compressedLength);
    if (status != 0)
    {
        // -5 is zlib's Z_BUF_ERROR, the output buffer being too small.
        oxWriteDbg(status == -5
                       ? str::getFormattedUnsafe("ZXML: the text is longer than the announced %u bytes", textLength)
                       : str::getFormattedUnsafe("ZXML: the compressed stream is damaged (zlib status %d)", status));
        text->clear();
        return EXmlFileText::kBadContainer;
    }
    // The announced length may exceed the real text: the text ends where decompression did.
    text->resize(produced + 1);
    (*text)[produced] = 0;
    return EXmlFileText::kOk;
}

} // namespace

EXmlFileText ReadXmlFileText(TFile& file, std::vector<char>* text)
{
    text->clear();
    const uint32_t fileSize = file.Size();
    if (fileSize == 0)
        return EXmlFileText::kEmptyFile;

    file.Seek(0, kSeekStart);
    char magic[4];
    // The size is tested first, so a file such as "<a>", with 3 bytes, is taken as plain text.
    if (fileSize >= 4 && file.Read(magic, 4) == 4 && std::memcmp(magic, kContainerMagic, 4) == 0)
    {
        return ReadContainer(file, fileSize, text);
    }

    // The test for the magic has moved the read position, so plain text is read again from the
    // start.
    file.Seek(0, kSeekStart);
    text->assign(size_t(fileSize) + 1, 0);
    if (file.Read(text->data(), fileSize) != fileSize)
    {
        text->clear();
        return EXmlFileText::kReadFailed;
    }
    return EXmlFileText::kOk;
}

std::vector<char> NormaliseLineEnds(const char* text)
{
    const size_t length = std::strlen(text);
    std::vector<char> out(length + kParsePadding, 0);
    size_t written = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] == '\r')
        {
            out[written++] = '\n';
            // Looking one ahead stays in range, as the last character is followed by the
            // terminator. "a\r\n\rb" becomes "a\n\nb".
            if (text[i + 1] == '\n')
                ++i;
        }
        else
        {
            out[written++] = text[i];
        }
    }
    // The output never grows beyond the input and the bytes past written are still zero, so
    // shrinking leaves exactly the padding after the text.
    out.resize(written + kParsePadding, 0);
    return out;
}

} // namespace VT51
