// THandsFullLabel: the notice "hands_full" (localised) that a heroine shows above her head when a
// visit fails with both hands and the visited object full. It stays for its display time, then
// fades out over half a second; it also starts to fade as soon as she walks on.
//
//   label.Create();                          // hidden, in the overlay
//   label.DisplayTime().load(element); label.DisplayTime().Reset();
//   label.Show(centre);                      // when both hands were full
//   every frame: label.Update(dt);
//   label.Release();                         // out of the overlay
#pragma once

#include <memory>

#include "ox/vectors.h"
#include "toolkit/spritetext.h"
#include "toolkit/timer.h"

class THandsFullLabel
{
public:
    static constexpr int kLayer = 1000;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 40;

    // The hidden text sprite, in the overlay (re-sorted before it next draws).
    void Create();
    // Out of the overlay.
    void Release();
    // Centred on the point (a 120 x 40 box), fully opaque, for a fresh display time.
    void Show(const VT51::TVec2& centre);
    // A visible label starts to fade out.
    void StartFade();
    // The display time runs out, then the label fades out and hides.
    void Update(float dt);

    bool IsVisible() const { return mSprite && mSprite->IsVisible(); }
    bool IsFading() const { return mFading; }
    // "full_hands_display": how long the label stays before it fades.
    TTimeInterval& DisplayTime() { return mDisplayTime; }
    const std::shared_ptr<TSpriteText>& GetSprite() const { return mSprite; }

private:
    std::shared_ptr<TSpriteText> mSprite;
    bool mFading = false;
    TTimeInterval mDisplayTime;
};
