// TIni: sections of key/value texts read from a small INI-style file. The syntax is the game's
// own: blanks are dropped almost everywhere (in keys always), "//" starts a comment in a value
// and a "/" anywhere in a key, and a value written in double quotes keeps its blanks.
//
//   [CAR]
//   speed = 1.5          -> Get("CAR", "speed") == "1.5"
//   label = "two words"  // a comment
#pragma once

#include <map>

#include "ox/str.h"

class TIni
{
public:
    using TSection = std::map<VT51::str, VT51::str>;

    // Reads the file at once; a missing file gives an object without sections.
    explicit TIni(const VT51::str& path);

    // Parses the file again into the same sections: keys in the file are added or replaced,
    // keys no longer in it keep their values.
    void Reload();

    // The value, or the empty text when the section or the key is missing.
    VT51::str Get(const VT51::str& section, const VT51::str& key) const;
    // True once a header of the section was read, even when it holds no keys.
    bool SectionExist(const VT51::str& section) const;
    bool IsEmpty() const { return mSections.empty(); }
    const std::map<VT51::str, TSection>& GetSections() const { return mSections; }
    const VT51::str& GetPath() const { return mPath; }

private:
    void ParseFile(const VT51::str& path);

    VT51::str mPath;
    std::map<VT51::str, TSection> mSections;
};
