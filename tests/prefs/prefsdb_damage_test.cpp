#include "prefs_fixture.h"

#include <functional>
#include <memory>

#include "support/debug_capture.h"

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
            // What could still be read was carried over; nothing else.
            const str carried = db.GetStr("key1", "fresh", 1);
            EXPECT_TRUE(carried == str("fresh") || carried == str::dupchar(100, 'v')) << carried.get_utf8();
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

// Three profiles of 150 values each, the second one current, and 20 global values.
constexpr int kProfiles = 3;
constexpr int kValuesPerProfile = 150;
constexpr int kGlobals = 20;
const char* const kNames[kProfiles] = {"Ann", "Bob", "Cid"};
// Every row the file holds: "lastkey", the globals with "curuser", each profile's name and values.
constexpr int kStoredValues = 1 + kGlobals + 1 + kProfiles * (1 + kValuesPerProfile);

str LevelKey(int i)
{
    return str::getFormattedUnsafe("%d0_levelscore", i);
}

void FillProfiles()
{
    TPrefsDB db(true);
    for (int user = 0; user < kProfiles; ++user)
    {
        db.SetStr("name", kNames[user], user);
        for (int i = 0; i < kValuesPerProfile; ++i)
            db.SetInt(LevelKey(i), user * 1000 + i, user);
    }
    for (int i = 0; i < kGlobals; ++i)
        db.SetInt(str::getFormattedUnsafe("global%d", i), i, TPrefsDB::kGlobal);
    db.SetCurrentUser(1);
}

// The values of the filled profiles a database no longer holds as they were.
int LostValues(TPrefsDB& db)
{
    int lost = 0;
    for (int user = 0; user < kProfiles; ++user)
    {
        lost += db.GetStr("name", "", user) == str(kNames[user]) ? 0 : 1;
        for (int i = 0; i < kValuesPerProfile; ++i)
            lost += db.GetInt(LevelKey(i), -1, user) == user * 1000 + i ? 0 : 1;
    }
    for (int i = 0; i < kGlobals; ++i)
        lost += db.GetInt(str::getFormattedUnsafe("global%d", i), -1, TPrefsDB::kGlobal) == i ? 0 : 1;
    return lost;
}

// A query's one number on the file, or -1.
int QueryNumber(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    int number = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            number = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return number;
}

// The first page of the file that holds profile values only (a leaf of their table).
int ProfileValuePage(const std::string& path)
{
    return QueryNumber(path, "SELECT pageno FROM dbstat WHERE name = 'uservalues' AND pagetype = 'leaf' "
                             "ORDER BY pageno LIMIT 1");
}

TEST_F(PrefsDamage, OneDamagedRowCostsThatRowAndNothingElse)
{
    FillProfiles();
    const std::string path = DatabasePath();
    const int pageSize = QueryNumber(path, "PRAGMA page_size");
    const int page = ProfileValuePage(path);
    ASSERT_GT(page, 1);
    std::string bytes = ReadFile(path);
    const size_t start = size_t(page - 1) * size_t(pageSize);
    ASSERT_EQ(bytes[start], '\x0a') << "a leaf of a table without row ids";
    const auto number16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]); };
    // The middle row of the page: its record says its name is longer than the row.
    const size_t cell = start + number16(start + 8 + 2 * (number16(start + 3) / 2));
    bytes[cell + 3] = '\x7f';
    WriteFile(path, bytes);

    Testing::TDebugCapture capture;
    TPrefsDB db(true);
    EXPECT_TRUE(ReadFile(path + ".damaged") == bytes);
    EXPECT_EQ(db.GetNumUsers(), kProfiles);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    EXPECT_EQ(LostValues(db), 1);
    EXPECT_TRUE(capture.Contains("is damaged (")) << capture.Text();
    EXPECT_TRUE(capture.Contains("started a new one with what could still be read: profiles 3 kept, 0 lost; values " +
                                 std::to_string(kStoredValues - 1) + " kept, 1 lost."))
        << capture.Text();

    // The carried values are committed: the next run reads them without the damaged file.
    std::filesystem::remove(path + ".damaged");
    EXPECT_EQ(LostValues(db), LostValues(*std::make_unique<TPrefsDB>(false)));
}

TEST_F(PrefsDamage, AZeroedPageCostsTheValuesOnItAndAProfileWithoutItsRowComesBack)
{
    FillProfiles();
    const std::string path = DatabasePath();
    const int pageSize = QueryNumber(path, "PRAGMA page_size");
    const int page = ProfileValuePage(path);
    const int onThePage = QueryNumber(path, "SELECT ncell FROM dbstat WHERE pageno = " + std::to_string(page));
    const int usersPage = QueryNumber(path, "SELECT pageno FROM dbstat WHERE name = 'users'");
    ASSERT_GT(onThePage, 0);
    std::string bytes = ReadFile(path);
    bytes.replace(size_t(page - 1) * size_t(pageSize), size_t(pageSize), size_t(pageSize), '\0');
    // The profiles' own rows are gone too: their values bring them back, in their order.
    bytes.replace(size_t(usersPage - 1) * size_t(pageSize), size_t(pageSize), size_t(pageSize), '\0');
    WriteFile(path, bytes);

    Testing::TDebugCapture capture;
    TPrefsDB db(true);
    EXPECT_EQ(db.GetNumUsers(), kProfiles);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    EXPECT_EQ(db.GetStr("name", "", 2), str("Cid"));
    EXPECT_EQ(LostValues(db), onThePage);
    EXPECT_TRUE(capture.Contains("values " + std::to_string(kStoredValues - onThePage) + " kept, "))
        << capture.Text();
}

TEST_F(PrefsDamage, ACutFileKeepsWhatItsFirstPagesHold)
{
    FillProfiles();
    const std::string path = DatabasePath();
    std::filesystem::resize_file(path, std::filesystem::file_size(path) * 99 / 100);
    Testing::TDebugCapture capture;
    TPrefsDB db(true);
    EXPECT_EQ(db.GetNumUsers(), kProfiles);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    EXPECT_GT(LostValues(db), 0);
    EXPECT_LT(LostValues(db), kProfiles * kValuesPerProfile / 3) << "more than the last page";
    EXPECT_TRUE(capture.Contains("started a new one with what could still be read: profiles 3 kept")) << capture.Text();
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

TEST_F(PrefsDamage, AnEmptyFileIsANewDatabaseWithOneDebugLine)
{
    WriteFile(DatabasePath(), "");
    {
        Testing::TDebugCapture capture;
        TPrefsDB(true).SetStr("key", "value", TPrefsDB::kGlobal);
        EXPECT_TRUE(capture.Contains("The preferences database " + DatabasePath() + " is empty")) << capture.Text();
        EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
    }
    EXPECT_EQ(TPrefsDB(false).GetStr("key", "", TPrefsDB::kGlobal), str("value"));
    EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".damaged"));
    // A missing file is a first run, not damage.
    std::filesystem::remove(DatabasePath());
    Testing::TDebugCapture capture;
    TPrefsDB(true).SetStr("key", "value", TPrefsDB::kGlobal);
    EXPECT_EQ(capture.Text(), "");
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
