/*
 * Cleans, judges and prints profile names. Cleaning and judging share one walk over the
 * characters, which expects well-formed UTF-8, so ill-formed bytes are replaced or rejected before
 * it runs. Cleaning returns a changed copy that fits the rule, the checks only report, and the
 * printable form works byte by byte for debug lines.
 */
#include "shell/profile_name.h"

#include <cstdio>

#include "ox/utf8.h"

using VT51::str;
namespace oxUtf8 = VT51::oxUtf8;

namespace {

// The replacement character that marks an ill-formed part (oxUtf8::replace_ill_formed).
constexpr char kReplacementCharacter[] = "\xef\xbf\xbd";

bool IsControl(uint32_t codepoint)
{
    return codepoint < 0x20 || (codepoint >= 0x7f && codepoint < 0xa0);
}

bool IsWellFormed(const str& name)
{
    // Replacement alters the text only where it is ill-formed, so an unchanged copy proves the
    // name well-formed; the explicit size brings zero bytes into the comparison.
    const char* bytes = name.get_utf8();
    const size_t size = size_t(name.bytes());
    return oxUtf8::replace_ill_formed(bytes, size) == std::string(bytes, size);
}

// Each character of well-formed text (zero bytes included) in turn: its bytes and code point.
template <class Visit>
void ForEachCharacter(const std::string& text, Visit visit)
{
    for (size_t at = 0; at < text.size();)
    {
        const char* p = text.c_str() + at;
        // A zero byte is stepped over as one character with code point 0, which counts as a
        // control character. The step is at least 1, so the loop ends.
        const int size = *p ? int(oxUtf8::next_utf8_char(p) - p) : 1;
        const size_t step = size <= 0 ? 1 : size_t(size);
        visit(text.substr(at, step), *p ? oxUtf8::to_utf32(p) : 0u);
        at += step;
    }
}

// Without the white space around it.
std::string TrimmedName(const std::string& text)
{
    size_t first = std::string::npos;
    size_t last = 0;
    size_t at = 0;
    ForEachCharacter(text, [&](const std::string& character, uint32_t codepoint) {
        if (!oxUtf8::is_space(codepoint))
        {
            if (first == std::string::npos)
                first = at;
            last = at + character.size();
        }
        at += character.size();
    });
    // For "  Ann Lee " first is 2 and last is 9, so "Ann Lee" is kept with its inner space.
    return first == std::string::npos ? std::string() : text.substr(first, last - first);
}

bool HoldsControlCharacters(const std::string& text)
{
    bool control = false;
    ForEachCharacter(text, [&](const std::string&, uint32_t codepoint) { control = control || IsControl(codepoint); });
    return control;
}

} // namespace

str CleanProfileName(const str& name)
{
    const std::string wellFormed = oxUtf8::replace_ill_formed(name.get_utf8(), size_t(name.bytes()));
    std::string cleaned;
    bool inControl = false;
    ForEachCharacter(wellFormed, [&](const std::string& character, uint32_t codepoint) {
        // Also drops a replacement character the name already held. inControl is left alone, so
        // controls on both sides of it still make one space.
        if (character == kReplacementCharacter)
            return;
        if (IsControl(codepoint))
        {
            if (!inControl)
                cleaned += ' ';
            inControl = true;
            return;
        }
        inControl = false;
        cleaned += character;
    });
    // Trimmed last, since control characters at the ends have just become spaces: "\tAnn\r\nLee"
    // becomes " Ann Lee", then "Ann Lee".
    const std::string kept = TrimmedName(cleaned);
    return str(kept.data(), int(kept.size()));
}

bool HoldsUnshowableCharacters(const str& name)
{
    return !IsWellFormed(name) || HoldsControlCharacters(std::string(name.get_utf8(), size_t(name.bytes())));
}

std::string ProfileNameFlaw(const str& name, bool stored)
{
    if (name.bytes() == 0)
        return stored ? "its saved name is damaged: it reads as nothing" : "it has no saved name";
    // Tested before the walks below, which need well-formed text.
    if (!IsWellFormed(name))
        return "its saved name is damaged: it is not well-formed text";
    const std::string text(name.get_utf8(), size_t(name.bytes()));
    if (HoldsControlCharacters(text))
        return "its saved name is damaged: it holds control characters";
    if (TrimmedName(text).empty())
        return "its saved name is only white space";
    return std::string();
}

std::string PrintableName(const str& name)
{
    const bool wellFormed = IsWellFormed(name);
    std::string printable;
    for (int i = 0; i < name.bytes(); ++i)
    {
        const auto byte = static_cast<unsigned char>(name.get_utf8()[i]);
        // One ill-formed sequence makes every byte from 0x80 up print as hex, including those of
        // well-formed characters beside it.
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && !wellFormed))
        {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            printable += escaped;
        }
        else
            printable += char(byte);
    }
    return printable;
}
