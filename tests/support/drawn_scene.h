// What one frame showed on the screen, for tests that play or check the game as a player sees it:
// each picture and text drawn, in the order drawn, with the name of its picture (an atlas
// picture or an animation and the frame it showed, not the atlas page), its box on the screen,
// its alpha and tint, and for a text its words and colour. It is told by the drawing code itself
// (ox/drawwatch.h), so it holds exactly what the window manager and the overlay drew, windows,
// sprites and texts alike, and nothing that was hidden or not drawn.
//
// Which picture shows at a pixel, and how much of a picture anything drawn later covers, are
// answered on the drawn pixels (at least half opaque in the picture files, where the renderer's
// quad puts them, as the game's hit test reads them), only for the pixels asked about: reading a
// scene costs the frame's list and the few pixels a test looks at.
//
//   TDrawnScene scene;
//   scene.Record([&] { run.Frames(1); });        // the frames drawn meanwhile; the last one kept
//   for (const TDrawnThing& thing : scene.Things())
//       if (thing.Shows("stove")) ... scene.Cover(thing) ... scene.Aim(thing, at) ...
//   const TDrawnThing* top = scene.TopAt(at);    // what a tap there lands on, as the eye sees it
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "ox/drawwatch.h"
#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/texture.h"

namespace VT51::Testing {

struct TDrawnThing
{
    int order = 0;       // its place in the frame's drawing, from 0
    std::string picture; // the picture's name as the game names it (flags cut off); empty for a text
    int frame = -1;      // the animation's frame shown; -1 for a still picture or a text
    std::string text;    // a text's words (markup left out); empty for a picture
    TRect box;           // the screen pixels it may cover (inside its clipping rectangle)
    float alpha = 1.0f;
    uint32_t colour = 0xFFFFFF; // a picture's tint, a text's colour (its markup's first, 0xRRGGBB)

    bool IsText() const { return picture.empty(); }
    // Its picture's name contains the part (a text's words, for a text).
    bool Shows(const char* part) const { return (IsText() ? text : picture).find(part) != std::string::npos; }
    TPoint Middle() const { return TPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2); }

    // For the pixel tests.
    TTexturePtr texture;
    TDrawSpec spec;
    TURect clip;
};

// How much of a thing shows: its drawn pixels, and of them those that something drawn later
// covers (a picture drawn there, a text's lines).
struct TDrawnCover
{
    int drawn = 0;
    int covered = 0;
    float Share() const { return drawn > 0 ? float(covered) / float(drawn) : 0.0f; }
};

class TDrawnScene : private TDrawWatch
{
public:
    TDrawnScene();
    ~TDrawnScene() override;
    TDrawnScene(const TDrawnScene&) = delete;
    TDrawnScene& operator=(const TDrawnScene&) = delete;

    // Listens while the call runs: the scene is then the last frame drawn meanwhile (each new
    // frame starts the list again), or empty when none was.
    void Record(const std::function<void()>& drawing);
    // Empty, as after drawing nothing.
    void Clear();
    const std::vector<TDrawnThing>& Things() const { return mThings; }
    // The first thing whose picture (or text) contains the part, or null.
    const TDrawnThing* Find(const char* part) const;

    // Whether the thing is drawn at the screen pixel: a picture's pixel at least half opaque
    // there, a text's laid-out lines; false with alpha below a half.
    bool DrawnAt(const TDrawnThing& thing, int x, int y) const;
    // The thing drawn last at the pixel, as a player sees it there; null for none.
    const TDrawnThing* TopAt(const TPoint& at) const;
    // The thing's drawn pixels and how many of them things drawn after it cover, on every step-th
    // pixel of each step-th row (1: every pixel).
    TDrawnCover Cover(const TDrawnThing& thing, int step = 1) const;
    // A pixel where the thing shows on top, the nearest to the middle of its box; false when none
    // does (it is covered wholly or draws nothing).
    bool Aim(const TDrawnThing& thing, TPoint& at) const;

    // For checks that know which sprites draw an object: the things the sprites (and their
    // children) drew in this frame, in drawing order.
    std::vector<const TDrawnThing*> ThingsOf(const std::vector<TSpritePtr>& sprites) const;
    // The drawn pixels of a group of things (an object's pictures), and how many of them show
    // something drawn later that is not of the group, on every step-th pixel of each step-th row;
    // what the ignored things draw over it does not count.
    TDrawnCover Cover(const std::vector<const TDrawnThing*>& group, int step = 1,
                      const std::vector<const TDrawnThing*>& ignored = {}) const;
    // The colour (0xRRGGBB) the thing shows at the pixel: its picture file's pixel tinted, or a
    // text's colour; 0 where it draws nothing.
    uint32_t ColourAt(const TDrawnThing& thing, int x, int y) const;

private:
    void FrameBegins() override;
    void Picture(TTexture& texture, const TDrawSpec& spec, const TURect& clip) override;
    void Text(const TTextGraphic& text, const TVec2& at, float scale, float alpha, const TURect& clip) override;
    // A thing put at the end of the frame's list, made of a spare one's storage when there is one.
    TDrawnThing& Added();

    std::vector<TDrawnThing> mThings;
    // The things of frames gone, their texts' storage kept: a recorded frame makes no new strings
    // for the names and words it had room for before.
    std::vector<TDrawnThing> mSpare;
};

} // namespace VT51::Testing
