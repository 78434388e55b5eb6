// The log ride kitchen's pack: product pictures (most with bite frames for eating guests), the
// plate and chili mark, the sources, food holders, dish-of-the-day counters, the coffee machine
// with its progress bar, the trash bin, the highlight blink curve and the kitchen sounds.
#pragma once

namespace makeassets {

// The product pictures of the log ride, the haunted house and the submarine are kItemSize x kItemSize.
constexpr int kItemSize = 48;
// The log ride kitchen's folder (the kitchen extras write there too).
constexpr const char* kLogRideKitchen = "restaurants/log_ride/kitchen/";

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool KitchenPack();

} // namespace makeassets
