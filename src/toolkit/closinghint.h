// TClosingHint: after closing time, while nothing but dirty dishes keeps a level open, a short
// text tells the player what is left to do, over the object to tap: "closing_bin" over the trash
// bin while the heroine carries them, "closing_table" over a table whose guests have gone and left
// their dishes. Both worlds' levels show it on the frames their closing tidy-up waits
// (TClosingTidyUp), so the player never has to guess why the panel does not come.
// Two text sprites in the overlay (layer 1000), made once and hidden until shown: placing one
// every frame allocates nothing.
//
//   mClosingHint.ShowOver(TClosingHint::kBin, *binPicture);   // the other hides
//   mClosingHint.Hide();
#pragma once

#include <memory>

#include "ox/sprite.h"
#include "ox/vectors.h"
#include "toolkit/overlayhinttexts.h"

class TSpriteText;

class TClosingHint
{
public:
    enum eHint
    {
        kBin,   // "closing_bin": her hands hold dirty dishes
        kTable, // "closing_table": a table's dishes wait to be cleared
        kCount
    };

    TClosingHint();

    // Shows the one hint, its text centred a little above the point (the top middle of the object
    // it is about; moved in from the screen's side, so that it is read whole), and hides the
    // other.
    void Show(eHint hint, const VT51::TVec2& over);
    // The same over the top middle of a picture (drawn centred on its translation, at its
    // texture's size times its scale).
    void ShowOver(eHint hint, const VT51::TSprite& picture);
    void Hide();

    bool IsShown(eHint hint) const;
    const std::shared_ptr<TSpriteText>& Get(eHint hint) const { return mHints.Get(hint); }

private:
    TOverlayHintTexts mHints;
};
