// Fuzz target: a CAF file of IMA4 packets, opened as a sound source and decoded to its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/sound/caf_reader.h"
#include "ox/file.h"
#include "ox/sounddatasource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VT51;
    static const uint8_t kEmpty = 0;
    TFile::AddMemoryFile("fuzz/input.caf", size ? data : &kEmpty, unsigned(size));
    {
        TIma4DataSource source;
        if (source.InitFromFile("fuzz/input.caf", true))
        {
            // Whole reads, then reads that start inside packets with odd counts.
            std::vector<uint8_t> buffer(0x20000);
            uint64_t length = source.GetRawLength();
            uint32_t position = 0;
            for (int reads = 0; reads < 64 && position < length; ++reads)
            {
                uint32_t got = source.Read(buffer.data(), position, uint32_t(buffer.size()));
                if (got == 0)
                    break;
                position += got;
            }
            for (uint32_t at = 1; at < 4096 && at < length; at += 333)
                source.Read(buffer.data(), at, 777);
        }
    }
    TFile::AddMemoryFile("fuzz/input.caf", nullptr, 0);
    return 0;
}
