// The INI reader's scanner over a file's bytes: section headers and key/value lines.
#pragma once

#include <string>

class TIniParser
{
public:
    enum eValueResult
    {
        kNothing = 0,   // a comment or a key cut off by the end of the file
        kValue = 1,     // a key and its value
        kSectionEnd = 2 // the next section header follows
    };

    explicit TIniParser(const std::string& bytes) : mBytes(bytes) {}

    bool AtEnd() const { return mPosition >= mBytes.size(); }
    // Skips to the next "[" and reads the header's name up to "]" (blanks included), then the
    // rest of its line. False when no "[" remains.
    bool ReadSection(std::string& name);
    // Reads one key/value line of the current section.
    eValueResult ReadValue(std::string& key, std::string& value);

private:
    int Next() { return AtEnd() ? -1 : static_cast<unsigned char>(mBytes[mPosition++]); }
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(mBytes[mPosition]); }
    void SkipLine();
    void ReadValueText(std::string& value);

    const std::string& mBytes;
    size_t mPosition = 0;
};
