#include "prefs_fixture.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/prefs/prefs_layout.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"

namespace VT51 {
namespace {

class PrefsDamage : public PrefsTest
{
protected:
    // The filled profiles' file with its header zeroed, as SQLite no longer reads it; its bytes.
    std::string FillProfilesAndZeroTheHeader(const std::string& path);
    // Starts on the damaged file (its bytes given) and checks what came back: every profile, the
    // current one, every filled value but the lost ones, the damaged file kept as it was, and a
    // line whose counts say so (the number lost, or that it is unknown).
    void ExpectSalvage(const std::string& bytes, int lost, bool lossKnown);
};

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
    {"garbage",
     [](const std::string& path) {
         std::string text;
         for (int i = 0; i < 200; ++i)
             text += "this is not a database at all; ";
         std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
     }},
    {"truncated",
     [](const std::string& path) {
         FillDatabase();
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"header overwritten",
     [](const std::string& path) {
         FillDatabase();
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.write("garbage garbage!", 16);
     }},
    {"page scrambled",
     [](const std::string& path) {
         FillDatabase();
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096 + 8);
         file.write(std::string(2000, '\x5a').data(), 2000);
     }},
    {"foreign tables",
     [](const std::string& path) {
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

        EmptyUserFolder();
    }
}

// Three profiles of 243 values each, the second one current, and 20 global values: 754 values,
// the profile rows in the first half of the file, their values in the second.
constexpr int kProfiles = 3;
constexpr int kValuesPerProfile = 243;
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

    ExpectSalvage(bytes, 1, true);
    // The carried values are committed: the next run reads them without the damaged file.
    std::filesystem::remove(path + ".damaged");
    EXPECT_EQ(LostValues(*std::make_unique<TPrefsDB>(false)), 1);
}

// A cell pointer damaged to name the bytes one past the start of the next cell of its page: those
// bytes parse as no record, and the intact cell they lie in ("320_customerstotal", a profile's
// level record as the game stores it) is read whole. Only the row whose pointer was damaged is
// lost.
TEST_F(PrefsDamage, GarbageOverlappingAnIntactCellCostsNoIntactRow)
{
    const char* const fields[] = {"levelscore", "levelhighscore", "customerstotal", "customersserved"};
    const auto valueOf = [](int level, int field) { return level * 10 + field; };
    {
        TPrefsDB db(true);
        db.SetStr("name", "Ann", 0);
        for (int level = 1; level <= 50; ++level)
            for (int field = 0; field < int(std::size(fields)); ++field)
                db.SetInt(str::getFormattedUnsafe("%d0_%s", level, fields[field]), valueOf(level, field), 0);
    }
    const std::string path = DatabasePath();
    const size_t pageSize = size_t(QueryNumber(path, "PRAGMA page_size"));
    std::string bytes = ReadFile(path);
    const auto number16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]); };
    const size_t key = bytes.find("320_customerstotal");
    ASSERT_NE(key, std::string::npos);
    const size_t start = key / pageSize * pageSize;
    ASSERT_EQ(bytes[start], '\x0a') << "a leaf of a table without row ids";
    size_t pointer = 0;
    for (size_t i = 1; i < number16(start + 3) && !pointer; ++i)
    {
        const size_t cell = start + number16(start + 8 + 2 * i);
        if (cell < key && key < cell + 8)
            pointer = start + 8 + 2 * (i - 1);
    }
    ASSERT_NE(pointer, 0u) << "the cell is not the first of its page";
    const size_t garbage = number16(pointer + 2) + 1;
    bytes[pointer] = char(garbage >> 8);
    bytes[pointer + 1] = char(garbage);
    WriteFile(path, bytes);

    TPrefsDB db(true);
    ASSERT_TRUE(std::filesystem::exists(path + ".damaged")) << "the damage is seen";
    EXPECT_EQ(db.GetInt("320_customerstotal", -1, 0), valueOf(32, 2));
    int lost = 0;
    for (int level = 1; level <= 50; ++level)
        for (int field = 0; field < int(std::size(fields)); ++field)
            lost += db.GetInt(str::getFormattedUnsafe("%d0_%s", level, fields[field]), -1, 0) == valueOf(level, field)
                        ? 0
                        : 1;
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(db.GetStr("name", "", 0), str("Ann"));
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
    EXPECT_TRUE(capture.Contains("values " + std::to_string(kStoredValues - onThePage) + " kept, ")) << capture.Text();
}

// What the pages of a sound file hold: its table and the number of its cells, by page number.
struct TPageContent
{
    std::string table;
    bool interior = false;
    int cells = 0;
};

std::map<int, TPageContent> PageContents(const std::string& path)
{
    std::map<int, TPageContent> pages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT pageno, name, pagetype, ncell FROM dbstat", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            pages[sqlite3_column_int(statement, 0)] = {
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2))) == "internal",
                sqlite3_column_int(statement, 3)};
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return pages;
}

// The values the pages hold: rows of the value tables (those without row ids keep whole rows
// on their interior pages too).
int ValuesOnPages(const std::map<int, TPageContent>& contents, const std::set<int>& pages)
{
    int values = 0;
    for (const int page : pages)
    {
        const auto found = contents.find(page);
        if (found == contents.end())
            continue;
        const TPageContent& content = found->second;
        if ((content.table == "metaglobals" && !content.interior) || content.table == "globals" ||
            content.table == "uservalues")
            values += content.cells;
    }
    return values;
}

int PageOf(const std::map<int, TPageContent>& contents, const std::string& table, bool interior)
{
    for (const auto& [page, content] : contents)
        if (content.table == table && content.interior == interior)
            return page;
    return 0;
}

// Damage to the file's structure: every row on a page left intact comes back, whatever SQLite
// can no longer reach; the line tells what came back and what was lost, or that the number
// lost is unknown once a part of a table could not be read.
TEST_F(PrefsDamage, EveryRowOnAnIntactPageComesBack)
{
    struct TCase
    {
        const char* name;
        // Damages the bytes of the file; returns the pages it destroyed.
        std::function<std::set<int>(std::string& bytes, const std::map<int, TPageContent>&, int pageSize)> damage;
        bool lossKnown;
    } cases[] = {
        {"the last page zeroed",
         [](std::string& bytes, const std::map<int, TPageContent>&, int pageSize) {
             const int last = int(bytes.size()) / pageSize;
             bytes.replace(bytes.size() - size_t(pageSize), size_t(pageSize), size_t(pageSize), '\0');
             return std::set<int>{last};
         },
         false},
        {"the header zeroed",
         [](std::string& bytes, const std::map<int, TPageContent>&, int) {
             bytes.replace(0, 100, 100, '\0');
             return std::set<int>{};
         },
         true},
        {"the header's page size overwritten",
         [](std::string& bytes, const std::map<int, TPageContent>&, int) {
             bytes[16] = '\x04';
             bytes[17] = '\x00';
             return std::set<int>{};
         },
         true},
        {"cut to half",
         [](std::string& bytes, const std::map<int, TPageContent>&, int pageSize) {
             const int pages = int(bytes.size()) / pageSize;
             bytes.resize(bytes.size() / 2);
             std::set<int> lost;
             for (int page = int(bytes.size()) / pageSize + 1; page <= pages; ++page)
                 lost.insert(page);
             return lost;
         },
         false},
        {"an interior page of the profile values zeroed",
         [](std::string& bytes, const std::map<int, TPageContent>& contents, int pageSize) {
             const int page = PageOf(contents, "uservalues", true);
             bytes.replace(size_t(page - 1) * size_t(pageSize), size_t(pageSize), size_t(pageSize), '\0');
             return std::set<int>{page};
         },
         false},
    };
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EmptyUserFolder();
        FillProfiles();
        const std::string path = DatabasePath();
        const std::map<int, TPageContent> contents = PageContents(path);
        ASSERT_NE(PageOf(contents, "uservalues", true), 0) << "the profile values span several pages";
        std::string bytes = ReadFile(path);
        const std::set<int> destroyed = test.damage(bytes, contents, QueryNumber(path, "PRAGMA page_size"));
        const int lost = ValuesOnPages(contents, destroyed);
        WriteFile(path, bytes);
        ExpectSalvage(bytes, lost, test.lossKnown);
    }
}

// The tables of the file without a row: a first start that ended before its first commit.
void WriteEmptyLayout(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, oxPrefsLayout::kCreate, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void PrefsDamage::ExpectSalvage(const std::string& bytes, int lost, bool lossKnown)
{
    Testing::TDebugCapture capture;
    TPrefsDB db(true);
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged") == bytes);
    EXPECT_EQ(db.GetNumUsers(), kProfiles);
    EXPECT_EQ(db.GetCurrentUser(), 1);
    EXPECT_EQ(LostValues(db), lost);
    const std::string counts = "profiles 3 kept, 0 lost; values " + std::to_string(kStoredValues - lost) + " kept, " +
                               (lossKnown ? std::to_string(lost) : std::string("an unknown number")) + " lost.";
    EXPECT_TRUE(capture.Contains("is damaged (")) << capture.Text();
    EXPECT_TRUE(capture.Contains("started a new one with what could still be read: " + counts)) << capture.Text();
}

std::string PrefsDamage::FillProfilesAndZeroTheHeader(const std::string& path)
{
    FillProfiles();
    std::string bytes = ReadFile(path);
    bytes.replace(0, 100, 100, '\0');
    WriteFile(path, bytes);
    return bytes;
}

// A salvage that cannot be written leaves the damaged file where it was; the next start
// salvages it whole.
TEST_F(PrefsDamage, ASalvageCutByAFullDiskIsFinishedAtTheNextStart)
{
    // No byte can be written; the layout can be, but not the rows read.
    for (const rlim_t room : {rlim_t(0), rlim_t(40960)})
    {
        SCOPED_TRACE(room);
        EmptyUserFolder();
        const std::string path = DatabasePath();
        const std::string bytes = FillProfilesAndZeroTheHeader(path);
        {
            Testing::TDebugCapture capture;
            {
                Testing::TFullDisk full(room);
                TPrefsDB db(true);
                EXPECT_EQ(db.GetNumUsers(), 0);
            }
            // The captured lines are in a file too, which a disk without room refuses.
            if (room > 0)
            {
                EXPECT_TRUE(capture.Contains("could not be saved")) << capture.Text();
                EXPECT_TRUE(capture.Contains("salvaged at the next start")) << capture.Text();
                EXPECT_FALSE(capture.Contains("started a new one")) << capture.Text();
            }
        }
        EXPECT_TRUE(ReadFile(path) == bytes);
        // Nothing but the file and the lock the starts take turns by.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot / "user"))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"prefsdb.dat", "prefsdb.dat.lock"}));

        Testing::TDebugCapture capture;
        TPrefsDB db(true);
        EXPECT_EQ(db.GetNumUsers(), kProfiles);
        EXPECT_EQ(db.GetCurrentUser(), 1);
        EXPECT_EQ(LostValues(db), 0);
        EXPECT_TRUE(ReadFile(path + ".damaged") == bytes);
        EXPECT_TRUE(capture.Contains("profiles 3 kept, 0 lost")) << capture.Text();
    }
}

// An earlier version set a damaged file aside before its salvage, and a salvage cut short left
// a file holding nothing saved (or none): the next start salvages the file set aside.
TEST_F(PrefsDamage, ADamagedFileSetAsideWithoutItsSalvageIsSalvagedAgain)
{
    const std::function<void(const std::string&)> leftBehind[] = {
        [](const std::string& path) { WriteFile(path, ""); },
        WriteEmptyLayout,
        [](const std::string&) {},
    };
    for (size_t i = 0; i < std::size(leftBehind); ++i)
    {
        SCOPED_TRACE(i);
        EmptyUserFolder();
        const std::string path = DatabasePath();
        const std::string bytes = FillProfilesAndZeroTheHeader(path);
        WriteFile(path + ".damaged", bytes);
        std::filesystem::remove(path);
        leftBehind[i](path);

        Testing::TDebugCapture capture;
        {
            TPrefsDB db(true);
            EXPECT_EQ(db.GetNumUsers(), kProfiles);
            EXPECT_EQ(LostValues(db), 0);
        }
        EXPECT_TRUE(
            capture.Contains("the salvage of the damaged file set aside as " + path + ".damaged never finished"))
            << capture.Text();
        EXPECT_TRUE(ReadFile(path + ".damaged") == bytes);
        // Finished: the next start has nothing to do.
        capture.Clear();
        EXPECT_EQ(TPrefsDB(true).GetNumUsers(), kProfiles);
        EXPECT_EQ(capture.Text(), "");
    }
}

// A variable-length integer of the file format at the offset; the offset moves past it.
uint64_t ReadVarint(const std::string& bytes, size_t& at)
{
    uint64_t value = 0;
    for (int i = 0; i < 9; ++i)
    {
        const auto byte = uint8_t(bytes[at++]);
        if (i == 8)
            return value << 8 | byte;
        value = value << 7 | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// The values whose cells a cut at the offset leaves incomplete: every cell of the value tables
// (none of whose rows spill onto overflow pages) that ends past it.
int ValuesCutOff(const std::string& bytes, const std::map<int, TPageContent>& contents, size_t pageSize, size_t cut)
{
    int lost = 0;
    for (const auto& [page, content] : contents)
    {
        const size_t start = size_t(page - 1) * pageSize;
        if (start + pageSize <= cut || ValuesOnPages(contents, {page}) == 0)
            continue;
        const size_t header = start + (page == 1 ? 100 : 0);
        const auto number16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]); };
        const uint8_t type = uint8_t(bytes[header]);
        const bool leaf = type == 10 || type == 13;
        const size_t pointers = header + (leaf ? 8 : 12);
        for (size_t cell = 0; cell < number16(header + 3); ++cell)
        {
            size_t at = start + number16(pointers + 2 * cell) + (leaf ? 0 : 4);
            const uint64_t payload = ReadVarint(bytes, at);
            if (type == 13)
                ReadVarint(bytes, at); // the row id
            lost += at + payload > cut ? 1 : 0;
        }
    }
    return lost;
}

// A cut through the last page costs the rows whose cells it cut and no other: the rest of the
// page is read (among them a profile's name and settings).
TEST_F(PrefsDamage, ACutFileKeepsEveryWholeCellOfItsLastPage)
{
    FillProfiles();
    const std::string path = DatabasePath();
    const std::map<int, TPageContent> contents = PageContents(path);
    const size_t pageSize = size_t(QueryNumber(path, "PRAGMA page_size"));
    const std::string whole = ReadFile(path);
    const size_t cut = whole.size() * 99 / 100;
    ASSERT_GT(cut % pageSize, pageSize / 2) << "the cut runs through the last page";
    const int lost = ValuesCutOff(whole, contents, pageSize, cut);
    ASSERT_GT(lost, 0);
    const std::string bytes = whole.substr(0, cut);
    WriteFile(path, bytes);
    ExpectSalvage(bytes, lost, true);
}

// A number of the free list that names a live page (one changed word of the header) takes no
// row with it: the pages the trees reach are theirs.
TEST_F(PrefsDamage, AFreeListNamingALivePageCostsNothing)
{
    FillProfiles();
    const std::string path = DatabasePath();
    const int page = ProfileValuePage(path);
    ASSERT_GT(page, 1);
    std::string bytes = ReadFile(path);
    for (int i = 0; i < 4; ++i)
        bytes[size_t(32 + i)] = char(uint32_t(page) >> (24 - 8 * i));
    WriteFile(path, bytes);
    ExpectSalvage(bytes, 0, true);
}

// A salvage that finished is not done again: a player who deletes the file to start afresh (or a
// fault that empties it) gets none of the damaged file's profiles back.
TEST_F(PrefsDamage, AFinishedSalvageIsNotDoneAgain)
{
    const std::function<void(const std::string&)> startAfresh[] = {
        [](const std::string& path) { std::filesystem::remove(path); },
        [](const std::string& path) { WriteFile(path, ""); },
        [](const std::string& path) {
            std::filesystem::remove(path);
            WriteEmptyLayout(path);
        },
    };
    // A start cut short after putting the salvaged file in place, before marking the file set
    // aside, leaves the mark to the next start, which finds the salvaged file.
    for (size_t i = 0; i < 2 * std::size(startAfresh); ++i)
    {
        const bool markLeft = i >= std::size(startAfresh);
        SCOPED_TRACE(testing::Message() << i % std::size(startAfresh) << (markLeft ? ", the mark left" : ""));
        EmptyUserFolder();
        const std::string path = DatabasePath();
        const std::string bytes = FillProfilesAndZeroTheHeader(path);
        EXPECT_EQ(TPrefsDB(true).GetNumUsers(), kProfiles);
        if (markLeft)
        {
            ASSERT_TRUE(std::filesystem::remove(path + ".damaged.salvaged"));
            EXPECT_EQ(TPrefsDB(true).GetNumUsers(), kProfiles);
            EXPECT_TRUE(std::filesystem::exists(path + ".damaged.salvaged"));
        }
        startAfresh[i % std::size(startAfresh)](path);

        Testing::TDebugCapture capture;
        EXPECT_EQ(TPrefsDB(true).GetNumUsers(), 0);
        EXPECT_FALSE(capture.Contains("never finished")) << capture.Text();
        EXPECT_TRUE(ReadFile(path + ".damaged") == bytes);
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

TEST_F(PrefsDamage, AnEmptyFileIsDamageAndALaidOutOneWithoutRowsAFirstStartCutShort)
{
    // A new file takes its name only laid out: an empty one lost what it held.
    WriteFile(DatabasePath(), "");
    {
        Testing::TDebugCapture capture;
        TPrefsDB(true).SetStr("key", "value", TPrefsDB::kGlobal);
        EXPECT_TRUE(capture.Contains("The preferences database " + DatabasePath() + " is empty: it was damaged"))
            << capture.Text();
        EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
    }
    EXPECT_EQ(TPrefsDB(false).GetStr("key", "", TPrefsDB::kGlobal), str("value"));
    EXPECT_FALSE(std::filesystem::exists(DatabasePath() + ".damaged"));

    // Laid out with nothing committed: the first start ended before its first commit.
    std::filesystem::remove(DatabasePath());
    WriteEmptyLayout(DatabasePath());
    {
        Testing::TDebugCapture capture;
        TPrefsDB(true).SetStr("key", "value", TPrefsDB::kGlobal);
        EXPECT_TRUE(capture.Contains("The preferences database " + DatabasePath() +
                                     " holds nothing saved: a first start was cut short"))
            << capture.Text();
        EXPECT_FALSE(capture.Contains("ERROR")) << capture.Text();
    }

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
