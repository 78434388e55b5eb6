// The drawing code's side of the draw watch (ox/drawwatch.h). A drawing of a texture opens a
// picture scope around its work; when a quad of it reaches the renderer, the watch is told of the
// outermost scope's texture and placement, once: an atlas picture, not its page; an animation,
// not its frame's picture. A text drawn on the screen is told as it starts, and the pictures it
// draws itself (glyph pages, its cached rendering) are not told. Everything here is a pointer
// check while no watch is installed.
#pragma once

#include "ox/drawwatch.h"

namespace VT51 {

class TDrawSpec;
class TTexture;
class TTextGraphic;

namespace oxDrawWatch {

extern TDrawWatch* gWatch;

class TPictureScope
{
public:
    TPictureScope(TTexture& texture, const TDrawSpec& spec)
    {
        if (gWatch)
            Open(texture, spec);
    }
    ~TPictureScope()
    {
        if (mOpen)
            Close();
    }
    TPictureScope(const TPictureScope&) = delete;
    TPictureScope& operator=(const TPictureScope&) = delete;

private:
    void Open(TTexture& texture, const TDrawSpec& spec);
    void Close();
    bool mOpen = false;
};

// A quad of the scope's drawing reached the renderer.
void TellQuad();
inline void QuadDrawn()
{
    if (gWatch)
        TellQuad();
}

// A text graphic drawn at the point (the viewport's coordinates): told when it goes onto the
// screen, not into a texture of its own.
class TTextScope
{
public:
    TTextScope(const TTextGraphic& text, const TVec2& at, float scale, float alpha, bool toTheScreen)
    {
        if (gWatch)
            Open(text, at, scale, alpha, toTheScreen);
    }
    ~TTextScope()
    {
        if (mOpen)
            Close();
    }
    TTextScope(const TTextScope&) = delete;
    TTextScope& operator=(const TTextScope&) = delete;

private:
    void Open(const TTextGraphic& text, const TVec2& at, float scale, float alpha, bool toTheScreen);
    void Close();
    bool mOpen = false;
};

} // namespace oxDrawWatch
} // namespace VT51
