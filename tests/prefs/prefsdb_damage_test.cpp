#include "prefs_fixture.h"

#include <functional>

namespace VT51 {
namespace {

using PrefsDamage = PrefsTest;

// A database with enough rows to span many pages.
void FillDatabase()
{
    TPrefsDB db(true);
    for (int i = 0; i < 400; ++i)
        db.SetStr(str::getFormattedUnsafe("key%d", i), str::dupchar(100, 'v'), i % 3);
}

struct TDamage
{
    const char* name;
    std::function<void(const std::string& path)> apply;
};

const TDamage kDamages[] = {
    {"garbage", [](const std::string& path) {
         std::string text;
         for (int i = 0; i < 200; ++i)
             text += "this is not a database at all; ";
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
     }},
    {"truncated", [](const std::string& path) {
         FillDatabase();
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"header overwritten", [](const std::string& path) {
         FillDatabase();
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.write("garbage garbage!", 16);
     }},
    {"page scrambled", [](const std::string& path) {
         FillDatabase();
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096 + 8);
         file.write(std::string(2000, '\x5a').data(), 2000);
     }},
    {"foreign tables", [](const std::string& path) {
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE install(x); CREATE TABLE users(y);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(PrefsDamage, ADamagedFileIsSetAsideAndANewOneStarted)
{
    for (const TDamage& damage : kDamages)
    {
        SCOPED_TRACE(damage.name);
        const std::string path = DatabasePath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        damage.apply(path);
        const std::string damaged = ReadFile(path);
        ASSERT_FALSE(damaged.empty());

        {
            TPrefsDB db(true);
            EXPECT_EQ(db.GetStr("key1", "fresh", 1), str("fresh"));
            db.SetStr("after", "works", TPrefsDB::kGlobal, true);
        }
        // The damaged bytes are kept, untouched, beside the new database (compared whole;
        // a mismatch is not printed).
        EXPECT_TRUE(ReadFile(path + ".damaged") == damaged);
        EXPECT_EQ(TPrefsDB(false).GetStr("after", "", TPrefsDB::kGlobal), str("works"));

        // A second damaged file never replaces the first one set aside.
        damage.apply(path);
        const std::string second = ReadFile(path);
        TPrefsDB(true).SetStr("again", "works", TPrefsDB::kGlobal);
        EXPECT_TRUE(ReadFile(path + ".damaged") == damaged);
        EXPECT_TRUE(ReadFile(path + ".damaged.1") == second);
        EXPECT_EQ(TPrefsDB(false).GetStr("again", "", TPrefsDB::kGlobal), str("works"));

        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        TFile::ShutDownFileSystem();
        TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()), str());
    }
}

TEST_F(PrefsDamage, AReadOnlyDatabaseLeavesADamagedFileAlone)
{
    const std::string path = DatabasePath();
    WriteFile(path, std::string(3000, 'x'));
    {
        TPrefsDB db(false);
        EXPECT_EQ(db.GetStr("anything", "empty", TPrefsDB::kGlobal), str("empty"));
        db.SetStr("anything", "memory only", TPrefsDB::kGlobal, true);
        EXPECT_EQ(db.GetStr("anything", "", TPrefsDB::kGlobal), str("memory only"));
    }
    EXPECT_EQ(ReadFile(path), std::string(3000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(PrefsDamage, AnEmptyFileIsANewDatabase)
{
    WriteFile(DatabasePath(), "");
    TPrefsDB(true).SetStr("key", "value", TPrefsDB::kGlobal);
    EXPECT_EQ(TPrefsDB(false).GetStr("key", "", TPrefsDB::kGlobal), str("value"));
    EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".damaged"));
}

TEST_F(PrefsDamage, AnUnopenableFileIsNeitherMovedNorOverwritten)
{
    // A folder where the file should be: not damage, so it stays; nothing is saved.
    std::filesystem::create_directories(DatabasePath());
    {
        TPrefsDB db(true);
        db.SetStr("key", "value", TPrefsDB::kGlobal);
        EXPECT_EQ(db.GetStr("key", "", TPrefsDB::kGlobal), str("value"));
        EXPECT_FALSE(db.SavePrefs());
    }
    EXPECT_TRUE(std::filesystem::is_directory(DatabasePath()));
    EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".damaged"));
}

TEST_F(PrefsDamage, WithoutAUserFolderNothingIsWritten)
{
    TFile::ShutDownFileSystem();
    TFile::SetUserDataDirs(str(), str(), str());
    TPrefsDB db(true);
    db.SetStr("key", "value", TPrefsDB::kGlobal);
    EXPECT_EQ(db.GetStr("key", "", TPrefsDB::kGlobal), str("value"));
    EXPECT_FALSE(db.SavePrefs());
}

} // namespace
} // namespace VT51
