// What really reaches the audio output: the audio library writes its mix to a wave file here
// (22050 Hz, mono, 16-bit), and each test reads back what it played. This executable sets the
// library's output before the first device is opened, so it lives apart from the other sound
// tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ox/oxos.h"
#include "ox/soundmanager.h"
#include "support/sound_fixtures.h"

namespace VT51::test {
namespace {

constexpr int kRate = 22050;

std::string OutputFolder()
{
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("ox_sound_wave_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

std::string WavePath()
{
    return OutputFolder() + "/out.wav";
}

// Before main, so before any device exists in this process.
const bool sWaveOutput = [] {
    std::string conf = OutputFolder() + "/alsoft.conf";
    std::ofstream(conf) << "[general]\nfrequency = 22050\nchannels = mono\nsample-type = int16\n"
                        << "[wave]\nfile = " << WavePath() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}();

// Loudness of the output in 10 ms windows.
class TEnvelope
{
public:
    explicit TEnvelope(const std::vector<int16_t>& samples)
    {
        const size_t window = kRate / 100;
        for (size_t at = 0; at + window <= samples.size(); at += window)
            mRms.push_back(Testing::Rms(samples.data() + at, window));
    }
    // Mean loudness between two times in seconds.
    double Level(double from, double to) const
    {
        size_t a = size_t(from * 100), b = std::min(mRms.size(), size_t(to * 100));
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += mRms[i];
        return b > a ? sum / double(b - a) : 0.0;
    }
    // Seconds of windows above the threshold.
    double SoundingSeconds(double threshold = 500) const
    {
        size_t n = 0;
        for (double r : mRms)
            n += r > threshold;
        return n / 100.0;
    }
    // Start of the first sounding window at or after a time, in seconds; -1 when none.
    double FirstSounding(double from, double threshold = 500) const
    {
        for (size_t i = size_t(from * 100); i < mRms.size(); ++i)
            if (mRms[i] > threshold)
                return i / 100.0;
        return -1;
    }
    double FirstSilent(double from, double threshold = 500) const
    {
        for (size_t i = size_t(from * 100); i < mRms.size(); ++i)
            if (mRms[i] <= threshold)
                return i / 100.0;
        return -1;
    }

private:
    std::vector<double> mRms;
};

class WaveOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sWaveOutput);
        TOggDataSource::Register();
        TIma4DataSource::Register();
        Testing::RegisterSoundFile("wave/tone.ogg",
                                   Testing::EncodeOgg(Testing::MakeSine(kRate, 1, 0.75, 440), 1, kRate));
        Testing::RegisterSoundFile("wave/long.ogg",
                                   Testing::EncodeOgg(Testing::MakeSine(kRate, 1, 3.0, 440), 1, kRate));
        Testing::RegisterSoundFile("wave/blip.caf",
                                   Testing::EncodeCafIma4(Testing::MakeSine(kRate, 1, 0.5, 660), 1, kRate));
        mManager = std::make_unique<TSoundManager>();
    }
    void TearDown() override
    {
        mManager.reset();
        Testing::UnregisterSoundFiles();
    }

    // Runs the frame loop for a while, then closes the device and reads what it played.
    TEnvelope Finish(uint32_t ms)
    {
        Frames(ms);
        mManager.reset();
        std::vector<int16_t> samples;
        int channels = 0, rate = 0;
        EXPECT_TRUE(Testing::ReadWaveFile(WavePath(), samples, channels, rate));
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, kRate);
        return TEnvelope(samples);
    }
    void Frames(uint32_t ms)
    {
        uint32_t start = oxGetMsSinceStart();
        while (oxGetMsSinceStart() - start < ms)
        {
            if (mManager)
                mManager->OnFrameUpdate();
            oxSleep(10);
        }
    }

    std::unique_ptr<TSoundManager> mManager;
};

// Times are taken from the output itself (the first sounding window) and from the clock around
// the calls, so a busy machine that starts the sound late does not matter.

TEST_F(WaveOutputTest, PlayedSoundIsHeardForItsLength)
{
    for (const char* name : {"wave/tone.ogg", "wave/blip.caf", "wave/tone.ogg?inmemory"})
    {
        SCOPED_TRACE(name);
        if (!mManager)
            mManager = std::make_unique<TSoundManager>();
        ASSERT_TRUE(TSound::Get(name)->Play());
        TEnvelope out = Finish(1500);
        double length = TSound::Get(name)->GetSoundLength();
        double onset = out.FirstSounding(0);
        ASSERT_GE(onset, 0);
        EXPECT_NEAR(out.SoundingSeconds(), length, 0.06);
        EXPECT_GT(out.Level(onset + 0.05, onset + length - 0.05), 3000);
    }
}

TEST_F(WaveOutputTest, GroupVolumeZeroIsSilent)
{
    mManager->SetTypeVolume(1, 0.0f);
    ASSERT_TRUE(TSound::Get("wave/tone.ogg?group=1")->Play());
    TEnvelope out = Finish(1200);
    EXPECT_LT(out.Level(0, 1.1), 5);
}

TEST_F(WaveOutputTest, FadeInRamps)
{
    ASSERT_TRUE(TSound::Get("wave/long.ogg")->Play(false, 1.0f));
    TEnvelope out = Finish(2200);
    // The gain starts at 0 and rises with the sound thread's updates: the first audible part is
    // well below the level reached after the fade.
    double onset = out.FirstSounding(0, 200);
    ASSERT_GE(onset, 0);
    double early = out.Level(onset, onset + 0.2), late = out.Level(onset + 1.2, onset + 1.6);
    EXPECT_GT(late, 3000);
    EXPECT_LT(early, 0.6 * late);
}

TEST_F(WaveOutputTest, PauseLeavesAGapAndResumeContinues)
{
    TSoundInstancePtr instance = TSound::Get("wave/long.ogg")->Play();
    ASSERT_TRUE(instance);
    uint32_t played = oxGetMsSinceStart();
    Frames(500);
    instance->Pause(true);
    uint32_t paused = oxGetMsSinceStart();
    Frames(800);
    instance->Pause(false);
    uint32_t resumed = oxGetMsSinceStart();
    TEnvelope out = Finish(3300);
    double onset = out.FirstSounding(0);
    double gapStart = out.FirstSilent(onset);
    double gapEnd = out.FirstSounding(gapStart);
    ASSERT_GE(onset, 0);
    EXPECT_NEAR(gapStart - onset, (paused - played) / 1000.0, 0.15);
    EXPECT_NEAR(gapEnd - gapStart, (resumed - paused) / 1000.0, 0.15);
    // Nothing lost: the whole sound was played around the gap.
    EXPECT_NEAR(out.SoundingSeconds(), 3.0, 0.1);
}

TEST_F(WaveOutputTest, LoopingSoundKeepsPlaying)
{
    TSoundInstancePtr instance = TSound::Get("wave/blip.caf")->Play(true);
    ASSERT_TRUE(instance);
    Frames(1600);
    instance->Kill();
    TEnvelope out = Finish(300);
    double onset = out.FirstSounding(0);
    ASSERT_GE(onset, 0);
    // Three times the sound's length without a break.
    EXPECT_GT(out.FirstSilent(onset) - onset, 1.5);
}

TEST_F(WaveOutputTest, VolumeSetDuringTheSystemPauseTakesEffectAfterIt)
{
    ASSERT_TRUE(TSound::Get("wave/long.ogg")->Play());
    uint32_t played = oxGetMsSinceStart();
    Frames(400);
    mManager->SystemPause(true);
    mManager->SetVolume(0.0f);
    mManager->SystemPause(false);
    double heard = (oxGetMsSinceStart() - played) / 1000.0;
    TEnvelope out = Finish(1500);
    double onset = out.FirstSounding(0);
    ASSERT_GE(onset, 0);
    EXPECT_GT(out.Level(onset + 0.05, onset + 0.3), 3000);
    EXPECT_NEAR(out.SoundingSeconds(), heard, 0.15);
    EXPECT_LT(out.Level(onset + heard + 0.2, onset + heard + 1.2), 5);
}

} // namespace
} // namespace VT51::test
