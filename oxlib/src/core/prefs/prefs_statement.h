#pragma once
// A prepared SQLite statement of the preferences store that finalises itself, with the binding
// and column reading the store uses.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "core/prefs/prefsmodel.h"
#include "ox/str.h"

namespace VT51 {

class TPrefsStatement
{
public:
    TPrefsStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr); }
    ~TPrefsStatement() { sqlite3_finalize(mStmt); }
    TPrefsStatement(const TPrefsStatement&) = delete;
    TPrefsStatement& operator=(const TPrefsStatement&) = delete;

    bool IsValid() const { return mStmt != nullptr; }

    void BindInt(int index, int64_t value) { sqlite3_bind_int64(mStmt, index, value); }
    void BindText(int index, const str& text)
    {
        sqlite3_bind_text(mStmt, index, text.get_utf8(), text.bytes(), SQLITE_STATIC);
    }
    void BindBlob(int index, const TPrefsBytes& bytes)
    {
        static const uint8_t sNothing = 0; // a null pointer would bind NULL, not an empty value
        sqlite3_bind_blob(mStmt, index, bytes.empty() ? &sNothing : bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    }

    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step() { return mStmt ? sqlite3_step(mStmt) : SQLITE_MISUSE; }
    sqlite3_stmt* Get() const { return mStmt; }
    // Runs a statement that returns no rows and makes it ready for new bindings.
    bool Run()
    {
        const int rc = Step();
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
        return rc == SQLITE_DONE;
    }
    void Reset()
    {
        sqlite3_reset(mStmt);
        sqlite3_clear_bindings(mStmt);
    }

    int64_t ColumnInt(int column) { return sqlite3_column_int64(mStmt, column); }
    str ColumnText(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
        return text ? str(text, sqlite3_column_bytes(mStmt, column)) : str("");
    }
    TPrefsBytes ColumnBlob(int column)
    {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(mStmt, column));
        const int size = sqlite3_column_bytes(mStmt, column);
        return data ? TPrefsBytes(data, data + size) : TPrefsBytes();
    }

private:
    sqlite3_stmt* mStmt = nullptr;
};

// The first failure of a run of calls on one connection, kept as the failing call left it: once
// its statement is reset or finalised the connection reports "not an error".
class TPrefsFailure
{
public:
    explicit TPrefsFailure(sqlite3* db) : mDb(db) {}

    // The call's result, passed on; the first false keeps the connection's error of that moment.
    bool Check(bool ok)
    {
        if (!ok && mMessage.empty())
        {
            const char* message = sqlite3_errmsg(mDb);
            mMessage = message && *message ? message : "an unknown error";
        }
        return ok;
    }
    bool Failed() const { return !mMessage.empty(); }
    const std::string& Message() const { return mMessage; }

private:
    sqlite3* mDb;
    std::string mMessage;
};

} // namespace VT51
