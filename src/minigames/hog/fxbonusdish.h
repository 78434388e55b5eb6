// TVLHogFxBonusDish: the dish earned by finding every object. It waits out its delay, then
// flashes in with stars and a sound while its curve set ("dish_alpha", "flash_alpha") plays, and
// then sends the dish off as a TVLHogFxFlyImage to the reward picture, where it counts as one
// more set. It lives in its pool, TStorage<TVLHogFxBonusDish, 0>, which the level updates and
// empties; it runs on the game clock.
#pragma once

#include <memory>

#include "minigames/framework/fxstars.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/bezierunion.h"

class TVLHogFxBonusDish
{
public:
    enum ePhase
    {
        kWaiting = 0,
        kFlashing = 1,
        kSent = 2,
    };

    TVLHogFxBonusDish(const VT51::str& picture, const VT51::TVec2& position, const VT51::TVec2& target, float delay);
    virtual ~TVLHogFxBonusDish();
    TVLHogFxBonusDish(const TVLHogFxBonusDish&) = delete;
    TVLHogFxBonusDish& operator=(const TVLHogFxBonusDish&) = delete;

    virtual void Update();

    int GetPhase() const { return mPhase; }
    const VT51::TSpritePtr& GetDish() const { return mDish; }
    const VT51::TSpritePtr& GetFlash() const { return mFlash; }
    TVLMgFxStars* GetStars() const { return mStars.get(); }

private:
    VT51::TSpritePtr mDish;
    VT51::TSpritePtr mFlash;
    VT51::str mPicture;
    int mPhase = kWaiting;
    float mDelay = 0.0f;
    VT51::TVec2 mPosition;
    VT51::TVec2 mTarget;
    std::unique_ptr<TBezierFunctionUnion> mCurves;
    TVLMgFxStars::THandle mStars;
};
