// Packed ".oxp" archives: precedence, entry reads, and damaged tables.
#include <cstring>

#include "core/files/flat_file.h"
#include "file_fixture.h"

namespace VT51::test {
namespace {

class ArchiveTest : public FileLayerTest
{
};

// Lookup ignores case: "X.PNG" is found as "x.png". b.oxp is written first and still wins over
// a.oxp, so the order of creation does not decide, and the loose z.txt wins over the packed one.
TEST_F(ArchiveTest, LaterArchivesAndLooseFilesTakePrecedence)
{
    WriteFile("assets/b.oxp", MakeArchive({{"X.PNG", "from b"}, {"z.txt", "z in b"}}));
    WriteFile("assets/a.oxp", MakeArchive({{"x.png", "from a"}, {"Only/A.txt", "only a"}}));
    WriteFile("assets/z.txt", "loose z");
    TFile::ScanForResources();

    EXPECT_EQ(ReadAll(str("x.png")), "from b");
    EXPECT_EQ(ReadAll(str("only/a.txt")), "only a");
    EXPECT_EQ(ReadAll(str("z.txt")), "loose z");
    EXPECT_EQ(TFile::Source(str("x.png")), "::assets/b.oxp");
    EXPECT_EQ(TFile::Source(str("only/a.txt")), "::assets/a.oxp");
    EXPECT_EQ(TFile::Source(str("z.txt")), "filesystem");
}

TEST_F(ArchiveTest, ArchivesAreOpenedWhereTheyAreListed)
{
    // Must come before the scan, which searches the folders set here. They are made for "testgame"
    // below XDG_DATA_HOME, hence the path of the second archive.
    UseDataFolders();
    WriteFile("assets/Levels/Pack.oxp", MakeArchive({{"levels/one.xml", "one"}}));
    WriteFile("xdg/testgame/user/dlc.oxp", MakeArchive({{"dlc/two.xml", "two"}}));
    TFile::ScanForResources();
    EXPECT_EQ(ReadAll(str("levels/one.xml")), "one");
    EXPECT_EQ(ReadAll(str("dlc/two.xml")), "two");
    EXPECT_EQ(TFile::Source(str("levels/one.xml")), "::assets/Levels/Pack.oxp");
}

TEST_F(ArchiveTest, EntryReadsAndSeeksStayInsideTheEntry)
{
    // The neighbours' bytes differ from the digits, so a read that strays over either edge of the
    // entry shows in the result.
    WriteFile("assets/a.oxp", MakeArchive({{"before", "AAAA"}, {"digits", "0123456789"}, {"after", "ZZZZ"}}));
    TFile::ScanForResources();
    TFile file;
    ASSERT_TRUE(file.Open(str("digits"), kFileRead));
    EXPECT_EQ(file.Size(), 10u);
    char buffer[16] = {};

    // Reading exactly up to the end does not set the end flag.
    EXPECT_EQ(file.Read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_FALSE(file.AtEOF());

    // Past the end: clamped, flag set; Unget steps back one byte and clears it.
    file.Seek(6, kSeekStart);
    // From position 6 only four of the ten bytes asked for remain. The short read leaves the
    // position at 10, and Unget takes it to 9.
    EXPECT_EQ(file.Read(buffer, 10), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_TRUE(file.AtEOF());
    file.Unget();
    EXPECT_FALSE(file.AtEOF());
    EXPECT_EQ(file.Tell(), 9);
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '9');

    // A seek before the start ends at the end, leaving the flag; the next read sets it.
    file.Seek(2, kSeekStart);
    EXPECT_FALSE(file.AtEOF());
    file.Seek(-1, kSeekStart);
    EXPECT_EQ(file.Tell(), 10);
    EXPECT_FALSE(file.AtEOF());
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_TRUE(file.AtEOF());

    // Positions are relative to the entry, not the archive: 10 - 3 = 7, the read of three ends at
    // 10, 10 - 5 = 5, and 5 + 100 is held at 10.
    file.Seek(-3, kSeekEnd);
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    file.Seek(-5, kSeekCurrent);
    EXPECT_EQ(file.Tell(), 5);
    file.Seek(100, kSeekCurrent);
    EXPECT_EQ(file.Tell(), 10);
}

// Opening for writing succeeds, so a caller learns that nothing was stored only from the count
// Write returns.
TEST_F(ArchiveTest, EntriesOpenForWritingButWriteNothing)
{
    WriteFile("assets/a.oxp", MakeArchive({{"e", "data"}}));
    TFile::ScanForResources();
    TFile file;
    ASSERT_TRUE(file.Open(str("e"), kFileWrite));
    EXPECT_EQ(file.Write("xy", 2), 0u);
    EXPECT_EQ(ReadAll(str("e")), "data");
}

TEST_F(ArchiveTest, TwoHandlesOnOneEntryReadIndependently)
{
    WriteFile("assets/a.oxp", MakeArchive({{"e", "abcdef"}}));
    TFile::ScanForResources();
    TFile first, second;
    ASSERT_TRUE(first.Open(str("e")));
    ASSERT_TRUE(second.Open(str("e")));
    char a[3], b[2];
    first.Read(a, 3);
    // This read falls between the two of the first handle. With a shared position the last read
    // would start at 5 instead of 3 and could not give "def".
    second.Read(b, 2);
    first.Read(a, 3);
    EXPECT_EQ(std::string(a, 3), "def");
    EXPECT_EQ(std::string(b, 2), "ab");
}

// Overwrites four bytes in place, lowest byte first, so the string must already reach past them.
// 0x7FFFFFFF is stored as FF FF FF 7F.
void PutU32At(std::string* bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

TEST_F(ArchiveTest, DamagedTablesAreRejected)
{
    // Table of "good" (4 bytes) then "bad" (4 bytes): 8 + (1+4+8) + (1+3+8) = 33 bytes of table.
    const std::string valid = MakeArchive({{"good", "GOOD"}, {"bad", "BAD!"}});
    // Skips the magic and count (8), the whole entry of "good" (13), then the length byte and
    // three letters of "bad": its offset field is at 25 and its size field at 29.
    const size_t badOffsetAt = 8 + 13 + 1 + 3;
    const size_t badSizeAt = badOffsetAt + 4;

    struct
    {
        const char* what;
        std::string bytes;
        // Otherwise the number of entries added to the map. A bad header or table rejects the
        // whole archive, while an entry with a bad range is left out alone.
        int registered; // -1: the archive is rejected
        bool goodFound;
    } cases[] = {
        {"intact", valid, 2, true},
        {"wrong magic", "OXPX" + valid.substr(4), -1, false},
        {"shorter than its magic", "OXP", -1, false},
        {"no count", "OXPK", -1, false},
        {"negative count",
         [] {
             // The dots only reserve room for the count. With the top bit set it is negative as a
             // signed number, and the expected answer is an empty archive (0), not a rejected one
             // (-1).
             std::string b = "OXPK....";
             PutU32At(&b, 4, 0x80000000u);
             return b;
         }(),
         0, false},
        {"count larger than the file can hold",
         [&] {
             std::string b = valid;
             PutU32At(&b, 4, 0x7FFFFFFFu);
             return b;
         }(),
         -1, false},
        {"table cut short",
         [&] {
             // 25 bytes end right after the name "bad", so its offset and size are missing
             // although the count still promises two entries.
             std::string b = valid.substr(0, 25);
             PutU32At(&b, 4, 2);
             return b;
         }(),
         -1, false},
        {"entry past the end",
         [&] {
             std::string b = valid;
             PutU32At(&b, badOffsetAt, 0xFFFFFFF0u);
             return b;
         }(),
         1, true},
        {"size past the end",
         [&] {
             std::string b = valid;
             // "bad" holds four bytes at the end of the archive, so a size of five reaches one
             // byte too far.
             PutU32At(&b, badSizeAt, 5);
             return b;
         }(),
         1, true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        std::string fileName = "assets/case" + std::to_string(n++) + ".oxp";
        WriteFile(fileName, c.bytes);
        // A fresh map for each case, so that entries found in an earlier archive cannot satisfy
        // the lookups below.
        std::map<str, str> map;
        EXPECT_EQ(TFlatFile::ReadFlatFile(map, str("::") + fileName.c_str()), c.registered) << c.what;
        EXPECT_EQ(map.count(str("good")), c.goodFound ? 1u : 0u) << c.what;
        EXPECT_EQ(map.count(str("bad")), c.registered == 2 ? 1u : 0u) << c.what;
    }
}

} // namespace
} // namespace VT51::test
