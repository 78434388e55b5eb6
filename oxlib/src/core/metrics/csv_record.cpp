/*
 * Builds the text as UTF-8 bytes in a std::string and converts it to str once, at the end. Both
 * entry points share one quoting routine, so a field reads the same alone or inside a record.
 */
#include "core/metrics/csv_record.h"

#include <string>
#include <string_view>

namespace VT51 {
namespace {

// Quotes and commas are ASCII, so the UTF-8 bytes can be scanned one by one.
void AppendField(std::string& out, const char* field)
{
    // 3 stays bare, while -3 becomes "-3" and 1,5 becomes "1,5".
    const bool enclose =
        !(*field >= '0' && *field <= '9') || std::string_view(field).find(',') != std::string_view::npos;
    if (enclose)
        out += '"';
    for (const char* c = field; *c; ++c)
    {
        out += *c;
        if (*c == '"')
            out += '"';
    }
    if (enclose)
        out += '"';
}

} // namespace

str CsvField(const str& field)
{
    std::string out;
    AppendField(out, field.get_utf8());
    return str(out.c_str(), int(out.size()));
}

str CsvRecord(const str& name, const str& timeStamp, const std::vector<str>& fields)
{
    // The name and stamp go in unquoted, so the stamp's own commas split it into separate columns.
    std::string out(name.get_utf8());
    out += ',';
    out += timeStamp.get_utf8();
    for (const str& field : fields)
    {
        out += ',';
        AppendField(out, field.get_utf8());
    }
    out += "\r\n";
    return str(out.c_str(), int(out.size()));
}

} // namespace VT51
