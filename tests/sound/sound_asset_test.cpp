// Sound assets: flagged names, sharing by name, resolution of names without extension, failed
// loads.
#include "ox/sound.h"
#include "sound_test_support.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

class SoundAssetTest : public SoundFilesTest
{
};

TEST_F(SoundAssetTest, FlaggedNamesGiveGroupAndStorage)
{
    struct Case
    {
        const char* name;
        int32_t group;
        bool inMemory;
    } cases[] = {
        {"sounds/short_mono.ogg?-group=1", 1, false},
        {"sounds/short_mono.ogg?inmemory", 0, true},
        {"sounds/short_mono.ogg?group=abc", 0, false},
        {"sounds/short_mono.ogg?-group=2inmemory", 2, true},
        {"sounds/short_mono.ogg?inmemory,group=7", 7, true},
        {"sounds/short_mono.ogg", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TSoundPtr sound = TSound::Get(c.name, true);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->GetGroup(), c.group);
        EXPECT_EQ(sound->IsInMemory(), c.inMemory);
        EXPECT_EQ(sound->GetName(), str("sounds/short_mono.ogg"));
        EXPECT_EQ(sound->GetStatus(), TAsset::eLoaded);
        // In memory a short Ogg sound is decoded once; streamed it stays a decoder over the file.
        EXPECT_EQ(dynamic_cast<TMemDataSource*>(sound->GetDataSource().get()) != nullptr, c.inMemory);
        EXPECT_TRUE(sound->IsKindOf(TAsset::ClassId()));
        EXPECT_STREQ(sound->GetTypeName(), "TSound");
    }
}

TEST_F(SoundAssetTest, SameFlaggedNameIsOneAssetAndOtherFlagsAreAnother)
{
    TSoundPtr a = TSound::Get("sounds/blip");
    TSoundPtr b = TSound::Get("sounds/blip");
    TSoundPtr c = TSound::Get("sounds/blip?inmemory");
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->GetName(), str("sounds/blip.caf"));
    EXPECT_EQ(c->GetName(), str("sounds/blip.caf"));
    // Not loaded until first use, then loaded by it.
    EXPECT_EQ(a->GetStatus(), TAsset::eNotLoaded);
    EXPECT_NEAR(a->GetSoundLength(), 11072.0 / 22050, 0.001);
    EXPECT_EQ(a->GetStatus(), TAsset::eLoaded);

    EXPECT_FALSE(TSound::Get(""));
    EXPECT_FALSE(TSound::Get("sounds/nothing?group=1"));
}

TEST_F(SoundAssetTest, FailedLoadAnswersEmptyWithoutRetrying)
{
    Testing::RegisterSoundFile("sounds/broken.ogg", "not a sound");
    Testing::TDebugCapture capture;
    TSoundPtr sound = TSound::Get("sounds/broken.ogg");
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->Play());
    EXPECT_FALSE(sound->Play(true, 1.0f));
    EXPECT_EQ(sound->GetStatus(), TAsset::eFailed);
    EXPECT_EQ(sound->GetSoundLength(), 0.0f);
    std::string text = capture.Text();
    std::string message = "TSound Loader: No valid sound file found: sounds/broken.ogg";
    ASSERT_NE(text.find(message), std::string::npos);
    EXPECT_EQ(text.find(message, text.find(message) + 1), std::string::npos);
}

} // namespace
} // namespace VT51::test
