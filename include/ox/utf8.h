// UTF-8 routines under the engine string. Texts are never validated elsewhere: these
// functions define how ill-formed input behaves (it decodes to 0, it never crashes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VT51 {
namespace oxUtf8 {

// Encodes one code point into out (room for 4 bytes, no terminator written) and answers the
// number of bytes written. U+FEFF, U+FFFE, U+FFFF and code points from 0x110000 are refused (0).
int to_utf8(uint32_t codepoint, char* out);

// Decodes the character at p; 0 at the terminator and for an ill-formed sequence (a lead byte
// not followed by as many continuation bytes, 10xxxxxx, as it announces; a stray continuation
// byte).
uint32_t to_utf32(const char* p);

// Byte size of the character at p as its lead byte announces it: 0 for the terminator,
// 1 for 0x01..0xBF (stray continuation bytes step one byte), 2, 3 or 4 for the longer leads.
inline int sizeof_utf8_char(const char* p)
{
    const unsigned char lead = static_cast<unsigned char>(*p);
    if (lead == 0)
        return 0;
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// The character after the one at p: the lead byte and the continuation bytes (10xxxxxx) that
// follow it, as many as it announces at most. A sequence broken off (by a zero byte, a plain
// letter, another lead byte) ends before the byte that breaks it, so a stray byte, such as a
// Latin-1 letter in UTF-8 text, is one character and the text after it is walked as it is.
// At the terminator, p itself.
inline const char* next_utf8_char(const char* p)
{
    const int n = sizeof_utf8_char(p);
    int i = n > 0 ? 1 : 0;
    while (i < n && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80)
        ++i;
    return p + i;
}

// Number of bytes spanned by count characters from p, stopping early at the terminator.
int utf8delta(const char* p, int count);

// Appends the code point of every character of the zero-terminated text, stepping by
// next_utf8_char (an ill-formed character appends 0).
void append_code_points(const char* text, std::vector<uint32_t>& out);

// The bytes with every part that is not well-formed UTF-8 replaced by U+FFFD: a stray
// continuation byte, a byte that never starts a character (C0, C1, F5 to FF), and a lead byte
// whose sequence is cut short or broken off, or would be an overlong form, a surrogate or a
// code point above U+10FFFF (one replacement for the lead byte and the continuation bytes that
// fitted it). Zero bytes stay: they end the text for its readers. For text from outside.
std::string replace_ill_formed(const char* bytes, size_t length);

// ASCII-only character classes: anything above 127 answers false (or 0 for to_lower),
// except that is_space also accepts the byte-order mark U+FEFF.
bool is_digit(uint32_t codepoint);
bool is_space(uint32_t codepoint);
uint32_t to_lower(uint32_t codepoint);

} // namespace oxUtf8

} // namespace VT51
