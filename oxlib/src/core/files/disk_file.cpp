/*
 * Carries out the file operations on a C stream. Without an open stream the methods do nothing and
 * report an empty file at its end. Read remembers the last byte it got so that Unget can push it
 * back; Unget, Seek and Close forget it.
 */
#include "core/files/disk_file.h"

#include "core/files/data_folder_lock.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

TDiskFileData::~TDiskFileData()
{
    Close();
}

bool TDiskFileData::Open(const str& path, EFileMode mode)
{
    Close();
    if (path.empty())
        return false;
    const char* how = "rb";
    switch (mode)
    {
    case kFileWrite: how = "wb"; break;
    case kFileAppend: how = "ab"; break;
    case kFileReadWrite: how = "r+b"; break;
    default: break;
    }
    // Asked before fopen, because "wb" empties an existing file as it opens it and "ab" creates a
    // missing one.
    if (mode != kFileRead && !MayWriteIn(path.get_utf8()))
    {
        oxWriteDbg(str::getFormatted("%s is not written: another running start of the game holds its folder.", path));
        return false;
    }
    mStream = std::fopen(path.get_utf8(), how);
    return mStream != nullptr;
}

bool TDiskFileData::Close()
{
    // fclose writes what is still buffered: a full disk often shows only here.
    const bool closed = !mStream || std::fclose(mStream) == 0;
    mStream = nullptr;
    mLastByte = -1;
    return closed;
}

void TDiskFileData::Unget()
{
    if (!mStream || mLastByte < 0)
        return;
    std::ungetc(mLastByte, mStream);
    mLastByte = -1;
}

void TDiskFileData::Seek(long offset, EFileSeek origin)
{
    if (!mStream)
        return;
    int whence = SEEK_SET;
    if (origin == kSeekCurrent)
        whence = SEEK_CUR;
    else if (origin == kSeekEnd)
        whence = SEEK_END;
    std::fseek(mStream, offset, whence);
    // The remembered byte no longer sits just before the position.
    mLastByte = -1;
}

// Measures by moving to the end and back, so the caller's position is kept.
uint32_t TDiskFileData::Size()
{
    if (!mStream)
        return 0;
    long here = std::ftell(mStream);
    std::fseek(mStream, 0, SEEK_END);
    long size = std::ftell(mStream);
    std::fseek(mStream, here, SEEK_SET);
    // ftell reports failure as -1, which would otherwise turn into 4294967295.
    return size < 0 ? 0 : uint32_t(size);
}

int32_t TDiskFileData::Tell()
{
    if (!mStream)
        return 0;
    return int32_t(std::ftell(mStream));
}

unsigned long TDiskFileData::Read(void* buffer, unsigned long count)
{
    if (!mStream || count == 0)
        return 0;
    size_t got = std::fread(buffer, 1, count, mStream);
    // A short read remembers the last byte that arrived: 3 bytes got out of 10 leave buffer[2].
    if (got > 0)
        mLastByte = static_cast<unsigned char*>(buffer)[got - 1];
    return got;
}

unsigned long TDiskFileData::Write(const void* data, unsigned long count)
{
    if (!mStream || count == 0)
        return 0;
    return std::fwrite(data, 1, count, mStream);
}

bool TDiskFileData::AtEOF()
{
    // feof turns true only after a read has tried to pass the end; reading exactly the last byte
    // leaves it false.
    return !mStream || std::feof(mStream);
}

} // namespace VT51
