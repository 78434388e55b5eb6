// Packs an XML file into the engine's "ZXML" container: "ZXML", the compressed length and the
// text length (32-bit little-endian), then the zlib stream of the text. The input must be a
// well-formed document, and the written container is read back to check it loads the same.
//   zxml <input.xml> <output>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ox/str.h"
#include "ox/xml.h"

namespace {

// Lowest byte first: 0x00012345 becomes 45 23 01 00. The braces build the string from exactly four
// chars, so zero bytes are kept.
std::string LittleEndian32(uint32_t value)
{
    return std::string{char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF), char(value >> 24)};
}

bool Pack(const std::string& text, std::string* container)
{
    // packedSize goes into compress2 as the buffer's capacity and comes back as the real stream
    // length. compressBound gives the worst case, so even incompressible text fits.
    uLongf packedSize = compressBound(text.size());
    std::string stream(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                  text.size(), Z_BEST_COMPRESSION) != Z_OK)
    {
        return false;
    }
    // Drops the unused tail before the length goes into the header; the container is then 12 bytes
    // longer than the stream.
    stream.resize(packedSize);
    *container = "ZXML" + LittleEndian32(uint32_t(stream.size())) + LittleEndian32(uint32_t(text.size())) + stream;
    return true;
}

VT51::str RealName(const char* path)
{
    return VT51::str("::") + path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <input.xml> <output>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "zxml: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Pack casts the length to 32 bits, so without this check a text of 4 GiB plus 5 bytes would
    // be recorded as 5 bytes long.
    if (text.size() > UINT32_MAX)
    {
        std::fprintf(stderr, "zxml: %s is too large for the container\n", argv[1]);
        return 1;
    }

    VT51::TiXmlDocument original;
    // Parsing comes before any output is written, so a malformed input leaves the output path
    // untouched. The parsed document is kept for the comparison at the end.
    if (!original.LoadFile(RealName(argv[1])))
    {
        std::fprintf(stderr, "zxml: %s: %s (line %d, column %d)\n", argv[1], original.ErrorDesc(), original.ErrorRow(),
                     original.ErrorCol());
        return 1;
    }

    std::string container;
    if (!Pack(text, &container))
    {
        std::fprintf(stderr, "zxml: compression failed\n");
        return 1;
    }
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before it
        // is loaded again below.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        if (!out.write(container.data(), std::streamsize(container.size())))
        {
            std::fprintf(stderr, "zxml: cannot write %s\n", argv[2]);
            return 1;
        }
    }

    VT51::TiXmlDocument packed;
    // Compares the two documents as serialised by AsString, not the raw bytes. On a mismatch the
    // written file stays in place, so a calling build must go by the exit status.
    if (!packed.LoadFile(RealName(argv[2])) || packed.AsString() != original.AsString())
    {
        std::fprintf(stderr, "zxml: %s does not read back as %s\n", argv[2], argv[1]);
        return 1;
    }
    std::printf("%s: %zu bytes -> %zu bytes\n", argv[2], text.size(), container.size());
    return 0;
}
