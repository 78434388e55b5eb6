#pragma once
// What can still be read of a damaged preferences file, carried into a new one. The file's
// pages are read on their own (core/prefs/sqlite_pages.h): a damaged header, schema or interior
// page hides nothing behind it, and every cell that parses as a whole row of the store's layout
// comes back. Rows are copied as stored (values stay encrypted). Profiles whose row was lost but
// whose values were read come back in their place, since profiles are ordered as they were made;
// values of no profile go.
#include <string>

struct sqlite3;

namespace VT51 {

struct TPrefsSalvage
{
    bool opened = false;    // some page of the damaged file could be read
    bool committed = false; // the rows read are in the target
    int profilesSaved = 0;
    int valuesSaved = 0; // meta, global and profile values
    // Rows the damaged file held that did not come back; -1 when that cannot be known (a part
    // of a table could not be read at all, so how many rows it held is unknown too).
    int profilesLost = -1;
    int valuesLost = -1;
    std::string error; // why the rows could not be committed
};

// Copies every readable row of the damaged file (read, never changed) into the empty database
// of the store's layout, in one transaction; nothing when it cannot be committed.
TPrefsSalvage SalvagePrefs(const std::string& damagedPath, sqlite3* target);

} // namespace VT51
