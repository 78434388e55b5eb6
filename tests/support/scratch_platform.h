// A scratch resource folder for tests of the platform object and the application shell: a
// fresh temporary folder becomes the working folder (its "assets/" is the asset folder),
// XDG_DATA_HOME points below it, and the configuration is emptied before and after.
#pragma once

#include <string>

#include "ox/str.h"

namespace VT51::Testing {

class TScratchResources
{
public:
    TScratchResources();
    ~TScratchResources();
    TScratchResources(const TScratchResources&) = delete;
    TScratchResources& operator=(const TScratchResources&) = delete;

    // Writes a file below the scratch folder, making its folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;
    const std::string& Root() const { return mRoot; }

private:
    std::string mRoot;
    std::string mOldCwd;
    std::string mOldXdg;
    bool mHadXdg = false;
};

// A platform object over fresh platform data (no window): made by the constructor, destroyed
// (game state first, as at termination) by the destructor.
class TScratchPlatform
{
public:
    TScratchPlatform();
    ~TScratchPlatform();
    TScratchPlatform(const TScratchPlatform&) = delete;
    TScratchPlatform& operator=(const TScratchPlatform&) = delete;
};

} // namespace VT51::Testing
