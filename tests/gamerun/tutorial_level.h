// Level 11 cut down to its tutorial, written into a copied asset folder: the pack's seats and
// kitchen (the centre stove "is_main_right_st1", the meat tray and the soup bread bin
// "is_mr_prod1", the granny's clam soup "is_mc_prod1") and only its two tutorial parties, the
// first ordering clam soup (order 5), the second the sandwich (order 17), in a 60-second level of
// goal 100; so the won panel follows the tutorial without a feed for the level's other guests.
#pragma once

#include <filesystem>

namespace VT51::Testing {

void WriteTutorialLevel(const std::filesystem::path& assets);

}  // namespace VT51::Testing
