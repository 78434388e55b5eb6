// The engine's file layer. Every file the engine and the game read or write goes through a
// TFile: a handle opened by a logical name that owns one back end doing the actual input and
// output. The name decides the back end:
//   "buffer:"                 a new, growable in-memory buffer (see TFile::AsString);
//   "user:x", "common:x",     a path below the user, common or desktop data folder;
//   "desktop:x"               writing creates the missing folders;
//   "::path"                  a real path, passed through (relative to the working folder);
//   "assets/x"                the asset x;
//   "x"                       an asset registered by the start-up scan: a loose file below
//                             "assets/", an entry of a packed ".oxp" archive or a registered
//                             memory block. Asset keys are lower case and look-ups do not lower
//                             the name, so asset names are written in lower case.
// Libraries written against the standard file functions reach the same handles through the
// plain ox_* wrappers at the end of this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>

#include "ox/str.h"

namespace VT51 {

// Open mode. 0 or below reads (strict name translation, no folder creation); above 0 writes.
enum EFileMode : int32_t
{
    kFileRead = 0,
    kFileWrite = 1,
    kFileAppend = 2,
    kFileReadWrite = 3,
};

// Seek origin. NOTE: these differ from the standard library's (there 0 is the start): every
// caller, the plain wrappers included, passes these values.
enum EFileSeek : int32_t
{
    kSeekCurrent = 0,
    kSeekStart = 1,
    kSeekEnd = 2,
};

// Abstract back end of a TFile: disk file, archive entry, memory block or buffer.
class TFileData
{
public:
    virtual ~TFileData() = default;
    // Attach to the physical reference (a path, "@..." archive entry or "&..." memory block).
    virtual bool Open(const str& name, EFileMode mode) = 0;
    // False when bytes written earlier could not all reach the file (a disk file's buffer that
    // failed to flush as it closed); true for a back end that was not open.
    virtual bool Close() = 0;
    // Step back over the last byte read.
    virtual void Unget() = 0;
    virtual void Seek(long offset, EFileSeek origin) = 0;
    virtual uint32_t Size() = 0;
    virtual int32_t Tell() = 0;
    virtual unsigned long Read(void* buffer, unsigned long count) = 0;
    virtual unsigned long Write(const void* data, unsigned long count) = 0;
    virtual bool AtEOF() = 0;
    // The back end's bytes in memory; only the buffer back end has them.
    virtual void* GetBase() { return nullptr; }
};

class TFile
{
public:
    TFile();
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Closes the handle first; false when the name does not resolve or the back end fails.
    bool Open(const str& name, EFileMode mode = kFileRead);
    // Closes the handle (a closed one stays closed). False when its back end could not finish
    // writing: a disk file's last buffered bytes can fail only here, so a written file is
    // whole only when this answers true.
    bool Close();
    bool IsValid() const { return mData != nullptr; }

    // While closed: Read/Write 0, Seek nothing, Tell -1, Size 0, AtEOF true, GetBase null.
    unsigned long Read(void* buffer, unsigned long count);
    unsigned long Write(const void* data, unsigned long count);
    void Seek(long offset, EFileSeek origin);
    int32_t Tell();
    uint32_t Size();
    bool AtEOF();
    void Unget();
    void* GetBase();
    // The open back end's bytes in memory (only a "buffer:" file has them) as a string;
    // empty for every other back end.
    str AsString();

    // --- logical names ---
    // Physical reference of a logical name, or empty. strict (used for reading) applies the
    // ignore list and requires data-folder files to exist.
    static str TranslateResource(const str& name, bool strict);
    static bool Exists(const str& name);
    // Where a name comes from: the archive path for an archive entry, "memoryfile" for a
    // memory block, "filesystem" for a disk file, empty when it does not resolve.
    static str Source(const str& name);

    // --- the resource map ---
    // The start-up scan: built-in memory files, the ignore list, "assets", then the user and
    // common folders. Runs once on the main thread before other threads open files.
    static void ScanForResources();
    // One folder, recursively, registering keys prefix + relative lower-cased name.
    static void ScanFolderForResources(const str& folder, const str& prefix);
    // Walks the registered keys below a folder in ascending order: start with an empty
    // *current and call again with the previous answer until false.
    static bool GetNextFile(const str& folder, str* current, bool recursive);
    // Registers a block of memory (not owned; must stay valid and unchanged while registered)
    // under the lower-cased name; null data removes the entry of the name as given.
    static void AddMemoryFile(const str& name, const void* data, unsigned int size);

    // --- the ignore list ---
    // Whitespace-separated names, lowered; "-*" empties the list (result true).
    static bool InternalAddFileMask(const char* text, bool add);
    static bool FileAllowed(const str& name);

    // The folders behind "user:", "common:" and "desktop:" (no trailing separator).
    static void SetUserDataDirs(const str& user, const str& common, const str& desktop);
    // Empties the resource map; the ignore list and the archive list stay.
    static void ShutDownFileSystem();

    // --- process-wide state ---
    static str mUserDir;
    static str mCommonDir;
    static str mDesktopDir;
    // Logical name -> physical reference. Guarded by the resource-map lock: touch it only
    // through the operations above.
    static std::map<str, str> mResourceMap;
    static std::set<str> mIgnoredFiles;
    // The application's resource folder as recorded at start (informational; relative paths
    // resolve against the working folder).
    static str mActiveDir;
    // The asset folder inside the resource folder: the folder the start-up scan registers and
    // "::assets/settings.xml" stands for. "assets" unless the program was given an asset
    // folder of another name.
    static str mAssetFolder;
    // Reads the ignore list from "prevora.txt" instead of "final.txt".
    static bool mPrevora;
    // Registers the platform's built-in memory files; the scan calls it first so that a file
    // of the same name found on disk replaces the built-in one. Set by the platform object.
    static void (*mRegisterBuiltInFiles)();

private:
    TFileData* mData;
};

// A new handle opened by name, or null (nothing to delete) on failure.
TFile* oxOpen(const str& name, EFileMode mode);
// The system's access() on a path: mode 4 readable, 6 readable and writable.
bool oxAccess(const str& path, int mode);

} // namespace VT51

// Plain wrappers for the libraries that read files through standard-style calls. Seek origins
// are the engine's (kSeekCurrent 0, kSeekStart 1, kSeekEnd 2). A null file is tolerated.
extern "C" {
VT51::TFile* oxOpen(const char* name, int mode);
void oxClose(VT51::TFile* file);
unsigned long oxRead(VT51::TFile* file, void* buffer, unsigned long count);
unsigned long oxWrite(VT51::TFile* file, const void* data, unsigned long count);
// 0, or -1 for a null file.
int oxSeek(VT51::TFile* file, long offset, int origin);
long oxTell(VT51::TFile* file);
int oxEof(VT51::TFile* file);
// 1 when the handle has no back end.
int oxError(VT51::TFile* file);
// The next byte as 0..255, or -1 at the end.
int oxGetc(VT51::TFile* file);
void oxUngetc(VT51::TFile* file);
// Reads one line (at most size - 1 bytes, line break kept, "\r\n" and lone "\r" ends read as
// line ends), zero-terminated. Answers a pointer to the terminating zero (the END of the text),
// or null when nothing was read because the file is at its end. A last line without a line
// break is delivered.
char* oxGets(VT51::TFile* file, char* buffer, int size);
bool oxExists(const char* name);
}
