// The game's music as a player hears it: every place's piece plays 60 to 120 s before it comes
// round again and every sting 2 to 6 s; a piece's end runs into its start with no click, gap or jump
// in level; every piece and sting is at the music's one loudness with its true peak below -1 dBTP;
// no two of them are the same; and every sound effect stays audible over the music at the game's
// default volumes. Each file is decoded once. With OX_TEST_ASSET_TREE set, the checks read that
// tree instead of this one.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "loudness.h"
#include "support/asset_names.h"

namespace VT51::Testing {
namespace {

using makeassets::MeasureLoudness;
using makeassets::TLoudness;

struct TMusicFile
{
    const char* path; // the name the game plays it by, under the asset folder
    bool sting;
};

// The names the music player and the level's end play.
const TMusicFile kMusic[] = {
    {"audio/music/mainmenumusic.ogg", false},
    {"audio/music/mapmusic.ogg", false},
    {"audio/music/pirate/pirate.ogg", false},
    {"audio/music/log_ride/log_ride.ogg", false},
    {"audio/music/haunted_house/haunted_house.ogg", false},
    {"audio/music/submarine/submarine.ogg", false},
    {"audio/music/tree_tops/tree_tops.ogg", false},
    {"audio/music/minigames/fliptheplate.ogg", false},
    {"audio/music/minigames/hog.ogg", false},
    {"audio/music/minigames/stacker.ogg", false},
    {"audio/music/minigames/upintheair.ogg", false},
    {"audio/music/stings/level_goal.ogg", true},
    {"audio/music/stings/level_expert.ogg", true},
    {"audio/music/stings/level_bad.ogg", true},
};

constexpr double kTargetLoudness = -18.0;
constexpr double kLoudnessTolerance = 2.0;
constexpr double kPeakCeiling = -1.0;
// The game's default group volumes (the options' effects and music levels), and the effects'
// instance volume at its profile level, as the game plays them.
constexpr double kDefaultMusicGain = 0.75;
constexpr double kDefaultEffectGain = 0.9 * 0.9;
// How far an effect's loudest moment stands above the music's loudness at the default volumes.
constexpr double kEffectOverMusic = 3.0;

struct TSound
{
    std::vector<float> samples; // interleaved
    int channels = 0;
    int rate = 0;

    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return rate ? double(Frames()) / rate : 0; }
    float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

TSound Decode(const std::filesystem::path& file)
{
    TSound sound;
    OggVorbis_File ogg;
    if (ov_fopen(file.c_str(), &ogg) != 0)
        return sound;
    const vorbis_info* info = ov_info(&ogg, -1);
    sound.channels = info->channels;
    sound.rate = int(info->rate);
    sound.samples.resize(size_t(std::max<ogg_int64_t>(0, ov_pcm_total(&ogg, -1))) * size_t(sound.channels));
    float** pcm = nullptr;
    int section = 0;
    size_t frame = 0;
    for (long n; (n = ov_read_float(&ogg, &pcm, 4096, &section)) > 0 && frame + size_t(n) <= sound.Frames();)
        for (long i = 0; i < n; ++i, ++frame)
            for (int channel = 0; channel < sound.channels; ++channel)
                sound.samples[frame * size_t(sound.channels) + size_t(channel)] = pcm[channel][i];
    sound.samples.resize(frame * size_t(sound.channels));
    ov_clear(&ogg);
    return sound;
}

// Every music file decoded once for all the checks.
const TSound& Music(const char* path)
{
    static std::map<std::string, TSound> decoded;
    auto found = decoded.find(path);
    if (found == decoded.end())
        found = decoded.emplace(path, Decode(AssetsFolder() / path)).first;
    return found->second;
}

// Every music file measured once for all the checks.
const TLoudness& MusicLoudness(const char* path)
{
    static std::map<std::string, TLoudness> measured;
    auto found = measured.find(path);
    if (found == measured.end())
    {
        const TSound& sound = Music(path);
        found = measured.emplace(path, MeasureLoudness(sound.samples, sound.channels, sound.rate)).first;
    }
    return found->second;
}

TSound Slice(const TSound& sound, size_t from, size_t frames)
{
    TSound part{{}, sound.channels, sound.rate};
    part.samples.assign(sound.samples.begin() + std::ptrdiff_t(from * size_t(sound.channels)),
                        sound.samples.begin() + std::ptrdiff_t((from + frames) * size_t(sound.channels)));
    return part;
}

double RmsDb(const TSound& sound)
{
    double sum = 0;
    for (float v : sound.samples)
        sum += double(v) * v;
    return 10 * std::log10(std::max(1e-12, sum / double(std::max<size_t>(1, sound.samples.size()))));
}

TEST(MusicTest, EveryPieceAndStingLastsItsLength)
{
    for (const TMusicFile& file : kMusic)
    {
        const TSound& sound = Music(file.path);
        ASSERT_GT(sound.Frames(), 0u) << file.path << " does not decode";
        const double low = file.sting ? 2 : 60, high = file.sting ? 6 : 120;
        EXPECT_GE(sound.Seconds(), low) << file.path;
        EXPECT_LE(sound.Seconds(), high) << file.path;
    }
}

// What is wrong where a loop's end runs into its start, if anything. There the sample after the
// last is the first: that step may be no larger than the steps the sound takes around it (else it
// clicks), the sound around it is not silent (a gap), and the 400 ms before it are about as loud
// as the 400 ms after it (a jump in level).
std::vector<std::string> SeamFaults(const TSound& sound)
{
    std::vector<std::string> faults;
    const size_t frames = sound.Frames();
    const size_t window = size_t(sound.rate) * 4 / 10;
    if (frames < 2 * window)
        return {"too short to loop"};
    const size_t near = size_t(sound.rate) / 100;
    for (int channel = 0; channel < sound.channels; ++channel)
    {
        float around = 0;
        for (size_t i = 1; i < near; ++i)
            around = std::max({around, std::abs(sound.At(i, channel) - sound.At(i - 1, channel)),
                               std::abs(sound.At(frames - i, channel) - sound.At(frames - i - 1, channel))});
        if (std::abs(sound.At(0, channel) - sound.At(frames - 1, channel)) > std::max(1.5f * around, 0.002f))
            faults.push_back("a click");
    }
    const size_t blip = size_t(sound.rate) / 50;
    if (RmsDb(Slice(sound, frames - blip, blip)) < -50 || RmsDb(Slice(sound, 0, blip)) < -50)
        faults.push_back("a gap");
    const TLoudness before = MeasureLoudness(Slice(sound, frames - window, window).samples, sound.channels, sound.rate);
    const TLoudness after = MeasureLoudness(Slice(sound, 0, window).samples, sound.channels, sound.rate);
    if (std::abs(before.maxMomentary - after.maxMomentary) > 4.0)
        faults.push_back("a jump in level");
    return faults;
}

// Two seconds of a tone at 32 kHz, each sample given by a function of the time.
template <class F>
TSound Tone(F f)
{
    TSound sound{std::vector<float>(64000), 1, 32000};
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = f(double(i) / 32000);
    return sound;
}

TEST(MusicTest, TheSeamCheckFindsClicksGapsAndJumps)
{
    const double pi = 3.14159265358979;
    const struct
    {
        const char* what;
        TSound sound;
        std::vector<std::string> faults;
    } cases[] = {
        {"whole cycles", Tone([&](double t) { return float(0.3 * std::sin(2 * pi * 440 * t)); }), {}},
        {"cut a quarter cycle short",
         Tone([&](double t) { return float(0.3 * std::cos(2 * pi * 440.25 * t)); }),
         {"a click"}},
        {"starting late",
         Tone([&](double t) { return t < 0.1 ? 0.0f : float(0.3 * std::sin(2 * pi * 440 * t)); }),
         {"a gap"}},
        {"fading out",
         Tone([&](double t) { return float(0.3 * std::clamp(2 - t, 0.15, 1.0) * std::sin(2 * pi * 440 * t)); }),
         {"a jump in level"}},
    };
    for (const auto& tone : cases)
        EXPECT_EQ(tone.faults, SeamFaults(tone.sound)) << tone.what;
}

TEST(MusicTest, EveryPieceLoopsWithoutASeam)
{
    for (const TMusicFile& file : kMusic)
        if (!file.sting)
            EXPECT_EQ(std::vector<std::string>(), SeamFaults(Music(file.path))) << file.path;
}

TEST(MusicTest, EveryPieceAndStingIsAtTheMusicLoudness)
{
    for (const TMusicFile& file : kMusic)
    {
        const TLoudness& loudness = MusicLoudness(file.path);
        EXPECT_NEAR(loudness.integrated, kTargetLoudness, kLoudnessTolerance) << file.path;
        EXPECT_LT(loudness.truePeak, kPeakCeiling) << file.path;
    }
}

// Two pieces that are the same sound (one file copied for another, or the same score rendered
// twice) correlate near 1 over their first half minute; two different pieces near 0.
TEST(MusicTest, NoTwoPiecesAreAlike)
{
    auto mono = [](const TSound& sound) {
        // Half a minute (or the whole sting) at a quarter of the rate is plenty to tell pieces apart.
        const size_t frames = std::min(sound.Frames(), size_t(sound.rate) * 30) / 4;
        std::vector<float> out(frames);
        for (size_t i = 0; i < frames; ++i)
            for (size_t k = 0; k < 4; ++k)
                for (int channel = 0; channel < sound.channels; ++channel)
                    out[i] += sound.At(i * 4 + k, channel);
        return out;
    };
    std::vector<std::vector<float>> signals;
    for (const TMusicFile& file : kMusic)
        signals.push_back(mono(Music(file.path)));
    for (size_t a = 0; a < signals.size(); ++a)
        for (size_t b = a + 1; b < signals.size(); ++b)
        {
            const size_t n = std::min(signals[a].size(), signals[b].size());
            double ab = 0, aa = 0, bb = 0;
            for (size_t i = 0; i < n; ++i)
            {
                ab += double(signals[a][i]) * signals[b][i];
                aa += double(signals[a][i]) * signals[a][i];
                bb += double(signals[b][i]) * signals[b][i];
            }
            const double correlation = ab / std::sqrt(std::max(1e-12, aa * bb));
            EXPECT_LT(std::abs(correlation), 0.5) << kMusic[a].path << " sounds like " << kMusic[b].path;
        }
}

// Every effect of the sound table, played at its table volume and the default effects level,
// stands out over the music at the default music level: its loudest 400 ms are louder than the
// music's loudness by a margin.
TEST(MusicTest, EveryEffectStaysAudibleOverTheMusic)
{
    double music = -70;
    for (const TMusicFile& file : kMusic)
        if (!file.sting)
            music = std::max(music, MusicLoudness(file.path).integrated);
    music += 20 * std::log10(kDefaultMusicGain);

    static const std::regex kSound(R"re(<sound path="([^"]+)"[^>]*volume="(\d+)")re");
    const std::string table = ReadText(AssetsFolder() / "config/sounds.xml");
    int effects = 0;
    for (std::sregex_iterator it(table.begin(), table.end(), kSound), end; it != end; ++it)
    {
        const std::string name = (*it)[1].str();
        if (name.rfind("audio/music/", 0) == 0)
            continue; // the stings are music, at the music's loudness
        const TSound sound = Decode(AssetsFolder() / (name + ".ogg"));
        ASSERT_GT(sound.Frames(), 0u) << name << " does not decode";
        const double gain = kDefaultEffectGain * std::stoi((*it)[2].str()) / 100.0;
        const double heard =
            MeasureLoudness(sound.samples, sound.channels, sound.rate).maxMomentary + 20 * std::log10(gain);
        EXPECT_GE(heard, music + kEffectOverMusic) << name << " is lost under the music";
        ++effects;
    }
    EXPECT_GT(effects, 50);
}

} // namespace
} // namespace VT51::Testing
