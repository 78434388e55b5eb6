/*
 * Writes small string-table files into the scratch folder, loads them through TStringTable, and
 * checks the texts, return values and debug messages that come back. StringTableTest starts each
 * test with one table loaded from kTexts; the tests on StringTableFiles write their own files and
 * load them into local tables. In both, the order is Write, Scan, then load or merge, because
 * files are registered by the scan. Where messages matter, a TDebugCapture is created before the
 * call that should report. A text that cannot be resolved comes back as "#####", which is how
 * lookup failures are recognised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "stringtable_fixture.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// Each row sets up one lookup rule, so changing a text changes the expectations that name its
// label. "repeated" appears twice on purpose, and its later row wins. The packed-table test reuses
// the same rows.
const TRows kTexts = {
    {"percent", "100%%"},         {"score", "Score: %1%"},     {"title", "Cook %1%!"},
    {"heading", "%title% - %1%"}, {"pair", "%2% and %1%"},     {"sixth", "Sixth: %6%"},
    {"zeroth", "Zeroth: %0%"},    {"dangling", "Almost 100%"}, {"half", "50% off"},
    {"lost", "See %nowhere%"},    {"bold", "<b>Hot</b> soup"}, {"Case", "upper"},
    {"repeated", "first"},        {"repeated", "second"},      {"accents", "Crème brûlée for %1%"},
};

class StringTableTest : public StringTableFiles
{
protected:
    void SetUp() override
    {
        // The base part comes first: it creates the scratch folder that Write needs and points the
        // file system at it.
        StringTableFiles::SetUp();
        std::string sheet = Sheet(kTexts);
        // A row holding only its label cell, ahead of the others: its text must not be taken
        // from the next row.
        sheet.insert(sheet.find("  <Row"), "  <Row><Cell><Data ss:Type=\"String\">empty</Data></Cell></Row>\n");
        Write("assets/strings.xml", sheet);
        Scan();
        ASSERT_TRUE(table.LoadStringTable(str("strings.xml")));
    }
    // Empty until SetUp loads it. The test framework builds a new fixture for each test, so a test
    // may clear or merge into it without affecting the others.
    TStringTable table;
};

TEST_F(StringTableTest, LookupsResolveTheirPlaceholders)
{
    // An argument is either plain text or, when it both begins and ends with a percent sign, a
    // label to look up. For "score" with "%title%", the argument becomes the text "Cook %1%!",
    // giving "Score: Cook %1%!". One placeholder that fails turns the whole result into "#####",
    // not just its own part.
    struct Case
    {
        const char* label;
        const char* a1;
        const char* a2;
        const char* expected;
    } cases[] = {
        {"percent", "", "", "100%"},
        {"score", "250", "", "Score: 250"},
        {"heading", "250", "", "Cook %1%! - 250"}, // the nested text is inserted raw
        {"pair", "salt", "pepper", "pepper and salt"},
        {"score", "%title%", "", "Score: Cook %1%!"}, // a label argument, raw as well
        {"score", "%%", "", "Score: %"},
        {"score", "%title", "", "#####"}, // begins with a percent sign but does not end with one
        {"score", "%nowhere%", "", "#####"},
        {"sixth", "1", "2", "#####"}, // five arguments are passed, so 6 is out of range
        {"zeroth", "1", "", "#####"},
        {"lost", "", "", "#####"},
        {"dangling", "", "", "Almost 100%"},
        {"half", "", "", "#####"}, // " off" is taken as a label after the unmatched percent
        {"bold", "", "", "<b>Hot</b> soup"},
        {"repeated", "", "", "second"},
        {"empty", "", "", ""},
        {"case", "", "", "#####"}, // labels match exactly
        {"accents", "Zoë", "", "Crème brûlée for Zoë"},
        {"unknown", "", "", "#####"},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the label with its first
    // argument tells which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(table.GetString(str(c.label), str(c.a1), str(c.a2)), str(c.expected)) << c.label << " / " << c.a1;
}

TEST_F(StringTableTest, FailuresAndUnmatchedPercentsAreReported)
{
    // The two reports differ in outcome: an unknown label yields "#####", while an unmatched
    // percent is only reported and the text is still returned as written.
    Testing::TDebugCapture capture;
    EXPECT_EQ(table.GetString(str("unknown")), str("#####"));
    EXPECT_TRUE(capture.Contains(" ##### : Missing string for label 'unknown'"));
    EXPECT_EQ(table.GetString(str("dangling")), str("Almost 100%"));
    EXPECT_TRUE(capture.Contains("Non-matched percent (%) escape found in string dangling, 'Almost 100%'"));
}

TEST_F(StringTableTest, ExplicitCountLimitsTheArguments)
{
    // Both calls get the same two-element array, so only the count differs. With count 1, "%2% and
    // %1%" asks for argument 2, which is out of range although the array holds it, and the result
    // is "#####".
    const str arguments[2] = {str("salt"), str("pepper")};
    EXPECT_EQ(table.GetString(str("pair"), 2, arguments), str("pepper and salt"));
    EXPECT_EQ(table.GetString(str("pair"), 1, arguments), str("#####"));
}

TEST_F(StringTableTest, FilesThatCannotBeOpenedLeaveTheirMark)
{
    // The merge has to be tried before the load: it needs the filled table to show that nothing
    // was lost, whereas the failed load empties it.
    EXPECT_FALSE(table.MergeStringTable(str("nothere.xml")));
    EXPECT_EQ(table.GetString(str("percent")), str("100%")) << "a failed merge changes nothing";
    EXPECT_FALSE(table.LoadStringTable(str("nothere.xml")));
    EXPECT_EQ(table.Size(), 0u) << "a failed load leaves the table empty";
}

TEST_F(StringTableTest, StringTestModeShowsTheShapeOfEveryText)
{
    // The mode is read once per process, so it is checked in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again for the child, which runs SetUp anew and
    // sets the option before its first lookup; the parent's configuration stays untouched. "Score:
    // 2 5" becomes "xxxxxx x x": every character but the spaces turns into x, the argument
    // included. The "#####" of a failed lookup keeps its form. The child reports its result
    // through the exit code.
    EXPECT_EXIT(
        {
            TPlatform::SetConfig(str("stringtest"), str("1"));
            const bool shaped = table.GetString(str("score"), str("2 5")) == str("xxxxxx x x") &&
                                table.GetString(str("unknown")) == str("#####");
            std::exit(shaped ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StringTableFiles, LaterFilesOverrideEarlierOnes)
{
    // The three labels follow different paths. "greeting" is replaced once, by the user folder.
    // "title" goes from "Kitchen" to "User kitchen" to "Shared kitchen", which shows that the
    // common folder is merged after the user folder. "farewell" keeps "Bye", because neither
    // notes.xml nor stringlist.txt is taken as a string table.
    Write("assets/strings.xml", Sheet({{"greeting", "Hello"}, {"farewell", "Bye"}, {"title", "Kitchen"}}));
    Write("user/strings_patch.xml", Sheet({{"greeting", "Hi"}, {"title", "User kitchen"}}));
    Write("user/notes.xml", Sheet({{"farewell", "not a string file"}}));
    Write("user/stringlist.txt", Sheet({{"farewell", "not XML"}}));
    Write("common/strings_shared.xml", Sheet({{"title", "Shared kitchen"}}));
    Scan();

    TStringTable table;
    EXPECT_TRUE(table.LoadStartupTables());
    EXPECT_EQ(table.GetString(str("greeting")), str("Hi"));
    EXPECT_EQ(table.GetString(str("farewell")), str("Bye"));
    EXPECT_EQ(table.GetString(str("title")), str("Shared kitchen"));
}

TEST_F(StringTableFiles, StartupWithoutMainFileSaysSoAndStillMergesTheFolders)
{
    Write("user/strings_only.xml", Sheet({{"greeting", "Hi"}}));
    Scan();
    TStringTable table;
    Testing::TDebugCapture capture;
    // False refers to the missing main file alone; the user folder's texts are merged all the
    // same. The whole captured text is compared, so any further message would fail the test.
    EXPECT_FALSE(table.LoadStartupTables());
    EXPECT_EQ(capture.Text(), "String table strings.xml not found; its texts will show as #####\n");
    EXPECT_EQ(table.GetString(str("greeting")), str("Hi"));
}

TEST_F(StringTableFiles, UnreadableMainFileIsReportedOnce)
{
    // The length 25 is given because the literal contains zero bytes: 12 of header and 13 of text.
    // The header announces a stream of 16 bytes (0x10), three more than follow.
    Write("assets/strings.xml", std::string("ZXML\x10\0\0\0\x20\0\0\0 not a stream", 25)); // stream too short
    Scan();
    TStringTable table;
    Testing::TDebugCapture capture;
    EXPECT_FALSE(table.LoadStartupTables());
    EXPECT_TRUE(capture.Contains("String table strings.xml could not be read; it adds nothing.")) << capture.Text();
    EXPECT_FALSE(capture.Contains("not found")) << capture.Text();
}

// A table cut short keeps the rows before the cut and says so in one line; a whole one says
// nothing. The game's own table stands for a real one.
TEST_F(StringTableFiles, ACutTableKeepsItsFirstRowsWithOneLine)
{
    std::ifstream in(std::string(OX_TEST_SOURCE_DIR) + "/assets/strings.xml", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards against a source file that was not found or is too small, which would make the cuts
    // below meaningless.
    ASSERT_GT(whole.size(), 10000u);
    Write("assets/whole.xml", whole);
    Write("assets/cut.xml", whole.substr(0, whole.size() / 2));
    // Keeps "</Wor" of the last closing tag, so the cut falls after all the rows. That is why the
    // size check below allows equality with the complete table.
    Write("assets/tagcut.xml", whole.substr(0, whole.rfind("</Workbook>") + 5));
    Scan();

    TStringTable complete;
    Testing::TDebugCapture capture;
    ASSERT_TRUE(complete.MergeStringTable(str("whole.xml")));
    EXPECT_EQ(capture.Text(), "");
    for (const char* name : {"cut.xml", "tagcut.xml"})
    {
        SCOPED_TRACE(name);
        // The capture is shared by both rounds, so the earlier round's line has to go before this
        // one is counted.
        capture.Clear();
        TStringTable table;
        EXPECT_TRUE(table.MergeStringTable(str(name)));
        EXPECT_GT(table.Size(), 0u);
        EXPECT_LE(table.Size(), complete.Size());
        EXPECT_EQ(capture.Lines().size(), 1u) << capture.Text();
        EXPECT_TRUE(capture.Contains(std::string("String table ") + name + " is cut short or malformed"))
            << capture.Text();
    }
}

TEST_F(StringTableFiles, DeeplyNestedFileAddsNothing)
{
    // The "greeting" row is complete and stands before the nesting, yet it is not kept. Unlike a
    // table cut short, a document nested too deeply is rejected as a whole.
    std::string deep = Sheet({{"greeting", "Hello"}});
    for (int i = 0; i < 10000; ++i)
        deep += "<Cell>";
    Write("assets/deep.xml", deep);
    Scan();
    TStringTable table;
    Testing::TDebugCapture capture;
    EXPECT_FALSE(table.LoadStringTable(str("deep.xml")));
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_TRUE(capture.Contains("XML document deep.xml nests elements deeper than 256")) << capture.Text();
}

TEST_F(StringTableFiles, PackedTableEqualsThePlainOne)
{
    const TRows rows(kTexts.begin(), kTexts.end());
    const std::string sheet = Sheet(rows);
    Write("assets/plain.xml", sheet);
    Write("assets/packed.xml", Zxml(sheet));
    Write("assets/roomy.xml", Zxml(sheet, -1, int64_t(sheet.size()) + 4000)); // announces more than it holds
    Scan();
    TStringTable plain, packed, roomy;
    ASSERT_TRUE(plain.LoadStringTable(str("plain.xml")));
    ASSERT_TRUE(packed.LoadStringTable(str("packed.xml")));
    ASSERT_TRUE(roomy.LoadStringTable(str("roomy.xml")));
    // Sizes are compared with the plain table and not with the number of rows, since "repeated"
    // occurs twice among them.
    ASSERT_EQ(packed.Size(), plain.Size());
    ASSERT_EQ(roomy.Size(), plain.Size());
    for (const auto& [label, text] : rows)
    {
        str expected, got;
        ASSERT_TRUE(plain.Lookup(str(label.c_str()), &expected));
        ASSERT_TRUE(packed.Lookup(str(label.c_str()), &got));
        EXPECT_EQ(got, expected) << label;
        ASSERT_TRUE(roomy.Lookup(str(label.c_str()), &got));
        EXPECT_EQ(got, expected) << label;
    }
}

TEST_F(StringTableFiles, DamagedContainersAddNothing)
{
    const std::string sheet = Sheet({{"greeting", "Hello"}});
    std::string corrupted = Zxml(sheet);
    // Flips bits in one byte and leaves the length alone, so the header still agrees with the file
    // and only the content is damaged.
    corrupted[corrupted.size() / 2] ^= 0x5A;
    const std::string whole = Zxml(sheet);
    // A stream cut before its end, with a header that matches the shorter stream.
    std::string cut = whole.substr(0, whole.size() - 8);
    // Bytes 4 to 7 hold the stream's length, low byte first, without the 12-byte header. A stream
    // of 300 bytes is written as 0x2C, 0x01, 0, 0. Two bytes are filled in, so the stream must
    // stay below 65536. With the old length, this case would merely repeat toolong.xml.
    cut.replace(4, 4, std::string{char((cut.size() - 12) & 0xFF), char((cut.size() - 12) >> 8), 0, 0});
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short.xml", "ZXML\x10\0\0"},                               // shorter than its header
        {"header.xml", std::string("ZXML\x10\0\0\0\x20\0\0\0", 12)}, // a header and no stream
        {"toolong.xml", Zxml(sheet, int64_t(whole.size()) + 100)},   // more stream than the file holds
        {"tooshort.xml", Zxml(sheet, -1, 10)},                       // the text does not fit its size
        {"huge.xml", Zxml(sheet, -1, 0x7FFFFFFF)},                   // a size no stream can fill
        {"corrupt.xml", corrupted},
        {"cut.xml", cut},
    };
    for (const Case& c : cases)
        Write(std::string("assets/") + c.name, c.bytes);
    Scan();
    for (const Case& c : cases)
    {
        // A new table for each case means that a size of 0 proves the damaged file left no partial
        // rows behind.
        TStringTable table;
        EXPECT_FALSE(table.MergeStringTable(str(c.name))) << c.name;
        EXPECT_EQ(table.Size(), 0u) << c.name;
    }
}

} // namespace
} // namespace VT51::test
