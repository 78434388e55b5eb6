/*
 * Gives each script test a temporary folder to work in and a file layer without leftovers. SetUp
 * enters the new folder before it resets the file layer; TearDown resets and leaves before it
 * deletes. Each asset written or removed on disk is followed by a shutdown and a new scan, so that
 * lookups follow the disk.
 */
#include "script_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace VT51::test {

// TFile holds this state in statics that outlive a test, so it is reset at both ends.
static void ResetFileLayer()
{
    TFile::ShutDownFileSystem();
    TFile::InternalAddFileMask("-*", true);
    TFile::SetUserDataDirs(str(), str(), str());
    TFile::mRegisterBuiltInFiles = nullptr;
}

void ScriptFolderTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mOldCwd = cwd;
    std::string pattern = std::filesystem::temp_directory_path().string() + "/oxscript.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it gets the string's own buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = std::filesystem::canonical(pattern).string();
    std::filesystem::create_directories(mRoot + "/assets");
    ASSERT_EQ(chdir(mRoot.c_str()), 0);
    ResetFileLayer();
}

void ScriptFolderTest::TearDown()
{
    ResetFileLayer();
    if (chdir(mOldCwd.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << mOldCwd;
    std::error_code ignored;
    std::filesystem::remove_all(mRoot, ignored);
}

void ScriptFolderTest::WriteAsset(const std::string& name, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::path(mRoot) / "assets" / name;
    std::filesystem::create_directories(path.parent_path());
    {
        // This scope closes the file, and so flushes it, before the scan.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
}

void ScriptFolderTest::RemoveAsset(const std::string& name)
{
    std::filesystem::remove(std::filesystem::path(mRoot) / "assets" / name);
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
}

std::string GlobalText(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    std::string text;
    // lua_tostring gives null for nil and booleans as well as for tables, so those two are told
    // apart first.
    if (lua_isnil(L, -1))
        text = "nil";
    else if (lua_isboolean(L, -1))
        text = lua_toboolean(L, -1) ? "true" : "false";
    else if (const char* s = lua_tostring(L, -1))
        text = s;
    else
        text = luaL_typename(L, -1);
    lua_pop(L, 1);
    return text;
}

void RunLua(lua_State* L, const char* source)
{
    if (luaL_dostring(L, source) != 0)
    {
        ADD_FAILURE() << "Lua: " << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
}

} // namespace VT51::test
