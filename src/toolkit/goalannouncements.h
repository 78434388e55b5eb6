// The goal and expert announcements of a restaurant level (every world): a message that flies
// up in the middle of the screen with its sound, each made at most once per level. Reaching the
// expert score also counts as reaching the goal, so a score that jumps past both in one frame
// announces only the expert score.
//
//   every frame: level_goals::Announce(score, goal, expert, mGoalReached, mExpertReached);
#pragma once

#include "ox/vectors.h"

namespace level_goals {

constexpr const char* kGoalLabel = "goal_achieved";
constexpr const char* kExpertLabel = "expert_achieved";
constexpr const char* kGoalSound = "audio/sfx/game_interface/goal";
constexpr const char* kExpertSound = "audio/sfx/game_interface/expert";

// The messages fly up from the middle of the screen unless a scene gives the place that hides
// nothing its player needs.
inline const VT51::TVec2 kMiddle(512.0f, 334.0f);

// Scores compare unsigned. The flags record what was announced; a set flag is never announced
// again.
void Announce(unsigned score, unsigned goal, unsigned expert, bool& goalReached, bool& expertReached,
              const VT51::TVec2& from = kMiddle);

} // namespace level_goals
