// Sound assets: flagged names, sharing by name through the asset manager, background loading,
// resolution of names without extension, failed loads.
#include <chrono>
#include <thread>

#include "ox/assetmanager.h"
#include "ox/sound.h"
#include "sound_test_support.h"
#include "support/debug_capture.h"
#include "support/loader_test_context.h"

namespace VT51::test {
namespace {

// Asks for sounds by flagged name and follows them from look-up to loading, with and without an
// asset manager. Get resolves the file and gives back a sound that is loaded at once if its second
// argument is true; otherwise it loads on first use or on the loader thread. With a manager alive,
// equal flagged names share one asset; without one, each call makes a new sound. A missing file
// fails in Get itself, while a file with bad content fails only when it is loaded.
class SoundAssetTest : public SoundFilesTest
{
};

TEST_F(SoundAssetTest, FlaggedNamesGiveGroupAndStorage)
{
    // The flags after the question mark need no fixed order or separator: "-group=2inmemory" gives
    // both group 2 and in-memory storage. A group that is not a number counts as 0.
    struct Case
    {
        const char* name;
        int32_t group;
        bool inMemory;
    } cases[] = {
        {"sounds/short_mono.ogg?-group=1", 1, false},        {"sounds/short_mono.ogg?inmemory", 0, true},
        {"sounds/short_mono.ogg?group=abc", 0, false},       {"sounds/short_mono.ogg?-group=2inmemory", 2, true},
        {"sounds/short_mono.ogg?inmemory,group=7", 7, true}, {"sounds/short_mono.ogg", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TSoundPtr sound = TSound::Get(c.name, true);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->GetGroup(), c.group);
        EXPECT_EQ(sound->IsInMemory(), c.inMemory);
        // The name is that of the file, without the flags, so differently flagged sounds report
        // the same one.
        EXPECT_EQ(sound->GetName(), str("sounds/short_mono.ogg"));
        EXPECT_EQ(sound->GetStatus(), TAsset::kLoaded);
        // In memory a short Ogg sound is decoded once; streamed it stays a decoder over the file.
        EXPECT_EQ(dynamic_cast<TMemDataSource*>(sound->GetDataSource().get()) != nullptr, c.inMemory);
        EXPECT_TRUE(sound->IsKindOf(TAsset::ClassId()));
        EXPECT_STREQ(sound->GetTypeName(), "TSound");
    }
}

TEST_F(SoundAssetTest, SameFlaggedNameIsOneAssetAndOtherFlagsAreAnother)
{
    TAssetManager manager; // sounds are shared through its table; no loader thread is started
    TSoundPtr a = TSound::Get("sounds/blip");
    TSoundPtr b = TSound::Get("sounds/blip");
    // The same file with another flag must be a separate asset, since the storage belongs to the
    // sound and not to the file.
    TSoundPtr c = TSound::Get("sounds/blip?inmemory");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->GetName(), str("sounds/blip.caf"));
    EXPECT_EQ(c->GetName(), str("sounds/blip.caf"));
    // Not loaded until first use, then loaded by it.
    EXPECT_EQ(a->GetStatus(), TAsset::kNotLoaded);
    // Asking for the length is a use, so it triggers the load. The file holds 173 packets of 64
    // frames, hence 11072 and not the 11025 frames of half a second.
    EXPECT_NEAR(a->GetSoundLength(), 11072.0 / 22050, 0.001);
    EXPECT_EQ(a->GetStatus(), TAsset::kLoaded);

    EXPECT_FALSE(TSound::Get(""));
    EXPECT_FALSE(TSound::Get("sounds/nothing?group=1"));
    EXPECT_EQ(manager.GetAsset("sounds/blip"), a) << "registered under the flagged name as asked";
    EXPECT_EQ(manager.GetAsset("sounds/blip?inmemory"), c);
    // The table is keyed by the name as requested, not by the resolved file name that GetName
    // answers.
    EXPECT_EQ(manager.GetAsset("sounds/blip.caf"), nullptr) << "no short names";
}

TEST_F(SoundAssetTest, WithoutAnAssetManagerEachGetMakesAWorkingSoundOfItsOwn)
{
    // A manager left over from another test would share the sounds and make the checks below
    // meaningless.
    ASSERT_EQ(TAssetManager::GetInstance(), nullptr);
    TSoundPtr a = TSound::Get("sounds/blip");
    TSoundPtr b = TSound::Get("sounds/blip");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Checked before anything uses the sound: reading the status does not load it.
    EXPECT_EQ(a->GetStatus(), TAsset::kNotLoaded);
    EXPECT_NEAR(b->GetSoundLength(), 11072.0 / 22050, 0.001);
    EXPECT_TRUE(a->Play());
}

// A loader thread that needs no graphics context: sounds load without one.
class TPlainLoaderContext : public TLoaderContext
{
public:
    // Reports success with nothing set up, as the loading of sounds needs no preparation on the
    // thread.
    bool Initialize() override { return true; }
    void Idle() override {}
    void Finalize() override {}
};

TEST_F(SoundAssetTest, ASoundNotAskedForAtOnceLoadsOnTheLoaderThread)
{
    // The order of these three matters: locals are destroyed in reverse, so the manager goes
    // first, while the context and its scope still exist.
    TPlainLoaderContext context;
    TLoaderContextScope scope(&context);
    TAssetManager manager;
    manager.Idle(); // starts the loader thread
    TSoundPtr sound = TSound::Get("sounds/short_mono.ogg?inmemory");
    ASSERT_TRUE(sound);
    // The limit turns a loader that never gets to the sound into a failed test instead of a hang.
    // A failed load also ends the loop, and the status check then reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sound->GetStatus() == TAsset::kNotLoaded && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(sound->GetStatus(), TAsset::kLoaded) << "loaded without being played";
    EXPECT_NE(sound->GetDataSource(), nullptr);
    // Asked for at once, a sound is loaded before Get returns.
    TSoundPtr now = TSound::Get("sounds/long_mono.ogg", true);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->GetStatus(), TAsset::kLoaded);
    // Released before the last Idle, so that no reference of the test is left when the manager
    // drops the loader's.
    sound.reset();
    now.reset();
    manager.Idle(); // the loader's references are dropped here
}

TEST_F(SoundAssetTest, FailedLoadAnswersEmptyWithoutRetrying)
{
    Testing::RegisterSoundFile("sounds/broken.ogg", "not a sound");
    Testing::TDebugCapture capture;
    TSoundPtr sound = TSound::Get("sounds/broken.ogg");
    // The file exists, so Get succeeds; its content is not looked at until Play.
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->Play());
    EXPECT_FALSE(sound->Play(true, 1.0f));
    EXPECT_EQ(sound->GetStatus(), TAsset::kFailed);
    EXPECT_EQ(sound->GetSoundLength(), 0.0f);
    // Taken after two plays and a length request, so a load retried by any of them would show as a
    // second message.
    std::string text = capture.Text();
    std::string message = "TSound Loader: No valid sound file found: sounds/broken.ogg";
    ASSERT_NE(text.find(message), std::string::npos);
    // Searching again from one character after the first match proves that the message occurs
    // once.
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos);
}

TEST_F(SoundAssetTest, MissingFileAnswersEmptyWithOneLineNamingIt)
{
    Testing::TDebugCapture capture;
    // The flags must not appear in the message, which names only the file part.
    EXPECT_FALSE(TSound::Get("sounds/absent.ogg?-group=1"));
    EXPECT_FALSE(TSound::Get("sounds/absent", true));
    const std::string text = capture.Text();
    const std::string message = "ERROR: Sound sounds/absent.ogg not found";
    ASSERT_NE(text.find(message), std::string::npos) << text;
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos) << "one line per look-up";
    // The second look-up has no extension and is reported as asked; ".ogg" in the first message
    // keeps this text from matching it.
    EXPECT_NE(text.find("ERROR: Sound sounds/absent not found"), std::string::npos) << text;
}

} // namespace
} // namespace VT51::test
