// Looking texts up: placeholder substitution and the string-test display mode.
#include <cstdint>
#include <vector>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/utf8.h"

namespace VT51 {

namespace {

// The growing result of one lookup.
class TStrBuilder
{
public:
    TStrBuilder() { mBytes.reserve(16); }
    void Append(uint32_t codePoint)
    {
        char encoded[4];
        const int n = oxUtf8::to_utf8(codePoint, encoded);
        mBytes.insert(mBytes.end(), encoded, encoded + n);
    }
    void Append(const str& text) { mBytes.insert(mBytes.end(), text.get_utf8(), text.get_utf8() + text.bytes()); }
    void AppendBytes(const char* bytes, size_t count) { mBytes.insert(mBytes.end(), bytes, bytes + count); }
    str GetStr() const { return mBytes.empty() ? str() : str(mBytes.data(), int(mBytes.size())); }

private:
    std::vector<char> mBytes;
};

// Read once, at the first lookup that succeeds, and kept for the life of the process: testers
// start the game with "--stringtest" to see which texts come from the table.
bool StringTestEnabled()
{
    static const bool enabled = TPlatform::IsEnabled(str("stringtest"));
    return enabled;
}

// "x" for every byte of the text, keeping its blanks, so the layout of every screen can be
// checked with texts of the right length.
str StringTestText(const str& text)
{
    const int bytes = text.bytes();
    std::vector<char> out(size_t(bytes), 'x');
    for (int j = 0; j < bytes; ++j)
        if (text[j] == ' ')
            out[size_t(j)] = ' ';
    return bytes ? str(out.data(), bytes) : str();
}

// One character of a text: its code point (0 when it is ill-formed) and its bytes.
struct TTextChar
{
    uint32_t code;
    const char* bytes;
    size_t size;
};

// Decodes a text once, so the walk below reads each character in turn.
std::vector<TTextChar> Characters(const str& text)
{
    std::vector<TTextChar> out;
    for (const char* p = text.get_utf8(); *p;)
    {
        const char* next = oxUtf8::next_utf8_char(p);
        out.push_back({oxUtf8::to_utf32(p), p, size_t(next - p)});
        p = next;
    }
    return out;
}

bool AllDigits(const str& token)
{
    if (token.empty())
        return false;
    for (const char* p = token.get_utf8(); *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

} // namespace

str TStringTable::GetString(const str& label, const str& a1, const str& a2, const str& a3, const str& a4,
                            const str& a5) const
{
    const str arguments[5] = {a1, a2, a3, a4, a5};
    return GetString(label, 5, arguments);
}

str TStringTable::GetString(const str& label, unsigned count, const str* arguments) const
{
    str text;
    bool failed = !Lookup(label, &text);
    if (!failed)
    {
        const std::vector<TTextChar> chars = Characters(text);
        const size_t length = chars.size();
        TStrBuilder out;
        // A token names what a "%...%" stands for; a failure does not stop the walk.
        auto resolve = [&](const str& token) {
            if (token.empty())
            {
                out.Append(uint32_t('%'));
                return;
            }
            str nested;
            if (!AllDigits(token))
            {
                if (Lookup(token, &nested))
                    out.Append(nested);
                else
                    failed = true;
                return;
            }
            // More digits than any argument count can reach are simply out of range.
            const unsigned long n = token.bytes() > 9 ? 0 : token.to_uint();
            if (n < 1 || n > count)
            {
                failed = true;
                return;
            }
            const str& argument = arguments[n - 1];
            const int argBytes = argument.bytes();
            const char* a = argument.get_utf8();
            if (a[0] != '%')
                out.Append(argument);
            else if (argument == "%%")
                out.Append(uint32_t('%'));
            else if (argBytes > 2 && a[argBytes - 1] == '%' &&
                     Lookup(argument.substr(1, argument.length_u() - 2), &nested))
                out.Append(nested);
            else
                failed = true;
        };

        for (size_t i = 0; i < length;)
        {
            if (chars[i].code != '%')
            {
                // An ill-formed character keeps its bytes: a stray byte costs the reader one
                // character, not the rest of the text.
                if (chars[i].code != 0)
                    out.Append(chars[i].code);
                else
                    out.AppendBytes(chars[i].bytes, chars[i].size);
                ++i;
                continue;
            }
            size_t close = i + 1;
            while (close < length && chars[close].code != '%')
                ++close;
            str token;
            for (size_t k = i + 1; k < close; ++k)
                token += chars[k].code;
            if (close < length)
            {
                resolve(token);
                i = close + 1;
            }
            else
            {
                oxWriteDbg(str::getFormatted("Non-matched percent (%%) escape found in string %s, '%s'", label, text));
                resolve(token);
                i = i + 1;
            }
        }
        if (!failed)
            return StringTestEnabled() ? StringTestText(out.GetStr()) : out.GetStr();
    }
    oxWriteDbg(str::getFormatted(" ##### : Missing string for label '%s'", label));
    return str(kMissingText);
}

} // namespace VT51
