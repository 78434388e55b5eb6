// Arbitrary bytes loaded as an XML document through the file layer: as they are (so "ZXML"
// headers with any lengths and streams are read), and packed into a well-formed container
// (so the parser behind the decompression sees them too). A loaded document is printed back.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "ox/file.h"
#include "ox/xml.h"

namespace {

void LoadAndPrint(const uint8_t* data, size_t size)
{
    VT51::TFile file;
    if (!file.Open("buffer:", VT51::eFileReadWrite)) return;
    file.Write(data, size);
    VT51::TiXmlDocument document;
    if (document.LoadFile(&file)) (void)document.AsString();
}

std::vector<uint8_t> Container(const uint8_t* data, size_t size)
{
    uLongf packedSize = compressBound(size);
    std::vector<uint8_t> out(12 + packedSize);
    if (compress(out.data() + 12, &packedSize, data, size) != Z_OK) return {};
    out.resize(12 + packedSize);
    const uint32_t lengths[2] = {uint32_t(packedSize), uint32_t(size)};
    out[0] = 'Z', out[1] = 'X', out[2] = 'M', out[3] = 'L';
    for (int i = 0; i < 8; ++i) out[4 + i] = uint8_t(lengths[i / 4] >> (8 * (i % 4)));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadAndPrint(data, size);
    const std::vector<uint8_t> packed = Container(data, size);
    if (!packed.empty()) LoadAndPrint(packed.data(), packed.size());
    return 0;
}
