// The platform's string table looked up by label, for game texts shown to the player.
//
//   label->SetText(LocalString("hands_full"));
#pragma once

#include "ox/str.h"

// The localised text of the label; the label itself without a platform or string table.
VT51::str LocalString(const VT51::str& label);
