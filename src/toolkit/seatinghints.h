// TSeatingHints: the three hint texts a dragged party of guests shows above the finger when it
// cannot sit where it is held: one seat needed, two seats needed, the table's dishes to clear
// first. Each is a text sprite in the overlay (layer 1000) with the localised text of its label,
// hidden until shown; the boxes follow the finger so the text stands centred 70 pixels above it
// (each sprite's box is placed for that, see FollowFinger).
//
//   mHints.FollowFinger(point);
//   mHints.Show(TSeatingHints::kNeed2Seats);   // the others hide; Show(-1) hides all
#pragma once

#include <memory>

#include "ox/rect.h"
#include "toolkit/overlayhinttexts.h"

class TSpriteText;

class TSeatingHints
{
public:
    enum eHint
    {
        kNeed1Seat,   // "need_1_seat"
        kNeed2Seats,  // "need_2_seats"
        kClearDishes, // "clear_dishes_sit"
        kCount
    };

    TSeatingHints();

    void FollowFinger(const VT51::TPoint& finger);
    // Shows the one hint and hides the others; any other value hides them all.
    void Show(int hint);
    const std::shared_ptr<TSpriteText>& Get(int hint) const { return mHints.Get(hint); }

private:
    TOverlayHintTexts mHints;
};
