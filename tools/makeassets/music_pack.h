// The game's music: a composed piece for each place (the menu, the map, the five worlds, the four
// minigames), each a seamless loop, and the three stings at a level's end, all rendered from the
// text scores in tools/makeassets/scores at one loudness.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

// The music's loudness, LUFS integrated, and the highest true peak it may reach, dBTP.
constexpr double kMusicLoudness = -18.0;
constexpr double kMusicPeakCeiling = -1.5;

// Writes the music below the current folder (the asset folder): every piece, or those whose score
// files are named. Without the synthesiser or a SoundFont it says so and leaves the committed music
// as it is; false when a score or a file fails.
bool MusicPack(const std::vector<std::string>& only = {});

} // namespace makeassets
