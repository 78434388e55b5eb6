// The file handle: picks the back end a logical name resolves to and forwards to it.
#include "ox/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/files/disk_file.h"
#include "core/files/flat_file.h"
#include "core/files/memory_file.h"
#include "core/files/string_file.h"

namespace VT51 {

namespace {

// Makes every missing folder along a disk path before it is opened for writing. A folder
// that cannot be made is left to the open of the file itself to fail.
void MakeFoldersFor(const str& path)
{
    std::string text = path.get_utf8();
    // The search starts at 1 so that a leading slash is not taken for a folder. "/a/b/c.dat" makes
    // "/a", then "/a/b"; the file name has no slash after it and is never made.
    for (size_t slash = text.find('/', 1); slash != std::string::npos; slash = text.find('/', slash + 1))
    {
        std::string folder = text.substr(0, slash);
        // A doubled slash yields a piece such as "a/", whose folder was already handled as "a".
        if (folder.empty() || folder.back() == '/')
            continue;
        if (access(folder.c_str(), F_OK) != 0)
            mkdir(folder.c_str(), 0755);
    }
}

// The reference's first character chooses the back end; the caller owns the new object, which is
// not open yet.
TFileData* MakeBackEnd(const str& reference)
{
    switch (reference.get_utf8()[0])
    {
    case '@': return new TFlatFile;
    case '&': return new TMemoryFile;
    default: return new TDiskFileData;
    }
}

} // namespace

TFile::TFile() : mData(nullptr) {}

TFile::~TFile()
{
    Close();
}

bool TFile::Open(const str& name, EFileMode mode)
{
    Close();
    // This name skips the translation and gets a string back end of its own.
    if (name == "buffer:")
    {
        mData = new TStringFileData;
        mData->Open(str(), mode);
        return true;
    }
    str reference = TranslateResource(name, mode <= 0);
    if (reference.empty())
        return false;
    TFileData* data = MakeBackEnd(reference);
    char mark = reference.get_utf8()[0];
    if (mode > 0 && mark != '@' && mark != '&')
        MakeFoldersFor(reference);
    // The handle adopts the back end only once it is open, so a failed Open leaves mData null and
    // every later call on its harmless default.
    if (!data->Open(reference, mode))
    {
        delete data;
        return false;
    }
    mData = data;
    return true;
}

bool TFile::Close()
{
    // The result is taken before the back end is deleted, since a late write error may show only
    // here. A handle with nothing open counts as closed.
    const bool closed = !mData || mData->Close();
    delete mData;
    mData = nullptr;
    return closed;
}

unsigned long TFile::Read(void* buffer, unsigned long count)
{
    return mData ? mData->Read(buffer, count) : 0;
}

unsigned long TFile::Write(const void* data, unsigned long count)
{
    return mData ? mData->Write(data, count) : 0;
}

void TFile::Seek(long offset, EFileSeek origin)
{
    if (mData)
        mData->Seek(offset, origin);
}

int32_t TFile::Tell()
{
    return mData ? mData->Tell() : -1;
}

uint32_t TFile::Size()
{
    return mData ? mData->Size() : 0;
}

bool TFile::AtEOF()
{
    // True without a back end, so a loop that reads until the end stops.
    return mData ? mData->AtEOF() : true;
}

void TFile::Unget()
{
    if (mData)
        mData->Unget();
}

void* TFile::GetBase()
{
    return mData ? mData->GetBase() : nullptr;
}

// Needs a back end that exposes its content in memory; a null base or a size of 0 gives an empty
// string.
str TFile::AsString()
{
    const void* base = GetBase();
    uint32_t size = Size();
    if (!base || size == 0)
        return str();
    return str(static_cast<const char*>(base), int(size));
}

// The caller owns the returned file and deletes it; null means it could not be opened.
TFile* oxOpen(const str& name, EFileMode mode)
{
    TFile* file = new TFile;
    if (file->Open(name, mode))
        return file;
    delete file;
    return nullptr;
}

bool oxAccess(const str& path, int mode)
{
    return !path.empty() && access(path.get_utf8(), mode) == 0;
}

} // namespace VT51
