// Loading and saving documents through the file layer, plain and in the "ZXML" container.
#include "xml_fixture.h"

#include "ox/file.h"
#include "ox/xml.h"

namespace VT51 {
namespace {

const std::string kRecipe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!-- kitchen data -->\n"
                            "<recipes world=\"2\">\n"
                            "  <recipe name=\"soup\" time=\"1.5\">\n"
                            "    <product>tomato</product>\n"
                            "    <product>water &amp; salt</product>\n"
                            "  </recipe>\n"
                            "  <note><![CDATA[a < b]]></note>\n"
                            "</recipes>\n";

using XmlLoadTest = XmlFilesTest;

TEST_F(XmlLoadTest, PlainAndContainerGiveTheSameTree)
{
    TiXmlDocument plain;
    TiXmlDocument packed;
    ASSERT_TRUE(plain.LoadFile(Write("recipes.xml", kRecipe))) << plain.ErrorDesc();
    ASSERT_TRUE(packed.LoadFile(Write("recipes.zxml", Zxml(kRecipe)))) << packed.ErrorDesc();

    // Comparing the printed documents covers the whole trees; the checks after it make sure that
    // the shared result is also the right one.
    EXPECT_EQ(plain.AsString(), packed.AsString());
    const TiXmlElement* recipe = packed.RootElement()->FirstChildElement("recipe");
    ASSERT_NE(recipe, nullptr);
    EXPECT_STREQ(recipe->Attribute("name"), "soup");
    EXPECT_STREQ(recipe->FirstChildElement("product")->NextSiblingElement()->GetText(), "water & salt");
    // The row is counted in the unpacked text, so the container's header does not shift it.
    EXPECT_EQ(recipe->Row(), 4);
    EXPECT_EQ(packed.ValueStr(), Name("recipes.zxml")) << "the document keeps its file name";
}

TEST_F(XmlLoadTest, ContainerAnnouncingMoreTextThanItHoldsStillParses)
{
    TiXmlDocument document;
    // The header promises 500 bytes more than the stream yields. The load has to go by what was
    // really unpacked; the opposite case, a length too short, is refused in the next test.
    ASSERT_TRUE(document.LoadFile(Write("long.zxml", Zxml(kRecipe, -1, kRecipe.size() + 500)))) << document.ErrorDesc();
    EXPECT_STREQ(document.RootElement()->Value(), "recipes");
}

TEST_F(XmlLoadTest, DamagedContainersFailCleanly)
{
    const std::string stream = Compress(kRecipe);
    std::string corrupted = Zxml(kRecipe);
    // The header takes 12 bytes, 4 for the magic and 4 for each length, so this hits the middle of
    // the compressed stream. XOR with a non-zero value is certain to change the byte.
    corrupted[12 + stream.size() / 2] ^= 0x55;
    struct Case
    {
        const char* what;
        std::string bytes;
        int errorId;
    };
    // The first two rows, 4 and 8 bytes long, end before the 12-byte header does. They fail
    // without an error id, so a caller has to look at the result of LoadFile and not at ErrorId
    // alone. Deflate expands by roughly 1000 to 1 at most, which is why a text length near 4 GB
    // can be ruled out for so small a stream. In the last row both lengths match the 8 bytes that
    // follow, leaving the content as the one thing wrong.
    const Case cases[] = {
        {"magic only", "ZXML", TiXmlBase::TIXML_NO_ERROR},
        {"one length only", "ZXML" + Uint32(10), TiXmlBase::TIXML_NO_ERROR},
        {"compressed length beyond the file", Zxml(kRecipe, stream.size() + 1), TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"compressed length near 4 GB", Zxml(kRecipe, 0xFFFFFFF0u), TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"text length no stream can produce", Zxml(kRecipe, -1, 0xFFFFFFFFu), TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"text length shorter than the text", Zxml(kRecipe, -1, kRecipe.size() - 1),
         TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"zero lengths", Zxml(kRecipe, 0, 0), TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"damaged stream", corrupted, TiXmlBase::TIXML_ERROR_OPENING_FILE},
        {"not a zlib stream", "ZXML" + Uint32(8) + Uint32(8) + "<a></a>!", TiXmlBase::TIXML_ERROR_OPENING_FILE},
    };
    for (const Case& c : cases)
    {
        // A new document for each row keeps an error or tree from the row before out of the
        // checks.
        TiXmlDocument document;
        EXPECT_FALSE(document.LoadFile(Write("bad.zxml", c.bytes))) << c.what;
        EXPECT_EQ(document.ErrorId(), c.errorId) << c.what;
        EXPECT_EQ(document.RootElement(), nullptr) << c.what;
    }
}

TEST_F(XmlLoadTest, MissingEmptyAndNullFilesReportTheirErrors)
{
    // One document serves the whole test, so each load has to replace the error left by the one
    // before.
    TiXmlDocument document;
    EXPECT_FALSE(document.LoadFile(Name("absent.xml")));
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
    EXPECT_STREQ(document.ErrorDesc(), "Failed to open file");

    EXPECT_FALSE(document.LoadFile(Write("empty.xml", "")));
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY);
    EXPECT_STREQ(document.ErrorDesc(), "Error document empty.");

    // The cast chooses the overload that takes an open file.
    EXPECT_FALSE(document.LoadFile(static_cast<TFile*>(nullptr)));
    EXPECT_EQ(document.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);

    EXPECT_TRUE(document.LoadFile(Write("ok.xml", "<a/>")));
    EXPECT_FALSE(document.Error()) << "a successful load clears an earlier error";
}

TEST_F(XmlLoadTest, CarriageReturnLineEndsCountLikeLineFeeds)
{
    // The element c is still open when the end tag of a arrives, which gives an error well below
    // the first line.
    const std::string lf = "<a>\n<b/>\n\n<c>\n</a>";
    std::string crlf;
    // The same text is built with the two other line ends: "\r\n" adds a character per line, while
    // "\r" keeps the length.
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string cr = lf;
    for (char& c : cr)
        c = c == '\n' ? '\r' : c;

    // The positions to match come from parsing the line-feed text directly, without the file
    // layer. A row above 1 makes sure that line ends took part in the count.
    TiXmlDocument reference;
    ASSERT_FALSE(reference.Parse(lf.c_str()));
    ASSERT_GT(reference.ErrorRow(), 1);
    for (const std::string& text : {lf, crlf, cr})
    {
        TiXmlDocument document;
        EXPECT_FALSE(document.LoadFile(Write("lines.xml", text)));
        EXPECT_EQ(document.ErrorRow(), reference.ErrorRow());
        EXPECT_EQ(document.ErrorCol(), reference.ErrorCol());
        TiXmlDocument good;
        ASSERT_TRUE(good.LoadFile(Write("lines.xml", text.substr(0, text.find("<c>")) + "</a>")));
        EXPECT_EQ(good.RootElement()->FirstChildElement("b")->Row(), 2);
    }
}

TEST_F(XmlLoadTest, ByteOrderMarkIsKeptWhenPrinting)
{
    const std::string withMark = "\xEF\xBB\xBF<a x=\"1\"/>";
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(Write("bom.xml", withMark)));
    // The mark takes three bytes in UTF-8, and printing has to put them back in front.
    EXPECT_EQ(std::string(document.AsString().get_utf8(), 3), "\xEF\xBB\xBF");

    TiXmlDocument plain;
    ASSERT_TRUE(plain.LoadFile(Write("plain.xml", "<a x=\"1\"/>")));
    // Without a mark in the input none is added. Printing also normalises the text: a blank before
    // "/>" and a line feed at the end.
    EXPECT_STREQ(plain.AsString().get_utf8(), "<a x=\"1\" />\n");
}

TEST_F(XmlLoadTest, SavedDocumentLoadsBackUnchanged)
{
    // These folders are static and outlive the test, so they are kept here and put back at the
    // end.
    const str userDir = TFile::mUserDir, commonDir = TFile::mCommonDir, desktopDir = TFile::mDesktopDir;
    const str folder = mFolder.string().c_str();
    TFile::SetUserDataDirs(folder, folder, folder);

    TiXmlDocument original;
    ASSERT_TRUE(original.Parse(str(kRecipe.c_str())));
    EXPECT_TRUE(original.SaveFile("user:sub/saved.xml")) << "missing folders are created";
    // The bytes on disk are read without the XML code, so a mistake shared by saving and loading
    // would still show.
    EXPECT_EQ(Read("sub/saved.xml"), std::string(original.AsString().get_utf8()));

    // The name given to the constructor is the one that LoadFile without an argument opens.
    TiXmlDocument reloaded("user:sub/saved.xml");
    EXPECT_TRUE(reloaded.LoadFile());
    EXPECT_EQ(reloaded.AsString(), original.AsString());
    TFile::SetUserDataDirs(userDir, commonDir, desktopDir);
}

TEST_F(XmlLoadTest, ContainerRegisteredAsAMemoryFileLoadsByName)
{
    const std::string bytes = Zxml(kRecipe);
    TFile::AddMemoryFile("config/recipes_packed.xml", bytes.data(), unsigned(bytes.size()));
    TiXmlDocument document;
    // This check does not leave the test on failure, so the line after it still unregisters the
    // file. Otherwise the file layer would keep a pointer into bytes, which is destroyed when the
    // test ends.
    EXPECT_TRUE(document.LoadFile("config/recipes_packed.xml")) << document.ErrorDesc();
    TFile::AddMemoryFile("config/recipes_packed.xml", nullptr, 0);
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_STREQ(document.RootElement()->FirstChildElement()->Attribute("time"), "1.5");
}

TEST_F(XmlLoadTest, LoadsFromAnOpenHandleWhateverItsPosition)
{
    TFile file;
    ASSERT_TRUE(file.Open(Write("packed.zxml", Zxml(kRecipe))));
    // Seven bytes lead past the 4-byte magic and into the first length field. Reading on from
    // there would not find a container, so the load has to go back to the start.
    char skip[7];
    file.Read(skip, sizeof(skip));
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(&file));
    EXPECT_STREQ(document.RootElement()->Attribute("world"), "2");
}

} // namespace
} // namespace VT51
