// What the level screens of every world share (status panels, level panels, tutorial panels):
// their named children found once with a debug line for a missing one, shown and hidden through
// the visible flag; string-table texts; the resource manager's textures; and drawing their own
// sprites in a 2D pass.
#pragma once

#include <initializer_list>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"

namespace VT51 {
class TText;
class TWindow;
} // namespace VT51

namespace levelui {

// The descendant of that name, or null with a debug line naming the owner and the child.
VT51::TWindow* FindChild(VT51::TWindow& owner, const char* name);
// The same for a text child: null with a debug line when it is missing or is not a text.
VT51::TText* FindText(VT51::TWindow& owner, const char* name);
// Sets or clears the visible flag of a child found (nothing for a missing one).
void ShowChild(VT51::TWindow* child, bool visible);
void SetChildText(VT51::TText* child, const VT51::str& text);

// The label's text from the platform's string table with up to three arguments; the label
// itself without a string table.
VT51::str Label(const VT51::str& label, const VT51::str& first = VT51::str(), const VT51::str& second = VT51::str(),
                const VT51::str& third = VT51::str());
VT51::str Number(long long value);

// The resource manager's textures (none without one), asked for without emptying its queue.
VT51::TTexturePtr Texture(const char* name);
VT51::TAnimatedTexturePtr AnimatedTexture(const char* name);
// A hidden animated sprite on the layer with the named animation, timed by the clock of the
// scene utilities' game timer (when they exist).
VT51::TAnimatedSpritePtr ClockedSprite(int layer, const char* animation, int timer);

// Draws the sprites in turn inside one 2D pass, each at its own placement; hidden ones draw
// nothing.
void DrawSprites(std::initializer_list<VT51::TSprite*> sprites);

} // namespace levelui
