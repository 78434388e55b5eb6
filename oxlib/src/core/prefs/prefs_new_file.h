#pragma once
// A new preferences file made whole beside the file it is to become, and only then renamed into
// its place: a start cut short never leaves a half-made or empty file under the name, and a
// damaged file stays where it is until what could be read of it is safely in its successor.
//
//   TPrefsNewFile file(path);                       // laid out, under a temporary name
//   if (file.IsReady() && <fill file.GetDb() in committed transactions>) file.Place();
#include <string>

struct sqlite3;

namespace VT51 {

class TPrefsNewFile
{
public:
    // Creates the temporary (with the mode of the file at path, when there is one) and writes
    // the empty layout into it.
    explicit TPrefsNewFile(std::string path);
    // A file not placed is removed.
    ~TPrefsNewFile();
    TPrefsNewFile(const TPrefsNewFile&) = delete;
    TPrefsNewFile& operator=(const TPrefsNewFile&) = delete;

    bool IsReady() const { return mDb != nullptr; }
    // The open temporary, commits synchronised to the disk; null when it could not be made.
    sqlite3* GetDb() const { return mDb; }
    // Why the file could not be made or placed.
    const std::string& GetError() const { return mError; }

    // Closes the database, syncs the file and renames it over the path. False (with the error
    // kept) when the path keeps what it held.
    bool Place();

private:
    void Fail(std::string error);
    void Discard();

    std::string mPath;
    std::string mTemporary;
    int mFd = -1; // held open: its lock keeps the temporary from being taken for a stale one
    sqlite3* mDb = nullptr;
    std::string mError;
};

} // namespace VT51
