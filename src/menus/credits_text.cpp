/*
 * Turns the credits file into three strings of rich text and works out how far the window has
 * scrolled them. ReadCreditsFile strips each line's ending and hands it to AddCreditsLine, which
 * splits it at the first bar and has AppendCreditLine trim and mark up the pieces. Every file line
 * adds a line to all three columns, so role, team and headings stay level while they scroll
 * together.
 */
#include "menus/credits_text.h"

#include <string>

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/utf8.h"

using namespace VT51;

namespace {

// The line reader's buffer: at most 1023 bytes a line.
constexpr int kLineBuffer = 1024;

bool IsBlankOrTab(uint32_t c)
{
    return c == ' ' || c == '\t';
}

} // namespace

str CreditLine(const str& text, const str& colour)
{
    std::string line;
    AppendCreditLine(text, colour, line);
    return str(line.c_str());
}

void AppendCreditLine(const str& text, const str& colour, std::string& line)
{
    int end = text.length_u();
    // The end loses whatever is_space accepts, the start only blanks and tabs. A piece of nothing
    // but blanks ends with start == end and becomes an empty line.
    while (end > 0 && oxUtf8::is_space(text[end - 1]))
        --end;
    int start = 0;
    while (start < end && IsBlankOrTab(text[start]))
        ++start;
    const str piece = text.substr(start, end - start);
    // The brackets are ASCII, so the UTF-8 bytes can be copied around them as they are.
    const std::string open = std::string("<font color='") + colour.get_utf8() + "'>";
    for (const char* p = piece.get_utf8(); *p; ++p)
    {
        if (*p == '[')
            line += open;
        else if (*p == ']')
            line += "</font>";
        else
            line += *p;
    }
    line += '\n';
}

void AddCreditsLine(const str& line, const str& colour, TCreditsText& columns)
{
    // Only the first bar splits: "role|a|b" gives "role" on the left and "a|b" on the right.
    const int bar = line.find("|");
    if (bar >= 0)
    {
        AppendCreditLine(line.substr(0, bar), colour, columns.left);
        AppendCreditLine(line.substr(bar + 1), colour, columns.right);
        columns.centre += '\n';
    }
    else
    {
        columns.left += '\n';
        columns.right += '\n';
        AppendCreditLine(line, colour, columns.centre);
    }
}

bool ReadCreditsFile(const str& fileName, const str& colour, TCreditsText& columns)
{
    TFile* file = oxOpen(fileName.get_utf8(), 0);
    if (!file)
    {
        oxWriteDbg(str::getFormatted("Credits: cannot open the credits file \"%s\"", fileName));
        return false;
    }
    char buffer[kLineBuffer];
    while (char* end = oxGets(file, buffer, kLineBuffer))
    {
        // An empty line shrinks to length 0 but is still added, since it is a spacer in the
        // credits.
        while (end > buffer && (end[-1] == '\n' || end[-1] == '\r'))
            --end;
        AddCreditsLine(str(buffer, int(end - buffer)), colour, columns);
    }
    oxClose(file);
    return true;
}

float CreditsScroll(uint32_t elapsedMs, int introPauseMs, int loopTimeMs, int loopHeight)
{
    if (loopTimeMs <= 0)
        return 0.0f;
    const int64_t pause = introPauseMs > 0 ? introPauseMs : 0;
    const int64_t elapsed = elapsedMs;
    // With a pause of 2000, a loop of 10000 and a height of 500, 14500 ms gives t = 12500 % 10000
    // = 2500, so 125 pixels. The division is whole, so the scroll moves in whole pixels.
    const int64_t t = (elapsed < pause ? 0 : elapsed - pause) % loopTimeMs;
    return float(t * int64_t(loopHeight) / loopTimeMs);
}

int CreditsLeftColumnX(int windowWidth, int columnGap, int columnWidth)
{
    return windowWidth / 2 - columnGap / 2 - columnWidth;
}

int CreditsRightColumnX(int windowWidth, int columnGap)
{
    return windowWidth / 2 + columnGap / 2;
}
