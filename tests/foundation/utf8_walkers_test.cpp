// Every walk over UTF-8 text, in the engine string, the formatter, the form encoding, the string
// table and the rich-text layout, with texts that end inside a character or hold bytes that are
// not UTF-8. Each text sits in a buffer exactly as long as the text and its zero, so under the
// address sanitizer a walk that steps over the end is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ox/color.h"
#include "ox/file.h"
#include "ox/simplehttp.h"
#include "ox/str.h"
#include "ox/stringtable.h"
#include "ox/textgraphic.h"
#include "ox/utf8.h"
#include "ox/xml.h"

using namespace VT51;

namespace {

struct TCutCase
{
    const char* what;
    std::string bytes;
    int characters;  // as every walk counts them, up to the first zero byte
    int illFormedAt; // the character that decodes to 0
};

const TCutCase kCutCases[] = {
    {"a two-byte lead alone at the end", "Caf\xE9", 4, 3},
    {"a two-byte lead at the end", "Caf\xC3", 4, 3},
    {"a three-byte sequence cut after two bytes", "Caf\xE2\x82", 4, 3},
    {"a four-byte sequence cut after three bytes", "Caf\xF0\x9F\x98", 4, 3},
    {"a stray continuation byte at the end", "Caf\xA9", 4, 3},
    {"a sequence cut by a zero inside the text", std::string("Caf\xE2\0xyz", 7), 4, 3},
    {"a lead byte followed by plain letters",
     "\xE9"
     "ABz",
     4, 0}, // a stray byte is one character
};

// The bytes up to the first zero, in a heap block of exactly that many bytes and the zero.
std::unique_ptr<char[]> ExactCopy(const std::string& bytes)
{
    const size_t length = std::strlen(bytes.c_str());
    std::unique_ptr<char[]> copy(new char[length + 1]);
    std::memcpy(copy.get(), bytes.data(), length);
    copy[length] = '\0';
    return copy;
}

// One string-table file with the text under the label "cut", and "[%1%]" under "arg".
class TCutTable
{
public:
    explicit TCutTable(const std::string& text)
        : mFile("<Row><Data>cut</Data><Data>" + text + "</Data></Row><Row><Data>arg</Data><Data>[%1%]</Data></Row>")
    {
        TFile::AddMemoryFile(str(kName), mFile.data(), unsigned(mFile.size()));
        mLoaded = mTable.LoadStringTable(str(kName));
    }
    ~TCutTable() { TFile::AddMemoryFile(str(kName), nullptr, 0); }

    bool Loaded() const { return mLoaded; }
    const TStringTable& Table() const { return mTable; }

private:
    static constexpr const char* kName = "cut_strings.xml";
    std::string mFile;
    TStringTable mTable;
    bool mLoaded = false;
};

TEST(Utf8WalkersTest, CutAndIllFormedTextsAreWalkedToTheirEndAndNoFurther)
{
    for (const TCutCase& c : kCutCases)
    {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<char[]> raw = ExactCopy(c.bytes);
        const int walked = int(std::strlen(raw.get()));
        const str text(c.bytes.data(), int(c.bytes.size()));
        const str shown(raw.get()); // the text up to its zero, as a screen shows it

        // The UTF-8 routines.
        int steps = 0;
        const char* p = raw.get();
        for (; *p; p = oxUtf8::next_utf8_char(p))
            ++steps;
        EXPECT_EQ(steps, c.characters);
        EXPECT_EQ(p, raw.get() + walked);
        EXPECT_EQ(oxUtf8::utf8delta(raw.get(), 100), walked);
        const char* illFormed = raw.get() + oxUtf8::utf8delta(raw.get(), c.illFormedAt);
        EXPECT_EQ(oxUtf8::to_utf32(illFormed), 0u) << "an ill-formed character decodes to 0";

        // The engine string, read by character positions, searched and edited.
        EXPECT_EQ(text.length_u(), c.characters);
        EXPECT_EQ(text[c.illFormedAt], 0u);
        EXPECT_EQ(text[c.characters], 0u);
        EXPECT_EQ(text.substr(c.characters - 1).length_u(), 1);
        EXPECT_EQ(text.find(uint32_t('x')), -1);
        EXPECT_EQ(text.find(uint32_t(0xE9)), -1);
        EXPECT_EQ(text.find(str("zz"), str::StrFlag(str::kReverse)), -1);
        EXPECT_EQ(text.find(str("zz"), str::StrFlag(str::kIgnoreCase)), -1);
        EXPECT_EQ(text.find_first_of(str("\xC3\xA9")), -1);
        EXPECT_EQ(text.find_first_not_of(str("Caf")), c.bytes[0] == 'C' ? 3 : 0);
        str edited = text;
        edited.replace(str("a"), str("\xC3\xA4"), str::StrFlag(str::kAll));
        edited.erase(0, 1);
        edited.insert(0, str("c"));
        edited.downcase();
        EXPECT_EQ(edited.length_u(), c.characters);
        EXPECT_EQ(text.compare(str(c.bytes.data(), int(c.bytes.size())), str::StrFlag(str::kIgnoreCase)), 0);

        // The formatter: the text as a format, as a text argument cut by a precision and as a
        // character argument.
        EXPECT_EQ(str::getFormatted(shown), shown);
        EXPECT_EQ(str::getFormatted(str("[%s]"), text), str("[") + text + str("]"));
        str::getFormatted(str("%.4s|%c|%-9s|%1%"), text, text, shown);

        // The form encoding escapes none of these bytes.
        EXPECT_EQ(TSimpleHttp::HttpSafeString(shown), shown);

        // The string table: the text stored under a label, and passed as an argument. An
        // ill-formed character keeps its bytes, and the text after it stays.
        const TCutTable table(std::string(raw.get()));
        ASSERT_TRUE(table.Loaded());
        const str looked = table.Table().GetString(str("cut"));
        EXPECT_EQ(looked.length_u(), c.characters);
        EXPECT_STREQ(looked.get_utf8(), raw.get());
        EXPECT_EQ(table.Table().GetString(str("arg"), text), str("[") + text + str("]"));
        EXPECT_EQ(TiXmlBase::DecodeString(shown, TIXML_ENCODING_UTF8), shown);

        // The rich-text layout, in the built-in font.
        const TTextGraphic graphic(text, 400, 100, 0, str(), 20, TColor(1, 1, 1, 1));
        EXPECT_EQ(graphic.GetLineCount(), 1);
    }
}

struct TStrayByteCase
{
    const char* what;
    std::string bytes;
    std::vector<uint32_t> walked; // the code point of every character, 0 for an ill-formed one
    const char* needle;
    int needleAt;
    uint32_t after; // a character after the stray bytes, found where the walk has it
};

const TStrayByteCase kStrayByteCases[] = {
    {"a Latin-1 letter in UTF-8 text",
     "caf\xE9 au lait",
     {'c', 'a', 'f', 0, ' ', 'a', 'u', ' ', 'l', 'a', 'i', 't'},
     "lait",
     8,
     'u'},
    {"a Latin-1 letter before a UTF-8 one", "\xE9\xC3\xA9t\xC3\xA9", {0, 0xE9, 't', 0xE9}, "t\xC3\xA9", 2, 0xE9},
    {"a stray continuation byte",
     "a\xA9"
     "bc",
     {'a', 0, 'b', 'c'},
     "bc",
     2,
     'c'},
    {"a four-byte sequence broken off after two bytes",
     "\xF0\x9F"
     "ok",
     {0, 'o', 'k'},
     "ok",
     1,
     'k'},
};

TEST(Utf8WalkersTest, AStrayByteCostsOneCharacterAndSearchesGoOnPastIt)
{
    for (const TStrayByteCase& c : kStrayByteCases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> walked;
        oxUtf8::append_code_points(c.bytes.c_str(), walked);
        EXPECT_EQ(walked, c.walked);

        const str text(c.bytes.c_str());
        const int length = int(c.walked.size());
        ASSERT_EQ(text.length_u(), length);
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(text[i], c.walked[size_t(i)]) << "character " << i;
        const int afterAt = int(std::find(c.walked.begin() + 1, c.walked.end(), c.after) - c.walked.begin());
        const str needle(c.needle);
        EXPECT_EQ(text.find(needle), c.needleAt);
        EXPECT_EQ(text.find(needle, str::StrFlag(str::kIgnoreCase)), c.needleAt);
        EXPECT_EQ(text.find(needle, str::StrFlag(str::kReverse)), c.needleAt);
        EXPECT_EQ(text.find(c.after), afterAt);
        EXPECT_EQ(text.find(c.after, str::StrFlag(str::kReverse)),
                  length - 1 - int(std::find(c.walked.rbegin(), c.walked.rend(), c.after) - c.walked.rbegin()));
        EXPECT_EQ(text.find_first_of(str(c.after)), afterAt);
        EXPECT_EQ(text.find(uint32_t(0)), -1) << "an ill-formed character matches nothing";
        EXPECT_EQ(text.substr(c.needleAt), needle);
    }
}

} // namespace
