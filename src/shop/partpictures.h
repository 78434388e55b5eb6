// TSHPartPictures: the pictures the shop preview's level parts (the stoves, fryers and cook it
// builds as the level does) put in the overlay, against those of their resting build: rebuilt
// for an upgrade under the pointer, the parts show at full brightness every picture that the
// resting build does not show at the same place (the new stove, the raised fryer's pan), and the
// others dimmed with the rest of the preview.
//
//   const size_t from = overlay->GetSprites().size();
//   ... build the parts ...
//   pictures.KeepResting(from);     // the first build
//   pictures.LightChanged(from);    // each build after
#pragma once

#include <cstddef>
#include <vector>

#include "ox/texture.h"
#include "ox/vectors.h"

class TSHPartPictures
{
public:
    // The overlay's pictures from that index on are the resting build's.
    void KeepResting(size_t from);
    // The overlay's pictures from that index on: lit where the resting build has no such picture
    // at that place, dimmed elsewhere. Answers whether any was lit.
    bool LightChanged(size_t from) const;

private:
    struct TPlacedPicture
    {
        const VT51::TTexture* picture;
        VT51::TVec2 at;
    };
    std::vector<TPlacedPicture> mResting;
};
