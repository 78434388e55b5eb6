/*
 * Moves the process into a temporary folder and back. The constructor saves the working folder and
 * XDG_DATA_HOME before changing them, and the destructor restores both, so scopes must nest. Both
 * settings are process-wide, as is the platform object.
 */
#include "support/scratch_platform.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/platform/config.h"
#include "ox/file.h"
#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51::Testing {

TScratchResources::TScratchResources()
{
    char buffer[4096];
    mOldCwd = getcwd(buffer, sizeof buffer) ? buffer : ".";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        mHadXdg = true, mOldXdg = xdg;

    // mkdtemp writes the unique name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/ox-shell-XXXXXX";
    mRoot = mkdtemp(pattern);
    std::filesystem::create_directories(mRoot + "/assets");
    setenv("XDG_DATA_HOME", (mRoot + "/data").c_str(), 1);
    if (chdir(mRoot.c_str()) != 0)
        std::abort();
    TConfig::Clear();
    TFile::ShutDownFileSystem();
}

TScratchResources::~TScratchResources()
{
    TConfig::Clear();
    TFile::ShutDownFileSystem();
    TFile::mPrevora = false;
    if (chdir(mOldCwd.c_str()) != 0)
        std::abort();
    if (mHadXdg)
        setenv("XDG_DATA_HOME", mOldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
}

void TScratchResources::WriteFile(const std::string& relativePath, const std::string& bytes) const
{
    const std::filesystem::path path = std::filesystem::path(mRoot) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TScratchPlatform::TScratchPlatform()
{
    // The pointer is not kept; the destructor finds the object through GetInstance().
    new TPlatform(new TPlatformData(nullptr, nullptr, nullptr));
}

TScratchPlatform::~TScratchPlatform()
{
    TGameState::Delete();
    delete TPlatform::GetInstance();
}

} // namespace VT51::Testing
