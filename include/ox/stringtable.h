// TStringTable: every text shown to the player, keyed by a label. Screens, widgets and scripts
// hold labels and ask the table for the text, passing up to five arguments the text may insert.
//
// String-table files are spreadsheet XML (plain, or packed in the "ZXML" container): every
// "<Row" starts a row whose first "<Data" cell holds the label and whose next "<Data" cell holds
// the text. Cell contents have their XML references resolved, so markup for rich text is
// written with entity references in the file and arrives as tags. A label that occurs again,
// in the same file or a later one, takes the later text.
//
// Placeholders in a text:
//   "%%"        a literal percent sign
//   "%N%"       argument N (1..count); an argument written "%label%" inserts that label's raw
//               text, an argument "%%" a percent sign
//   "%label%"   the raw text of another label (its own placeholders are not resolved)
// A missing label, an argument number out of range, a missing nested label or a malformed
// label argument make the lookup answer "#####" (with a debug line).
//
// Main thread only.
#pragma once

#include <map>
#include <string_view>

#include "ox/str.h"

namespace VT51 {

class TStringTable
{
public:
    TStringTable() = default;
    TStringTable(const TStringTable&) = delete;
    TStringTable& operator=(const TStringTable&) = delete;

    // Empties the table, then merges the file. False (table left empty) when the file cannot
    // be read.
    bool LoadStringTable(const str& fileName);
    // Adds every row of the file, replacing earlier texts of the same labels. False, with the
    // table unchanged, when the file cannot be opened or is a damaged "ZXML" container.
    bool MergeStringTable(const str& fileName);

    // The start-up load: "strings.xml", then every file listed directly in "user:" and then in
    // "common:" whose name begins with "string" and contains ".xml", in listing order, so the
    // common folder overrides the user folder, which overrides "strings.xml". Answers whether
    // "strings.xml" loaded (the caller then switches string-table lookups on).
    bool LoadStartupTables();

    // The label's text with its placeholders resolved against the first `count` arguments.
    str GetString(const str& label, unsigned count, const str* arguments) const;
    // The form callers use: five arguments (empty where the caller has nothing).
    str GetString(const str& label, const str& a1 = str(), const str& a2 = str(), const str& a3 = str(),
                  const str& a4 = str(), const str& a5 = str()) const;

    // The label's text as stored (placeholders unresolved); false when the label is missing.
    bool Lookup(const str& label, str* text) const;
    size_t Size() const { return mEntries.size(); }

    // The text every failed lookup answers.
    static constexpr const char* kMissingText = "#####";

private:
    // Adds the rows of a string-table text.
    void AddRows(std::string_view text);

    std::map<str, str> mEntries;
};

} // namespace VT51
