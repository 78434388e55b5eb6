/*
 * Loads a file into nested maps of section, key and value, and answers lookups from them. The
 * whole file is read into memory, then TIniParser is driven by two loops: the outer one finds a
 * header, the inner one collects values until the next header or the end. Nothing clears the maps,
 * so repeated parses merge.
 */
#include "toolkit/ini.h"

#include "ox/file.h"
#include "toolkit/ini_parser.h"

using VT51::str;

namespace {

// The whole file, or nothing when it cannot be read.
bool ReadWholeFile(const str& path, std::string& bytes)
{
    if (!VT51::TFile::Exists(path))
        return false;
    VT51::TFile file;
    if (!file.Open(path))
        return false;
    bytes.resize(file.Size());
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return true;
}

} // namespace

TIni::TIni(const str& path) : mPath(path)
{
    Reload();
}

void TIni::Reload()
{
    ParseFile(mPath);
}

void TIni::ParseFile(const str& path)
{
    std::string bytes;
    // An unreadable file leaves the sections as they were, also on a Reload.
    if (!ReadWholeFile(path, bytes))
        return;

    TIniParser parser(bytes);
    std::string name, key, value;
    while (!parser.AtEnd())
    {
        if (!parser.ReadSection(name))
            break;
        // Indexing creates the section even if no key follows, and a repeated header continues the
        // existing one, with later keys replacing equal ones.
        TSection& section = mSections[str(name.data(), int(name.size()))];
        while (!parser.AtEnd())
        {
            const TIniParser::eValueResult result = parser.ReadValue(key, value);
            if (result == TIniParser::kSectionEnd)
                break;
            if (result == TIniParser::kValue)
                section[str(key.data(), int(key.size()))] = str(value.data(), int(value.size()));
        }
    }
}

str TIni::Get(const str& section, const str& key) const
{
    // Uses find because indexing would add an empty section, which SectionExist would then report.
    const auto found = mSections.find(section);
    if (found == mSections.end())
        return str();
    const auto value = found->second.find(key);
    return value == found->second.end() ? str() : value->second;
}

bool TIni::SectionExist(const str& section) const
{
    return mSections.count(section) != 0;
}
