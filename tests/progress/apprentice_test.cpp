// Calling the apprentice into a running level, on the game's own string table, sound table,
// curve and sound files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ox/file.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/sounddatasource.h"
#include "ox/soundmanager.h"
#include "ox/stringtable.h"
#include "progress_fixture.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "toolkit/audiomanager.h"
#include "toolkit/flytext.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using VT51::str;

namespace {

// Starts the apprentice on real assets and reads the results back from the singletons that
// StartApprentice reaches: fly text storage, sprite holder, audio manager and statistics. The
// fixture builds the file system, platform, sounds and managers before the base fixture's SetUp,
// and TearDown takes them apart from the other end, so one test leaves nothing for the next to
// count. The second test skips the start and writes the working level record by hand to check
// CanCallApprentice alone.
const char* const kSound = "audio/sfx/game_interface/prep_mode_on";

class ApprenticeTest : public progress_test::ProgressTest
{
protected:
    void SetUp() override
    {
        VT51::TFile::ShutDownFileSystem();
        VT51::TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/assets"), str("."));
        mStrings = new VT51::TStringTable; // the platform owns it
        // The pointer is dropped here on purpose: TearDown finds the platform again through
        // GetInstance() and deletes it there, and the string table goes with it.
        new VT51::TPlatform(new VT51::TPlatformData(nullptr, nullptr, mStrings));
        ASSERT_TRUE(mStrings->LoadStringTable("strings.xml"));
        VT51::TOggDataSource::Register();
        mSounds = std::make_unique<VT51::TSoundManager>();
        TResourceManager::Create(true);
        TResourceManager::GetInstance()->LoadXml("config/sounds.xml");
        TResourceManager::GetInstance()->LoadXml("config/curves/fx_message.xml");
        TSpriteHolder::Create();
        TAudioManager::Create();
        progress_test::ProgressTest::SetUp();
    }
    void TearDown() override
    {
        // The progress objects go first, then the fly texts while the sprite holder still exists,
        // because each text has a sprite. The sound manager outlives the audio manager, and the
        // platform goes last before the file system.
        progress_test::ProgressTest::TearDown();
        TStorage<TVLFlyText>::DestroyAll();
        TAudioManager::Delete();
        TSpriteHolder::Delete();
        TResourceManager::Delete();
        mSounds.reset();
        delete VT51::TPlatform::GetInstance();
        VT51::TFile::ShutDownFileSystem();
    }

    VT51::Testing::TScratchResources mResources;
    VT51::TStringTable* mStrings = nullptr;
    std::unique_ptr<VT51::TSoundManager> mSounds;
};

TEST_F(ApprenticeTest, TheApprenticeIsActiveAnnouncedHeardAndCounted)
{
    // Must exist before the call below, so that it catches what the start writes.
    VT51::Testing::TDebugCapture debug;
    mProgress->StartApprentice();

    EXPECT_TRUE(mProgress->mLevelData.mApprenticeActive);
    // Fatal on failure, since the next line dereferences the first entry.
    ASSERT_EQ(TStorage<TVLFlyText>::mHolder.size(), 1u);
    const TVLFlyText* text = *TStorage<TVLFlyText>::mHolder.begin();
    const std::string shown = text->GetSprite()->mTextGraphic->GetText().get_utf8();
    EXPECT_NE(shown.find("Apprentice activated!"), std::string::npos) << shown;
    EXPECT_EQ(text->GetSprite()->GetLayer(), 1000);
    // The announcement's sprite is the only one the start adds.
    EXPECT_EQ(TSpriteHolder::GetInstance()->GetSprites().size(), 1u);
    const TExtendedSound* sound = TAudioManager::GetInstance()->GetSoundPlayer().Find(kSound);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetInstances().size(), 1u);
    EXPECT_EQ(TStatistics::GetInstance()->mApprenticeUsed, 1);
    EXPECT_FALSE(debug.Contains("#####")) << debug.Text();
}

// The layout's call button shows only while the apprentice can be called: his points are full
// (a level without a points goal never fills them) and he is not already at work.
TEST_F(ApprenticeTest, HeCanBeCalledOnlyWithFullPointsWhileIdle)
{
    struct TCase
    {
        int needed, collected;
        bool active, callable;
    };
    // 19 of 20 is one short, while 25 of 20 shows that surplus points do no harm. The rows needing
    // 0 matter most: a bare collected >= needed would accept both 0 of 0 and 5 of 0.
    const TCase cases[] = {
        {20, 19, false, false}, {20, 20, false, true}, {20, 25, false, true},
        {20, 20, true, false},  {0, 0, false, false},  {0, 5, false, false},
    };
    for (const TCase& c : cases)
    {
        // A reference to the working record, so each row takes effect without selecting a level
        // again.
        TLevelData& record = mProgress->mLevelData;
        record.mApprenticePoints = c.needed;
        record.mApprenticePointsCollected = c.collected;
        record.mApprenticeActive = c.active;
        EXPECT_EQ(c.callable, mProgress->CanCallApprentice())
            << c.collected << " of " << c.needed << " points, " << (c.active ? "at work" : "idle");
    }
}

} // namespace
