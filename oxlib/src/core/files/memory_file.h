// Back end of a TFile on a registered block of memory (read-only; the block is not owned).
// Its resource-map reference is "&" + the block's address + "," + its size, both decimal.
#pragma once

#include <map>

#include "ox/file.h"

namespace VT51 {

class TMemoryFile : public TFileData
{
public:
    TMemoryFile() = default;
    ~TMemoryFile() override = default;

    // Registers the block under the lower-cased name; a null block removes the name as given.
    // The caller holds the resource-map lock.
    static void AddFile(std::map<str, str>& map, const str& name, const void* block, unsigned int size);
    // The reference of a block, and its address read back at the platform's pointer width.
    static str MakeReference(const void* block, unsigned int size);

    bool Open(const str& reference, EFileMode mode) override;
    bool Close() override;
    void Unget() override;
    void Seek(long offset, EFileSeek origin) override;
    uint32_t Size() override { return mSize; }
    int32_t Tell() override { return int32_t(mPosition); }
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void*, unsigned long) override { return 0; }
    bool AtEOF() override { return mPosition == mSize; }

private:
    const unsigned char* mBlock = nullptr;
    uint32_t mPosition = 0;
    uint32_t mSize = 0;
    int32_t mMode = 0;
};

} // namespace VT51
