// TDrawWatch: a listener told of each picture and each text the frame draws on the screen, in the
// order they are drawn, with what the drawer named (an atlas picture, an animation showing a
// frame, a text graphic) rather than the atlas pages and glyphs they become. Tests read what a
// frame shows through it; the game installs none, and without one the drawing code only checks
// a pointer.
//
//   class TRecorder : public TDrawWatch { ... };
//   TRecorder recorder;
//   oxSetDrawWatch(&recorder);   // the frames drawn now are told to the recorder
//   ...
//   oxSetDrawWatch(nullptr);
//
// Drawing into a render target is not told (only what reaches the screen), nor what is drawn
// without a texture (filled rectangles, particles, vertex lists of the caller's own).
#pragma once

#include "ox/rect.h"
#include "ox/vectors.h"

namespace VT51 {

class TDrawSpec;
class TTexture;
class TTextGraphic;

class TDrawWatch
{
public:
    virtual ~TDrawWatch() = default;
    // A frame's drawing begins: what follows is the new frame's.
    virtual void FrameBegins() = 0;
    // A texture drawn with the placement (the viewport's origin added: screen pixels), inside the
    // clipping rectangle (screen pixels; left >= right: none). Told once a drawing, when its quad
    // reaches the renderer.
    virtual void Picture(TTexture& texture, const TDrawSpec& spec, const TURect& clip) = 0;
    // A text graphic drawn with its box's top left at the point (screen pixels), at the scale and
    // alpha given.
    virtual void Text(const TTextGraphic& text, const TVec2& at, float scale, float alpha, const TURect& clip) = 0;
};

// Installs the watch (null removes it); the caller keeps it alive while installed. Main thread.
void oxSetDrawWatch(TDrawWatch* watch);
TDrawWatch* oxGetDrawWatch();

} // namespace VT51
