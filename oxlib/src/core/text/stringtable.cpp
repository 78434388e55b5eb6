// Reading string-table files: the rows of spreadsheet XML, plain or in the "ZXML" container.
#include "ox/stringtable.h"

#include <cstring>
#include <vector>

#include "core/xml/xml_file_text.h"
#include "core/xml/xml_nesting.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

// Reads the cell that starts at the first "<Data" at or after `from`. The cell counts only when
// that "<Data" starts before `limit` (null: no limit) and is followed by a ">" and then a "<";
// its content lies between them. Answers the byte after that "<" (null when no cell was found,
// and *out is then empty).
const char* ReadCell(const char* limit, const char* from, str* out)
{
    *out = str();
    const char* cell = std::strstr(from, "<Data");
    if (!cell || (limit && cell >= limit)) return nullptr;
    const char* open = std::strchr(cell, '>');
    if (!open) return nullptr;
    const char* close = std::strchr(open + 1, '<');
    if (!close) return nullptr;
    *out = TiXmlBase::DecodeString(str(open + 1, int(close - open - 1)), TIXML_ENCODING_UTF8);
    return close + 1;
}

} // namespace

bool TStringTable::LoadStringTable(const str& fileName)
{
    mEntries.clear();
    return MergeStringTable(fileName);
}

bool TStringTable::MergeStringTable(const str& fileName)
{
    TFile file;
    if (!file.Open(fileName, eFileRead))
    {
        // A missing file is the caller's to report; one that is there and will not open is not.
        if (TFile::Exists(fileName))
            oxWriteDbg(str::getFormatted("String table %s cannot be opened; it adds nothing.", fileName));
        return false;
    }
    std::vector<char> text;
    const EXmlFileText result = ReadXmlFileText(file, &text);
    if (result == EXmlFileText::eEmptyFile) return true;
    if (result != EXmlFileText::eOk)
    {
        // The container reader has said what was wrong; only whole files are taken.
        oxWriteDbg(str::getFormatted("String table %s could not be read; it adds nothing.", fileName));
        return false;
    }
    // Rows are read without parsing, but a file the XML reader would refuse is refused here too.
    int row = 0, column = 0;
    if (RefuseDeepXml(std::string_view(text.data()), TIXML_ENCODING_UTF8, fileName, &row, &column)) return false;
    AddRows(text.data());
    return true;
}

void TStringTable::AddRows(const char* text)
{
    const char* row = std::strstr(text, "<Row");
    while (row)
    {
        const char* next = std::strstr(row + 1, "<Row");
        str label;
        if (const char* afterLabel = ReadCell(next, row + 1, &label))
        {
            str value;
            ReadCell(next, afterLabel, &value);
            mEntries[label] = value;
        }
        row = next;
    }
}

bool TStringTable::Lookup(const str& label, str* text) const
{
    auto it = mEntries.find(label);
    if (it == mEntries.end()) return false;
    *text = it->second;
    return true;
}

} // namespace VT51
