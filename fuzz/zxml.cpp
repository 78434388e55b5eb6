// Arbitrary bytes loaded as an XML document through the file layer: as they are (so "ZXML"
// headers with any lengths and streams are read), and packed into a well-formed container
// (so the parser behind the decompression sees them too). A loaded document is printed back.
// The bytes are also parsed as text, and the tree built must never nest deeper than the
// nesting scanner (which guards the recursive parser) measured.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/xml/xml_nesting.h"
#include "ox/file.h"
#include "ox/xml.h"

namespace {

void LoadAndPrint(const uint8_t* data, size_t size)
{
    VT51::TFile file;
    if (!file.Open("buffer:", VT51::kFileReadWrite))
        return;
    file.Write(data, size);
    VT51::TiXmlDocument document;
    if (document.LoadFile(&file))
        (void)document.AsString();
}

void CheckNesting(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (VT51::TiXmlEncoding encoding : {VT51::TIXML_ENCODING_UNKNOWN, VT51::TIXML_ENCODING_UTF8})
    {
        VT51::TiXmlDocument document;
        document.Parse(VT51::str(text.data(), int(size)), encoding);
        if (VT51::ElementDepth(document) > VT51::ScanXmlNesting(text, encoding).depth)
            std::abort();
    }
}

std::vector<uint8_t> Container(const uint8_t* data, size_t size)
{
    uLongf packedSize = compressBound(size);
    std::vector<uint8_t> out(12 + packedSize);
    if (compress(out.data() + 12, &packedSize, data, size) != Z_OK)
        return {};
    out.resize(12 + packedSize);
    const uint32_t lengths[2] = {uint32_t(packedSize), uint32_t(size)};
    out[0] = 'Z', out[1] = 'X', out[2] = 'M', out[3] = 'L';
    for (int i = 0; i < 8; ++i)
        out[4 + i] = uint8_t(lengths[i / 4] >> (8 * (i % 4)));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadAndPrint(data, size);
    CheckNesting(data, size);
    const std::vector<uint8_t> packed = Container(data, size);
    if (!packed.empty())
        LoadAndPrint(packed.data(), packed.size());
    return 0;
}
