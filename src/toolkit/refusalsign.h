// TRefusalSign: what a heroine shows where a tapped action cannot be carried out (the batter
// with no raw meat in hand, a stove offered a drink, a seat whose guest wants nothing she holds):
// a red cross over the tapped object that shakes side to side, then stands, then fades out, with a
// short low sound; and, when the game can say why, a note above it on a plate of its own ("Not
// finished yet: add the spaghetti!"). The tap is dropped, and only that one: the heroine goes on
// with the taps queued after it.
//
// A player must be able to read it wherever it shows: the cross is ringed in white and ink, so it
// stands out on dark walls and light floors alike; the note's dark text lies on a light plate with
// an ink border (a contrast of more than 4.5 to 1, whatever lies behind); both are drawn over every
// bubble, mark and figure of a level, and stay whole kReadTime seconds, long enough to read a
// short note. Refusals in quick succession each keep a sign of their own (up to kSigns at once). The
// sprites are made once and reused, so showing a sign allocates nothing but a note's text.
//
//   sign.Create();                            // hidden, in the overlay
//   sign.Show(tapped);                        // the visit failed
//   sign.Show(tapped, LocalString("...")));   // ... and why
//   every frame: sign.Update(dt);
//   sign.Release();                           // out of the overlay
#pragma once

#include <array>
#include <memory>

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/spritetext.h"

class TRefusalSign
{
public:
    static constexpr const char* kPicture = "restaurants/refusal_cross";
    static constexpr const char* kNotePicture = "restaurants/refusal_note";
    static constexpr const char* kSound = "audio/sfx/game/ketta_refused";
    // Over the bubbles (a seated guest's at about 120), the check marks and the fly texts' rise.
    static constexpr int kLayer = 1000;
    // Seconds a sign shows whole (it shakes at first, then stands), then fades out over.
    static constexpr float kReadTime = 2.0f;
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kShowTime = kReadTime + kFadeTime;
    static constexpr float kShakeTime = 0.6f;
    // How far it swings to each side at first, in pixels, and how often a second.
    static constexpr float kShakeWidth = 7.0f;
    static constexpr float kShakesPerSecond = 5.0f;
    // Signs that can show at once: a new one takes the place of the oldest.
    static constexpr int kSigns = 3;
    // The note's plate (its picture's size) and the text box inside it.
    static constexpr int kNoteWidth = 280;
    static constexpr int kNoteHeight = 64;
    static constexpr int kNoteTextWidth = 260;
    static constexpr int kNoteTextHeight = 52;
    static constexpr int kNoteLineHeight = 18;
    // The screen the note stays on.
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    // The hidden sprites, in the overlay (re-sorted before they next draw).
    void Create();
    // Out of the overlay.
    void Release();
    // A sign centred on the point, fully opaque, for a fresh showing; the sound plays.
    void Show(const VT51::TVec2& centre);
    // The same with a note above it (below it near the top of the screen) saying why; an empty
    // text shows no note.
    void Show(const VT51::TVec2& centre, const VT51::str& why);
    // The signs shake, fade and hide when their time is over.
    void Update(float dt);

    // The latest sign.
    bool IsVisible() const { return Latest().cross && Latest().cross->IsVisible(); }
    const VT51::TVec2& GetCentre() const { return Latest().centre; }
    const VT51::TSpritePtr& GetSprite() const { return Latest().cross; }
    // Its note's plate and text (hidden when it has none), and the text it says.
    const VT51::TSpritePtr& GetNotePlate() const { return Latest().plate; }
    const std::shared_ptr<TSpriteText>& GetNoteText() const { return Latest().text; }
    const VT51::str& GetNote() const { return Latest().why; }
    // Seconds since the latest sign was shown.
    float GetShownFor() const { return Latest().shown; }

private:
    struct TSign
    {
        VT51::TSpritePtr cross;
        VT51::TSpritePtr plate;
        std::shared_ptr<TSpriteText> text;
        VT51::TVec2 centre;
        VT51::str why;
        float shown = 0.0f; // seconds since Show
    };

    const TSign& Latest() const { return mSigns[size_t(mLatest)]; }
    void Hide(TSign& sign);
    // Where the note's plate has its middle: above the cross, below it when that leaves the
    // screen, and kept within the screen's sides.
    static VT51::TVec2 NoteCentre(const VT51::TVec2& cross);
    static void Place(TSign& sign);

    std::array<TSign, kSigns> mSigns;
    int mLatest = 0;
};
