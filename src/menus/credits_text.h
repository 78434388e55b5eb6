// The credits' text: a plain text file read into three columns of rich text, and the scroll
// arithmetic of the credits window.
//
// File format, one entry a line: "role|team" puts the role in the left column and the team
// (further bars included) in the right one; any other line goes to the centre column, which
// spans both; an empty line leaves an empty line in all three. Text in square brackets is drawn
// in the header colour. Blanks and tabs around a piece are dropped, those inside kept.
#pragma once

#include <cstdint>
#include <string>

#include "ox/str.h"

// The three columns' rich text (UTF-8), grown line by line.
struct TCreditsText
{
    std::string left;
    std::string right;
    std::string centre;
};

// One rich-text line of a piece of text: trimmed, "[" and "]" turned into the header colour's
// font markup (colour as eight hexadecimal digits RRGGBBAA), ended by a line break.
VT51::str CreditLine(const VT51::str& text, const VT51::str& colour);
// The same, appended to a column.
void AppendCreditLine(const VT51::str& text, const VT51::str& colour, std::string& column);

// Appends one line of the file (without its line break) to the columns.
void AddCreditsLine(const VT51::str& line, const VT51::str& colour, TCreditsText& columns);

// Appends every line of the file; false (with a debug line naming the file) when it cannot be
// opened. Lines are cut at 1023 bytes; only CR and LF are removed from their ends, and a last
// line without a line break is kept whole.
bool ReadCreditsFile(const VT51::str& fileName, const VT51::str& colour, TCreditsText& columns);

// Pixels the credits have scrolled after elapsed milliseconds: none during the intro pause, then
// loopHeight pixels every loopTime milliseconds, starting again at 0 at each loop. Computed in
// 64 bits, so long credits do not overflow; a loop time of 0 or less stands still.
float CreditsScroll(uint32_t elapsedMs, int introPauseMs, int loopTimeMs, int loopHeight);

// The left column's x in a window of that width: left of the middle by half the gap and the
// column width (negative when the columns are wider than the window).
int CreditsLeftColumnX(int windowWidth, int columnGap, int columnWidth);
int CreditsRightColumnX(int windowWidth, int columnGap);
