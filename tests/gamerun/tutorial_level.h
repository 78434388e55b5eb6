// TEMPORARY until the world-2 pack's level 11 holds the tutorial's kitchen and guests: writes
// into a copied asset folder a level-11 element with the centre stove, the meat tray and the soup
// bread bin, and two parties, the first ordering clam soup (order 5), the second the sandwich
// (order 17).
#pragma once

#include <filesystem>

namespace VT51::Testing {

void WriteTutorialLevel(const std::filesystem::path& assets);

}  // namespace VT51::Testing
