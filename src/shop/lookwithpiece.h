// TSHLookWithPiece: a look whose purchase brings the level a second thing beside the one its
// picture shows: the piece shows with the lit and the bought look, where the level stands it (a
// child of the look's sprite, under or over its picture as the level layers them).
//
//   the restaurants' second cola (id 37)  the second machine's back (SecondColaBack)
//   the log ride's burners (id 3)         the wider centre table they come with (WideCentreTable)
//   the submarine's second place (id 3)   the cook's second blender on it (SecondBlender)
#pragma once

#include <functional>

#include "ox/str.h"
#include "shop/shopobject.h"

namespace shop_pieces {

struct TPiece
{
    VT51::str picture; // empty: no piece
    VT51::TVec2 at;
    bool over = false;     // drawn over the look's picture, else under it
    bool animated = false; // a picture sheet, shown at its first frame as the level first shows it
};

// The back the level draws under the second cola machine (cola.h); none, with a debug line,
// when the machine's file lacks its level.
TPiece SecondColaBack();
// The wide centre table where the interior file places it.
TPiece WideCentreTable();
// The blender the submarine's cook gets with the second place (her next element's last "place"),
// where she stands it; none when that element has no more places than her first.
TPiece SecondBlender();

} // namespace shop_pieces

class TSHLookWithPiece : public TSHShopObject
{
public:
    TSHLookWithPiece(int id, std::function<shop_pieces::TPiece()> piece);

    // The pictures, the price and the place as every look reads them, then the piece.
    void Init() override;
    void SetState(int state) override;
    void SetTint(VT51::TColor tint) override;

    const VT51::TSpritePtr& GetPiece() const { return mPiece; }

private:
    std::function<shop_pieces::TPiece()> mFindPiece;
    VT51::TSpritePtr mPiece; // child of the sprite, null without a piece
};
