// The text of one metrics-log record: the record name and the time stamp as they are, then each
// field after a comma, quoted as a spreadsheet reads it back, and CR LF at the end.
#pragma once

#include <vector>

#include "ox/str.h"

namespace VT51 {

// A field as it stands in a record: every double quote doubled, and the whole enclosed in
// double quotes when it holds a comma or does not begin with a decimal digit (so an empty field,
// a sign, a blank or a letter at the front are always enclosed).
str CsvField(const str& field);

str CsvRecord(const str& name, const str& timeStamp, const std::vector<str>& fields);

} // namespace VT51
