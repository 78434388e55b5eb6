// TLRHelpCaller: the phone with which the heroine calls her apprentice. Serving guests earns
// apprentice points, which a gauge beside the phone shows; once the points needed are reached
// the phone rings, and the heroine's call starts the apprentice for his working time, which a
// timer beside the phone counts down; then the gauge fills again. The points, the points needed,
// the gauge value and the apprentice-active flag belong to the working level record of
// TUserData: the phone only reads them, except that calling starts the apprentice. A level
// without an apprentice (points needed 0 or 999999) hides the phone for good.
// Object file "o_help_caller" (always "level1"), keys "texture" (an animation with the
// timelines "fill", "ready" and "work"), "texture_progress_back", "texture_progress",
// "progress_pos", "progress_layer", "texture_timer" (frames from full time to none),
// "timer_pos", "timer_layer".
#pragma once

#include "ox/animatedsprite.h"
#include "progress/leveldata.h"
#include "restaurant/kitchen/object.h"

class TLRHelpCaller : public TLRObject
{
public:
    enum eState
    {
        kStateFill = 0,
        kStateReady = 1,
        kStateWork = 2,
    };

    // Points needed that mean the level has no apprentice.
    static constexpr int kNoApprentice = 999999;

    TLRHelpCaller();
    ~TLRHelpCaller() override;

    eObjectID GetObjectID() const override { return kObjHelpCaller; }
    bool IsObjectID(eObjectID id) const override { return id == kObjHelpCaller; }
    // Fills, or hides everything for a level without an apprentice (by the working record).
    void Init(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root) override;
    // The same by the given record: the shop pictures the level it leads to before that level's
    // record is the working one.
    void InitFor(const VT51::TiXmlElement* level, const VT51::TiXmlElement* root, const TLevelData& record);
    void Update(float seconds) override;
    // Never while hidden.
    bool HitTest(const VT51::TPoint& point) override;
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;
    // The phone, the gauge's frame and the timer.
    void SetTint(const VT51::TColor& color) override;

    // Starts the apprentice and works; the heroine calls only a ringing phone.
    void Call();
    // The entry actions of the state (none while hidden), then the state.
    void SetState(eState state);
    eState GetState() const { return mState; }
    bool IsHidden() const { return !mPhone->IsVisible(); }
    // The gauge at the apprentice gauge value; the phone's position published for the point
    // effects of the score system.
    void UpdateProgress();
    // The timer's frame for the apprentice's time left.
    void UpdateTimer();

    const VT51::TAnimatedSpritePtr& GetPhone() const { return mPhone; }
    const VT51::TSpritePtr& GetGauge() const { return mGauge; }
    const VT51::TSpritePtr& GetGaugeBack() const { return mGaugeBack; }
    const VT51::TAnimatedSpritePtr& GetTimer() const { return mTimer; }

private:
    void PlayTimeline(const char* name);

    eState mState = kStateFill;
    VT51::TAnimatedSpritePtr mPhone;
    VT51::TSpritePtr mGauge;
    VT51::TSpritePtr mGaugeBack;
    VT51::TAnimatedSpritePtr mTimer;
    VT51::TVec2 mGaugePosition;
    VT51::TVec2 mTimerPosition;
    int mGaugeLayer = 1;
    int mTimerLayer = 1;
};
