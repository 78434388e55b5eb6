// The nesting scanner that guards the recursive parser, and deep documents refused on every
// way into a document.
#include "xml_fixture.h"

#include <chrono>
#include <random>

#include "core/xml/xml_nesting.h"
#include "ox/file.h"
#include "ox/xml.h"
#include "support/debug_capture.h"

namespace VT51 {
namespace {

// The answer of Parse is ignored on purpose: many texts here are broken, and what counts is the
// depth of the tree built up to the error.
int ParsedDepth(const std::string& text, TiXmlEncoding encoding)
{
    TiXmlDocument document;
    document.Parse(str(text.data(), int(text.size())), encoding);
    return ElementDepth(document);
}

// With the default tags, a depth of 2 gives "<a><a></a></a>"; other tags can add attributes or
// comments to each level.
std::string Nested(int depth, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(XmlNestingTest, MeasuresTheNestingTheParserBuilds)
{
    struct Case
    {
        const char* what;
        std::string text;
        TiXmlEncoding encoding;
        int depth;
    };
    const TiXmlEncoding kUtf8 = TIXML_ENCODING_UTF8, kLegacy = TIXML_ENCODING_LEGACY, kUnknown = TIXML_ENCODING_UNKNOWN;
    // Many rows turn on where a construct ends. The doctype stops at the '>' of its inner entity,
    // so the "]>" left over is text outside a root and ends the parse at depth 0. In UTF-8 the
    // byte E0 announces a three-byte character and takes the "</" after it: r stays open and a
    // becomes level 2. Read byte by byte, r is closed and a is a second root, depth 1. The same
    // byte inside a quoted value swallows two quotes, so the value runs on over the b tags.
    const Case cases[] = {
        {"empty text", "", kUnknown, 0},
        {"one empty element", "<a/>", kUnknown, 1},
        {"siblings", "<r><a/><b>x</b><c></c></r>", kUnknown, 2},
        {"three levels", "<?xml version=\"1.0\"?>\n<r><a><b>t</b></a></r>", kUnknown, 3},
        {"empty-element tags are one level", "<r><a/><a /><a x='1'/></r>", kUnknown, 2},
        {"tags inside a comment", "<r><!-- <a><b><c> --></r>", kUnknown, 1},
        {"a comment that never ends", "<r><!-- <a><b>", kUnknown, 1},
        {"tags inside CDATA", "<r><![CDATA[<a><b>]]><c/></r>", kUnknown, 2},
        {"quoted '<' and '>' in attributes", "<r t=\"<a>\" u='>'><b v=\"/>\"></b></r>", kUnknown, 2},
        {"'>' in a declaration's quoted version", "<?xml version=\"1>\"?><r><a/></r>", kUnknown, 2},
        {"a processing instruction ends at its first '>'", "<r><?pi x=\"a>\"<b><c></c></b></r>", kUnknown, 3},
        {"a doctype ends at its first '>'", "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>", kUnknown, 0},
        {"unquoted attribute values", "<r a=1 b=two><c d=3/></r>", kUnknown, 2},
        {"blanks around '=' and in end tags", "<r a = \"1\" ><b></b ></r >", kUnknown, 2},
        {"a lone '<' in text is an unknown tag", "<r>< b><c></c></r>", kUnknown, 2},
        {"text outside the root ends the parse", "<r/>text<a><b></b></a>", kUnknown, 1},
        {"a tag error ends the parse, keeping its element", "<r><a b></a><c><d></d></c></r>", kUnknown, 2},
        {"several roots", "<a><b/></a><c><d><e/></d></c>", kUnknown, 3},
        {"a UTF-8 lead byte swallows the '</' after it", "<r>\xE0</r><a></a>", kUtf8, 2},
        {"the same bytes read one by one", "<r>\xE0</r><a></a>", kLegacy, 1},
        {"a byte-order mark settles UTF-8", "\xEF\xBB\xBF<r>\xE0</r><a></a>", kUnknown, 2},
        {"the declaration's encoding settles it", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE0</r><a></a>",
         kUnknown, 1},
        {"no encoding in the declaration means UTF-8", "<?xml version=\"1.0\"?><r>\xE0</r><a></a>", kUnknown, 2},
        {"an encoding written with a reference is read both ways", "<?xml encoding=\"UTF&#45;8\"?><r>\xE0</r><a></a>",
         kUnknown, 2},
        {"a quoted value swallows a quote in UTF-8", "<r a=\"\xE0\"\"><b></b>\"></r>", kUtf8, 1},
        {"byte-order marks before an element's name", "<r><\xEF\xBB\xBF b></b></r>", kUtf8, 2},
        {"deep", Nested(300), kUnknown, 300},
    };
    for (const Case& c : cases)
    {
        const TXmlNesting nesting = ScanXmlNesting(c.text, c.encoding);
        // The scanner has to give the exact depth for these texts. The second check ties the table
        // to the real parser: counting too much would be a needless refusal, but counting too
        // little would let deep recursion through.
        EXPECT_EQ(nesting.depth, c.depth) << c.what;
        EXPECT_GE(nesting.depth, ParsedDepth(c.text, c.encoding)) << c.what << ": the parser went deeper";
    }
}

TEST(XmlNestingTest, ReportsWhereTheNestingFirstGoesTooDeep)
{
    // The deepest path is r, c, d, e, which makes 4; the closed a before it must not add to that.
    const std::string text = "<r><a><b/></a><c>\n<d><e></e></d></c></r>";
    EXPECT_EQ(ScanXmlNesting(text, TIXML_ENCODING_UNKNOWN).depth, 4);
    EXPECT_EQ(ParsedDepth(text, TIXML_ENCODING_UNKNOWN), 4);
    // Zero stands for a text that stays within the limit.
    EXPECT_EQ(ScanXmlNesting(text, TIXML_ENCODING_UNKNOWN).tooDeepAt, 0u);

    std::string deep = "<r>";
    // Each round adds 7 characters, an empty element and an opening tag, and goes one level
    // deeper. The empty one sits at the level about to be opened, so the last stands exactly at
    // the limit and must not be reported.
    for (int level = 2; level <= kMaxXmlNesting; ++level)
        deep += "<a/><a>";
    deep += "<b/><c>" + Nested(5);
    const TXmlNesting nesting = ScanXmlNesting(deep, TIXML_ENCODING_UNKNOWN);
    // At the limit, c adds one level and the five nested elements add five more, hence 6.
    EXPECT_EQ(nesting.depth, kMaxXmlNesting + 6);
    // The text before the b element is 3 characters for the root tag and 255 rounds of 7, so the
    // offset is 3 + 1785 = 1788. It is the first place too deep, although deeper ones follow.
    EXPECT_EQ(nesting.tooDeepAt, 3 + size_t(kMaxXmlNesting - 1) * 7) << "the <b/> at level 257";
}

// Random mixes of the pieces the parser reads specially: whatever the mix, the scanner must not
// count less nesting than the parser then builds, in any encoding.
TEST(XmlNestingTest, NeverCountsLessThanTheParserBuilds)
{
    const char* const pieces[] = {"<a>",   "</a>", "<b x='",    "'>",   "\"",           "'",           ">",      "/>",
                                  "<!--",  "-->",  "<![CDATA[", "]]>",  "<?xml ",       "encoding=\"", "latin1", "?>",
                                  "<?pi ", "<!D ", "\xE0",      "\xF0", "\xEF\xBB\xBF", "&#",          "&amp;",  " ",
                                  "<",     "=",    "t",         "</b>", "<c/>"};
    // The fixed seed makes each run try the same mixes, so a failure can be repeated.
    std::mt19937 random(19);
    for (int round = 0; round < 3000; ++round)
    {
        // The opening root tag gets the parser inside an element, where the 0 to 39 pieces that
        // follow can nest. Without it, many mixes would end at once as text outside the root.
        std::string text = "<r>";
        const int count = int(random() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random() % std::size(pieces)];
        for (TiXmlEncoding encoding : {TIXML_ENCODING_UNKNOWN, TIXML_ENCODING_UTF8, TIXML_ENCODING_LEGACY})
            ASSERT_GE(ScanXmlNesting(text, encoding).depth, ParsedDepth(text, encoding))
                << "text: " << text << ", encoding " << encoding;
    }
}

TEST(XmlNestingTest, ScanTimeGrowsLinearly)
{
    // Each level carries a tag in quotes and one in a comment, neither of which counts. A scanner
    // that went back over earlier text at each tag would take quadratic time and miss the limit by
    // far.
    const std::string text = Nested(200000, "<a t='<x>'><!-- <y> -->", "</a>");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ScanXmlNesting(text, TIXML_ENCODING_UTF8).depth, 200000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "about 8 MB of text";
}

using DeepXmlTest = XmlFilesTest;

const int kDeep = 10000;

TEST_F(DeepXmlTest, ParsedTextIsRefusedWithALine)
{
    // The capture has to exist before the parse so that the reported line lands in it.
    Testing::TDebugCapture capture;
    TiXmlDocument document;
    const std::string text = "<root>\n" + Nested(kDeep) + "</root>";
    EXPECT_FALSE(document.Parse(str(text.c_str())));
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_PARSING_ELEMENT);
    EXPECT_STREQ(document.ErrorDesc(), "Elements nested deeper than 256");
    EXPECT_EQ(document.ErrorRow(), 2);
    EXPECT_EQ(document.ErrorCol(), 1 + 255 * 3) << "the 257th level";
    EXPECT_EQ(document.FirstChild(), nullptr) << "nothing is parsed";
    EXPECT_EQ(capture.Text(), "XML document (text) nests elements deeper than 256 (line 2); it is not read\n");

    // Clearing the capture leaves just the output of the next parse to check. The limit is
    // inclusive, and the document that was refused a moment ago can be used again.
    capture.Clear();
    EXPECT_TRUE(document.Parse(str(Nested(256).c_str()))) << "256 levels are allowed";
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(DeepXmlTest, PlainAndPackedFilesAreRefusedWithALineNamingThem)
{
    const std::string text = Nested(kDeep);
    // The packed file has to be measured after unpacking, and its report names the file as it was
    // passed in.
    for (const str& name : {Write("deep.xml", text), Write("deep.zxml", Zxml(text))})
    {
        // A capture made inside the loop keeps the first file's report from satisfying the check
        // for the second.
        Testing::TDebugCapture capture;
        TiXmlDocument document;
        EXPECT_FALSE(document.LoadFile(name)) << name.get_utf8();
        EXPECT_EQ(document.RootElement(), nullptr);
        EXPECT_TRUE(capture.Contains(std::string("XML document ") + name.get_utf8() +
                                     " nests elements deeper than 256 (line 1); it is not read"))
            << capture.Text();
    }
}

} // namespace
} // namespace VT51
