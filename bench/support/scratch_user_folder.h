// A private user data folder for one benchmark run (a temporary folder with the encryption key
// set), removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/str.h"

// Points the process-wide user data directories at a fresh temporary folder while the object
// lives, then clears them and deletes the folder, so instances must not overlap.
class TScratchUserFolder
{
public:
    TScratchUserFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ox-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern then holds the created folder's name;
        // on failure mRoot stays empty.
        if (mkdtemp(pattern.data()))
            mRoot = pattern;
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str((mRoot / "user").c_str()), VT51::str((mRoot / "common").c_str()),
                                     VT51::str((mRoot / "desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "QmVuY2hLZXkx");
    }
    ~TScratchUserFolder()
    {
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(VT51::str(), VT51::str(), VT51::str());
        std::error_code error;
        // The error_code overload reports a failed removal without throwing a filesystem error out
        // of the destructor.
        if (!mRoot.empty())
            std::filesystem::remove_all(mRoot, error);
    }
    TScratchUserFolder(const TScratchUserFolder&) = delete;
    TScratchUserFolder& operator=(const TScratchUserFolder&) = delete;

private:
    std::filesystem::path mRoot;
};
