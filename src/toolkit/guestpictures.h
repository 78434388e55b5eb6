// The textures of one guest kind's pictures per state and mood case, looked up once and shared
// by every guest of the kind, so that a state switch only picks a texture from a table.
//
//   std::shared_ptr<const TGuestPictures> pictures = TGuestPictures::Of(folder, names, masks);
//   body->SetTexture(pictures->Body(state, moodCase));
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/str.h"

class TGuestPictures
{
public:
    static constexpr int kStates = 30;
    using TNames = VT51::str[kStates][3];

    // The table of the kind the key names (its picture folder, with a prefix where one folder
    // serves guests of two worlds with different name tables): made from the names the first
    // time (each name looked up once), then shared while some guest holds it. An empty name
    // gives no texture.
    static std::shared_ptr<const TGuestPictures> Of(const VT51::str& key, const TNames& pictures, const TNames& masks);

    const VT51::TAnimatedTexturePtr& Body(int state, int moodCase) const { return mBody[state][moodCase]; }
    const VT51::TAnimatedTexturePtr& Mask(int state, int moodCase) const { return mMask[state][moodCase]; }

private:
    VT51::TAnimatedTexturePtr mBody[kStates][3];
    VT51::TAnimatedTexturePtr mMask[kStates][3];
};
