// The platform's string table looked up by label, for game texts shown to the player: the one
// place the game finds its string table.
//
//   label->SetText(LocalString("hands_full"));
//   count->SetText(LocalCount("dish_of_the_day_text", portions));
#pragma once

#include "ox/str.h"

namespace VT51 {
class TStringTable;
}

// The platform's string table; null without a platform or before the tables are loaded.
const VT51::TStringTable* GameStrings();

// The localised text of the label, its arguments filled in; the label itself without a platform
// or string table.
VT51::str LocalString(const VT51::str& label, const VT51::str& first = VT51::str(),
                      const VT51::str& second = VT51::str(), const VT51::str& third = VT51::str());

// The localised text of the label with the number as its argument; the number alone without a
// string table.
VT51::str LocalCount(const VT51::str& label, int number);
