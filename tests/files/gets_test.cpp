// oxGets: one line at a time over every back end.
#include <cstring>

#include "file_fixture.h"

namespace VT51::test {
namespace {

class GetsTest : public FileLayerTest
{
protected:
    // Every line oxGets delivers for the text, read through the named back end.
    std::vector<std::string> Lines(const std::string& text, const std::string& backEnd, int size)
    {
        // The disk and memory forms both use the name lines.txt, so a call starts from a shut-down
        // file system, before its handle is opened.
        TFile::ShutDownFileSystem();
        TFile file;
        if (backEnd == "disk")
        {
            WriteFile("assets/lines.txt", text);
            TFile::ScanForResources();
            EXPECT_TRUE(file.Open(str("lines.txt")));
        }
        else if (backEnd == "archive")
        {
            // The text is the middle of three entries, so a read from a wrong offset or past the
            // entry's end can show up as PAD or TAIL text.
            WriteFile("assets/lines.oxp", MakeArchive({{"pad", "PAD"}, {"packed.txt", text}, {"tail", "TAIL"}}));
            TFile::ScanForResources();
            EXPECT_TRUE(file.Open(str("packed.txt")));
        }
        else if (backEnd == "memory")
        {
            mBlock = text;
            TFile::AddMemoryFile(str("lines.txt"), mBlock.data(), unsigned(mBlock.size()));
            EXPECT_TRUE(file.Open(str("lines.txt")));
        }
        else
        {
            EXPECT_TRUE(file.Open(str("buffer:"), kFileReadWrite));
            file.Write(text.data(), text.size());
            // Writing leaves the position behind the text, and without the rewind the first oxGets
            // would find nothing to deliver.
            file.Seek(0, kSeekStart);
        }
        std::vector<std::string> lines;
        char buffer[64];
        // The longest case has two lines, so 20 turns are ample. The bound turns an oxGets that
        // never answers null into a failed comparison instead of a hang.
        for (int guard = 0; guard < 20; ++guard)
        {
            char* end = oxGets(&file, buffer, size);
            if (!end)
                break;
            EXPECT_EQ(end, buffer + std::strlen(buffer)) << "answers the end of the text";
            lines.push_back(buffer);
        }
        return lines;
    }

    // AddMemoryFile takes a bare pointer and a size, so the bytes are kept in the fixture, where
    // they outlive the call that registers them.
    std::string mBlock;
};

TEST_F(GetsTest, LinesOverEveryBackEnd)
{
    using Lines_t = std::vector<std::string>;
    struct
    {
        const char* text;
        int size;
        // "\r\n" arrives as "\n", while a lone "\r" ends the line and is kept. Size counts the
        // terminator: with size 4, "abcdef" comes as "abc" and "def".
        Lines_t expected;
    } cases[] = {
        {"a\nb", 64, {"a\n", "b"}}, {"one\ntwo\n", 64, {"one\n", "two\n"}}, {"a\r\nb\r", 64, {"a\n", "b\r"}},
        {"a\rb", 64, {"a\r", "b"}}, {"abcdef", 4, {"abc", "def"}},          {"", 64, {}},
    };
    for (const char* backEnd : {"disk", "archive", "memory", "buffer"})
        for (const auto& c : cases)
            EXPECT_EQ(Lines(c.text, backEnd, c.size), c.expected) << backEnd << " text '" << c.text << "'";
}

TEST_F(GetsTest, SizeOneReadsNothing)
{
    TFile file;
    ASSERT_TRUE(file.Open(str("buffer:"), kFileReadWrite));
    file.Write("xy", 2);
    file.Seek(0, kSeekStart);
    // The filling makes the later empty string prove that a terminator was written.
    char buffer[4] = "zzz";
    // One byte holds just the terminator, so the answer is the buffer itself, not null, and the
    // position stays at 0. A loop waiting for null would never end with this size.
    EXPECT_EQ(oxGets(&file, buffer, 1), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(file.Tell(), 0);
}

} // namespace
} // namespace VT51::test
