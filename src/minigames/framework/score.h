// TVLMgScore: the completed-sets counter of a minigame's status panel: a number on a background
// picture that flies from its start to its end position when the first set is completed, plays
// a sound for every new count and cross-fades to each new number. It runs on the game clock.
//
// Style keys (of the owning status panel): "subs_start_x", "subs_start_y", "subs_end_x",
// "subs_end_y", "subs_text_offset_x", "subs_text_offset_y", "subs_back_texture",
// "subs_back_layer", "subs_text_font", "subs_text_size", "subs_text_color", "subs_text_layer",
// "subs_sound_collected".
#pragma once

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/textsprite.h"
#include "ox/vectors.h"
#include "toolkit/event.h"

namespace VT51 {
class TWindowStyle;
}

class TVLMgScore
{
public:
    explicit TVLMgScore(VT51::TWindowStyle& style);
    ~TVLMgScore();
    TVLMgScore(const TVLMgScore&) = delete;
    TVLMgScore& operator=(const TVLMgScore&) = delete;

    void SetScore(int value);
    void Update();
    void Reset();
    bool MoveTo(const VT51::TVec2& point, float dt);

    int GetShownValue() const { return mShownValue; }
    int GetTargetValue() const { return mTargetValue; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    float GetAlpha() const { return mAlpha; }
    const VT51::TTextSpritePtr& GetText() const { return mText; }
    const VT51::TSpritePtr& GetBackground() const { return mBackground; }

    TEvent0<void> mArrivedEvent; // the counter reached its end position
    TEvent0<void> mShownEvent;   // a new number has faded in completely

private:
    // Writes the number into the text only when it changes: a flying counter is updated every
    // frame, and each new text is laid out and rendered again.
    void ShowNumber(int value);

    VT51::TTextSpritePtr mText;
    VT51::TSpritePtr mBackground;
    int mShownValue = 0;
    int mTargetValue = 0;
    float mFadeSpeed = 8.0f;
    float mMoveSpeed = 800.0f;
    VT51::TVec2 mPosition;
    VT51::TVec2 mTextOffset;
    VT51::TVec2 mStartPosition;
    VT51::TVec2 mEndPosition;
    float mAlpha = 1.0f;
    VT51::str mSound;
    bool mNumberShown = false;
    int mNumber = 0;
};
