// Memory-block files and "buffer:" files.
#include <cstdint>
#include <vector>

#include "file_fixture.h"

namespace VT51::test {
namespace {

class MemoryFileTest : public FileLayerTest
{
};

TEST_F(MemoryFileTest, BlocksRegisterUnderLowerCaseNamesAndAreReadOnly)
{
    static const char kIcon[] = "PNGDATA";
    // Registration lowers the name but a look-up does not, so the spelling given here is the one
    // that is not found afterwards.
    TFile::AddMemoryFile(str("Icon.PNG"), kIcon, 7);
    EXPECT_EQ(ReadAll(str("icon.png")), "PNGDATA");
    EXPECT_FALSE(TFile::Exists(str("Icon.PNG")));
    EXPECT_EQ(TFile::Source(str("icon.png")), "memoryfile");
    TFile file;
    // A memory block cannot be opened for writing, and the refusal leaves the handle invalid.
    EXPECT_FALSE(file.Open(str("icon.png"), kFileWrite));
    EXPECT_FALSE(file.IsValid());

    // Registering a null block under a known name takes the name out again.
    TFile::AddMemoryFile(str("icon.png"), nullptr, 0);
    EXPECT_FALSE(TFile::Exists(str("icon.png")));
}

TEST_F(MemoryFileTest, BlockAddressesSurviveAtFullPointerWidth)
{
    // Heap blocks of a 64-bit process lie above 4 GiB here; a 32-bit reading of the address
    // would point somewhere else entirely.
    std::vector<char> block(64 * 1024, 'q');
    // Different marks at the two ends show that the read covers the block from its first byte to
    // its last, not merely the right number of bytes.
    block.front() = 'F';
    block.back() = 'L';
    // The check is limited to 64-bit builds, since a 32-bit address can never exceed UINT32_MAX.
    if (sizeof(void*) == 8)
    {
        EXPECT_GT(reinterpret_cast<uintptr_t>(block.data()), uintptr_t(UINT32_MAX));
    }
    TFile::AddMemoryFile(str("big.bin"), block.data(), unsigned(block.size()));
    std::string read = ReadAll(str("big.bin"));
    ASSERT_EQ(read.size(), block.size());
    EXPECT_EQ(read.front(), 'F');
    EXPECT_EQ(read.back(), 'L');
}

TEST_F(MemoryFileTest, BlockSeeksClampAndEndFollowsThePosition)
{
    static const char kData[] = "abcdef";
    TFile::AddMemoryFile(str("m"), kData, 6);
    TFile file;
    ASSERT_TRUE(file.Open(str("m")));
    char buffer[8];
    // Eight bytes are asked for but the block has six, so the count is cut to 6 and the position
    // stands at the end.
    EXPECT_EQ(file.Read(buffer, 8), 6u);
    EXPECT_TRUE(file.AtEOF());
    // Two before the end of six is position 4, the 'e'. The end state is gone at once, because for
    // a block it depends on the position alone.
    file.Seek(-2, kSeekEnd);
    EXPECT_FALSE(file.AtEOF());
    EXPECT_EQ(file.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'e');
    // Reading the 'e' moved the position to 5, and the step back returns it to 4.
    file.Unget();
    EXPECT_EQ(file.Tell(), 4);
    // A negative offset from the start lands at the end, 6, and not at 0.
    file.Seek(-1, kSeekStart);
    EXPECT_EQ(file.Tell(), 6);
    file.Seek(0, kSeekStart);
    file.Unget(); // nothing before the start
    EXPECT_EQ(file.Tell(), 0);
}

TEST_F(MemoryFileTest, BufferFilesOverwriteInPlaceAndGrow)
{
    TFile file;
    ASSERT_TRUE(file.Open(str("buffer:"), kFileWrite));
    // A buffer file answers no base address even while it is open, so its content is fetched with
    // AsString or Read.
    EXPECT_EQ(file.GetBase(), nullptr);
    EXPECT_EQ(file.Write("abc", 3), 3u);
    // Writing two bytes at position 1 turns "abc" into "aXY" without changing the size. The
    // position is then 3, so the next write appends.
    file.Seek(1, kSeekStart);
    EXPECT_EQ(file.Write("XY", 2), 2u);
    EXPECT_EQ(file.Size(), 3u);
    EXPECT_EQ(file.AsString(), "aXY");
    EXPECT_EQ(file.Write("d", 1), 1u);
    EXPECT_EQ(file.Size(), 4u);
    EXPECT_EQ(file.AsString(), "aXYd");

    // The four bytes already there plus 10000 make 10004. The check of the first five characters
    // shows that growing kept the old content.
    std::string large(10000, 'z');
    EXPECT_EQ(file.Write(large.data(), large.size()), large.size());
    EXPECT_EQ(file.Size(), 10004u);
    EXPECT_EQ(std::string(file.AsString().get_utf8()).substr(0, 5), "aXYdz");

    // Reopening starts empty.
    ASSERT_TRUE(file.Open(str("buffer:"), kFileWrite));
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_TRUE(file.AsString().empty());
}

TEST_F(MemoryFileTest, BufferReadsSetTheEndFlagOnlyPastTheEnd)
{
    TFile file;
    ASSERT_TRUE(file.Open(str("buffer:"), kFileWrite));
    file.Write("abc", 3);
    char buffer[4];
    file.Seek(0, kSeekStart);
    // Reading exactly the three bytes present leaves the flag clear. Asking for a fourth sets it,
    // although three are still delivered.
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_FALSE(file.AtEOF());
    file.Seek(0, kSeekStart);
    EXPECT_EQ(file.Read(buffer, 4), 3u);
    EXPECT_TRUE(file.AtEOF());
    // Stepping back clears the flag as well as moving from 3 to 2.
    file.Unget();
    EXPECT_FALSE(file.AtEOF());
    EXPECT_EQ(file.Tell(), 2);
    file.Seek(10, kSeekStart); // clamped: the flag stays
    EXPECT_EQ(file.Tell(), 3);
}

TEST_F(MemoryFileTest, DiskUngetPushesBackOnlyOnce)
{
    WriteFile("assets/d.txt", "xyz");
    TFile::ScanForResources();
    TFile file;
    ASSERT_TRUE(file.Open(str("d.txt")));
    char buffer[2];
    file.Read(buffer, 2);
    file.Unget();
    // Two bytes were read, so the first step back gives position 1. The second has no effect,
    // otherwise Tell would answer 0 and the next read would begin with 'x'.
    file.Unget();
    EXPECT_EQ(file.Tell(), 1);
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "yz");
}

} // namespace
} // namespace VT51::test
