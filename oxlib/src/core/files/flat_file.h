// Back end of a TFile on one entry of a packed ".oxp" archive, and the reading of archive
// tables into the resource map.
//
// Archive format (numbers little-endian): "OXPK", signed 32-bit entry count, then per entry an
// 8-bit name length L, L name bytes (the entry's relative name, "/" separated), an unsigned
// 32-bit offset of its data from the start of the archive and an unsigned 32-bit size. Entry
// data are stored raw. An entry's resource-map reference is "@index:offset,size".
#pragma once

#include <map>
#include <vector>

#include "ox/file.h"

namespace VT51 {

class TFlatFile : public TFileData
{
public:
    TFlatFile() = default;
    ~TFlatFile() override = default;

    // Reads every archive among the names of the files the folder holds (a name containing
    // ".oxp"), in byte order of the names, into the map, from where the folder holds it. The
    // caller holds the resource-map lock.
    static void InitFlatFiles(const str& folder, const std::vector<str>& fileNames, std::map<str, str>& map);
    // Reads one archive's table into the map under lower-cased entry names. A table that cannot
    // fit in the file, or is cut short, rejects the whole archive; entries whose data reach past
    // the end of the archive are left out. Returns the number of entries registered, -1 when
    // the file is not an archive or is rejected.
    static int ReadFlatFile(std::map<str, str>& map, const str& path);
    // The path of the archive an "@" reference points into, as registered; empty when unknown.
    static str Source(const str& reference);

    // Opens the archive for reading (whatever the mode) and moves to the entry's start.
    bool Open(const str& reference, EFileMode mode) override;
    bool Close() override;
    void Unget() override;
    // Positions outside the entry, a negative one included, end at its end.
    void Seek(long offset, EFileSeek origin) override;
    uint32_t Size() override { return mSize; }
    int32_t Tell() override { return int32_t(mPosition); }
    // Clamped at the entry's end; only a request that goes past the end sets the end flag.
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void*, unsigned long) override { return 0; }
    bool AtEOF() override { return mAtEnd; }

private:
    TFile mArchive;
    int32_t mMode = 0;
    uint32_t mOffset = 0;
    uint32_t mSize = 0;
    uint32_t mPosition = 0;
    bool mAtEnd = false;

    // Registered archive paths; an archive's index is its place. Guarded by FlatFileMutex().
    static std::vector<str> mFlatFiles;
};

} // namespace VT51
