// Sound settings: the options screen's levels, mute and voice-over, their application to the
// sound manager, the check that gives way to other programs' audio, and the music metric.
#include "settings_fixture.h"

using VT51::TPrefsDB;

namespace settings_test {
namespace {

using SoundSettingsTest = SettingsTest;

// These pick one kind of sound in the sound manager's GetVolume. Called without an argument,
// GetVolume reads the master level, which is what mute moves.
constexpr int kMusic = 1;
constexpr int kEffects = 0;

TEST_F(SoundSettingsTest, AFreshDatabaseGivesTheDefaultLevelsAndVoiceOver)
{
    EXPECT_EQ(mSettings->GetSFXVolume(), 90);
    EXPECT_EQ(mSettings->GetMusicVolume(), 75);
    EXPECT_EQ(mSettings->GetVoxVolume(), 90);
    EXPECT_TRUE(mSettings->IsVoiceoverEnabled());
    EXPECT_TRUE(GetShellLink().voiceoverEnabled);
    // The shell link holds the settings' own database, so the toolkit and the options read the
    // same records.
    EXPECT_EQ(GetShellLink().preferences, mSettings->GetPrefsDB());
}

// A level is clamped to 0 to 100 before it is multiplied by ten for storage. So 42 is stored as
// 420 and read as 42, while 150 becomes 100, is stored as 1000 and reads back as 100.
TEST_F(SoundSettingsTest, LevelsAreClampedPercentagesStoredInTenthsInTheGlobalRecord)
{
    struct TLevel
    {
        const char* key;
        // Lambdas without captures convert to these plain function pointers, so one loop can drive
        // all three levels.
        void (*set)(TSettings&, int);
        int (*get)(const TSettings&);
    };
    const TLevel levels[] = {{"soundlevel", [](TSettings& s, int v) { s.SetSFXVolume(v); },
                              [](const TSettings& s) { return s.GetSFXVolume(); }},
                             {"musiclevel", [](TSettings& s, int v) { s.SetMusicVolume(v); },
                              [](const TSettings& s) { return s.GetMusicVolume(); }},
                             {"voxlevel", [](TSettings& s, int v) { s.SetVoxVolume(v); },
                              [](const TSettings& s) { return s.GetVoxVolume(); }}};
    struct TValue
    {
        int given;
        int stored;
        int read;
    };
    const TValue values[] = {{150, 1000, 100}, {-5, 0, 0}, {42, 420, 42}, {100, 1000, 100}, {0, 0, 0}};
    // The profile is needed for the last check, which compares its own record with the global one.
    mSettings->CreateNewUser("Ann");
    for (const TLevel& level : levels)
        for (const TValue& value : values)
        {
            SCOPED_TRACE(std::string(level.key) + " " + std::to_string(value.given));
            level.set(*mSettings, value.given);
            EXPECT_EQ(GlobalInt(level.key), value.stored);
            EXPECT_EQ(level.get(*mSettings), value.read);
        }
    // The loops end with 0 in the global record, so 900, the default 90 in tenths, shows that the
    // setters left the profile alone.
    EXPECT_EQ(ProfileInt("soundlevel", 0), 900); // the profile's copy is not the options level
}

TEST_F(SoundSettingsTest, LevelsReachTheFileAtOnce)
{
    mSettings->SetMusicVolume(33);
    // A second database object does not share the settings' values in memory, so 330 (33 times
    // ten) has to come from what the setter already saved.
    EXPECT_EQ(TPrefsDB(false).GetInt("musiclevel", 0, TPrefsDB::kGlobal), 330);
}

// The getters answer 0 while the profile is muted, but the level itself is kept:
// AMutedProfileIsLeftMuted gets 0.75 back after its second toggle.
TEST_F(SoundSettingsTest, AMutedProfileReadsEveryLevelAsZero)
{
    mSettings->CreateNewUser("Ann");
    mSettings->ToggleSoundMute();
    EXPECT_EQ(mSettings->GetSFXVolume(), 0);
    EXPECT_EQ(mSettings->GetMusicVolume(), 0);
    EXPECT_EQ(mSettings->GetVoxVolume(), 0);
}

// One toggle has to keep three places in step: the profile's record, the game state, which holds
// text and so is compared with "1" and "0", and the master volume.
TEST_F(SoundSettingsTest, MuteTogglesTheProfileTheGameStateAndTheMasterVolume)
{
    mSettings->CreateNewUser("Ann");
    mSettings->ToggleSoundMute();
    EXPECT_EQ(ProfileInt("soundoff", 0), 1);
    EXPECT_EQ(VT51::TGameState::GetInstance()->GetState(VT51::TGameState::kMute), "1");
    EXPECT_FLOAT_EQ(mSounds->GetVolume(), 0.0f);

    mSettings->ToggleSoundMute();
    EXPECT_EQ(ProfileInt("soundoff", 0), 0);
    EXPECT_EQ(VT51::TGameState::GetInstance()->GetState(VT51::TGameState::kMute), "0");
    EXPECT_FLOAT_EQ(mSounds->GetVolume(), 1.0f);
}

// Creating a profile also selects it, with Ann at index 0 and Bob at 1. Bob starts with voice-over
// on although Ann has just turned hers off, and going back to index 0 must bring her choice back
// to the shell link as well as to the settings.
TEST_F(SoundSettingsTest, VoiceOverIsPerProfileAndReachesTheToolkit)
{
    mSettings->CreateNewUser("Ann");
    mSettings->ToggleVoiceover();
    EXPECT_FALSE(mSettings->IsVoiceoverEnabled());
    EXPECT_EQ(ProfileInt("voiceoverenabled", 0), 0);
    EXPECT_FALSE(GetShellLink().voiceoverEnabled);

    mSettings->CreateNewUser("Bob");
    EXPECT_TRUE(mSettings->IsVoiceoverEnabled());
    EXPECT_TRUE(GetShellLink().voiceoverEnabled);
    mSettings->SetCurrentUser(0);
    EXPECT_FALSE(GetShellLink().voiceoverEnabled);
    mSettings->ToggleVoiceover();
    EXPECT_TRUE(mSettings->IsVoiceoverEnabled());
}

TEST_F(SoundSettingsTest, SelectingAProfileAppliesItsLevelsAndMute)
{
    mSettings->CreateNewUser("Ann");
    // Writing straight to the database goes round the setters, so the sound manager learns of
    // these values when the profile is selected. The last argument is the profile's index, and 400
    // in tenths of a percent becomes a volume of 0.4.
    Prefs().SetInt("soundlevel", 400, 0);
    Prefs().SetInt("musiclevel", 250, 0);
    mSettings->CreateNewUser("Bob");
    Prefs().SetInt("soundoff", 1, 1);

    mSettings->SetCurrentUser(0);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kEffects), 0.4f);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.25f);
    // Bob's mute was written to his own record, so it must not reach the master volume while Ann
    // is selected.
    EXPECT_FLOAT_EQ(mSounds->GetVolume(), 1.0f);
    mSettings->SetCurrentUser(1);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(), 0.0f);
}

TEST_F(SoundSettingsTest, ProfileSwitchesKeepOneAudioCheck)
{
    mSettings->CreateNewUser("Ann");
    mSettings->CreateNewUser("Bob");
    // The count is taken with a profile already selected, so the audio check is part of it.
    // Selecting again or applying the settings must not add a second check, and deleting the
    // settings must take away exactly one task.
    const int tasks = TaskCount();
    for (int i = 0; i < 5; ++i)
        mSettings->SetCurrentUser(i % 2);
    mSettings->InitGameToSettings();
    EXPECT_EQ(TaskCount(), tasks);
    TSettings::DeleteSettings();
    EXPECT_EQ(TaskCount(), tasks - 1);
    // The old object is gone, so the pointer is given a new one rather than left dangling.
    mSettings = TSettings::CreateSettings();
}

// The probe is a plain function pointer and cannot carry state, so its answer lives here. The
// variable outlasts a single test, which is why SetUp resets it.
bool gOtherAudioPlaying = false;
bool OtherAudioPlaying()
{
    return gOtherAudioPlaying;
}

class OtherAudioTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides mSettings, which is used below.
        SettingsTest::SetUp();
        gOtherAudioPlaying = false;
        TCheckOtherAudioTask::SetOtherAudioProbe(&OtherAudioPlaying);
        mSettings->CreateNewUser("Ann");
        RunTasks(0);
    }
};

// The check falls due every 250 ms. The second turn finds the music already at 0 and must not take
// that for the level to restore: what comes back is the profile's 600, as 0.6. After the other
// audio stops, 100 ms is too early and the next 150 ms complete the interval.
TEST_F(OtherAudioTest, MusicGivesWayAndComesBackAtTheProfilesLevel)
{
    Prefs().SetInt("musiclevel", 600, 0);
    mSettings->SetSoundForCurrentUser();
    gOtherAudioPlaying = true;
    RunTasks(250);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f);
    RunTasks(250);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f);

    gOtherAudioPlaying = false;
    RunTasks(100);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f); // not due yet
    RunTasks(150);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.6f);
}

// A music volume of 0 does not prove that the check silenced it. Neither four idle turns nor a
// full round of giving way and coming back may raise a level the profile itself set to 0.
TEST_F(OtherAudioTest, AProfilesSilentMusicStaysSilent)
{
    Prefs().SetInt("musiclevel", 0, 0);
    mSettings->SetSoundForCurrentUser();
    for (int i = 0; i < 4; ++i)
        RunTasks(250);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f);
    gOtherAudioPlaying = true;
    RunTasks(250);
    gOtherAudioPlaying = false;
    RunTasks(250);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f);
}

// The end of the other audio must not undo the mute. Unmuting then brings back the default music
// level of 75 percent.
TEST_F(OtherAudioTest, AMutedProfileIsLeftMuted)
{
    mSettings->ToggleSoundMute();
    gOtherAudioPlaying = true;
    RunTasks(250);
    gOtherAudioPlaying = false;
    RunTasks(250);
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.0f);
    mSettings->ToggleSoundMute();
    EXPECT_FLOAT_EQ(mSounds->GetVolume(kMusic), 0.75f);
}

TEST_F(SoundSettingsTest, TheMusicMetricReportsTheProfilesState)
{
    struct TCase
    {
        int music;
        int effects;
        int off;
        std::vector<std::string> writes;
    };
    // Silent music writes 4, silent effects write 3, both together add 2, and the profile's mute
    // adds 1, in that order. 0 is written when none of these holds. So music 0, effects 0 and mute
    // on give 4, 3, 2, 1.
    const TCase cases[] = {
        {750, 900, 0, {"MusicOff=0"}}, {0, 900, 0, {"MusicOff=4"}},
        {750, 0, 0, {"MusicOff=3"}},   {0, 0, 0, {"MusicOff=4", "MusicOff=3", "MusicOff=2"}},
        {750, 900, 1, {"MusicOff=1"}}, {0, 0, 1, {"MusicOff=4", "MusicOff=3", "MusicOff=2", "MusicOff=1"}},
    };
    mSettings->CreateNewUser("Ann");
    for (const TCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.music) + " " + std::to_string(test.effects) + " " + std::to_string(test.off));
        Prefs().SetInt("musiclevel", test.music, 0);
        Prefs().SetInt("soundlevel", test.effects, 0);
        Prefs().SetInt("soundoff", test.off, 0);
        // Drops the writes made so far, so that the comparison sees those of UpdateSoundMetric
        // alone.
        TakeWrites();
        mSettings->UpdateSoundMetric();
        EXPECT_EQ(TakeWrites(), test.writes);
    }
}

} // namespace
} // namespace settings_test
