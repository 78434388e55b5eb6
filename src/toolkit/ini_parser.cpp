/*
 * Scans text one character at a time, moving a single position forward. ReadSection consumes a
 * header, after which ReadValue is called repeatedly until it reports the next header or the input
 * ends. Both clear the caller's strings before filling them.
 */
#include "toolkit/ini_parser.h"

namespace {

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineEnd(int c)
{
    return c == '\r' || c == '\n';
}

} // namespace

void TIniParser::SkipLine()
{
    while (!AtEnd() && !IsLineEnd(Peek()))
        ++mPosition;
}

// Skips everything up to the next '['. A header without ']' takes the rest of the input as its
// name and still returns true.
bool TIniParser::ReadSection(std::string& name)
{
    name.clear();
    int c;
    do
        c = Next();
    while (c != -1 && c != '[');
    if (c == -1)
        return false;
    while ((c = Next()) != -1 && c != ']')
        name += char(c);
    if (c == ']')
    {
        // Text after ']' is dropped. With "\r\n" only the '\r' is consumed here; ReadValue skips
        // the '\n' as a blank.
        SkipLine();
        Next(); // the line end itself
    }
    return true;
}

TIniParser::eValueResult TIniParser::ReadValue(std::string& key, std::string& value)
{
    key.clear();
    value.clear();
    while (!AtEnd() && IsBlank(Peek()))
        ++mPosition;
    // Only peeks, because ReadSection needs to find this '[' itself.
    if (Peek() == '[')
        return kSectionEnd;

    // Key: blanks vanish, so a line without "=" runs on into the next line's key.
    for (;;)
    {
        const int c = Next();
        if (c == -1)
            return kNothing;
        if (IsBlank(c))
            continue;
        if (c == '/')
        {
            SkipLine();
            return kNothing;
        }
        // A leading '=' becomes part of the key: "=a=1" gives key "=a" and value "1".
        if (c == '=' && !key.empty())
            break;
        key += char(c);
    }
    ReadValueText(value);
    return kValue;
}

void TIniParser::ReadValueText(std::string& value)
{
    enum
    {
        kBeforeQuotes,
        kInQuotes,
        kAfterQuotes
    } state = kBeforeQuotes;
    // Outside quotes, a quote after a backslash opens nothing, and both characters are kept in the
    // value.
    int previous = -1;
    for (int c = Next(); c != -1 && !IsLineEnd(c); previous = c, c = Next())
    {
        if (state == kInQuotes)
        {
            // Tabs are dropped even inside quotes; spaces are kept.
            if (c == '\t')
                continue;
            if (c == '"')
                state = kAfterQuotes;
            else if (c == '\\' && Peek() == '"')
                value += char(Next());
            else
                value += char(c);
            continue;
        }
        if (c == '/')
        {
            // Two slashes end the value, one is kept: "a/b // c" gives "a/b".
            if (Peek() == '/')
            {
                SkipLine();
                return;
            }
            value += '/';
            continue;
        }
        if (state == kAfterQuotes || IsBlank(c))
            continue;
        if (c == '"' && previous != '\\')
            state = kInQuotes;
        else
            value += char(c);
    }
}
