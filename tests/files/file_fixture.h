// A scratch resource folder for file-layer tests: a fresh temporary folder becomes the working
// folder (so "assets/" and the ignore list are read from it), XDG_DATA_HOME points below it,
// and the file layer's process-wide state is emptied before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/file.h"

namespace VT51::test {

class FileLayerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the scratch folder, making its folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes);
    // The whole content of a file read through the file layer; "<missing>" when it won't open.
    static std::string ReadAll(const str& name);
    // Sets the user/common/desktop folders the way the platform does at start.
    void UseDataFolders();

    std::string mRoot;

private:
    std::string mOldCwd;
    std::string mOldXdg;
    bool mHadXdg = false;
};

// Builds archive bytes; fails the test when the writer refuses.
std::string MakeArchive(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace VT51::test
