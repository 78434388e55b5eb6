// Level 11 as its tutorial needs it, written into a copied asset folder while the world-2 pack's
// own level 11 lacks it: the centre stove ("is_main_right_st1"), the meat tray and the soup bread
// bin ("is_mr_prod1"), the granny's clam soup ("is_mc_prod1"), and two parties, the first ordering
// clam soup (order 5), the second the sandwich (order 17), in a 60-second level of goal 100.
#pragma once

#include <filesystem>

namespace VT51::Testing {

void WriteTutorialLevel(const std::filesystem::path& assets);

}  // namespace VT51::Testing
