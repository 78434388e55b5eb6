/*
 * Registers the entries of packed archives and serves each one as a window of bytes inside its
 * archive. ReadFlatFile checks an archive's table and maps the usable names to references holding
 * archive index, offset and size. Open parses such a reference, finds the archive in the shared
 * list and seeks to the entry. From then on mPosition counts from the entry's start, and the
 * archive itself is kept at mOffset plus mPosition.
 */
#include "core/files/flat_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/files/file_locks.h"
#include "core/files/seek_math.h"
#include "ox/oxos.h"

namespace VT51 {

// Shared by all flat files and guarded by FlatFileMutex. References hold positions in this list,
// so reordering or removing elements would make them name the wrong archive.
std::vector<str> TFlatFile::mFlatFiles;

namespace {

// Smallest table record: length byte, empty name, offset, size.
constexpr uint32_t kMinEntryBytes = 1 + 4 + 4;
constexpr uint32_t kHeaderBytes = 4 + 4;

// Assembles the value from little-endian bytes whatever the host's order: 01 02 00 00 gives 513.
bool ReadU32(TFile& file, uint32_t* value)
{
    unsigned char b[4];
    if (file.Read(b, 4) != 4)
        return false;
    *value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

struct TTableEntry
{
    str name;
    uint32_t offset;
    uint32_t size;
};

// The whole table, or false when it is cut short.
bool ReadTable(TFile& file, int32_t count, std::vector<TTableEntry>* entries)
{
    entries->reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        unsigned char length = 0;
        // The length byte is at most 255, which leaves room for the terminating zero.
        char name[256];
        TTableEntry entry;
        if (file.Read(&length, 1) != 1)
            return false;
        if (file.Read(name, length) != length)
            return false;
        name[length] = 0;
        if (!ReadU32(file, &entry.offset) || !ReadU32(file, &entry.size))
            return false;
        entry.name = str(name); // a name ends at its first zero byte
        // The map's keys are lower case, so a lookup must use a lower-case name.
        entry.name.downcase();
        entries->push_back(std::move(entry));
    }
    return true;
}

} // namespace

int TFlatFile::ReadFlatFile(std::map<str, str>& map, const str& path)
{
    TFileLock lock(FlatFileMutex());
    TFile file;
    if (!file.Open(path, kFileRead))
        return -1;
    // Filled beforehand so that a file shorter than 4 bytes fails the comparison instead of
    // comparing unset memory.
    char magic[4] = {'X', 'X', 'X', 'X'};
    file.Read(magic, 4);
    if (std::memcmp(magic, "OXPK", 4) != 0)
        return -1;

    uint32_t archiveSize = file.Size();
    uint32_t rawCount = 0;
    if (!ReadU32(file, &rawCount))
    {
        oxWriteDbg(str::getFormattedUnsafe("Warning: packed archive %s has no entry count; skipped.", path.get_utf8()));
        return -1;
    }
    int32_t count = int32_t(rawCount);
    if (count < 0)
        count = 0;
    // Bounds the count before ReadTable reserves memory for it. An archive of 100 bytes has 92
    // after the header, room for 10 records of 9 bytes; a count of 11 needs 99 and is refused. The
    // subtraction cannot wrap, as 8 bytes have been read by now.
    if (uint64_t(count) * kMinEntryBytes > uint64_t(archiveSize) - kHeaderBytes)
    {
        oxWriteDbg(str::getFormattedUnsafe(
            "Warning: packed archive %s claims %d entries, more than it can hold; skipped.", path.get_utf8(), count));
        return -1;
    }
    std::vector<TTableEntry> entries;
    if (!ReadTable(file, count, &entries))
    {
        oxWriteDbg(
            str::getFormattedUnsafe("Warning: packed archive %s has a table cut short; skipped.", path.get_utf8()));
        return -1;
    }
    file.Close();

    // Reading the same archive again (the localisation folder is scanned twice) keeps its index.
    auto known = std::find(mFlatFiles.begin(), mFlatFiles.end(), path);
    // For a new archive this is the list's old size, the very place push_back then fills.
    int index = int(known - mFlatFiles.begin());
    if (known == mFlatFiles.end())
        mFlatFiles.push_back(path);

    int registered = 0;
    int outside = 0;
    for (const TTableEntry& entry : entries)
    {
        // Added in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        if (uint64_t(entry.offset) + entry.size > archiveSize)
        {
            ++outside;
            continue;
        }
        if (entry.name.empty())
            continue;
        // Offset 300 and size 50 in the archive at index 2 become "@2:300,50". Assigning replaces
        // an entry of the same name.
        map[entry.name] = str::getFormattedUnsafe("@%d:%u,%u", index, entry.offset, entry.size);
        ++registered;
    }
    if (outside > 0)
        oxWriteDbg(str::getFormattedUnsafe("Warning: packed archive %s: %d entries reach past its end; left out.",
                                           path.get_utf8(), outside));
    return registered;
}

void TFlatFile::InitFlatFiles(const str& folder, const std::vector<str>& fileNames, std::map<str, str>& map)
{
    std::vector<std::string> names;
    for (const str& name : fileNames)
        if (name.find(".oxp") >= 0)
            names.emplace_back(name.get_utf8());
    // Sorting makes the overriding independent of the order the names came in: "b.oxp" wins over
    // "a.oxp".
    std::sort(names.begin(), names.end());
    // Later archives override earlier ones' names.
    for (const std::string& archive : names)
        ReadFlatFile(map, str("::") + folder + "/" + archive.c_str());
}

str TFlatFile::Source(const str& reference)
{
    long index = std::strtol(reference.get_utf8() + (reference.empty() ? 0 : 1), nullptr, 10);
    TFileLock lock(FlatFileMutex());
    if (index < 0 || size_t(index) >= mFlatFiles.size())
        return str();
    return mFlatFiles[size_t(index)];
}

bool TFlatFile::Open(const str& reference, EFileMode mode)
{
    Close();
    const char* text = reference.get_utf8();
    if (text[0] != '@')
        return false;
    long index = std::strtol(text + 1, nullptr, 10);
    {
        // Held while the list is read and the archive opened; the parsing below needs only the
        // reference.
        TFileLock lock(FlatFileMutex());
        if (index < 0 || size_t(index) >= mFlatFiles.size())
            return false;
        if (!mArchive.Open(mFlatFiles[size_t(index)], kFileRead))
            return false;
    }
    const char* colon = std::strchr(text, ':');
    const char* comma = std::strchr(text, ',');
    mOffset = colon ? uint32_t(std::strtoul(colon + 1, nullptr, 10)) : 0;
    mSize = comma ? uint32_t(std::strtoul(comma + 1, nullptr, 10)) : 0;
    mMode = mode;
    mAtEnd = false;
    mArchive.Seek(long(mOffset), kSeekStart);
    mPosition = 0;
    return true;
}

bool TFlatFile::Close()
{
    mSize = 0;
    mPosition = 0;
    mArchive.Close();
    mAtEnd = true;
    return true;
}

void TFlatFile::Unget()
{
    // Steps back by seeking, so it can be repeated down to the entry's start, unlike the single
    // byte of a disk file.
    if (mPosition == 0)
        return;
    --mPosition;
    mArchive.Seek(long(mOffset) + long(mPosition), kSeekStart);
    mAtEnd = false;
}

void TFlatFile::Seek(long offset, EFileSeek origin)
{
    bool clamped = false;
    mPosition = SeekTarget(mPosition, mSize, offset, origin, &clamped);
    // A clamped seek leaves the end flag as it was.
    if (!clamped)
        mAtEnd = false;
    mArchive.Seek(long(mOffset) + long(mPosition), kSeekStart);
}

unsigned long TFlatFile::Read(void* buffer, unsigned long count)
{
    if (!mArchive.IsValid())
        return 0;
    // Keeps a read from running into the next entry. With size 50 and position 45, asking for 10
    // gives 5 and sets the end flag; asking for exactly 5 does not set it.
    if (uint64_t(mPosition) + count > mSize)
    {
        mAtEnd = true;
        count = mSize - mPosition;
    }
    if (count == 0)
        return 0;
    unsigned long got = mArchive.Read(buffer, count);
    // Advances by what arrived, not by what was asked, to stay in step with the archive's own
    // position.
    mPosition += uint32_t(got);
    return got;
}

} // namespace VT51
