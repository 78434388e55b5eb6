/*
 * Checks the identifiers derived from the machine: the fingerprint, the GUID built on it, and the
 * computer id text. The fingerprint is the common source, so the tests fetch it on its own and
 * compare the parts of the other values with it. Fixed fingerprints pin down the id's encoding,
 * and machine-id files in a scratch folder show how a fingerprint is read from a list of
 * candidates.
 */
#include "ox/oxos.h"
#include "ox/str.h"
#include "posix/hardware_id.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>

using VT51::str;

namespace {

// A failure is recorded but does not stop the caller, which then goes on with 0.
uint64_t MachineFingerprint()
{
    uint64_t fingerprint = 0;
    EXPECT_TRUE(VT51::GetHardwareFingerprint(fingerprint));
    return fingerprint;
}

TEST(IdentifiersTest, FingerprintIsStable)
{
    const uint64_t first = MachineFingerprint();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MachineFingerprint(), first);
}

TEST(IdentifiersTest, GuidCarriesFingerprintTimeAndRandomWord)
{
    const uint64_t fingerprint = MachineFingerprint();
    // Taken before and after the call, so the GUID's time word must lie between the two even when
    // the second changes during the test.
    const std::time_t before = std::time(nullptr);
    int32_t guid[4];
    VT51::oxGenerateGUID(guid);
    const std::time_t after = std::time(nullptr);

    // The low half of the fingerprint goes into the first word and the high half into the second.
    EXPECT_EQ(static_cast<uint32_t>(guid[0]), static_cast<uint32_t>(fingerprint));
    EXPECT_EQ(static_cast<uint32_t>(guid[1]), static_cast<uint32_t>(fingerprint >> 32));
    EXPECT_GE(guid[2], static_cast<int32_t>(before));
    EXPECT_LE(guid[2], static_cast<int32_t>(after));
    EXPECT_GE(guid[3], 0); // rand() is never negative
}

TEST(IdentifiersTest, GuidTextIs32LowerCaseHexDigitsOfTheWordsInOrder)
{
    const uint64_t fingerprint = MachineFingerprint();
    const std::string text = VT51::oxGenerateGUIDStr().get_utf8();
    ASSERT_EQ(text.size(), 32u) << text;
    ASSERT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;

    // Sixteen digits and the terminator.
    char machinePart[17];
    // The low word is printed first, so a fingerprint of 1 would read 0000000100000000. Only this
    // half is compared, as the time and the random word change from call to call.
    std::snprintf(machinePart, sizeof machinePart, "%08x%08x", static_cast<uint32_t>(fingerprint),
                  static_cast<uint32_t>(fingerprint >> 32));
    EXPECT_EQ(text.substr(0, 16), machinePart);
}

TEST(IdentifiersTest, ComputerIdIsStableAndComesFromTheFingerprint)
{
    const str id = VT51::oxGetComputerId();
    EXPECT_STREQ(VT51::oxGetComputerId().get_utf8(), id.get_utf8());
    EXPECT_STREQ(id.get_utf8(), VT51::ComputerIdFromFingerprint(MachineFingerprint()).get_utf8());

    const std::string text = id.get_utf8();
    ASSERT_EQ(text.size(), 16u);
    // Two characters form a pair. The first has 32 possible values from 0x40. The second starts at
    // 0x42 plus the pair's index and rises by at most 7, so the last pair can reach 0x42 + 7 + 7 =
    // 0x50.
    for (size_t i = 0; i < text.size(); i += 2)
    {
        EXPECT_TRUE(text[i] >= 0x40 && text[i] <= 0x5F) << text;
        EXPECT_TRUE(text[i + 1] >= 0x42 && text[i + 1] <= 0x50) << text;
    }
}

TEST(IdentifiersTest, ComputerIdOfKnownFingerprints)
{
    struct Case
    {
        uint64_t fingerprint;
        const char* id;
    };
    // In these texts a pair depends on one byte and on the next. With 0xFF in byte 3 and its copy
    // in byte 6, pairs 2, 3, 5 and 6 change while 0, 1, 4 and 7 stay as for zero. Pair 2 goes from
    // "@D" to "_K": 0x40 + 31 and 0x44 + 7.
    const Case cases[] = {
        {0, "@B@C@D@E@F@G@H@I"},
        {0xFFFF000000000000ull, "@B@C@D@E@F@G@H@I"}, // the two top bytes are replaced by bytes 3 and 4
        {0x00000000FF000000ull, "@B@C_K_L@F_N_O@I"}, // byte 3 also stands in for byte 6
        {0x0000000000000001ull, "AB@C@D@E@F@G@HAI"}, // the last pair wraps to byte 0
    };
    for (const Case& c : cases)
        EXPECT_STREQ(VT51::ComputerIdFromFingerprint(c.fingerprint).get_utf8(), c.id) << std::hex << c.fingerprint;
}

// Machine-id files in a scratch folder.
class MachineIdFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp puts the real name over the six X characters.
        char folder[] = "/tmp/ox_machine_id_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
    }
    void TearDown() override
    {
        // The files go first: rmdir removes only an empty folder.
        for (const std::string& path : mFiles)
            std::remove(path.c_str());
        rmdir(mFolder.c_str());
    }
    std::string Write(const char* name, const char* text)
    {
        const std::string path = mFolder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(text, file);
        std::fclose(file);
        mFiles.push_back(path);
        return path;
    }
    std::string Missing() const { return mFolder + "/missing"; }

    static bool Read(const std::vector<std::string>& paths, uint64_t& fingerprint)
    {
        // Holds bare pointers into the strings of paths, which stay alive and unchanged during the
        // call.
        std::vector<const char*> list;
        for (const std::string& path : paths)
            list.push_back(path.c_str());
        return VT51::FingerprintFromMachineIdFiles(list.data(), static_cast<int>(list.size()), fingerprint);
    }

    std::string mFolder;
    std::vector<std::string> mFiles;
};

TEST_F(MachineIdFilesTest, FirstFileWithTextWinsAndWhiteSpaceIsIgnored)
{
    const std::string plain = Write("plain", "3d1219c7c4c5404aaa1f6d2a48adfda4");
    const std::string padded = Write("padded", "  3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    const std::string other = Write("other", "00000000000000000000000000000001\n");
    const std::string empty = Write("empty", " \n");

    uint64_t fromPlain = 0;
    uint64_t fromFallback = 0;
    uint64_t fromOther = 0;
    ASSERT_TRUE(Read({plain}, fromPlain));
    // The missing file and the blank one are passed over, and the padded one decides. A result
    // equal to fromPlain shows both that white space is dropped and that the last file has no
    // influence.
    ASSERT_TRUE(Read({Missing(), empty, padded, other}, fromFallback));
    ASSERT_TRUE(Read({other}, fromOther));
    EXPECT_EQ(fromFallback, fromPlain);
    EXPECT_NE(fromOther, fromPlain);
    EXPECT_NE(fromPlain, 0u);
}

TEST_F(MachineIdFilesTest, NoUsableFileLeavesTheValueUnchanged)
{
    const std::string empty = Write("empty", "");
    // An arbitrary value that is not 0, so that a failed read which clears the result is noticed.
    uint64_t fingerprint = 77;
    EXPECT_FALSE(Read({Missing(), empty}, fingerprint));
    EXPECT_EQ(fingerprint, 77u);
}

} // namespace
