#include "core/prefs/prefs_salvage.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/prefs/prefs_statement.h"
#include "core/prefs/sqlite_pages.h"

namespace VT51 {

namespace {

// A preferences file is tens of kilobytes; a larger damaged file is read up to this size and
// the rest counts as cut off.
constexpr size_t kMaxReadBytes = size_t(64) << 20;

enum class ERowKind
{
    kValue,
    kProfile,
    kOther
};

// A b-tree of the store's layout and how its cells become rows of the new file. The shape
// gives each record column's kind: 'i' an integer, 't' a text, 'v' a value (blob or text), 'r'
// a row id alias (stored as null). A bound column of -1 is the cell's row id.
struct TStoredTree
{
    const char* name;
    bool index;
    const char* shape;
    const char* insert;
    int bound[3];
    ERowKind kind;
};

constexpr TStoredTree kStoredTrees[] = {
    {"metaglobals",
     false,
     "tv",
     "INSERT OR IGNORE INTO metaglobals(key, value) VALUES(?1, ?2)",
     {0, 1},
     ERowKind::kValue},
    {"install", false, "rt", "INSERT OR IGNORE INTO install(id, key) VALUES(?1, ?2)", {-1, 1}, ERowKind::kOther},
    // The index of the install keys holds every install row again.
    {"sqlite_autoindex_install_1",
     true,
     "ti",
     "INSERT OR IGNORE INTO install(id, key) VALUES(?1, ?2)",
     {1, 0},
     ERowKind::kOther},
    {"globals",
     true,
     "itv",
     "INSERT OR IGNORE INTO globals(install, key, value) VALUES(?1, ?2, ?3)",
     {0, 1, 2},
     ERowKind::kValue},
    {"users",
     false,
     "rii",
     "INSERT OR IGNORE INTO users(id, install, position) VALUES(?1, ?2, ?3)",
     {-1, 1, 2},
     ERowKind::kProfile},
    // So does the index of the profiles' positions for every profile row.
    {"users_by_position",
     true,
     "iii",
     "INSERT OR IGNORE INTO users(id, install, position) VALUES(?1, ?2, ?3)",
     {2, 0, 1},
     ERowKind::kProfile},
    {"uservalues",
     true,
     "itv",
     "INSERT OR IGNORE INTO uservalues(user, key, value) VALUES(?1, ?2, ?3)",
     {0, 1, 2},
     ERowKind::kValue},
};

// A profile whose row was lost comes back when its values were read: profiles are only ever
// added at the end, so their order is the order of their row ids.
constexpr const char* kRestoreProfiles =
    "INSERT INTO users(id, install, position)"
    " SELECT DISTINCT user, (SELECT min(id) FROM install), 0 FROM uservalues"
    " WHERE user NOT IN (SELECT id FROM users) AND (SELECT count(*) FROM install) = 1";
constexpr const char* kDropValuesOfNoProfile = "DELETE FROM uservalues WHERE user NOT IN (SELECT id FROM users)";
// The positions are made again from the order of the row ids.
constexpr const char* kRenumberProfiles = "UPDATE users SET position = (SELECT count(*) FROM users AS earlier"
                                          " WHERE earlier.install = users.install AND earlier.id < users.id)";

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    // Read whole into a buffer of its size: a growing one would take up to three times as much.
    struct stat status;
    if (fstat(fileno(file), &status) == 0 && status.st_size > 0)
        bytes.resize(std::min<size_t>(size_t(status.st_size), kMaxReadBytes));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

constexpr size_t kMostShapedColumns = 3;
using TShapedValues = TSqliteValue[kMostShapedColumns];

// The row's columns when it has the shape (as many columns, each of its kind).
bool ReadShaped(const TSqliteRow& row, const char* shape, TShapedValues& values)
{
    const size_t columns = std::char_traits<char>::length(shape);
    if (!row.Columns(values, columns))
        return false;
    for (size_t column = 0; column < columns; ++column)
    {
        const TSqliteValue::EType type = values[column].type;
        bool fits = false;
        switch (shape[column])
        {
        case 'i': fits = type == TSqliteValue::kInteger; break;
        case 't': fits = type == TSqliteValue::kText; break;
        case 'v': fits = type == TSqliteValue::kBlob || type == TSqliteValue::kText; break;
        case 'r': fits = type == TSqliteValue::kNull || type == TSqliteValue::kInteger; break;
        }
        if (!fits)
            return false;
    }
    return true;
}

bool HasShape(const TSqliteRow& row, const char* shape)
{
    TShapedValues values;
    return ReadShaped(row, shape, values);
}

void BindValue(sqlite3_stmt* statement, int parameter, const TSqliteValue& value)
{
    switch (value.type)
    {
    case TSqliteValue::kNull: sqlite3_bind_null(statement, parameter); break;
    case TSqliteValue::kInteger: sqlite3_bind_int64(statement, parameter, value.integer); break;
    case TSqliteValue::kReal: sqlite3_bind_double(statement, parameter, value.real); break;
    case TSqliteValue::kText:
        sqlite3_bind_text(statement, parameter, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case TSqliteValue::kBlob:
        // A null pointer would bind NULL, not an empty value.
        if (value.bytes.empty())
            sqlite3_bind_zeroblob(statement, parameter, 0);
        else
            sqlite3_bind_blob(statement, parameter, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

// The value of a bound column of a row of the tree's shape: -1 is the row id.
int64_t BoundInteger(const TStoredTree& tree, const TSqliteRow& row, const TShapedValues& values, int bound)
{
    const int column = tree.bound[bound];
    return column < 0 ? row.rowid : values[size_t(column)].integer;
}

// The row of a stored tree into the new file; false on a failure of the database (a row that
// is already there, or one of another shape, is no failure).
bool InsertRow(const TStoredTree& tree, TPrefsStatement& insert, const TSqliteRow& row)
{
    TShapedValues values;
    if (!ReadShaped(row, tree.shape, values))
        return true;
    // One bound column for each column of the shape.
    const size_t columns = std::char_traits<char>::length(tree.shape);
    for (size_t i = 0; i < columns; ++i)
    {
        const int column = tree.bound[i];
        if (column < 0)
            sqlite3_bind_int64(insert.Get(), int(i) + 1, row.rowid);
        else
            BindValue(insert.Get(), int(i) + 1, values[size_t(column)]);
    }
    return insert.Run();
}

// Root pages by name: from the damaged file's schema where it can be read, else where a new
// file of the layout (the target) has them.
std::map<std::string, uint32_t> FindRoots(TSqlitePages& pages, sqlite3* target)
{
    std::map<std::string, uint32_t> roots;
    std::set<uint32_t> used;
    const TSqliteTree schema = pages.ReadTree(1, false);
    for (const TSqliteRow& entry : schema.rows)
    {
        TSqliteValue values[5];
        if (!entry.Columns(values, 5) || values[1].type != TSqliteValue::kText ||
            values[3].type != TSqliteValue::kInteger || values[3].integer < 2 || values[3].integer > UINT32_MAX)
            continue;
        roots.emplace(std::string(values[1].bytes), uint32_t(values[3].integer));
        used.insert(uint32_t(values[3].integer));
    }
    TPrefsStatement layout(target, "SELECT name, rootpage FROM sqlite_master WHERE rootpage > 1");
    while (layout.Step() == SQLITE_ROW)
    {
        const uint32_t root = uint32_t(layout.ColumnInt(1));
        if (!used.count(root) && roots.emplace(layout.ColumnText(0).get_utf8(), root).second)
            used.insert(root);
    }
    return roots;
}

int CountRows(sqlite3* db, const char* sql)
{
    TPrefsStatement count(db, sql);
    return count.Step() == SQLITE_ROW ? int(count.ColumnInt(0)) : 0;
}

bool Exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// What the trees of the damaged file held, for the counts of what was lost.
struct TStoredCounts
{
    int values = 0;
    bool valuesKnown = true;
    std::set<int64_t> profiles;
    bool profilesKnown = false;
};

// Every row of the store's trees whose shape fits into the target; the trees read, in the order
// of kStoredTrees.
bool CopyStoredTrees(TSqlitePages& pages, const std::map<std::string, uint32_t>& roots, sqlite3* target,
                     std::vector<TSqliteTree>& trees, TStoredCounts& stored, TPrefsFailure& failure)
{
    for (const TStoredTree& layout : kStoredTrees)
    {
        const auto root = roots.find(layout.name);
        trees.push_back(root == roots.end() ? TSqliteTree::Unread(layout.index)
                                            : pages.ReadTree(root->second, layout.index));
        const TSqliteTree& tree = trees.back();
        TPrefsStatement insert(target, layout.insert);
        if (!failure.Check(insert.IsValid()))
            return false;
        int misshapen = 0;
        for (const TSqliteRow& row : tree.rows)
        {
            if (!HasShape(row, layout.shape))
                ++misshapen;
            else if (!failure.Check(InsertRow(layout, insert, row)))
                return false;
        }
        const bool whole = tree.IsWhole() && tree.brokenCells + misshapen == 0;
        if (layout.kind == ERowKind::kValue)
        {
            stored.values += int(tree.rows.size()) + tree.brokenCells;
            stored.valuesKnown = stored.valuesKnown && tree.IsWhole();
        }
        else if (layout.kind == ERowKind::kProfile && whole && !stored.profilesKnown)
        {
            // Either copy of the profile rows, read whole, tells every profile the file held.
            stored.profilesKnown = true;
            for (const TSqliteRow& row : tree.rows)
            {
                TShapedValues values;
                if (ReadShaped(row, layout.shape, values))
                    stored.profiles.insert(BoundInteger(layout, row, values, 0));
            }
        }
    }
    return true;
}

// The tree of kStoredTrees a page cut off from its tree belongs to: the one tree with a gap its
// keys fall in and whose shape its rows have; null when none or several could.
const TStoredTree* OwnerOf(const TSqliteLostPage& page, const std::vector<TSqliteTree>& trees)
{
    const TStoredTree* owner = nullptr;
    int owners = 0;
    for (size_t i = 0; i < std::size(kStoredTrees); ++i)
    {
        const TStoredTree& layout = kStoredTrees[i];
        if (layout.index != page.index || trees[i].IsWhole())
            continue;
        bool fits = !page.rows.empty();
        for (const TSqliteRow& row : page.rows)
            fits = fits && HasShape(row, layout.shape) && trees[i].InGap(row);
        if (fits)
        {
            owner = &layout;
            ++owners;
        }
    }
    return owners == 1 ? owner : nullptr;
}

bool CopyLostPages(TSqlitePages& pages, const std::map<std::string, uint32_t>& roots,
                   const std::vector<TSqliteTree>& trees, sqlite3* target, TPrefsFailure& failure)
{
    // Every other tree of the file is read too, so that its pages are not taken for lost ones
    // (as a table and as an index: the kind that is not the root's reads nothing).
    for (const auto& [name, root] : roots)
    {
        pages.ReadTree(root, false);
        pages.ReadTree(root, true);
    }
    for (const TSqliteLostPage& page : pages.UnreachedPages())
    {
        const TStoredTree* owner = OwnerOf(page, trees);
        if (!owner)
            continue;
        TPrefsStatement insert(target, owner->insert);
        if (!failure.Check(insert.IsValid()))
            return false;
        for (const TSqliteRow& row : page.rows)
            if (!failure.Check(InsertRow(*owner, insert, row)))
                return false;
    }
    return true;
}

bool FinishProfiles(sqlite3* target, const TStoredCounts& stored, TPrefsFailure& failure)
{
    // With every profile row known, values of no profile are those of deleted ones.
    if (!stored.profilesKnown && !failure.Check(Exec(target, kRestoreProfiles)))
        return false;
    return failure.Check(Exec(target, kDropValuesOfNoProfile)) && failure.Check(Exec(target, kRenumberProfiles));
}

void CountWhatCameBack(sqlite3* target, const TStoredCounts& stored, TPrefsSalvage& salvage)
{
    salvage.valuesSaved = CountRows(target, "SELECT (SELECT count(*) FROM metaglobals) + (SELECT count(*) FROM "
                                            "globals) + (SELECT count(*) FROM uservalues)");
    salvage.profilesSaved = CountRows(target, "SELECT count(*) FROM users WHERE install IN (SELECT id FROM install)");
    if (stored.valuesKnown)
        salvage.valuesLost = std::max(stored.values - salvage.valuesSaved, 0);
    if (!stored.profilesKnown)
        return;
    salvage.profilesLost = 0;
    TPrefsStatement kept(target, "SELECT 1 FROM users WHERE id = ?1 AND install IN (SELECT id FROM install)");
    for (const int64_t id : stored.profiles)
    {
        kept.BindInt(1, id);
        salvage.profilesLost += kept.Step() == SQLITE_ROW ? 0 : 1;
        kept.Reset();
    }
}

} // namespace

TPrefsSalvage SalvagePrefs(const std::string& damagedPath, sqlite3* target)
{
    TPrefsSalvage salvage;
    TSqlitePages pages(ReadBytes(damagedPath));
    salvage.opened = pages.IsReadable();
    const std::map<std::string, uint32_t> roots = FindRoots(pages, target);

    TPrefsFailure failure(target);
    TStoredCounts stored;
    std::vector<TSqliteTree> trees;
    const bool ok = failure.Check(Exec(target, "BEGIN IMMEDIATE")) &&
                    CopyStoredTrees(pages, roots, target, trees, stored, failure) &&
                    CopyLostPages(pages, roots, trees, target, failure) && FinishProfiles(target, stored, failure) &&
                    failure.Check(Exec(target, "COMMIT"));
    if (!ok)
    {
        salvage.error = failure.Message();
        Exec(target, "ROLLBACK");
        return salvage;
    }
    salvage.committed = true;
    CountWhatCameBack(target, stored, salvage);
    return salvage;
}

} // namespace VT51
