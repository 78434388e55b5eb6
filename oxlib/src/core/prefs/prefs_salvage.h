#pragma once
// What can still be read of a damaged preferences file, carried into a new one. A damaged spot
// stops a scan of its table where it lies, so each table is read from its first row forward and
// from its last row backward: with one damaged spot every other row is read. Rows are copied as
// stored (values stay encrypted); profiles whose row was lost but whose values were read come
// back in their place, since profiles are ordered as they were made.
#include <string>

struct sqlite3;

namespace VT51 {

struct TPrefsSalvage
{
    bool opened = false;   // the damaged file could be read at all
    int profilesSaved = 0;
    int valuesSaved = 0;   // meta, global and profile values
    // Rows the damaged file's pages hold that could not be read; -1 when its pages cannot be
    // counted either.
    int profilesLost = -1;
    int valuesLost = -1;
};

// Copies every readable row of the damaged file (opened read-only, never changed) into the
// empty database of the store's layout, in one transaction.
TPrefsSalvage SalvagePrefs(const std::string& damagedPath, sqlite3* target);

} // namespace VT51
