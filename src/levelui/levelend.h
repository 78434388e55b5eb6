// How a level screen of any world ends a shift: the won or the failed panel by the score against
// the goal, and the developer keys that set a score and end the shift at once.
//
//   if (level->Finished())
//       levelui::OpenLevelEndPanel("DoModal('scripts/.../win.lua')", "DoModal('scripts/.../fail.lua')");
#pragma once

#include "ox/str.h"

namespace levelui {

// The shift is over. A score below the goal fails: the level-exit record "failed", the bad sting
// and the fail panel; nothing is recorded. Otherwise the result is recorded
// (TUserData::UpdateLevelData), the expert or goal sting plays, the exit record "goal reached" is
// written and the win panel opens. Each panel is a line of window script.
void OpenLevelEndPanel(const char* winPanel, const char* failPanel);

// What a developer key asks of the level screen once the score is set.
enum class eCheatKey
{
    kUnknown,    // not a developer key: nothing changed
    kScore,      // "P": the score was set, the shift goes on
    kFinish,     // "L", "W", "E": the score was set, the shift is to end now
    kTouchAreas, // "T": the touch areas are to be shown or hidden
};

// The key's score: "P" 10000, "L" 0 (recorded), "W" the goal, "E" the expert score (recorded);
// "P", "W" and "E" raise the level's high score to it, never lower it.
eCheatKey ApplyCheatKey(const VT51::str& key);

} // namespace levelui
