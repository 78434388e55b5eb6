// A scratch resource folder for script tests: a fresh temporary folder becomes the working
// folder, script files are written below its "assets/" and scanned into the file layer, and the
// file layer's state is emptied before and after each test. Also small helpers to look into a
// Lua state.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "ox/file.h"

namespace VT51::test {

class ScriptFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes assets/<name> (folders made) and rescans the resources.
    void WriteAsset(const std::string& name, const std::string& bytes);
    void RemoveAsset(const std::string& name);

    std::string mRoot;

private:
    std::string mOldCwd;
};

// A global of L as text ("nil" when absent, numbers as Lua writes them).
std::string GlobalText(lua_State* L, const char* name);
// Runs Lua source in L, failing the test on an error.
void RunLua(lua_State* L, const char* source);

} // namespace VT51::test
