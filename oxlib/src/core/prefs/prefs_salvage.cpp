#include "core/prefs/prefs_salvage.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>

#include "core/prefs/prefs_statement.h"

namespace VT51 {

namespace {

enum class ERowKind { kValue, kProfile, kOther };

// The store's tables, each scanned in the order of its own b-tree: a scan in any other order
// would sort first and stop at a damaged row before handing out a single one.
struct TSalvagedTable
{
    const char* name;
    const char* columns;
    const char* forward;
    const char* backward;
    // Tables without row ids keep whole rows in their interior pages too.
    bool rowsInInteriorPages;
    ERowKind kind;
};

constexpr TSalvagedTable kTables[] = {
    {"metaglobals", "key, value", "rowid", "rowid DESC", false, ERowKind::kValue},
    {"install", "id, key", "id", "id DESC", false, ERowKind::kOther},
    {"globals", "install, key, value", "install, key", "install DESC, key DESC", true, ERowKind::kValue},
    {"users", "id, install, position", "id", "id DESC", false, ERowKind::kProfile},
    {"uservalues", "user, key, value", "user, key", "user DESC, key DESC", true, ERowKind::kValue},
};

// A profile whose row was lost comes back when its values were read: profiles are only ever
// added at the end, so their order is the order of their row ids, and the positions are made
// again from it.
constexpr const char* kRestoreProfiles =
    "INSERT INTO users(id, install, position)"
    " SELECT DISTINCT user, (SELECT min(id) FROM install), 0 FROM uservalues"
    " WHERE user NOT IN (SELECT id FROM users) AND (SELECT count(*) FROM install) = 1;"
    "UPDATE users SET position = (SELECT count(*) FROM users AS earlier"
    " WHERE earlier.install = users.install AND earlier.id < users.id);";

// A URI of the path (for the read-only, immutable open).
std::string FileUri(const std::string& path)
{
    std::string uri = "file:";
    for (const unsigned char c : path)
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
        {
            uri += char(c);
        }
        else
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// "?, ?, ?" for a column list of three.
std::string Placeholders(const std::string& columns)
{
    std::string marks = "?";
    for (const char c : columns)
        if (c == ',') marks += ", ?";
    return marks;
}

// Copies the rows one scan reads until it ends or meets damage; true when it reached the end.
bool CopyScan(sqlite3* from, const TSalvagedTable& table, const char* order, TPrefsStatement& insert, int& copied)
{
    const std::string select =
        std::string("SELECT ") + table.columns + " FROM " + table.name + " ORDER BY " + order;
    TPrefsStatement rows(from, select.c_str());
    if (!rows.IsValid()) return false;
    const int columns = sqlite3_column_count(rows.Get());
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW)
    {
        for (int i = 0; i < columns; ++i)
            sqlite3_bind_value(insert.Get(), i + 1, sqlite3_column_value(rows.Get(), i));
        // A row the other scan already copied is ignored.
        if (insert.Run()) copied += sqlite3_changes(sqlite3_db_handle(insert.Get()));
    }
    return rc == SQLITE_DONE;
}

// Rows per table as the damaged file's pages say, or an empty map when they cannot be counted.
std::map<std::string, int> CountStoredRows(sqlite3* from)
{
    std::map<std::string, int> counts;
    TPrefsStatement pages(from, "SELECT name, pagetype, ncell FROM dbstat");
    int rc;
    while ((rc = pages.Step()) == SQLITE_ROW)
    {
        const std::string name = pages.ColumnText(0).get_utf8();
        const std::string type = pages.ColumnText(1).get_utf8();
        for (const TSalvagedTable& table : kTables)
            if (name == table.name && (type == "leaf" || (type == "internal" && table.rowsInInteriorPages)))
                counts[name] += int(pages.ColumnInt(2));
    }
    if (rc != SQLITE_DONE) counts.clear();
    return counts;
}

int CountRows(sqlite3* db, const char* sql)
{
    TPrefsStatement count(db, sql);
    return count.Step() == SQLITE_ROW ? int(count.ColumnInt(0)) : 0;
}

} // namespace

TPrefsSalvage SalvagePrefs(const std::string& damagedPath, sqlite3* target)
{
    TPrefsSalvage salvage;
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(FileUri(damagedPath).c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK)
    {
        sqlite3_close_v2(from);
        return salvage;
    }
    salvage.opened = true;
    const std::map<std::string, int> stored = CountStoredRows(from);

    bool ok = sqlite3_exec(target, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    int storedValues = 0;
    int storedProfiles = 0;
    for (const TSalvagedTable& table : kTables)
    {
        if (!ok) break;
        const std::string sql = std::string("INSERT OR IGNORE INTO ") + table.name + "(" + table.columns +
                                ") VALUES(" + Placeholders(table.columns) + ")";
        TPrefsStatement insert(target, sql.c_str());
        ok = insert.IsValid();
        int copied = 0;
        if (ok && !CopyScan(from, table, table.forward, insert, copied))
            CopyScan(from, table, table.backward, insert, copied);
        const auto count = stored.find(table.name);
        const int rows = count == stored.end() ? 0 : count->second;
        if (table.kind == ERowKind::kValue)
        {
            salvage.valuesSaved += copied;
            storedValues += rows;
        }
        else if (table.kind == ERowKind::kProfile)
        {
            storedProfiles += rows;
        }
    }
    ok = ok && sqlite3_exec(target, kRestoreProfiles, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
    {
        sqlite3_exec(target, "ROLLBACK", nullptr, nullptr, nullptr);
        salvage.valuesSaved = 0;
    }
    else
    {
        salvage.profilesSaved =
            CountRows(target, "SELECT count(*) FROM users WHERE install IN (SELECT id FROM install)");
    }
    if (!stored.empty())
    {
        salvage.valuesLost = storedValues > salvage.valuesSaved ? storedValues - salvage.valuesSaved : 0;
        salvage.profilesLost = storedProfiles > salvage.profilesSaved ? storedProfiles - salvage.profilesSaved : 0;
    }
    sqlite3_close_v2(from);
    return salvage;
}

} // namespace VT51
