// TPSCloud: a pirate-ship guest's order bubble. A speech bubble showing the wanted item's
// picture; it fades in and out, pulses while the order blinks (the heroine carries what the
// guest asked for) and can run a progress animation once through its frames over a given time.
// The main station's bubble is bare: no bubble or glow picture, only the item and the progress.
//
//   cloud.SetItem(order, false); cloud.Show();   // fades in over about 0.2 s
//   every frame: cloud.Update(dt);
//   cloud.GetItem();                              // empty while a fade runs
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "pirateship/sim/gameobject.h"
#include "toolkit/bezierunion.h"

class TPSItem;

class TPSCloud : public TPSGameObject
{
public:
    // Fade speed in opacity per second: a full fade lasts 1 / 5.1 s.
    static constexpr float kFadeSpeed = 5.1f;
    static constexpr float kGlowAlpha = 0.7f;
    // From this opacity on a bubble reads as shown: its pictures take taps.
    static constexpr float kDrawnAlpha = 0.5f;

    explicit TPSCloud(bool bare);
    ~TPSCloud() override;

    int GetObjectID() const override { return kPsObjectCloud; }
    // Fading, the pulse (on the interface clock, so it stands while that clock is paused) and the
    // progress animation.
    void Update(float dt) override;
    // Bubble on the layer, glow and progress one up, item two up: the item shows over the progress.
    void SetLayer(int layer) override;
    // The order; the empty item while the bubble fades in or out.
    TPSItemInfo GetItem() override;
    void SetPosition(const VT51::TVec2& position) override;
    // The bubble's size at rest, a share of its picture's (1 when not given): the deck's seats
    // stand closer than the pictures are wide. The pulse and SetScale grow it from there.
    void SetSize(float size);
    // Bubble, glow and item, times the size at rest; the progress animation keeps its size.
    void SetScale(float scale) override;

    using TPSGameObject::SetItem;
    // Shows the item's picture; the flag is not looked at.
    virtual bool SetItem(TPSItemInfo item, bool unused);

    void Show();
    // Also stops the blink and hides the progress animation.
    void Hide();
    void SetOrderBlink(bool on);
    // Runs the progress animation from its first frame to its last over the seconds; it then stays
    // on the frame shown last. No time (0 or less) shows the last frame at once.
    void SetBlinkProgress(float seconds);
    // Bubble, item and progress; the glow keeps its own opacity.
    void SetAlpha(float alpha);
    // Mirrors the bubble and its glow both ways (the guest stands on the right of its bubble).
    void SetLeftDir(bool left);

    bool IsShowing() const { return mShowing; }
    bool IsHiding() const { return mHiding; }
    bool IsBlinking() const { return mBlinking; }
    float GetAlpha() const { return mBubble->mDrawSpec.mAlpha; }
    // Whether the point lies on the bubble as the player sees it drawn: while it shows at least
    // half opaque (one fading out or not yet in shows nothing to aim at), on a drawn pixel of its
    // bubble, its filling cloud or the item it asks for. Its owner takes the tap there.
    bool DrawnCovers(const VT51::TPoint& point) const;
    const VT51::TSpritePtr& GetBubbleSprite() const { return mBubble; }
    const VT51::TSpritePtr& GetGlowSprite() const { return mGlow; }
    const VT51::TAnimatedSpritePtr& GetProgressSprite() const { return mProgress; }
    TPSItem& GetItemPicture() { return *mItemPicture; }

    // The steps every order bubble takes. One frame of a fade in or out (at most one flag set):
    // the new opacity, and the flag of a fade that ends cleared.
    static float FadeStep(float alpha, float dt, bool& showing, bool& hiding);
    // One step of the pulse on the interface clock, so it stands while that clock is paused: the
    // scale to show. The curves start again once complete.
    static float PulseStep(TBezierFunctionUnion& curves);

private:
    VT51::TSpritePtr mBubble;
    VT51::TSpritePtr mGlow;
    std::unique_ptr<TPSItem> mItemPicture;
    float mSize = 1.0f;
    bool mShowing = false;
    bool mHiding = false;
    bool mBlinking = false;
    std::unique_ptr<TBezierFunctionUnion> mBlinkCurves;
    bool mProgressRunning = false;
    float mProgressDuration = 0.0f;
    float mProgressElapsed = 0.0f;
    VT51::TAnimatedSpritePtr mProgress;
};
