// TSynchroAnimatedSprite: an animated sprite that always shows the current frame of a leading
// sprite, so that parts drawn separately (a body and its shadow, an object and its overlay)
// stay in step whatever their own animation clocks say.
#pragma once

#include "ox/animatedsprite.h"

class TSynchroAnimatedSprite : public VT51::TAnimatedSprite
{
    OX_CLASS(TSynchroAnimatedSprite, VT51::TAnimatedSprite)

    static std::shared_ptr<TSynchroAnimatedSprite> Create(int layer);

    explicit TSynchroAnimatedSprite(int layer) : TAnimatedSprite(layer) {}

    void Draw(const VT51::TDrawSpec& parentSpec, int depth) override;

    // Set by whoever creates the sprite; without one it animates by itself.
    VT51::TAnimatedSpritePtr mLeader;
};
