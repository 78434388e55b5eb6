// Reading string-table files: the rows of spreadsheet XML, plain or in the "ZXML" container.
#include "ox/stringtable.h"

#include <string_view>
#include <vector>

#include "core/xml/xml_file_text.h"
#include "core/xml/xml_nesting.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

// Reads the cell that starts at the first "<Data" at or after `from`. The cell counts only when
// that "<Data" starts before `limit` and is followed by a ">" and then a "<"; its content lies
// between them. Answers the offset of the byte after that "<" (npos when no cell was found, and
// *out is then empty). Searching the view, whose length is known, keeps a file's scan linear:
// a C-string search measures the whole rest of the text again on every call.
size_t ReadCell(std::string_view text, size_t limit, size_t from, str* out)
{
    *out = str();
    const size_t cell = text.find("<Data", from);
    if (cell == std::string_view::npos || cell >= limit)
        return std::string_view::npos;
    const size_t open = text.find('>', cell);
    if (open == std::string_view::npos)
        return std::string_view::npos;
    const size_t close = text.find('<', open + 1);
    if (close == std::string_view::npos)
        return std::string_view::npos;
    *out = TiXmlBase::DecodeString(str(text.data() + open + 1, int(close - open - 1)), TIXML_ENCODING_UTF8);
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
    if (!file.Open(fileName, kFileRead))
    {
        // A missing file is the caller's to report; one that is there and will not open is not.
        if (TFile::Exists(fileName))
            oxWriteDbg(str::getFormatted("String table %s cannot be opened; it adds nothing.", fileName));
        return false;
    }
    std::vector<char> text;
    const EXmlFileText result = ReadXmlFileText(file, &text);
    if (result == EXmlFileText::kEmptyFile)
        return true;
    if (result != EXmlFileText::kOk)
    {
        // The container reader has said what was wrong; only whole files are taken.
        oxWriteDbg(str::getFormatted("String table %s could not be read; it adds nothing.", fileName));
        return false;
    }
    // Rows are read without parsing, but a file the XML reader would refuse is refused here too.
    const std::string_view content(text.data());
    int row = 0, column = 0;
    TXmlNesting nesting;
    if (RefuseDeepXml(content, TIXML_ENCODING_UTF8, fileName, &row, &column, &nesting))
        return false;
    const size_t before = mEntries.size();
    AddRows(content);
    // A file cut short still gives the rows before the cut, which is better than no texts;
    // but whoever finds "#####" on the screen learns why.
    if (!nesting.complete)
        oxWriteDbg(str::getFormatted("String table %s is cut short or malformed (its document does not close); "
                                     "the %d strings before that are used.",
                                     fileName, int(mEntries.size() - before)));
    return true;
}

void TStringTable::AddRows(std::string_view text)
{
    size_t row = text.find("<Row");
    while (row != std::string_view::npos)
    {
        const size_t next = text.find("<Row", row + 1);
        str label;
        const size_t afterLabel = ReadCell(text, next, row + 1, &label);
        if (afterLabel != std::string_view::npos)
        {
            str value;
            ReadCell(text, next, afterLabel, &value);
            mEntries[label] = value;
        }
        row = next;
    }
}

bool TStringTable::Lookup(const str& label, str* text) const
{
    auto it = mEntries.find(label);
    if (it == mEntries.end())
        return false;
    *text = it->second;
    return true;
}

} // namespace VT51
