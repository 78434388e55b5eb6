// TCText: a localised text of a menu scene that waits for its start time, fades in, stays for
// its visible time and fades out. It is not part of the picture tree: its sprite's own placement
// holds its centre and its present opacity.
//
//   [TEXT_1]
//   string = menu_presents    position = "512 600"    start_time = 1    visible_time = 1.5
#pragma once

#include "menus/scene/deepobj.h"
#include "ox/str.h"
#include "ox/textsprite.h"
#include "toolkit/ini.h"

class TCText final : public TDeepObj
{
public:
    enum eState
    {
        kWaiting,
        kFadingIn,
        kShown,
        kFadingOut,
        kDone
    };
    static constexpr float kDefaultSpeed = 5.0f;
    static constexpr int kDefaultWidth = 1024;

    // The speeds fall back to the scene's, which fall back to the default.
    TCText(const TIni& ini, const VT51::str& section, float sceneShowSpeed, float sceneHideSpeed);

    float GetDeep() const override { return mDeep; }
    void Draw() override;

    // Advances by dt seconds; each call moves at most one state on.
    void Update(float dt);
    // Waiting again from time 0, invisible.
    void Stop();

    int GetState() const { return mState; }
    float GetOpacity() const { return mSprite->mDrawSpec.mAlpha; }
    const VT51::TTextSpritePtr& GetSprite() const { return mSprite; }

private:
    float mTime = 0.0f;
    float mStartTime;
    float mHideTime;
    int mState = kWaiting;
    float mShowSpeed;
    float mHideSpeed;
    float mDeep;
    VT51::TTextSpritePtr mSprite;
};
