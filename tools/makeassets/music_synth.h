// Plays a score on the General MIDI synthesiser with a SoundFont: as a loop whose end runs into its
// start, or as a phrase that ends in its own echo. Built only where the synthesiser's library is
// installed (the music is committed, so no other build needs it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "score.h"

namespace makeassets {

// The encoder keeps nothing above 16 kHz at the music's quality, so a higher rate would only cost
// decoding time.
constexpr int kMusicRate = 32000;
constexpr int kMusicChannels = 2;

// True when this generator was built with the synthesiser.
bool HaveSynthesiser();

// The first SoundFont of the General MIDI packages found on this machine, or nothing.
std::optional<std::string> FindSoundFont();

// Renders the score twice over and keeps the second pass: its start holds the echo and the
// releases of the first pass's end, what follows the end when the loop plays again. The reverb's
// slow sway makes the two passes differ a little, so the second pass's last half second fades
// into the first pass's, which runs on into the start sample for sample.
// Interleaved stereo at kMusicRate; nothing (and the reason) when the synthesiser fails.
std::optional<std::vector<float>> RenderLoop(const TScore& score, const std::string& soundFont, std::string& error);

// Renders the score once, then its echo until it dies away (at most the given seconds more).
std::optional<std::vector<float>> RenderPhrase(const TScore& score, const std::string& soundFont, double tailSeconds,
                                               std::string& error);

} // namespace makeassets
