// The nesting scanner follows the stock parser's reading step by step rather than the XML
// standard: where the two differ (a "<?" tag ends at its first '>', a UTF-8 lead byte swallows
// the bytes after it even when one is '<'), a scanner that read "correct" XML would lose count
// of levels the parser builds, and a crafted file could pass as shallow. Where the parser gives
// up on an error it builds nothing more, so the scanner stops there too.
#include "core/xml/xml_nesting.h"

#include <tinyxml.h> // only for the parser's table of UTF-8 sequence lengths

#include <algorithm>
#include <optional>

#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

bool IsParserSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The parser's letters: ASCII letters, and every byte from 127 up (it cannot tell).
bool IsNameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || c == '_';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

class TNestingScanner
{
public:
    TNestingScanner(std::string_view text, TiXmlEncoding encoding) : mText(text), mEncoding(encoding) {}

    // Reads from pos on. Answers the position of a top-level declaration after which the
    // encoding cannot be told without decoding character references in its value: the caller
    // then resumes from there in both encodings.
    std::optional<size_t> Run(size_t pos);
    void SetEncoding(TiXmlEncoding encoding) { mEncoding = encoding; }
    const TXmlNesting& Result() const { return mResult; }

private:
    static constexpr size_t kStop = size_t(-1); // the parser fails here and reads no further

    char At(size_t pos) const { return pos < mText.size() ? mText[pos] : '\0'; }
    bool StartsWith(size_t pos, std::string_view word, bool ignoreCase = false) const;
    size_t SkipWhiteSpace(size_t pos) const;
    size_t SkipName(size_t pos) const;
    size_t SkipText(size_t pos, char end) const;
    size_t SkipPast(size_t pos, std::string_view end) const;
    size_t SkipAttribute(size_t pos, std::string_view* value) const;
    size_t SkipStartTag(size_t pos, bool* opened) const;
    size_t SkipDeclaration(size_t pos, std::string_view* encoding) const;
    // The encoding the parser takes from a declaration's encoding value; nothing when that
    // value holds a character reference.
    static std::optional<TiXmlEncoding> EncodingNamed(std::string_view value);

    std::string_view mText;
    TiXmlEncoding mEncoding;
    int mDepth = 0;
    TXmlNesting mResult;
};

bool TNestingScanner::StartsWith(size_t pos, std::string_view word, bool ignoreCase) const
{
    for (size_t i = 0; i < word.size(); ++i)
    {
        const char c = At(pos + i);
        if (c == '\0' || (ignoreCase ? Lower(c) != Lower(word[i]) : c != word[i]))
            return false;
    }
    return true;
}

size_t TNestingScanner::SkipWhiteSpace(size_t pos) const
{
    for (;;)
    {
        // In UTF-8 the parser also steps over byte-order marks and two non-characters.
        if (mEncoding == TIXML_ENCODING_UTF8 &&
            (StartsWith(pos, "\xEF\xBB\xBF") || StartsWith(pos, "\xEF\xBF\xBE") || StartsWith(pos, "\xEF\xBF\xBF")))
            pos += 3;
        else if (IsParserSpace(At(pos)))
            ++pos;
        else
            return pos;
    }
}

size_t TNestingScanner::SkipName(size_t pos) const
{
    while (IsNameChar(At(pos)))
        ++pos;
    return pos;
}

// Text up to the end character, stepping as the parser's character reader does: one byte, or
// in UTF-8 the whole sequence a lead byte announces, whatever bytes follow it.
size_t TNestingScanner::SkipText(size_t pos, char end) const
{
    for (char c = At(pos); c != '\0' && c != end; c = At(pos))
    {
        int step = 1;
        if (mEncoding == TIXML_ENCODING_UTF8)
            step = ::TiXmlBase::utf8ByteTable[static_cast<unsigned char>(c)];
        pos += size_t(std::max(step, 1));
    }
    return pos;
}

size_t TNestingScanner::SkipPast(size_t pos, std::string_view end) const
{
    for (; At(pos) != '\0'; ++pos)
        if (StartsWith(pos, end))
            return pos + end.size();
    return kStop;
}

// name = "value", name = 'value' or name = value, from the name on.
size_t TNestingScanner::SkipAttribute(size_t pos, std::string_view* value) const
{
    if (!IsNameStart(At(pos)))
        return kStop;
    pos = SkipWhiteSpace(SkipName(pos));
    if (At(pos) != '=')
        return kStop;
    pos = SkipWhiteSpace(pos + 1);
    const char quote = At(pos);
    if (quote == '\'' || quote == '"')
    {
        const size_t start = pos + 1;
        pos = SkipText(start, quote);
        if (At(pos) == '\0')
            return kStop;
        *value = mText.substr(start, pos - start);
        return At(pos + 1) == '\0' ? kStop : pos + 1;
    }
    const size_t start = pos;
    for (char c = At(pos); c != '\0' && !IsParserSpace(c) && c != '/' && c != '>'; c = At(++pos))
        if (c == '\'' || c == '"')
            return kStop; // a quote inside an unquoted value is an error
    if (pos == start && At(pos) == '\0')
        return kStop;
    *value = mText.substr(start, pos - start);
    return pos;
}

// From the '<' of a start tag to just past its end; *opened tells a tag that opens an element
// from an empty-element tag.
size_t TNestingScanner::SkipStartTag(size_t pos, bool* opened) const
{
    pos = SkipWhiteSpace(pos + 1); // in UTF-8, byte-order marks before the name are stepped over
    if (!IsNameStart(At(pos)))
        return kStop;
    pos = SkipName(pos);
    for (;;)
    {
        pos = SkipWhiteSpace(pos);
        const char c = At(pos);
        if (c == '\0')
            return kStop;
        if (c == '/')
        {
            *opened = false;
            return At(pos + 1) == '>' ? pos + 2 : kStop;
        }
        if (c == '>')
        {
            *opened = true;
            return pos + 1;
        }
        std::string_view value;
        pos = SkipAttribute(pos, &value);
        if (pos == kStop || At(pos) == '\0')
            return kStop;
    }
}

// "<?xml ... >": the parser reads version, encoding and standalone as attributes (so quotes
// count there) and steps over anything else up to a blank or '>'.
size_t TNestingScanner::SkipDeclaration(size_t pos, std::string_view* encoding) const
{
    *encoding = std::string_view();
    pos += 5;
    while (At(pos) != '\0')
    {
        if (At(pos) == '>')
            return pos + 1;
        pos = SkipWhiteSpace(pos);
        const bool isEncoding = StartsWith(pos, "encoding", true);
        if (isEncoding || StartsWith(pos, "version", true) || StartsWith(pos, "standalone", true))
        {
            std::string_view value;
            pos = SkipAttribute(pos, &value);
            if (pos == kStop)
                return kStop;
            if (isEncoding)
                *encoding = value;
        }
        else
        {
            while (At(pos) != '\0' && At(pos) != '>' && !IsParserSpace(At(pos)))
                ++pos;
        }
    }
    return kStop;
}

std::optional<TiXmlEncoding> TNestingScanner::EncodingNamed(std::string_view value)
{
    if (value.find('&') != std::string_view::npos)
        return std::nullopt;
    auto startsWith = [value](std::string_view prefix) {
        return value.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), value.begin(),
                                                           [](char a, char b) { return Lower(a) == Lower(b); });
    };
    if (value.empty() || startsWith("utf-8") || startsWith("utf8"))
        return TIXML_ENCODING_UTF8;
    return TIXML_ENCODING_LEGACY;
}

std::optional<size_t> TNestingScanner::Run(size_t pos)
{
    while (pos != kStop)
    {
        pos = SkipWhiteSpace(pos);
        const char c = At(pos);
        if (c == '\0')
            break;
        if (c != '<')
        {
            if (mDepth == 0)
                break; // text outside an element ends the parse
            pos = SkipText(pos, '<');
        }
        else if (mDepth > 0 && At(pos + 1) == '/')
        {
            // An end tag; one that does not match its element is an error, after which the
            // parser builds nothing more, so only matching ones matter here.
            --mDepth;
            pos = SkipPast(pos, ">");
        }
        else if (StartsWith(pos, "<?xml", true))
        {
            std::string_view encoding;
            pos = SkipDeclaration(pos, &encoding);
            if (pos != kStop && mDepth == 0 && mEncoding == TIXML_ENCODING_UNKNOWN)
            {
                const std::optional<TiXmlEncoding> named = EncodingNamed(encoding);
                if (!named)
                    return pos;
                mEncoding = *named;
            }
        }
        else if (StartsWith(pos, "<!--"))
        {
            pos = SkipPast(pos + 4, "-->");
        }
        else if (StartsWith(pos, "<![CDATA["))
        {
            pos = SkipPast(pos + 9, "]]>");
        }
        else if (IsNameStart(At(pos + 1)))
        {
            // The parser keeps an element whose tag it fails to read, so it counts as it starts.
            mResult.depth = std::max(mResult.depth, mDepth + 1);
            if (mDepth == kMaxXmlNesting && mResult.tooDeepAt == 0)
                mResult.tooDeepAt = pos;
            bool opened = false;
            pos = SkipStartTag(pos, &opened);
            if (pos != kStop && opened)
                ++mDepth;
        }
        else
        {
            // "<!DOCTYPE ...>", "<?target ...>", a lone '<', a top-level end tag: read to the
            // first '>', quotes or not.
            pos = SkipPast(pos, ">");
        }
    }
    mResult.complete = pos != kStop && mDepth == 0 && mResult.depth > 0;
    return std::nullopt;
}

} // namespace

TXmlNesting ScanXmlNesting(std::string_view text, TiXmlEncoding encoding)
{
    // A UTF-8 byte-order mark settles an encoding the caller left open.
    if (encoding == TIXML_ENCODING_UNKNOWN && text.substr(0, 3) == "\xEF\xBB\xBF")
        encoding = TIXML_ENCODING_UTF8;
    TNestingScanner scanner(text, encoding);
    const std::optional<size_t> undecided = scanner.Run(0);
    if (!undecided)
        return scanner.Result();

    // The declaration names its encoding through a character reference: follow both readings
    // from there and keep the deeper.
    std::optional<TXmlNesting> deepest;
    for (TiXmlEncoding reading : {TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY})
    {
        TNestingScanner branch = scanner;
        branch.SetEncoding(reading);
        branch.Run(*undecided);
        if (!deepest || branch.Result().depth > deepest->depth)
            deepest = branch.Result();
    }
    return *deepest;
}

int ElementDepth(const TiXmlNode& node)
{
    int deepest = 0, depth = 0; // depth: the level of the elements among the current siblings
    const TiXmlNode* current = node.FirstChild();
    while (current)
    {
        if (current->ToElement())
            deepest = std::max(deepest, depth + 1);
        if (current->ToElement() && current->FirstChild())
        {
            ++depth;
            current = current->FirstChild();
            continue;
        }
        while (current != &node && !current->NextSibling())
        {
            current = current->Parent();
            if (current != &node)
                --depth;
        }
        current = current == &node ? nullptr : current->NextSibling();
    }
    return deepest;
}

bool RefuseDeepXml(std::string_view text, TiXmlEncoding encoding, const str& name, int* row, int* column,
                   TXmlNesting* measured)
{
    const TXmlNesting nesting = ScanXmlNesting(text, encoding);
    if (measured)
        *measured = nesting;
    if (nesting.depth <= kMaxXmlNesting)
        return false;
    *row = 1;
    *column = 1;
    for (size_t i = 0; i < nesting.tooDeepAt; ++i)
    {
        if (text[i] == '\n')
            ++*row, *column = 1;
        else
            ++*column;
    }
    oxWriteDbg(str::getFormatted("XML document %s nests elements deeper than %d (line %d); it is not read",
                                 name.empty() ? str("(text)") : name, kMaxXmlNesting, *row));
    return true;
}

} // namespace VT51
