// Where the minigames that play across the whole screen (up in the air, the stacker) fly their
// count-down, go and time-up texts so that the words stand in the middle of the screen, x 512.
//
// A fly text's words centre 120 pixels left of its point, moved by half its box (TVLFlyText), and
// the begin and end text curves ("config/curves/fx_mg_begin_text.xml", "fx_mg_end_text.xml")
// carry them 203 pixels further left: the curves centre flip the plate's and the hidden objects'
// texts over their boards, which leave the screen's right part to the order.
#pragma once

#include "ox/vectors.h"

namespace mgtexts {

// The count-down numbers, in a 200 x 200 box.
inline const VT51::TVec2 kCountBox(200.0f, 200.0f);
inline const VT51::TVec2 kCountPosition(735.0f, 384.0f);
// The go and time-up texts, in an 800 x 200 box.
inline const VT51::TVec2 kMessageBox(800.0f, 200.0f);
inline const VT51::TVec2 kMessagePosition(435.0f, 384.0f);

} // namespace mgtexts
