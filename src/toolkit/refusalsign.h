// TRefusalSign: what a heroine shows where a tapped action cannot be carried out (the batter
// with no raw meat in hand, a stove offered a drink, a seat whose guest wants nothing she holds):
// a red cross over the tapped object that shakes side to side and fades out, with a short low
// sound. The tap is dropped, and only that one: the heroine goes on with the taps queued after it.
// One sprite, made once and reused, so showing the sign allocates nothing.
//
//   sign.Create();                 // hidden, in the overlay
//   sign.Show(objectPosition);     // the visit failed
//   every frame: sign.Update(dt);
//   sign.Release();                // out of the overlay
#pragma once

#include "ox/sprite.h"
#include "ox/vectors.h"

class TRefusalSign
{
public:
    static constexpr const char* kPicture = "restaurants/refusal_cross";
    static constexpr const char* kSound = "audio/sfx/game/ketta_refused";
    static constexpr int kLayer = 1000;
    // Seconds the sign shows: it shakes all the while and fades out over the last third.
    static constexpr float kShowTime = 0.75f;
    // How far it swings to each side at first, in pixels, and how often a second.
    static constexpr float kShakeWidth = 7.0f;
    static constexpr float kShakesPerSecond = 5.0f;

    // The hidden sprite, in the overlay (re-sorted before it next draws).
    void Create();
    // Out of the overlay.
    void Release();
    // Centred on the point, fully opaque, for a fresh showing; the sound plays.
    void Show(const VT51::TVec2& centre);
    // The sign shakes, fades and hides when its time is over.
    void Update(float dt);

    bool IsVisible() const { return mSprite && mSprite->IsVisible(); }
    const VT51::TVec2& GetCentre() const { return mCentre; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }

private:
    void Place();

    VT51::TSpritePtr mSprite;
    VT51::TVec2 mCentre;
    float mShown = 0.0f; // seconds since Show
};
