#pragma once
// A private user data folder for each test, with a fixed data key and no install file, plus
// direct looks at the database file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"

namespace VT51 {

class PrefsTest : public ::testing::Test
{
protected:
    static constexpr const char* kDataKey = "UHJlZnNUZXN0";

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        std::filesystem::create_directories(mRoot / "common");
        // Translations of "user:" names are cached: start every test from an empty map.
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()),
                               str((mRoot / "desktop").c_str()));
        TPlatform::SetConfig(TPlatform::kEncryptionKey, kDataKey);
        TPlatform::SetConfig(TPlatform::kInstallKey, "");
        TFile::AddMemoryFile("install.txt", nullptr, 0);
    }

    void TearDown() override
    {
        TFile::AddMemoryFile("install.txt", nullptr, 0);
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str(), str(), str());
        TPlatform::SetConfig(TPlatform::kInstallKey, "");
        TPlatform::SetConfig(TPlatform::kEncryptionKey, "");
        std::error_code error;
        std::filesystem::remove_all(mRoot, error);
    }

    std::string DatabasePath() const { return (mRoot / "user" / "prefsdb.dat").string(); }

    // An empty user folder again, for the next case of a table.
    void EmptyUserFolder()
    {
        std::filesystem::remove_all(mRoot / "user");
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()), str());
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Every row of a query on the database file, columns joined by "|".
    std::vector<std::string> Query(const std::string& sql) const
    {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int columns, char** values, char**) {
                    std::string row;
                    for (int i = 0; i < columns; ++i)
                        row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                    static_cast<std::vector<std::string>*>(out)->push_back(row);
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }

    std::filesystem::path mRoot;
};

} // namespace VT51
