// TOverlayHintTexts: short hint texts in the overlay (layer 1000), one a label's localised text,
// made once and hidden until shown, one at a time, the text centred a lift above a point. Each
// string sets its own colour in its markup. Placing and showing them every frame allocates
// nothing.
//
//   TOverlayHintTexts hints({"need_1_seat", "need_2_seats"});
//   hints.PlaceAbove(finger, 70);
//   hints.Show(1);   // the others hide; any other value hides them all
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "ox/rect.h"

class TSpriteText;

class TOverlayHintTexts
{
public:
    explicit TOverlayHintTexts(std::initializer_list<const char*> labels);
    // Takes the sprites out of the overlay while it still exists.
    ~TOverlayHintTexts();
    TOverlayHintTexts(const TOverlayHintTexts&) = delete;
    TOverlayHintTexts& operator=(const TOverlayHintTexts&) = delete;

    // Every hint's box placed so that its text's middle stands `lift` pixels above the point, or
    // as near it as keeps the text whole on the screen.
    void PlaceAbove(const VT51::TPoint& point, int lift);
    // Shows the one hint and hides the others; any other value hides them all.
    void Show(int hint);
    bool IsShown(int hint) const;
    const std::shared_ptr<TSpriteText>& Get(int hint) const { return mHints[size_t(hint)]; }

private:
    std::vector<std::shared_ptr<TSpriteText>> mHints;
};
