// Game audio on the null OpenAL device with the platform clock under the test's control: the
// sound table's spacing, instance limits and volumes, voice-over, world and screen music, and
// the functions published to the screen scripts.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

#include "memory_files.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "ox/sounddatasource.h"
#include "ox/soundmanager.h"
#include "ox/task.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "support/sound_fixtures.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using namespace VT51;

namespace {

// The rows differ in what the tests need: click has a 500 ms delay, pop a limit of two, free no
// max_instances at all, and hello lies under audio/vo, where the voice-over switch applies.
const char* const kSoundTable = R"(<sounds>
  <s path="audio/sfx/click" max_instances="0" volume="100" delay="500"/>
  <s path="audio/sfx/pop" max_instances="2" volume="100" delay="0"/>
  <s path="audio/sfx/free" volume="100" delay="0"/>
  <s path="audio/vo/hello" max_instances="1" volume="100"/>
</sounds>)";

// Builds the chain a played sound goes through: encoded files, the sound table, the sound manager,
// a window script and, last, the audio manager that ties them together. Tests move time with Frame
// and look at the resulting instances.
class AudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TOggDataSource::Register();
        // One five-second tone serves under each name. That is longer than the two seconds the
        // clock advances in the longest test.
        const std::string tone = Testing::EncodeOgg(Testing::MakeSine(22050, 1, 5.0, 440.0), 1, 22050);
        ASSERT_FALSE(tone.empty());
        for (const char* name : {"audio/sfx/click.ogg", "audio/sfx/pop.ogg", "audio/sfx/free.ogg", "audio/vo/hello.ogg",
                                 "audio/music/mapmusic.ogg", "audio/music/log_ride/log_ride.ogg"})
            Testing::RegisterSoundFile(name, tone);
        // The table has to be in the memory files before LoadXml asks for it below.
        mFiles.Add("config/sounds.xml", kSoundTable);
        mSounds = std::make_unique<TSoundManager>();
        TResourceManager::Create(true);
        TResourceManager::GetInstance()->LoadXml("config/sounds.xml");

        mWindows = std::make_unique<TWindowManager>();
        mWindows->SetScreen(new TScreen());
        mScript = new TWindowScript(nullptr);
        mWindows->AttachWindowScript(mScript);
        // Created when the sound manager, the table and the attached script are in place; its
        // functions can be called from the script straight afterwards.
        TAudioManager::Create();
    }
    void TearDown() override
    {
        // The audio manager goes first, while the script it takes its functions out of still
        // exists.
        TAudioManager::Delete();
        mWindows->BeginShutdown();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset(); // the platform's task list owns the script it runs

        TResourceManager::Delete();
        mSounds.reset();
        // The shell link is global state; a fresh value keeps a changed voice-over switch from
        // reaching the next test.
        GetShellLink() = TShellLink();
        Testing::UnregisterSoundFiles();
    }

    // One frame after the time has moved on: the platform tasks, then the sound call-backs.
    void Frame(uint32_t ms)
    {
        mTime.Advance(ms);
        TPlatform::GetInstance()->GetTaskList()->DoAll(TTask::kUpdate);
        mSounds->OnFrameUpdate();
    }
    static TAudioManager& Audio() { return *TAudioManager::GetInstance(); }
    // Counts the instances the sound still holds, killed ones included until they are dropped. The
    // result of Find is used unchecked, so the name must be in the sound table.
    static size_t Playing(const char* name) { return Audio().GetSoundPlayer().Find(name)->GetInstances().size(); }
    // Returns the Lua type name of a global, "nil" when it is not set. The value pushed is popped
    // again, so the stack is left as it was.
    std::string LuaType(const char* global)
    {
        lua_State* L = mScript->GetOwnState();
        lua_getfield(L, LUA_GLOBALSINDEX, global);
        const std::string type = lua_typename(L, lua_type(L, -1));
        lua_pop(L, 1);
        return type;
    }

    Testing::TScratchResources mResources;
    Testing::TScratchPlatform mPlatform;
    Testing::TFakeTime mTime{1000};
    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<TSoundManager> mSounds;
    std::unique_ptr<TWindowManager> mWindows;
    // Not owned here; it is valid until the script is detached in TearDown.
    TWindowScript* mScript = nullptr;
};

TEST_F(AudioTest, ASoundAskedForWithinItsDelayPlaysOncePerDelay)
{
    for (int i = 0; i < 3; ++i)
        Audio().PlaySoundW("audio/sfx/click");
    EXPECT_EQ(1u, Playing("audio/sfx/click"));
    // Three requests arrive together: the first plays at once and the others wait their turn, 500
    // ms apart, instead of being dropped. So the count is 1 at 499 ms, 2 at 500, still 2 at 999
    // and 3 at 1000. The last step, to 2000 ms, shows that nothing further was waiting.
    const struct
    {
        uint32_t advance;
        size_t playing;
    } steps[] = {{499, 1}, {1, 2}, {499, 2}, {1, 3}, {1000, 3}};
    uint32_t at = 0;
    for (const auto& step : steps)
    {
        Frame(step.advance);
        at += step.advance;
        EXPECT_EQ(step.playing, Playing("audio/sfx/click")) << "at " << at << " ms";
    }
}

TEST_F(AudioTest, AWaitEndingAfterTheAudioManagerIsGoneTouchesNothing)
{
    Audio().PlaySoundW("audio/sfx/click");
    // The second request falls within the 500 ms delay, so it leaves a wait pending when the
    // manager is deleted.
    Audio().PlaySoundW("audio/sfx/click");
    TAudioManager::Delete();
    Frame(600); // the spacing task ends now, its sound long deleted
    EXPECT_EQ(nullptr, TAudioManager::GetInstance());
}

TEST_F(AudioTest, TheInstanceLimitKillsTheOldestAndZeroMeansNoLimit)
{
    const struct
    {
        const char* name;
        bool firstKilled;
    } cases[] = {{"audio/sfx/pop", true}, {"audio/sfx/free", false}};
    for (const auto& c : cases)
    {
        for (int i = 0; i < 3; ++i)
        {
            Audio().PlaySoundW(c.name);
            // Moves the clock between requests, so the three instances start at different times
            // and the oldest is well defined.
            Frame(1);
        }
        const auto& instances = Audio().GetSoundPlayer().Find(c.name)->GetInstances();
        // Three are expected even for pop with its limit of two, because a killed instance stays
        // in the list for a while. The check is an ASSERT since front and back need a list that is
        // not empty.
        ASSERT_EQ(3u, instances.size()) << c.name;
        // Instances are listed oldest first: the third pop goes over the limit of two and kills
        // the first, while the third of free kills none.
        EXPECT_EQ(c.firstKilled, instances.front()->IsKilled()) << c.name;
        EXPECT_FALSE(instances.back()->IsKilled()) << c.name;
    }
}

TEST_F(AudioTest, UnknownNamesAndVoiceOverWhileItIsOffAreSilent)
{
    Audio().PlaySoundW("");
    // This name has no row in the table; the call has only to return without harm.
    Audio().PlaySoundW("audio/sfx/unlisted");
    GetShellLink().voiceoverEnabled = false;
    Audio().PlaySoundW("audio/vo/hello");
    EXPECT_EQ(0u, Playing("audio/vo/hello"));
    // The switch is read when a sound is asked for. The refused request is not kept for later, so
    // the count below is 1 from the new request alone.
    GetShellLink().voiceoverEnabled = true;
    Audio().PlaySoundW("audio/vo/hello");
    EXPECT_EQ(1u, Playing("audio/vo/hello"));
}

TEST_F(AudioTest, EffectVolumeFollowsTheProfile)
{
    // The volume is level / 1000 times percent / 100: with the default level, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(0.25f, TExtendedSound::EffectVolume(nullptr, 50)) << "level 500 without settings";
    TPlatform::SetConfig("encryptionkey", "audio-test");
    TPrefsDB preferences(false);
    preferences.SetCurrentUser(0);
    const struct
    {
        int level, off;
        float percent, volume;
    } cases[] = {{1000, 0, 50, 0.5f}, {1000, 1, 100, 0.0f}, {250, 0, 100, 0.25f}};
    for (const auto& c : cases)
    {
        preferences.SetInt("soundlevel", c.level, 0);
        preferences.SetInt("soundoff", c.off, 0);
        EXPECT_FLOAT_EQ(c.volume, TExtendedSound::EffectVolume(&preferences, c.percent)) << c.level << " " << c.off;
    }
}

TEST_F(AudioTest, WorldMusicContinuesForItsWorldAndRestartsAfterOtherMusic)
{
    TMusicPlayer& music = Audio().GetMusicPlayer();
    Audio().PlayGameMusic(1);
    // Holding the pointer keeps the instance alive after the player lets go of it, so it can still
    // be asked whether it was killed and compared with its successor.
    const TSoundInstancePtr first = music.GetCurrentInstance();
    ASSERT_TRUE(first);
    Audio().PlayGameMusic(1);
    EXPECT_EQ(first, music.GetCurrentInstance());
    EXPECT_FALSE(first->IsKilled());

    Audio().PlayMapMusic();
    EXPECT_TRUE(first->IsKilled());
    // Other music clears the current world to -1. If world 1 were still remembered, the next call
    // could take its music for already playing.
    EXPECT_EQ(-1, music.GetCurrentWorld());
    Audio().PlayGameMusic(1);
    ASSERT_TRUE(music.GetCurrentInstance());
    EXPECT_NE(first, music.GetCurrentInstance());

    // A stopped world music starts again; a world without music stops the music.
    Audio().StopMusic();
    // The same world as before the stop, so the player must look at whether the music is still
    // running and not just compare world numbers.
    Audio().PlayGameMusic(1);
    EXPECT_FALSE(music.GetCurrentInstance()->IsKilled());
    for (int world : {5, -1, 99})
    {
        const TSoundInstancePtr before = music.GetCurrentInstance();
        Audio().PlayGameMusic(world);
        // The first round must kill the music of world 1. By the later rounds it has already
        // stopped, and there may be no current instance at all, hence the null test.
        EXPECT_TRUE(!before || before->IsKilled()) << world;
    }
}

TEST_F(AudioTest, ScriptFunctionsLiveWithTheAudioManager)
{
    EXPECT_EQ("function", LuaType("PlaySound"));
    lua_State* L = mScript->GetOwnState();
    // luaL_dostring returns 0 when the chunk both compiles and runs. The pause state is stored in
    // a global so that it can be read back from C++.
    ASSERT_EQ(0, luaL_dostring(L, "PlaySound('audio/sfx/free') GamePauseSound() paused = IsGameSoundPaused()"));
    EXPECT_EQ(1u, Playing("audio/sfx/free"));
    EXPECT_TRUE(Audio().GetSoundPlayer().Find("audio/sfx/free")->GetInstances().front()->IsPaused());
    lua_getfield(L, LUA_GLOBALSINDEX, "paused");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);

    // Deleting the manager must also remove its functions, or a script could still call into an
    // object that is gone.
    TAudioManager::Delete();
    for (const char* name : {"PlaySound", "GamePauseSound", "GameResumeSound", "IsGameSoundPaused", "StopMusic"})
        EXPECT_EQ("nil", LuaType(name)) << name;
}

} // namespace
