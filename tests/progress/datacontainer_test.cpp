// Values by name in the current profile's record of the preferences database.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"

using VT51::str;
using VT51::TPrefsDB;

namespace {

// A container over a database in a private user data folder.
class DataContainerTest : public ::testing::Test
{
protected:
    // The folders and the key are process-wide settings, so they are put in place before the
    // database is constructed. The container gets a plain pointer to the fixture's database, which
    // is why tests can switch profile through mPrefs and see the change through mValues.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "datacontainer-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string itself, so pattern holds the real
        // folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(str((mRoot / "user").c_str()), str((mRoot / "common").c_str()),
                                     str((mRoot / "desktop").c_str()));
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "RGF0YUNvbnRhaW5lcg==");
        mPrefs = std::make_unique<TPrefsDB>(false);
        TDataContainer::Create(mPrefs.get());
        mValues = TDataContainer::GetInstance();
    }
    // Undoes SetUp from the other end: the container goes before the database it points to, and
    // the database before its folder is removed. The folders and key are then reset for later
    // tests.
    void TearDown() override
    {
        TDataContainer::Delete();
        mPrefs.reset();
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::SetUserDataDirs(str(), str(), str());
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "");
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(mRoot, error);
    }

    std::filesystem::path mRoot;
    std::unique_ptr<TPrefsDB> mPrefs;
    TDataContainer* mValues = nullptr;
};

// Checks the defaults twice, first with no profile chosen, which is reported as index -1, then
// with profile 0, whose record is still empty.
TEST_F(DataContainerTest, KeysNeverWrittenGiveTheDefault)
{
    EXPECT_EQ(mValues->GetUserIndex(), -1);
    EXPECT_EQ(mValues->GetInt("minigame_skipped", -7), -7);
    EXPECT_FLOAT_EQ(mValues->GetFloat("apprentice_timer_end_x", 2.5f), 2.5f);
    EXPECT_EQ(mValues->GetStr("fp_xml_level_name", "none"), "none");
    mPrefs->SetCurrentUser(0);
    EXPECT_EQ(mValues->GetInt("minigame_skipped", -7), -7);
}

// The values include a negative number and a fraction that a float holds exactly, so a lost sign
// or a cut to a whole number would show.
TEST_F(DataContainerTest, ValuesRoundTripForEachType)
{
    mValues->SetInt("wrong_clicks", -123456);
    mValues->SetFloat("apprentice_timer_end_y", 310.25f);
    mValues->SetStr("ua_mg_dish", "pancakes");
    EXPECT_EQ(mValues->GetInt("wrong_clicks", 0), -123456);
    EXPECT_FLOAT_EQ(mValues->GetFloat("apprentice_timer_end_y", 0.0f), 310.25f);
    EXPECT_EQ(mValues->GetStr("ua_mg_dish", ""), "pancakes");
}

// Index -1 stands for the global values. A profile lacking a key gets the caller's default, here
// 0, and not the global 1; going back to -1 finds the 1 again.
TEST_F(DataContainerTest, GlobalValuesAreNotSeenByAProfile)
{
    mValues->SetInt("mg_skipped", 1);
    mPrefs->SetCurrentUser(0);
    EXPECT_EQ(mValues->GetUserIndex(), 0);
    EXPECT_EQ(mValues->GetInt("mg_skipped", 0), 0);
    mPrefs->SetCurrentUser(-1);
    EXPECT_EQ(mValues->GetInt("mg_skipped", 0), 1);
}

TEST_F(DataContainerTest, ProfilesKeepSeparateValues)
{
    mPrefs->SetCurrentUser(0);
    mValues->SetInt("dd_type_1", 4);
    mValues->SetStr("fp_msg_start", "first");
    mPrefs->SetCurrentUser(1);
    mValues->SetInt("dd_type_1", 9);
    mValues->SetStr("fp_msg_start", "second");
    EXPECT_EQ(mValues->GetInt("dd_type_1", 0), 9);
    // Reading 4 again shows that the 9 went to profile 1's record and did not overwrite this one.
    mPrefs->SetCurrentUser(0);
    EXPECT_EQ(mValues->GetInt("dd_type_1", 0), 4);
    EXPECT_EQ(mValues->GetStr("fp_msg_start", ""), "first");
}

TEST_F(DataContainerTest, EntriesAreUntypedFourByteWords)
{
    mValues->SetInt("shared", 0x40490fdb);
    EXPECT_FLOAT_EQ(mValues->GetFloat("shared", 0.0f), std::bit_cast<float>(0x40490fdb));
    mValues->SetFloat("shared", -1.0f);
    // The bits are kept, not the number: -1.0f is 0xbf800000, which reads back as the int
    // -1082130432 and not as -1.
    EXPECT_EQ(mValues->GetInt("shared", 0), std::bit_cast<int>(-1.0f));
    // A text entry is not a 4-byte word: reading it as a number gives the default.
    mValues->SetStr("text", "longer than four bytes");
    EXPECT_EQ(mValues->GetInt("text", 11), 11);
}

} // namespace
