// A disk that is full while the player plays: the saved scores, the progress and the settings
// stay as they were on the disk (the changes wait in memory for room), and a level's high score
// reaches its file only with the progress that made it.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "progress/userdata.h"
#include "settings_fixture.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"

namespace settings_test {
namespace {

class FullDiskTest : public SettingsTest
{
protected:
    std::string Saved(const char* name) const
    {
        std::ifstream in(mResources.Root() + "/user/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(FullDiskTest, ScoresProgressAndSettingsStayAsTheyWere)
{
    mSettings->CreateNewUser("Ann");
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(3);
    progress->mLevelData.mLevelScore = 300;
    progress->UpdateLevelData(false);
    mSettings->LogHighScore(300, true, false);
    mSettings->SetSFXVolume(40);
    const std::string database = Saved("prefsdb.dat");
    const std::string scores = Saved("hiscore.dat");
    ASSERT_FALSE(database.empty());
    ASSERT_FALSE(scores.empty());

    {
        VT51::Testing::TFullDisk full(0);
        progress->SetCurrLevelNum(4);
        progress->mLevelData.mLevelScore = 400;
        progress->UpdateLevelData(false);
        mSettings->LogHighScore(900, true, true);
        mSettings->SetSFXVolume(70);
        mSettings->ToggleVoiceover();
        mSettings->CreateNewUser("Bob");
        mSettings->DeleteUser(0);
    }
    EXPECT_TRUE(Saved("prefsdb.dat") == database) << "the database file changed";
    EXPECT_TRUE(Saved("hiscore.dat") == scores) << "the saved scores changed";
    for (const auto& entry : std::filesystem::directory_iterator(mResources.Root() + "/user"))
    {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == "prefsdb.dat" || name == "hiscore.dat" || name == "prefsdb.dat-journal" ||
                    name == "prefsdb.dat.lock")
            << name;
    }

    // Read afresh from the disk, the player is where the last successful save left her.
    VT51::TPrefsDB reader(false);
    EXPECT_EQ(reader.GetNumUsers(), 1);
    EXPECT_EQ(reader.GetStr("name", "", 0), VT51::str("Ann"));
    EXPECT_EQ(reader.GetInt("0_curlevel", -1, 0), 3);
    EXPECT_EQ(reader.GetInt("30_levelscore", -1, 0), 300);
    EXPECT_EQ(reader.GetInt("soundlevel", -1, VT51::TPrefsDB::kGlobal), 400);
}

// Room for the small high-score file but not for the progress's commit: the level's high score
// is neither saved nor listed while its progress is not, the failure has its line, and the next
// save with room writes both. A start in between finds the two in agreement.
TEST_F(FullDiskTest, AHighScoreIsSavedWithTheProgressThatMadeIt)
{
    mSettings->CreateNewUser("Ann");
    TUserData* progress = TUserData::GetInstance();
    progress->SetCurrLevelNum(3);
    progress->Save();
    const std::string database = Saved("prefsdb.dat");
    const std::string scores = Saved("hiscore.dat");
    {
        VT51::Testing::TDebugCapture capture;
        {
            VT51::Testing::TFullDisk full(2048);
            progress->mLevelData.mLevelScore = 300;
            progress->UpdateLevelData(false);
        }
        EXPECT_TRUE(capture.Contains("Saving the preferences failed")) << capture.Text();
    }
    EXPECT_TRUE(Saved("prefsdb.dat") == database) << "the progress was saved";
    EXPECT_TRUE(Saved("hiscore.dat") == scores) << "the high score was saved without its progress";
    EXPECT_EQ(mSettings->GetHiscores()->GetScoreCount(true), 0);
    {
        VT51::TOxHiscores next(false);
        next.SetProperty(VT51::TOxHiscores::kPropertyGameMode, TSettings::OXGAMEMODENAMES[0]);
        EXPECT_EQ(next.GetScoreCount(true), 0);
    }

    progress->Save();
    Reopen();
    EXPECT_EQ(ProfileInt("30_levelscore", 0), 300);
    int best = 0;
    EXPECT_TRUE(mSettings->GetHiscores()->GetScore(true, 0, nullptr, nullptr, nullptr, &best, nullptr));
    EXPECT_EQ(best, 300);
}

} // namespace
} // namespace settings_test
