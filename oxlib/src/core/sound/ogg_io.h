// The decoder's input call-backs: over an engine file (streamed sounds) and over a copy of the
// whole file in memory (in-memory sounds).
#pragma once

#include <cstddef>
#include <cstdint>

// The library's own static call-back sets are not used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace VT51 {

class TFile;

// Call-backs whose source is a TFile*, which the close call-back closes and deletes.
ov_callbacks OggFileCallbacks();

// The whole file in memory; the close call-back frees it.
struct TOggMem
{
    uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t position = 0;

    // Reads the whole file into memory (the file stays open). Null when it cannot be read whole.
    static TOggMem* FromFile(TFile* file);

    static size_t ogg_mem_read(void* buffer, size_t itemSize, size_t itemCount, void* source);
    static int ogg_mem_seek(void* source, ogg_int64_t offset, int origin);
    static int ogg_mem_close(void* source);
    static long ogg_mem_tell(void* source);
};

ov_callbacks OggMemCallbacks();

} // namespace VT51
