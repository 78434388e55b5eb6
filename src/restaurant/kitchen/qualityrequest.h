// TLRQualityRequest: the bubble a stove or burner shows while it asks for a quality action: a
// cloud whose frames run down with the time left to answer and, inside it, the picture of the
// product concerned, pulsing while the bubble is fully shown. It fades in and out over half a
// second. Its owner places, updates and deletes it; the level never lists it, and it is never hit.
#pragma once

#include <memory>

#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "restaurant/kitchen/object.h"
#include "toolkit/bezierunion.h"

class TLRQualityRequest : public TLRObject
{
public:
    enum eState
    {
        kStateHidden = 0,
        kStateAppearing = 1,
        kStateShown = 2,
        kStateDisappearing = 3,
    };

    static constexpr float kFadeSpeed = 2.0f; // alpha per second

    TLRQualityRequest();
    ~TLRQualityRequest() override;

    eObjectID GetObjectID() const override { return kObjQualityRequest; }
    bool IsObjectID(eObjectID id) const override { return id == kObjQualityRequest; }
    void Update(float seconds) override;
    bool HitTest(const VT51::TPoint& /*point*/) override { return false; }
    void SetLayer(int layer) override;
    void SetPosition(const VT51::TVec2& position) override;

    // Starts appearing unless appearing or shown already.
    void Show();
    // While appearing or shown: hidden at once, or fading out.
    void Hide(bool immediately);
    // The product picture; an empty texture leaves the cloud alone.
    void SetObjectTexture(const VT51::TTexturePtr& texture);
    // The cloud's frame at that part of the wait.
    void SetProgress(float progress);
    void SetState(eState state);

    eState GetState() const { return mState; }
    float GetAlpha() const { return mAlpha; }
    const VT51::TSpritePtr& GetObjectSprite() const { return mObject; }
    const VT51::TAnimatedSpritePtr& GetCloudSprite() const { return mCloud; }

private:
    void ApplyAlpha();

    eState mState = kStateHidden;
    VT51::TSpritePtr mObject;
    VT51::TAnimatedSpritePtr mCloud;
    std::unique_ptr<TBezierFunctionUnion> mBlink;
    float mAlpha = 0.0f;
};
