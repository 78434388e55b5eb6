// TVLHogFxCollectImage: a found object's picture flying in two legs, from where it lay to a
// middle point and from there to the status panel's collect target, each leg played on its own
// curve set ("pos_x", "pos_y" as percent of the way, "scale" in percent), leaving fading copies
// (TFxMoution) and two star effects (TVLMgFxStars) behind. On landing it adds 1 to
// "hog_mg_item_collected". It lives in its pool, TStorage<TVLHogFxCollectImage, 0>, which the
// level updates and empties; it runs on the game clock.
#pragma once

#include <memory>

#include "minigames/framework/fxstars.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"

class TVLHogFxCollectImage
{
public:
    enum ePhase
    {
        kFirstLeg = 0,
        kTurning = 1,
        kSecondLeg = 2,
        kLanded = 3,
    };

    TVLHogFxCollectImage(const VT51::str& picture, const VT51::TVec2& start, const VT51::TVec2& middle,
                         const VT51::TVec2& target);
    virtual ~TVLHogFxCollectImage();
    TVLHogFxCollectImage(const TVLHogFxCollectImage&) = delete;
    TVLHogFxCollectImage& operator=(const TVLHogFxCollectImage&) = delete;

    virtual void Update();

    // A leg starts at `from` with the curves' first scale.
    void StartFly(const VT51::TVec2& from, const VT51::TVec2& to, TBezierFunctionUnion* curves);
    // One step of a leg; true when its curves are over.
    bool Fly(const VT51::TVec2& from, const VT51::TVec2& to, TBezierFunctionUnion* curves, float dt);
    void UpdateMotionBlur(float dt);
    void UpdateDrawspec();

    int GetPhase() const { return mPhase; }
    const VT51::TSpritePtr& GetSprite() const { return mSprite; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    float GetScale() const { return mScale; }
    TVLMgFxStars* GetStars(int index) const { return mStars[index].get(); }

private:
    VT51::TSpritePtr mSprite;
    VT51::str mPicture;
    int mPhase = kFirstLeg;
    VT51::TVec2 mPosition;
    float mScale = 1.0f;
    float mRotation = 0.0f;
    VT51::TVec2 mStart;
    VT51::TVec2 mMiddle;
    VT51::TVec2 mTarget;
    std::unique_ptr<TBezierFunctionUnion> mFirstLeg;
    std::unique_ptr<TBezierFunctionUnion> mSecondLeg;
    float mTrailTimer = 0.04f;
    float mTrailPeriod = 0.04f;
    // The stars belong to their own pool, which deletes them once they have run out.
    TVLMgFxStars::THandle mStars[2];
};
