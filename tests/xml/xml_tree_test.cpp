// The document tree: attribute order, the walking and building additions, handles, queries,
// copies and character-reference decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xml.h"

namespace VT51 {
namespace {

// Follows the chain from FirstAttribute through Next until null, so the names come back in list
// order; an element without attributes gives an empty vector.
std::vector<std::string> AttributeNames(const TiXmlElement* element)
{
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        names.push_back(a->Name());
    return names;
}

TEST(XmlTreeTest, AttributesKeepDocumentOrder)
{
    TiXmlDocument document;
    // The names are in neither rising nor falling alphabetical order, so a list that sorted them
    // would fail the next check.
    ASSERT_TRUE(document.Parse("<e zeta=\"1\" alpha=\"2\" mid=\"3\" beta='4'/>"));
    TiXmlElement* e = document.RootElement();
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"zeta", "alpha", "mid", "beta"}));
    // Stepping back from the last attribute, beta, reaches mid, which tests the backward links as
    // well as the forward ones.
    EXPECT_STREQ(e->LastAttribute()->Previous()->Name(), "mid");

    e->SetAttribute("alpha", "changed"); // replacing keeps the place
    e->SetAttribute("new", 5);           // a new one goes last
    e->RemoveAttribute("zeta");
    EXPECT_EQ(AttributeNames(e), (std::vector<std::string>{"alpha", "mid", "beta", "new"}));
    // The writer uses double quotes even for beta, which was parsed from single quotes, and the
    // integer 5 comes out as text.
    EXPECT_STREQ(document.AsString().get_utf8(), "<e alpha=\"changed\" mid=\"3\" beta=\"4\" new=\"5\" />\n");
}

TEST(XmlTreeTest, IterateChildrenElementWalksOneName)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a i='1'/>text<b/><a i='2'/><!--c--><a i='3'/></r>"));
    const TiXmlElement* root = document.RootElement();

    std::vector<std::string> seen;
    // Null starts the search at the first match, and passing the previous match continues after
    // it. The text, the b element and the comment in between are skipped.
    for (const TiXmlElement* a = root->IterateChildrenElement("a", nullptr); a;
         a = root->IterateChildrenElement("a", a))
    {
        seen.push_back(a->Attribute("i"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(root->IterateChildrenElement("missing", nullptr), nullptr);
    // There is only one b, so searching on from it ends in null instead of starting again.
    EXPECT_EQ(root->IterateChildrenElement("b", root->FirstChildElement("b")), nullptr);
}

TEST(XmlTreeTest, AppendChildElementBuildsOwnedChildren)
{
    TiXmlDocument document;
    // Each call returns the element it has just added, so a tree can be built downwards without
    // looking anything up.
    TiXmlElement* root = document.AppendChildElement("hiscore");
    TiXmlElement* row = root->AppendChildElement("row");
    row->SetAttribute("name", "Ann & \"Bo\"");
    row->SetDoubleAttribute("score", 12.5);
    // The tree takes over the new text node, so the test must not delete it.
    row->LinkEndChild(new TiXmlText("first"));
    root->AppendChildElement("row")->SetAttribute("name", "Cy");

    EXPECT_EQ(root->Parent(), &document);
    EXPECT_EQ(row->GetDocument(), &document);
    EXPECT_STREQ(root->LastChild()->ToElement()->Attribute("name"), "Cy");
    // A value holding a double quote is written between single quotes, with the quote and
    // ampersand still escaped; other values get double quotes. An element with only text stays on
    // one line.
    EXPECT_STREQ(document.AsString().get_utf8(), "<hiscore>\n"
                                                 "    <row name='Ann &amp; &quot;Bo&quot;' score=\"12.5\">first</row>\n"
                                                 "    <row name=\"Cy\" />\n"
                                                 "</hiscore>\n");
}

TEST(XmlTreeTest, AttributeQueries)
{
    TiXmlDocument document;
    // The first value has a leading space and a trailing letter: the integer query skips the one,
    // stops at the other and gives 42. "soup" has no leading number at all, so it counts as the
    // wrong type.
    ASSERT_TRUE(document.Parse("<e n=' 42x' f='2.5' w='soup'/>"));
    const TiXmlElement* e = document.RootElement();

    int n = 0;
    double d = 0;
    float f = 0;
    EXPECT_EQ(e->QueryIntAttribute("n", &n), TIXML_SUCCESS);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(e->QueryFloatAttribute("f", &f), TIXML_SUCCESS);
    EXPECT_EQ(f, 2.5f);
    // n still holds 42 from the query above, which lets the next line show that a failure writes
    // nothing.
    EXPECT_EQ(e->QueryIntAttribute("w", &n), TIXML_WRONG_TYPE);
    EXPECT_EQ(n, 42) << "a failed query leaves the value alone";
    EXPECT_EQ(e->QueryDoubleAttribute("none", &d), TIXML_NO_ATTRIBUTE);

    EXPECT_EQ(e->Attribute("absent"), nullptr);
    // This form returns the attribute's text and also stores its number through the pointer.
    EXPECT_STREQ(e->Attribute("f", &d), "2.5");
    EXPECT_EQ(d, 2.5);
    // Asking with a str gives back a pointer to a str, so the comparison below is by value.
    const str* word = e->Attribute(str("w"));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(*word, str("soup"));
    str text;
    EXPECT_EQ(e->QueryStringAttribute("w", &text), TIXML_SUCCESS);
    EXPECT_EQ(text, str("soup"));
}

TEST(XmlTreeTest, HandlesWalkWithoutNullTests)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a/><b><c v='1'/><c v='2'/></b></r>"));
    TiXmlHandle handle(&document);
    // Indexes count from zero among the children of a handle, so ChildElement(1) is the second c.
    EXPECT_STREQ(handle.FirstChild("r").ChildElement("b", 0).ChildElement(1).ToElement()->Attribute("v"), "2");
    // There is no x below r; the empty handle is carried through FirstChild, and null appears only
    // at the end of the chain.
    EXPECT_EQ(handle.FirstChild("r").Child("x", 0).FirstChild().ToNode(), nullptr);
    EXPECT_EQ(handle.FirstChildElement().ChildElement(5).Element(), nullptr);
    // A negative index gives an empty handle, just like one past the last child.
    EXPECT_EQ(handle.FirstChildElement().Child(-1).Node(), nullptr);
}

TEST(XmlTreeTest, CopiesAreDeepAndIndependent)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse("<r a='1'><c>t</c></r>"));
    // The edits below change an attribute and a text node one level down, so a copy that shared
    // either with the original would be noticed.
    TiXmlDocument copy(document);
    copy.RootElement()->SetAttribute("a", "2");
    copy.RootElement()->FirstChildElement()->FirstChild()->SetValue("u");
    EXPECT_STREQ(document.RootElement()->Attribute("a"), "1");
    EXPECT_STREQ(document.RootElement()->FirstChildElement()->GetText(), "t");

    // InsertEndChild adds a copy of the element it is given and returns that new node. The root of
    // copy therefore stays where it was, and the last check can offer it as a stranger.
    TiXmlElement* inserted = document.RootElement()->InsertEndChild(*copy.RootElement())->ToElement();
    EXPECT_STREQ(inserted->Attribute("a"), "2");
    EXPECT_TRUE(document.RootElement()->RemoveChild(inserted));
    EXPECT_FALSE(document.RootElement()->RemoveChild(copy.RootElement())) << "not a child of this node";
}

TEST(XmlTreeTest, LinkingMovesANodeAndRefusesDocuments)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a/><b/></r>"));
    TiXmlElement* root = document.RootElement();
    TiXmlNode* a = root->FirstChild();
    // The node is already a child of r, so linking it below b must first take it out of r;
    // otherwise r would still begin with a.
    root->FirstChildElement("b")->LinkEndChild(a);
    EXPECT_STREQ(root->FirstChild()->Value(), "b");
    EXPECT_EQ(a->Parent(), root->FirstChild());
    EXPECT_EQ(root->LinkEndChild(new TiXmlDocument()), nullptr);
}

TEST(XmlTreeTest, ParseReportsTheParserError)
{
    TiXmlDocument document;
    // The b element is still open when the closing tag of a arrives, which is a parse error.
    EXPECT_FALSE(document.Parse("<a>\n<b>\n</a>"));
    EXPECT_TRUE(document.Error());
    EXPECT_GT(document.ErrorId(), 0);
    EXPECT_NE(std::string(document.ErrorDesc()), "");
    // The same document is used again: a good parse must clear the old error and leave a single
    // top-level node.
    EXPECT_TRUE(document.Parse("<a/>"));
    EXPECT_FALSE(document.Error());
    EXPECT_EQ(document.FirstChild()->NextSibling(), nullptr) << "parsing replaces the earlier content";
}

TEST(XmlTreeTest, DeclarationCommentsAndUnknownTagsSurvive)
{
    // The text is laid out just as the writer prints it, with a space before the closing marks and
    // each node on its own line, so it serves as both input and expected output.
    const char* text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<!DOCTYPE r>\n<!--note-->\n<r />\n";
    TiXmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    const TiXmlDeclaration* declaration = document.FirstChild()->ToDeclaration();
    ASSERT_NE(declaration, nullptr);
    EXPECT_STREQ(declaration->Encoding(), "UTF-8");
    EXPECT_NE(document.FirstChild()->NextSibling()->ToUnknown(), nullptr);
    EXPECT_STREQ(document.AsString().get_utf8(), text);
}

TEST(XmlTreeTest, DecodeStringReplacesReferences)
{
    struct Case
    {
        const char* text;
        TiXmlEncoding encoding;
        const char* decoded;
    };
    // Decimal and hexadecimal references both decode, and U+263A becomes the three UTF-8 bytes E2
    // 98 BA. Bytes that are already UTF-8, unknown names and a lone ampersand pass through
    // unchanged.
    const Case cases[] = {
        {"", TIXML_ENCODING_UTF8, ""},
        {"plain text", TIXML_ENCODING_UTF8, "plain text"},
        {"a &amp; b &lt;&gt;&quot;&apos;", TIXML_ENCODING_UTF8, "a & b <>\"'"},
        {"&#65;&#x42;", TIXML_ENCODING_UTF8, "AB"},
        {"smile &#x263A;", TIXML_ENCODING_UTF8, "smile \xE2\x98\xBA"},
        {"caf\xC3\xA9 &amp;", TIXML_ENCODING_UTF8, "caf\xC3\xA9 &"},
        {"&unknown; &", TIXML_ENCODING_UTF8, "&unknown; &"},
        {"&#65;", TIXML_ENCODING_LEGACY, "A"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(TiXmlBase::DecodeString(c.text, c.encoding).get_utf8(), c.decoded) << c.text;
    }
}

} // namespace
} // namespace VT51
