// What the pooled visual effects share: their sprite's life in the overlay, their curve player,
// the frame step and the placement writes.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"
#include "toolkit/storage.h"

namespace fx {

// The resource manager's texture of that name; none without a resource manager.
VT51::TTexturePtr Texture(const VT51::str& name, bool clearQueue = false);
// A sprite on the layer with the named texture, added to the overlay: a spare one when there is
// one (as new), else a new one.
VT51::TSpritePtr OverlaySprite(int layer, const VT51::str& textureName);
// Takes the sprite out of the overlay, when the overlay still exists.
void RemoveFromOverlay(const VT51::TSpritePtr& sprite);
// Keeps a plain sprite that nobody else holds (no parent, no children) as a spare for the next
// OverlaySprite, without its texture; effects that come and go every frame (a trail's pieces)
// then make no sprite. Answers false, keeping nothing, for any other sprite.
bool KeepSpare(const VT51::TSpritePtr& sprite);
// The spare sprites kept (at most kSpareSprites).
size_t SpareCount();
constexpr size_t kSpareSprites = 32;
// Takes the sprite out of the overlay and lets it go (kept as a spare when it may be).
template <class TSpriteType>
void ReleaseSprite(std::shared_ptr<TSpriteType>& sprite)
{
    RemoveFromOverlay(sprite);
    if constexpr (std::is_same_v<TSpriteType, VT51::TSprite>)
        KeepSpare(sprite);
    sprite.reset();
}
// A started, non-looping player over the path's curve set. A path without a set gives a player
// that is complete at once, so its effect goes at its first update.
std::unique_ptr<TBezierFunctionUnion> StartCurves(const VT51::str& path);
// The game timer's step: 0 while the game is paused.
float Step();
// The sprite's timelines run on the game timer's clock, which stops while the game is paused;
// before the shell has made that timer the sprite keeps its own clock.
void RunOnGameClock(VT51::TAnimatedSprite& sprite);
// Plays the named sound of the sound table once; nothing without an audio manager or a name.
void PlaySound(const VT51::str& name);

void SetTranslation(VT51::TSprite& sprite, const VT51::TVec2& position);
// Identity turned by the angle after scaling, then moved to the position.
void Place(VT51::TSprite& sprite, const VT51::TVec2& position, float scaleX, float scaleY, float radians);
// A pure uniform scale: the turn and any earlier scale are replaced, the translation kept.
void SetUniformScale(VT51::TSprite& sprite, float scale);
// Sets or clears the horizontal mirror flag of the sprite's drawing.
void SetMirrored(VT51::TSprite& sprite, bool mirrored);

// The pool of T: objects enter at construction and ask to go when done.
template <class T>
void Enter(T* object)
{
    TStorage<T>::Enter(object);
}
template <class T>
void AskToGo(T* object)
{
    TStorage<T>::AskToGo(object);
}

} // namespace fx
