/*
 * Turns text scores into Ogg Vorbis music at one common loudness. MusicPack checks that a
 * synthesiser and a SoundFont are there, then passes the chosen entries of kPieces to Piece one by
 * one and stops at the first failure. Piece reads and renders a score, scales it to the target
 * loudness, limits its peaks and measures again before it writes the file.
 */
#include "music_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "loudness.h"
#include "music_synth.h"
#include "ogg_writer.h"
#include "peak_limiter.h"
#include "score.h"

namespace makeassets {
namespace {

// The echo a sting may ring on after its last note.
constexpr double kStingTail = 1.5;
// About 80 kbit/s for stereo at 44.1 kHz.
constexpr float kMusicQuality = 0.1f;

// The score's file name is also the key MusicPack compares with the names it is given, so it must
// match exactly, extension included. The loops flag chooses the renderer and is passed on to the
// limiter.
struct TPiece
{
    const char* score; // in the scores folder
    const char* file;  // in the asset folder
    bool loops;
};

const TPiece kPieces[] = {
    {"main_menu.txt", "audio/music/mainmenumusic.ogg", true},
    {"map.txt", "audio/music/mapmusic.ogg", true},
    {"pirate_ship.txt", "audio/music/pirate/pirate.ogg", true},
    {"log_ride.txt", "audio/music/log_ride/log_ride.ogg", true},
    {"haunted_house.txt", "audio/music/haunted_house/haunted_house.ogg", true},
    {"submarine.txt", "audio/music/submarine/submarine.ogg", true},
    {"tree_tops.txt", "audio/music/tree_tops/tree_tops.ogg", true},
    {"flip_the_plate.txt", "audio/music/minigames/fliptheplate.ogg", true},
    {"hidden_objects.txt", "audio/music/minigames/hog.ogg", true},
    {"stacker.txt", "audio/music/minigames/stacker.ogg", true},
    {"up_in_the_air.txt", "audio/music/minigames/upintheair.ogg", true},
    {"sting_level_won.txt", "audio/music/stings/level_goal.ogg", false},
    {"sting_expert_goal.txt", "audio/music/stings/level_expert.ogg", false},
    {"sting_level_lost.txt", "audio/music/stings/level_bad.ogg", false},
};

// Nothing is written until the sound has passed the peak check, so a failure before that leaves an
// earlier file as it was.
bool Piece(const TPiece& piece, const std::string& soundFont)
{
    const std::filesystem::path path = std::filesystem::path(OX_MAKEASSETS_SCORES) / piece.score;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // Copying through rdbuf leaves the state of in as opening set it, so in still tells a file
    // that did not open from a score with a mistake in it.
    const std::optional<TScore> score = in ? ReadScore(text.str(), error) : std::nullopt;
    if (!score)
    {
        std::fprintf(stderr, "makeassets: %s: %s\n", path.c_str(), in ? error.c_str() : "cannot be read");
        return false;
    }
    std::optional<std::vector<float>> sound =
        piece.loops ? RenderLoop(*score, soundFont, error) : RenderPhrase(*score, soundFont, kStingTail, error);
    if (!sound)
    {
        std::fprintf(stderr, "makeassets: %s: %s\n", piece.score, error.c_str());
        return false;
    }
    const TLoudness before = MeasureLoudness(*sound, kMusicChannels, kMusicRate);
    // Turns a difference in decibels into a factor for the samples: a piece measured at -24 LUFS
    // needs 6 dB to reach -18, which is about 2.0.
    const double gain = std::pow(10.0, (kMusicLoudness - before.integrated) / 20.0);
    for (float& sample : *sound)
        sample = float(sample * gain);
    // Limiting has to follow the gain, which can lift peaks above the ceiling.
    LimitPeaks(*sound, kMusicChannels, kMusicRate, kMusicPeakCeiling, piece.loops);
    // Limiting can change the loudness too, so the printed figures and the check below use the
    // finished sound.
    const TLoudness after = MeasureLoudness(*sound, kMusicChannels, kMusicRate);
    std::printf("makeassets: %-24s %6.1f s  %6.1f LUFS  true peak %5.1f dBTP\n", piece.score,
                double(sound->size() / kMusicChannels) / kMusicRate, after.integrated, after.truePeak);
    if (after.truePeak > kMusicPeakCeiling)
    {
        std::fprintf(stderr, "makeassets: %s still peaks at %.1f dBTP: soften its loudest parts\n", piece.score,
                     after.truePeak);
        return false;
    }
    std::filesystem::create_directories(std::filesystem::path(piece.file).parent_path());
    return WriteOggVorbis(piece.file, *sound, kMusicChannels, kMusicRate, kMusicQuality);
}

} // namespace

bool MusicPack(const std::vector<std::string>& only)
{
    const std::optional<std::string> soundFont = FindSoundFont();
    // Counts as success, so a machine without these tools can still make the other assets.
    if (!HaveSynthesiser() || !soundFont)
    {
        std::printf("makeassets: the music is left as it is (%s; make music installs what it needs)\n",
                    HaveSynthesiser() ? "no General MIDI SoundFont" : "built without the synthesiser");
        return true;
    }
    size_t made = 0;
    for (const TPiece& piece : kPieces)
        if (only.empty() || std::find(only.begin(), only.end(), piece.score) != only.end())
        {
            if (!Piece(piece, *soundFont))
                return false;
            ++made;
        }
    // With no names at least one piece must be made; with names, as many as were given. Two names
    // of which one is unknown give 1 < 2 and fail, though the known piece has been written by
    // then. A name given twice counts twice here but makes one piece.
    if (made < std::max<size_t>(1, only.size()))
    {
        std::fprintf(stderr, "makeassets: no piece has one of the scores named\n");
        return false;
    }
    return true;
}

} // namespace makeassets
