// Files served from memory through the file layer for the life of one object: tests build their
// fixture folders from texts without touching the disk.
#pragma once

#include <list>
#include <string>

#include "ox/file.h"

namespace toolkit_test {

class TMemoryFiles
{
public:
    TMemoryFiles() = default;
    TMemoryFiles(const TMemoryFiles&) = delete;
    TMemoryFiles& operator=(const TMemoryFiles&) = delete;
    ~TMemoryFiles()
    {
        for (const std::string& name : mNames)
            VT51::TFile::AddMemoryFile(name.c_str(), nullptr, 0);
    }

    // Serves (or serves anew) the bytes under the name (lower case, as the file layer keys it).
    void Add(const std::string& name, const std::string& bytes)
    {
        mBytes.push_back(bytes);
        mNames.push_back(name);
        VT51::TFile::AddMemoryFile(name.c_str(), mBytes.back().data(), unsigned(mBytes.back().size()));
    }

private:
    std::list<std::string> mBytes; // stable addresses for the registered blocks
    std::list<std::string> mNames;
};

} // namespace toolkit_test
