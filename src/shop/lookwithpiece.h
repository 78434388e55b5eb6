// TSHLookWithPiece: a look whose purchase brings the level a second thing beside the one its
// picture shows, drawn under that picture: the piece shows with the lit and the bought look,
// where the level stands it (a child of the look's sprite, under its picture).
//
//   the restaurants' second cola (id 37)  the second machine's back (SecondColaBack)
//   the log ride's burners (id 3)         the wider centre table they come with (WideCentreTable)
#pragma once

#include <functional>

#include "ox/str.h"
#include "shop/shopobject.h"

namespace shop_pieces {

struct TPiece
{
    VT51::str picture; // empty: no piece
    VT51::TVec2 at;
};

// The back the level draws under the second cola machine (cola.h); none, with a debug line,
// when the machine's file lacks its level.
TPiece SecondColaBack();
// The wide centre table where the interior file places it.
TPiece WideCentreTable();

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
    VT51::TSpritePtr mPiece; // child of the sprite
    VT51::TTexturePtr mPiecePicture;
};
