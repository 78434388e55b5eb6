/*
 * Supplies the call-backs through which vorbisfile reads Ogg data, either straight from a TFile or
 * from a TOggMem copy. FromFile fills such a copy, and the ogg_mem functions then move its
 * position between 0 and size. The close call-back of each set releases the source, so a
 * successfully opened decoder owns it.
 */
#include "core/sound/ogg_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ox/file.h"

namespace VT51 {
namespace {

size_t oxReadFunc(void* buffer, size_t itemSize, size_t itemCount, void* source)
{
    TFile* file = static_cast<TFile*>(source);
    if (!file || itemSize == 0)
        return 0;
    unsigned long got = file->Read(buffer, (unsigned long)(itemSize * itemCount));
    // With items of 4 bytes, a read of 10 bytes counts 2 items and steps back 2 bytes.
    size_t items = got / itemSize;
    size_t partial = got - items * itemSize;
    // Only whole items count: step back over the part of one that was read.
    if (partial)
        file->Seek(-long(partial), kSeekCurrent);
    return items;
}

int oxSeekFunc(void* source, ogg_int64_t offset, int origin)
{
    TFile* file = static_cast<TFile*>(source);
    if (!file)
        return -1;
    EFileSeek mode = origin == SEEK_SET ? kSeekStart : origin == SEEK_END ? kSeekEnd : kSeekCurrent;
    file->Seek(long(offset), mode);
    return 0;
}

int oxCloseFunc(void* source)
{
    oxClose(static_cast<TFile*>(source));
    return 0;
}

long oxTellFunc(void* source)
{
    TFile* file = static_cast<TFile*>(source);
    return file ? long(file->Tell()) : -1;
}

} // namespace

ov_callbacks OggFileCallbacks()
{
    return ov_callbacks{oxReadFunc, oxSeekFunc, oxCloseFunc, oxTellFunc};
}

// The file stays open and remains the caller's; the result must be released with ogg_mem_close.
TOggMem* TOggMem::FromFile(TFile* file)
{
    // The size is found by seeking to the end, so the file must be rewound before the read.
    file->Seek(0, kSeekEnd);
    int32_t size = file->Tell();
    file->Seek(0, kSeekStart);
    if (size < 0)
        return nullptr;
    auto* mem = new TOggMem;
    mem->size = size;
    mem->data = new uint8_t[size_t(size) + 1];
    // A short read counts as failure, and the half-filled copy is freed here.
    if (file->Read(mem->data, (unsigned long)size) != (unsigned long)size)
    {
        ogg_mem_close(mem);
        return nullptr;
    }
    return mem;
}

size_t TOggMem::ogg_mem_read(void* buffer, size_t itemSize, size_t itemCount, void* source)
{
    auto* mem = static_cast<TOggMem*>(source);
    if (!mem)
        return 0;
    // Never negative, because seeking clamps the position and reading stops at size; at the end it
    // is 0 and nothing is copied.
    size_t left = size_t(mem->size - mem->position);
    size_t bytes = std::min(itemSize * itemCount, left);
    std::memcpy(buffer, mem->data + mem->position, bytes);
    mem->position += int32_t(bytes);
    return bytes;
}

int TOggMem::ogg_mem_seek(void* source, ogg_int64_t offset, int origin)
{
    auto* mem = static_cast<TOggMem*>(source);
    if (!mem)
        return -1;
    ogg_int64_t target;
    switch (origin)
    {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = mem->position + offset; break;
    case SEEK_END: target = mem->size + offset; break;
    default: return -1;
    }
    // Targets outside the data stop at its edges and still succeed: with size 100, 10 past the end
    // becomes 100.
    mem->position = int32_t(std::clamp<ogg_int64_t>(target, 0, mem->size));
    return 0;
}

// Accepts null, which TOggDataSource passes when FromFile has failed.
int TOggMem::ogg_mem_close(void* source)
{
    auto* mem = static_cast<TOggMem*>(source);
    if (!mem)
        return 0;
    delete[] mem->data;
    delete mem;
    return 0;
}

long TOggMem::ogg_mem_tell(void* source)
{
    auto* mem = static_cast<TOggMem*>(source);
    return mem ? long(mem->position) : -1;
}

ov_callbacks OggMemCallbacks()
{
    // The order is fixed by ov_callbacks: read, seek, close, tell.
    return ov_callbacks{TOggMem::ogg_mem_read, TOggMem::ogg_mem_seek, TOggMem::ogg_mem_close, TOggMem::ogg_mem_tell};
}

} // namespace VT51
