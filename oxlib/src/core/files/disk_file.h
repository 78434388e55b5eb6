// Back end of a TFile on a disk file, through the standard library's streams.
#pragma once

#include <cstdio>

#include "ox/file.h"

namespace VT51 {

class TDiskFileData : public TFileData
{
public:
    TDiskFileData() = default;
    ~TDiskFileData() override;

    // "w" for kFileWrite, "a" for kFileAppend, "r+" for kFileReadWrite, "r" otherwise.
    bool Open(const str& path, EFileMode mode) override;
    bool Close() override;
    // Pushes the last byte read back into the stream, once.
    void Unget() override;
    void Seek(long offset, EFileSeek origin) override;
    uint32_t Size() override;
    int32_t Tell() override;
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void* data, unsigned long count) override;
    bool AtEOF() override;

private:
    std::FILE* mStream = nullptr;
    int32_t mLastByte = -1;
};

} // namespace VT51
