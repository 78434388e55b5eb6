/*
 * Pins down a UTF-8 string whose positions and lengths count characters while bytes() counts
 * storage. Table-driven tests run one operation per row and compare the exact bytes, often with
 * the character count as well, because an edit has to keep both right. The rules for positions
 * (negative from the end, out of range clamped) come first, and the search, replace, erase and
 * insert tables build on them. Later tests cover what copies share: an edit must leave other
 * holders alone, and counts and positions worked out on first read must come out right on several
 * threads.
 */
#include "ox/str.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

using namespace VT51;

namespace {

const char* const kHello = "h\xC3\xA9llo"; // h é l l o: five characters, six bytes
// Stands for "no start given" in the tables. It resolves to 0 going forward and to the last
// character with kReverse, as the absolutestart checks show.
constexpr int D = str::kDefaultStart;

// Copies by bytes() and not up to the terminator, so a wrong byte count shows up as a mismatch
// even where the characters look right.
std::string Bytes(const str& s)
{
    return std::string(s.get_utf8(), size_t(s.bytes()));
}

TEST(StrTest, NullAndEmptyStringsAreTheSameText)
{
    const str none;
    const str blank("");
    const str fromNull(static_cast<const char*>(nullptr));
    for (const str* s : {&none, &blank, &fromNull})
    {
        EXPECT_TRUE(s->empty());
        EXPECT_STREQ(s->get_utf8(), "");
        EXPECT_EQ(s->length_u(), 0);
        EXPECT_EQ(s->bytes(), 0);
    }
    EXPECT_EQ(none, blank);
    EXPECT_EQ(none.compare(blank), 0);
    EXPECT_EQ(blank.compare(none), 0);
    EXPECT_FALSE(none < blank);
    EXPECT_FALSE(blank < none);
    // Against an empty text the result is pinned to exactly -1 or 1; the other comparison tests
    // look only at the sign.
    EXPECT_EQ(none.compare("a"), -1);
    EXPECT_EQ(str("a").compare(none), 1);
}

TEST(StrTest, CodePointConstruction)
{
    // The byte order mark, its swapped form, a noncharacter and the first value past Unicode's
    // last code point, 0x10FFFF: each one gives an empty text instead of an encoding.
    for (uint32_t refused : {0xFEFFu, 0xFFFEu, 0xFFFFu, 0x110000u})
    {
        const str s(refused);
        EXPECT_TRUE(s.empty()) << std::hex << refused;
    }
    const str euro(0x20ACu);
    EXPECT_EQ(Bytes(euro), "\xE2\x82\xAC");
    EXPECT_EQ(euro.length_u(), 1);
    EXPECT_EQ(euro.bytes(), 3);
}

TEST(StrTest, CountsAndExplicitLength)
{
    const str hello(kHello);
    EXPECT_EQ(hello.length_u(), 5);
    EXPECT_EQ(hello.bytes(), 6);
    const str cut("abcdef", 3);
    EXPECT_EQ(Bytes(cut), "abc");
    EXPECT_EQ(cut.length_u(), 3);
    str assigned;
    // The length counts bytes, not characters: three bytes of kHello are 'h' and the two-byte é,
    // hence two characters.
    assigned.assign(kHello, 3);
    EXPECT_EQ(Bytes(assigned), "h\xC3\xA9");
    EXPECT_EQ(assigned.length_u(), 2);
    EXPECT_EQ(Bytes(str::dupchar(4, '-')), "----");
    EXPECT_TRUE(str::dupchar(0, '-').empty());
}

TEST(StrTest, CharacterPositions)
{
    const str hello(kHello);
    // At or past the length a read gives 0. A negative position counts from the end, so -4 is 5 -
    // 4 = 1, the é, and one that goes too far back, such as -99, lands on the first character.
    const std::pair<int, uint32_t> helloCases[] = {
        {0, 'h'}, {1, 0xE9}, {2, 'l'}, {4, 'o'}, {5, 0}, {-1, 'o'}, {-4, 0xE9}, {-5, 'h'}, {-99, 'h'},
    };
    for (const auto& [pos, expected] : helloCases)
        EXPECT_EQ(hello[pos], expected) << pos;
    // Characters 0 and 1 take 1 + 2 bytes, so character 2 begins at byte 3. Position -1 is
    // character 4, at byte 5.
    EXPECT_EQ(hello.GetPfromU(2) - hello.get_utf8(), 3);
    EXPECT_EQ(hello.GetPfromU(-1) - hello.get_utf8(), 5);

    const str abc("abc");
    const std::pair<int, uint32_t> abcCases[] = {{3, 0}, {10, 0}, {-10, 'a'}, {-1, 'c'}};
    for (const auto& [pos, expected] : abcCases)
        EXPECT_EQ(abc[pos], expected) << pos;

    EXPECT_EQ(abc.absolutepos(2), 2);
    EXPECT_EQ(abc.absolutepos(-1), 2);
    EXPECT_EQ(abc.absolutepos(-7), 0);
    EXPECT_EQ(abc.absolutestart(D, str::StrFlag()), 0);
    EXPECT_EQ(abc.absolutestart(D, str::kReverse), 2);
    // A start past the end is cut to the length, one past the last character, so a forward search
    // from there has nothing to look at.
    EXPECT_EQ(abc.absolutestart(9, str::StrFlag()), 3);
}

TEST(StrTest, PositionCacheAgreesWithAFreshWalkInAnyOrder)
{
    // Mixed sizes so every way through the position cache (forward, backward, from the start)
    // is taken; each answer is checked against a string that has never cached a position.
    const str text("a\xC3\xA9\xE2\x82\xAC"
                   "b\xF0\x9F\x98\x80"
                   "cd\xC3\xA9\xE2\x82\xAC"
                   "efg");
    // Twelve characters in 21 bytes, of one to four bytes each, so character and byte positions
    // drift apart early and a mix-up between them can't go unnoticed.
    const int n = text.length_u();
    ASSERT_EQ(n, 12);
    // Long jumps both ways, single steps, a return to 0, the terminator at 12 and positions past
    // the end (13 and 20). The order matters, as each read starts from whatever the one before it
    // left in the cache.
    const int order[] = {5, 12, 11, 3, 2, 9, 0, 7, 8, 1, 13, 6, 10, 4, 20, 12};
    for (int pos : order)
    {
        const str fresh(text.get_utf8());
        EXPECT_EQ(text[pos], fresh[pos]) << pos;
        // The two texts lie at different addresses, so the offset is taken within fresh and added
        // to the start of text.
        EXPECT_EQ(text.GetPfromU(pos), text.get_utf8() + (fresh.GetPfromU(pos) - fresh.get_utf8())) << pos;
    }
    // One step back at a time, from the last character to the first.
    for (int pos = n - 1; pos >= 0; --pos)
        EXPECT_EQ(text[pos], str(text.get_utf8())[pos]) << pos;
}

TEST(StrTest, AnIllFormedSequenceIsOneCharacterUpToTheByteThatBreaksIt)
{
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xA9 escape.
    const str stray("a\xA9"
                    "b"); // a stray continuation byte is one character that reads as 0
    EXPECT_EQ(stray.length_u(), 3);
    EXPECT_EQ(stray[1], 0u);
    EXPECT_EQ(stray[2], uint32_t('b'));
    EXPECT_FALSE(stray.is_ascii());

    const str cut("x\xE2\x82"); // cut short by the end: counted up to the terminator, not past it
    EXPECT_EQ(cut.length_u(), 2);
    EXPECT_EQ(cut[2], 0u);

    // A lead byte at the end of one piece stays a character of its own once joined: a letter
    // after it is no continuation byte.
    str joined("x\xC3");
    EXPECT_EQ(joined.length_u(), 2);
    joined += "A";
    joined += str("B");
    // 2 + 1 + 1, whether the piece came as a C text or as a str. Had the lead byte swallowed the
    // A, the count would be 3.
    EXPECT_EQ(joined.length_u(), 4);
    EXPECT_EQ(joined[1], 0u);
    EXPECT_EQ(joined[2], uint32_t('A'));
    EXPECT_EQ(joined[3], uint32_t('B'));
}

struct SubstrCase
{
    int pos;
    int count;
    const char* expected;
};

TEST(StrTest, Substr)
{
    // A count of -1 means up to the end, while -2 takes nothing. Counts that reach too far stop at
    // the end, and position -9 clamps to 0, so {-9, 1} gives "a".
    const SubstrCase cases[] = {
        {1, -1, "bc"}, {1, 10, "bc"}, {3, -1, ""}, {0, 0, ""}, {-2, -1, "bc"}, {0, -2, ""}, {-9, 1, "a"}, {1, 1, "b"},
    };
    const str abc("abc");
    for (const SubstrCase& c : cases)
    {
        EXPECT_EQ(Bytes(abc.substr(c.pos, c.count)), c.expected) << c.pos << "," << c.count;
    }
    const str hello(kHello);
    // Three characters but four bytes, because the é takes two.
    const str middle = hello.substr(1, 3);
    EXPECT_EQ(Bytes(middle), "\xC3\xA9ll");
    EXPECT_EQ(middle.length_u(), 3);
    EXPECT_TRUE(str().substr(0).empty());
}

// Positions are in characters and -1 means no match. FindText uses the same rows with longer
// needles, and there only the text form is searched.
struct FindCase
{
    const char* text;
    const char* needle; // one character: also searched as a code point
    uint32_t flags;
    int start;
    int expected;
};

TEST(StrTest, FindWithFlags)
{
    // kEndOfMatch returns the position after the match: the comma at 1 gives 2. kAnchored tries
    // the start position alone. With kReverse the start is where the search begins going back, so
    // from 2 the comma at 1 is found, and a start of 99 clamps to the end.
    const FindCase cases[] = {
        {"a,b,c", ",", 0, D, 1},
        {"a,b,c", ",", str::kEndOfMatch, D, 2},
        {"a,b,c", ",", str::kReverse, D, 3},
        {"a,b,c", ",", str::kReverse | str::kEndOfMatch, D, 4},
        {"a,b,c", ",", str::kAnchored, 0, -1},
        {"a,b,c", ",", str::kAnchored, 1, 1},
        {"a,b,c", ",", 0, 2, 3},
        {"a,b,c", ",", 0, -2, 3},
        {"a,b,c", ",", 0, 5, -1},
        {"a,b,c", ",", str::kReverse, 2, 1},
        {"a,b,c", ",", str::kReverse, 99, 3},
        {"a,b,c", ";", 0, D, -1},
        {"Hello", "L", str::kIgnoreCase, D, 2},
        {"Hello", "L", 0, D, -1},
        {"Hello", "h", str::kIgnoreCase | str::kReverse, D, 0},
        {"h\xC3\xA9llo", "\xC3\xA9", 0, D, 1},
        {"h\xC3\xA9llo", "l", 0, 2, 2},
        {"h\xC3\xA9llo", "l", str::kReverse, D, 3},
        {"h\xC3\xA9llo\xE2\x82\xAC", "\xE2\x82\xAC", str::kEndOfMatch, D, 6},
        {"", "a", 0, D, -1},
    };
    for (const FindCase& c : cases)
    {
        const str text(c.text);
        const str needle(c.needle);
        const str::StrFlag flags(c.flags);
        EXPECT_EQ(text.find(needle, flags, c.start), c.expected) << c.text << " / " << c.needle << " " << c.flags;
        // The code point search must agree with the text search on each row, flags and start
        // included.
        EXPECT_EQ(text.find(needle[0], flags, c.start), c.expected) << c.text << " / " << c.needle << " " << c.flags;
    }
}

TEST(StrTest, FindText)
{
    // An empty needle matches at the start position, but not at the end of the text (6 gives -1).
    // "abcabcd" is one character longer than the text, so neither direction may find it. In the
    // accented text the first "llo" begins at 2, so a search from 3 goes on to the one at 8.
    const FindCase cases[] = {
        {"Hello", "LL", str::kIgnoreCase, 1, 2},
        {"Hello", "LL", 0, 1, -1},
        {"abcabc", "bc", str::kReverse, D, 4},
        {"abcabc", "bc", 0, D, 1},
        {"abcabc", "bc", str::kEndOfMatch, D, 3},
        {"abcabc", "bc", 0, 2, 4},
        {"abcabc", "bc", str::kAnchored, 1, 1},
        {"abcabc", "bc", str::kAnchored, 2, -1},
        {"abcabc", "abcabcd", 0, D, -1},
        {"abcabc", "abcabcd", str::kReverse, D, -1},
        {"abcabc", "", 0, 2, 2},
        {"abcabc", "", 0, 6, -1},
        {"h\xC3\xA9llo h\xC3\xA9llo", "llo", 0, 3, 8},
        {"h\xC3\xA9llo", "\xC3\xA9L", str::kIgnoreCase, D, 1},
        {"STRASSE", "strasse", str::kIgnoreCase | str::kReverse, D, 0},
        {"a\xA9"
         "bc",
         "bc", 0, D, 2}, // a character that reads as 0 matches nothing; the search goes on
    };
    for (const FindCase& c : cases)
    {
        EXPECT_EQ(str(c.text).find(str(c.needle), str::StrFlag(c.flags), c.start), c.expected)
            << c.text << " / " << c.needle << " " << c.flags << " from " << c.start;
    }
}

TEST(StrTest, FindBySet)
{
    EXPECT_EQ(str("ab.c").find_first_of("."), 2);
    EXPECT_EQ(str("ab.c").find_first_of("x.c"), 2);
    EXPECT_EQ(str("ab.c").find_first_of("."), 2);
    EXPECT_EQ(str("ab.c").find_first_of(".", 3), -1);
    // An empty set contains nothing: find_first_of fails, while find_first_not_of accepts the very
    // character it starts on.
    EXPECT_EQ(str("ab.c").find_first_of(""), -1);
    EXPECT_EQ(str("   x").find_first_not_of(" "), 3);
    EXPECT_EQ(str("   x").find_first_not_of("", 1), 1);
    EXPECT_EQ(str("   ").find_first_not_of(" "), -1);
    // The set is made of characters, not bytes: é is one member, found at position 1.
    EXPECT_EQ(str(kHello).find_first_of("o\xC3\xA9"), 1);
    EXPECT_EQ(str(kHello).find_first_not_of("h\xC3\xA9"), 2);
    EXPECT_EQ(str("").find_first_not_of(" "), -1);
}

struct ReplaceCase
{
    const char* text;
    const char* needle;
    const char* replacement;
    uint32_t flags;
    int start;
    const char* expected;
};

TEST(StrTest, Replace)
{
    // The search goes on behind the inserted text, so "aaa" with a -> aa ends at six letters
    // instead of growing without end. An empty needle changes nothing. Without kAll one match is
    // replaced, the last one under kReverse. A start of 2 leaves the X at 1 alone.
    const ReplaceCase cases[] = {
        {"aXbXc", "X", "--", str::kAll, D, "a--b--c"},
        {"aXbXc", "X", "--", 0, D, "a--bXc"},
        {"aXbXc", "X", "--", str::kReverse, D, "aXb--c"},
        {"XaX", "X", "-", str::kAll | str::kReverse, D, "-a-"},
        {"aXbXc", "X", "", str::kAll, D, "abc"},
        {"aXbXc", "X", "X", str::kAll, D, "aXbXc"},
        {"aaa", "a", "aa", str::kAll, D, "aaaaaa"},
        {"aXbXc", "x", "y", str::kAll | str::kIgnoreCase, D, "aybyc"},
        {"aXbXc", "X", "y", str::kAll, 2, "aXbyc"},
        {"aXbXc", "Q", "y", str::kAll, D, "aXbXc"},
        {"aXbXc", "", "y", str::kAll, D, "aXbXc"},
        {"h\xC3\xA9llo", "\xC3\xA9", "e\xE2\x82\xAC", str::kAll, D, "he\xE2\x82\xACllo"},
        {"", "X", "y", str::kAll, D, ""},
    };
    for (const ReplaceCase& c : cases)
    {
        str text(c.text);
        text.replace(c.needle, c.replacement, str::StrFlag(c.flags), c.start);
        EXPECT_EQ(Bytes(text), c.expected) << c.text << " " << c.needle << "->" << c.replacement;
        // The count kept through the edit has to equal the count of a text built afresh.
        EXPECT_EQ(text.length_u(), str(c.expected).length_u()) << c.expected;
    }
}

// Shared by Erase and Insert; Insert reads only pos and expected.
struct EditCase
{
    int pos;
    int count;
    const char* expected;
};

TEST(StrTest, Erase)
{
    // {-2, -1} erases from position 4 to the end. A count of 100 stops at the end, position 6 is
    // the end and erases nothing, and -99 clamps to the first character.
    const EditCase cases[] = {
        {2, 2, "abef"}, {-2, -1, "abcd"}, {4, 100, "abcd"},  {6, 1, "abcdef"},
        {0, -1, ""},    {0, 0, "abcdef"}, {-99, 1, "bcdef"}, {5, 1, "abcde"},
    };
    for (const EditCase& c : cases)
    {
        str text("abcdef");
        text.erase(c.pos, c.count);
        EXPECT_EQ(Bytes(text), c.expected) << c.pos << "," << c.count;
        EXPECT_EQ(text.length_u(), int(std::string(c.expected).size()));
    }
    str hello(kHello);
    // Removes é and one l, three bytes for two characters.
    hello.erase(1, 2);
    EXPECT_EQ(Bytes(hello), "hlo");
    EXPECT_EQ(hello.length_u(), 3);
}

TEST(StrTest, Insert)
{
    // Position -1 means in front of the last character, not behind it; 99 clamps to the end and
    // appends.
    const EditCase cases[] = {
        {0, 0, "XYabc"}, {99, 0, "abcXY"}, {1, 0, "aXYbc"}, {-1, 0, "abXYc"}, {3, 0, "abcXY"},
    };
    for (const EditCase& c : cases)
    {
        str text("abc");
        text.insert(c.pos, "XY");
        EXPECT_EQ(Bytes(text), c.expected) << c.pos;
    }
    str hello(kHello);
    hello.insert(2, str(0x20ACu));
    EXPECT_EQ(Bytes(hello), "h\xC3\xA9\xE2\x82\xACllo");
    EXPECT_EQ(hello.length_u(), 6);
    EXPECT_EQ(hello[3], uint32_t('l'));
    str none;
    none.insert(5, "x");
    EXPECT_EQ(Bytes(none), "x");
}

TEST(StrTest, AppendAndJoin)
{
    str built;
    for (int i = 0; i < 200; ++i)
    {
        built += (i % 2) ? str("\xC3\xA9") : str("a");
        built += uint32_t('-');
    }
    // 200 letters and 200 dashes make 400 characters. Half of the letters are é with two bytes, so
    // the bytes are 100 + 200 + 200 = 500. The last round, 199, is odd, so é stands before the
    // final dash.
    EXPECT_EQ(built.length_u(), 400);
    EXPECT_EQ(built.bytes(), 500);
    EXPECT_EQ(built[-1], uint32_t('-'));
    EXPECT_EQ(built[-2], 0xE9u);

    str self("ab");
    // The source is the text being grown, so the append must still read it correctly if the buffer
    // moves. The text goes from 2 to 4 to 8 characters.
    self += self;
    self += self;
    EXPECT_EQ(Bytes(self), "abababab");
    // The same hazard through a raw pointer: bytes 6 and 7 of its own buffer are added at its end.
    self.append(self.get_utf8() + 6, 2);
    EXPECT_EQ(Bytes(self), "ababababab");

    str s("x");
    // Zero and a refused code point append nothing, not even a terminator byte that would raise
    // the count.
    s += uint32_t(0);
    s += 0xFFFEu;
    EXPECT_EQ(Bytes(s), "x");
    EXPECT_EQ(Bytes(s + 0xE9u), "x\xC3\xA9");
    EXPECT_EQ(Bytes("<" + s + ">"), "<x>");
    EXPECT_EQ(Bytes(str() + s), "x");
    EXPECT_EQ(Bytes(s + str()), "x");
    EXPECT_EQ((str(kHello) + str(kHello)).length_u(), 10);
}

TEST(StrTest, EditsNeverReachSharedCopies)
{
    const str original("Hello World");
    const std::vector<std::pair<const char*, void (*)(str&)>> edits = {
        {"append", [](str& s) { s += "!"; }},
        {"codepoint", [](str& s) { s += 0xE9u; }},
        {"insert", [](str& s) { s.insert(2, "--"); }},
        {"erase", [](str& s) { s.erase(1, 2); }},
        {"truncate", [](str& s) { s.erase(3); }},
        {"replace", [](str& s) { s.replace("o", "0", str::kAll); }},
        {"downcase", [](str& s) { s.downcase(); }},
        {"reserve",
         [](str& s) {
             // Reserving alone leaves the text as it was, so an append follows; otherwise the last
             // check in the loop, that the copy changed, would fail. The unique edit below does
             // the same.
             s.reserve(100);
             s += "x";
         }},
        {"unique",
         [](str& s) {
             s.unique();
             s += "x";
         }},
    };
    for (const auto& [name, edit] : edits)
    {
        str copy(original);
        // Three holders of one text, so both the source and a copy made from the edited one are
        // watched.
        str second = copy;
        edit(copy);
        EXPECT_EQ(Bytes(original), "Hello World") << name;
        EXPECT_EQ(Bytes(second), "Hello World") << name;
        // Guards against an edit that does nothing, which would pass the two checks above.
        EXPECT_NE(Bytes(copy), "Hello World") << name;
    }
}

TEST(StrTest, DowncaseOnlyTouchesAscii)
{
    str s("AbC \xC3\x89"
          "Z"); // É stays as it is
    s.downcase();
    EXPECT_EQ(Bytes(s), "abc \xC3\x89z");
}

struct ConversionCase
{
    const char* text;
    int pos;
    int asInt;
    float asFloat;
};

TEST(StrTest, Conversions)
{
    // Reading starts at pos and stops at the first character that doesn't fit, so "1e300" is 1 as
    // an integer but overflows to HUGE_VALF as a float. With a 64-bit long, 99999999999 keeps its
    // low 32 bits as an int: 1215752191. A pos past the end reads as 0.
    const ConversionCase cases[] = {
        {"42abc", 0, 42, 42.0f},    {"abc", 0, 0, 0.0f},
        {"  -17", 0, -17, -17.0f},  {"1.5", 0, 1, 1.5f},
        {"x12", 1, 12, 12.0f},      {"x12", -2, 12, 12.0f},
        {"12", 5, 0, 0.0f},         {"", 0, 0, 0.0f},
        {"1e300", 0, 1, HUGE_VALF}, {"99999999999", 0, int(99999999999L), 1e11f},
    };
    for (const ConversionCase& c : cases)
    {
        EXPECT_EQ(str(c.text).to_int(c.pos), c.asInt) << c.text << " @" << c.pos;
        EXPECT_FLOAT_EQ(str(c.text).to_float(c.pos), c.asFloat) << c.text << " @" << c.pos;
    }
    EXPECT_EQ(str("ff").to_uint(0, str::kHexadecimal), 255u);
    EXPECT_EQ(str("#ff00").to_uint(1, str::kHexadecimal), 0xFF00u);
    EXPECT_EQ(str("123").to_uint(), 123u);
    EXPECT_EQ(str().to_int(), 0);
    EXPECT_EQ(str().to_float(), 0.0f);
}

TEST(StrTest, CompareSignsAndCase)
{
    EXPECT_LT(str("abc").compare("ABD", str::kIgnoreCase), 0);
    EXPECT_EQ(str("abc").compare("ABC", str::kIgnoreCase), 0);
    EXPECT_LT(str("A").compare("a"), 0);
    EXPECT_LT(str("ab").compare("abc"), 0);
    EXPECT_GT(str("abc").compare("ab"), 0);
    EXPECT_EQ(str("abc").compare("abc"), 0);
    // Bytes order as unsigned values, far apart or not.
    EXPECT_LT(str("!").compare("\xC3\xA9"), 0);
    EXPECT_GT(str("\xC3\xA9").compare("!"), 0);
    // As signed char 0xFF would be -1 and sort below 1; as an unsigned byte it is 255.
    EXPECT_LT(str("\x01").compare("\xFF"), 0);
    EXPECT_LT(str("a").compare("\xC3\xA9", str::kIgnoreCase), 0);
    EXPECT_TRUE(str("abc") == "abc");
    EXPECT_TRUE("abc" == str("abc"));
    EXPECT_TRUE(str("abc") != str("abd"));
    EXPECT_FALSE(str("abc") == str("ab"));
}

TEST(StrTest, NonAsciiKeysKeepAnOrderedMapConsistent)
{
    const char* const keys[] = {"\x01",
                                "!",
                                "0",
                                "A",
                                "a",
                                "z",
                                "\x7F",
                                "\xC2\xA0",
                                "\xC3\xA9",
                                "\xC3\xA9t\xC3\xA9",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80",
                                "~"};
    std::map<str, int> byStr;
    std::map<std::string, int> byBytes;
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < int(std::size(keys)); ++i)
        {
            // Insert in two different orders: a broken order would file keys twice.
            const int k = pass ? i : int(std::size(keys)) - 1 - i;
            byStr[str(keys[k])] = k;
            byBytes[keys[k]] = k;
        }
    }
    // 26 insertions of 13 distinct keys must leave 13 entries. This is an ASSERT because the walk
    // below advances a second iterator that would otherwise run off the end of byBytes.
    ASSERT_EQ(byStr.size(), std::size(keys));
    // std::string compares its bytes as unsigned values, so its map gives the order that str must
    // match.
    auto expected = byBytes.begin();
    for (const auto& [key, value] : byStr)
    {
        EXPECT_EQ(Bytes(key), expected->first);
        ++expected;
    }
    for (const char* key : keys)
        EXPECT_EQ(byStr.count(str(key)), 1u) << key;
}

TEST(StrTest, HashFollowsTheText)
{
    std::unordered_map<str, int> table;
    table[str("name")] = 1;
    table[str("\xC3\xA9")] = 2;
    // Built in two steps, so equal hashes must come from the text and not from the buffer or how
    // it was made.
    str built("na");
    built += "me";
    EXPECT_EQ(table.count(built), 1u);
    EXPECT_EQ(std::hash<str>()(built), std::hash<str>()(str("name")));
    EXPECT_EQ(table.at(str(0xE9u)), 2);
}

TEST(StrTest, FormattedUnsafe)
{
    EXPECT_EQ(Bytes(str::getFormattedUnsafe("%d-%s", 7, "x")), "7-x");
    // 1999 blanks and then the 5, so both ends of a long result can be checked.
    const str longText = str::getFormattedUnsafe("%2000d", 5);
    EXPECT_EQ(longText.bytes(), 2000);
    EXPECT_EQ(longText.length_u(), 2000);
    EXPECT_EQ(longText[-1], uint32_t('5'));
    EXPECT_EQ(longText[0], uint32_t(' '));
    const str exactly = str::getFormattedUnsafe("%1024d", 1);
    EXPECT_EQ(exactly.bytes(), 1024);
}

TEST(StrTest, SharedCopiesReadOnSeveralThreads)
{
    // Counts and the position cache of one shared buffer are filled in lazily by whichever
    // thread reads first: every reader must see the same, right answers.
    std::string expected;
    // Positions divisible by 3 hold é, the others 'a': 300 characters in 400 bytes. The readers
    // work out what they expect from the same rule.
    for (int i = 0; i < 300; ++i)
        expected += (i % 3) ? "a" : "\xC3\xA9";
    for (int round = 0; round < 20; ++round)
    {
        // A new buffer each round, so nothing has been counted or cached when the threads start.
        const str shared(expected.c_str());
        std::vector<std::thread> readers;
        // One counter per thread, so no two threads write to the same element.
        std::vector<int> failures(4, 0);
        for (int t = 0; t < 4; ++t)
        {
            // Captures shared by value, so each thread holds its own str of the common text; only
            // failures is reached by reference.
            readers.emplace_back([shared, t, &failures] {
                str copy = shared;
                for (int i = 0; i < 300; ++i)
                {
                    // Odd threads walk backward and even ones jump by 7. As 7 and 300 have no
                    // common factor, the jumps still visit each position once.
                    const int pos = (t % 2) ? 299 - i : (i * 7) % 300;
                    const uint32_t want = (pos % 3) ? uint32_t('a') : 0xE9u;
                    if (copy[pos] != want)
                        ++failures[size_t(t)];
                }
                if (copy.length_u() != 300 || copy.find('a', str::kReverse) != 299)
                    ++failures[size_t(t)];
            });
        }
        // The counters may be read only after the threads have been joined.
        for (std::thread& reader : readers)
            reader.join();
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(failures[size_t(t)], 0) << "round " << round << " thread " << t;
    }
}

} // namespace
