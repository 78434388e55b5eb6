// The log ride kitchen's pack: product pictures (most with bite frames for eating guests), the
// plate and chili mark, the sources, food holders, dish-of-the-day counters, the coffee machine
// with its progress bar, the trash bin, the highlight blink curve and the kitchen sounds.
#pragma once

#include <string>
#include <vector>

namespace makeassets {

// A short Ogg Vorbis sound from a sum of decaying tones ({start, pitch, length} each, seconds and
// hertz) over a decaying noise of that strength; false when the file fails.
bool Tones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise);

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool KitchenPack();

} // namespace makeassets
