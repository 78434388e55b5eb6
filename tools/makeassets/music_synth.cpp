#include "music_synth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#ifdef OX_MAKEASSETS_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace makeassets {

std::optional<std::string> FindSoundFont()
{
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/default-GM.sf2"})
        if (std::filesystem::exists(path))
            return std::string(path);
    return std::nullopt;
}

#ifdef OX_MAKEASSETS_FLUIDSYNTH

namespace {

// The synthesiser's work happens in blocks of this many samples; a loop of a whole number of
// blocks starts its second pass on the same block boundaries as its first, so both sound alike.
constexpr size_t kBlock = 64;

struct TEvent
{
    size_t sample = 0;
    bool on = false;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

void Quiet(int, const char*, void*) {}

// One synthesiser with the SoundFont and the score's tracks set up on their channels.
class TSynth
{
public:
    TSynth(const TScore& score, const std::string& soundFont, std::string& error)
    {
        // Its notes about the SoundFont's samples are no fault of the score's; its errors still show.
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, Quiet, nullptr);
        mSettings = new_fluid_settings();
        fluid_settings_setnum(mSettings, "synth.sample-rate", kMusicRate);
        fluid_settings_setnum(mSettings, "synth.gain", 0.4);
        fluid_settings_setint(mSettings, "synth.polyphony", 512);
        fluid_settings_setint(mSettings, "synth.reverb.active", 1);
        // The chorus's sweep would not be at the same phase when the loop comes round again.
        fluid_settings_setint(mSettings, "synth.chorus.active", 0);
        fluid_settings_setnum(mSettings, "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(mSettings, "synth.reverb.damp", 0.35);
        fluid_settings_setnum(mSettings, "synth.reverb.width", 0.9);
        fluid_settings_setnum(mSettings, "synth.reverb.level", 0.7);
        mSynth = new_fluid_synth(mSettings);
        if (!mSynth || fluid_synth_sfload(mSynth, soundFont.c_str(), 1) == FLUID_FAILED)
        {
            error = "the synthesiser cannot load " + soundFont;
            return;
        }
        for (const TScoreTrack& track : score.tracks)
        {
            if (!track.drums)
                fluid_synth_program_change(mSynth, track.channel, track.program);
            fluid_synth_cc(mSynth, track.channel, 7, track.volume);
            fluid_synth_cc(mSynth, track.channel, 10, track.pan + 64);
            fluid_synth_cc(mSynth, track.channel, 91, track.reverb);
            fluid_synth_cc(mSynth, track.channel, 93, 0);
        }
        mReady = true;
    }
    ~TSynth()
    {
        if (mSynth)
            delete_fluid_synth(mSynth);
        delete_fluid_settings(mSettings);
    }
    TSynth(const TSynth&) = delete;
    TSynth& operator=(const TSynth&) = delete;

    bool Ready() const { return mReady; }

    // Plays the events (in order) and renders until the sample count.
    std::vector<float> Render(const std::vector<TEvent>& events, size_t frames)
    {
        std::vector<float> left(frames), right(frames);
        size_t done = 0;
        auto renderTo = [&](size_t end) {
            while (done < end)
            {
                const int n = int(std::min<size_t>(end - done, 4096));
                fluid_synth_write_float(mSynth, n, left.data() + done, 0, 1, right.data() + done, 0, 1);
                done += size_t(n);
            }
        };
        for (const TEvent& event : events)
        {
            renderTo(std::min(event.sample, frames));
            if (event.on)
                fluid_synth_noteon(mSynth, event.channel, event.key, event.velocity);
            else
                fluid_synth_noteoff(mSynth, event.channel, event.key);
        }
        renderTo(frames);
        std::vector<float> stereo(frames * 2);
        for (size_t i = 0; i < frames; ++i)
        {
            stereo[2 * i] = left[i];
            stereo[2 * i + 1] = right[i];
        }
        return stereo;
    }

private:
    fluid_settings_t* mSettings = nullptr;
    fluid_synth_t* mSynth = nullptr;
    bool mReady = false;
};

// The notes' starts and ends as events, the score played the number of passes one after another
// (each a pass length apart); at one moment the ends come first, so a repeated key sounds again.
std::vector<TEvent> Events(const TScore& score, int passes, size_t passLength)
{
    std::vector<TEvent> events;
    for (int pass = 0; pass < passes; ++pass)
        for (const TScoreNote& note : score.notes)
        {
            const size_t start = size_t(std::lround(note.start * kMusicRate)) + size_t(pass) * passLength;
            const size_t end = std::max(start + 1, size_t(std::lround((note.start + note.length) * kMusicRate)) +
                                                       size_t(pass) * passLength);
            events.push_back({start, true, note.channel, note.key, note.velocity});
            events.push_back({end, false, note.channel, note.key, 0});
        }
    std::stable_sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) {
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });
    return events;
}

} // namespace

bool HaveSynthesiser()
{
    return true;
}

std::optional<std::vector<float>> RenderLoop(const TScore& score, const std::string& soundFont, std::string& error)
{
    TSynth synth(score, soundFont, error);
    if (!synth.Ready())
        return std::nullopt;
    const size_t loop = size_t(std::lround(score.seconds * kMusicRate / double(kBlock))) * kBlock;
    const std::vector<float> twice = synth.Render(Events(score, 2, loop), 2 * loop);
    std::vector<float> sound(twice.begin() + std::ptrdiff_t(loop * kMusicChannels), twice.end());
    const size_t fade = std::min(loop, size_t(kMusicRate / 2)) * kMusicChannels;
    for (size_t i = 0; i < fade; ++i)
    {
        const size_t at = sound.size() - fade + i;
        const float into = float(i / kMusicChannels + 1) / float(fade / kMusicChannels);
        sound[at] = sound[at] * (1 - into) + twice[at] * into;
    }
    return sound;
}

std::optional<std::vector<float>> RenderPhrase(const TScore& score, const std::string& soundFont, double tailSeconds,
                                               std::string& error)
{
    TSynth synth(score, soundFont, error);
    if (!synth.Ready())
        return std::nullopt;
    const size_t phrase = size_t(std::lround(score.seconds * kMusicRate));
    std::vector<float> sound = synth.Render(Events(score, 1, phrase), phrase + size_t(tailSeconds * kMusicRate));
    // The echo ends where it falls below -60 dBFS; a short fade takes the last of it away.
    size_t end = sound.size() / 2;
    while (end > phrase && std::abs(sound[2 * end - 1]) < 0.001f && std::abs(sound[2 * end - 2]) < 0.001f)
        --end;
    sound.resize(2 * end);
    const size_t fade = std::min<size_t>(end, kMusicRate / 5);
    for (size_t i = 0; i < fade; ++i)
    {
        const float gain = float(i) / float(fade);
        sound[2 * (end - 1 - i)] *= gain;
        sound[2 * (end - 1 - i) + 1] *= gain;
    }
    return sound;
}

#else

bool HaveSynthesiser()
{
    return false;
}

std::optional<std::vector<float>> RenderLoop(const TScore&, const std::string&, std::string& error)
{
    error = "makeassets was built without the synthesiser (libfluidsynth-dev)";
    return std::nullopt;
}

std::optional<std::vector<float>> RenderPhrase(const TScore&, const std::string&, double, std::string& error)
{
    error = "makeassets was built without the synthesiser (libfluidsynth-dev)";
    return std::nullopt;
}

#endif

} // namespace makeassets
