/*
 * Runs a text through its states by its own clock and keeps the present opacity in the sprite's
 * mDrawSpec. Update changes state and opacity, Draw only shows them, and Stop returns both to the
 * start.
 */
#include "menus/scene/scenetext.h"

#include "menus/scene/scenevalues.h"
#include "menus/localtext.h"

using VT51::str;

namespace {

constexpr unsigned kBoxHeight = 768;
constexpr unsigned kLineHeight = 10;
constexpr unsigned kCentred = 1 | 4; // horizontally and vertically

} // namespace

TCText::TCText(const TIni& ini, const str& section, float sceneShowSpeed, float sceneHideSpeed)
    : mStartTime(menuscene::ReadFloat(ini, section, "start_time")),
      mHideTime(mStartTime + menuscene::ReadFloat(ini, section, "visible_time")),
      mShowSpeed(menuscene::ReadFloatOr(ini, section, "show_speed", sceneShowSpeed)),
      mHideSpeed(menuscene::ReadFloatOr(ini, section, "hide_speed", sceneHideSpeed)),
      mDeep(menuscene::ReadFloat(ini, section, "deep"))
{
    // A width of 0 or less would turn into a useless or huge unsigned value, so it becomes the
    // default.
    const int width = menuscene::ReadInt(ini, section, "width", kDefaultWidth);
    mSprite = VT51::TTextSprite::Create(unsigned(width > 0 ? width : kDefaultWidth), kBoxHeight, 0, str(), kLineHeight,
                                        VT51::TColor(0, 0, 0, 1), 0);
    mSprite->SetText(LocalText(ini.Get(section, "string")));
    mSprite->mDrawSpec = VT51::TDrawSpec(menuscene::ReadPair(ini, section, "position"), 0.0f);
    mSprite->SetFlags(kCentred);
}

void TCText::Update(float dt)
{
    mTime += dt;
    float& opacity = mSprite->mDrawSpec.mAlpha;
    // With start_time 1, visible_time 1.5 and speed 5, the text starts to fade in at 1, is opaque
    // about 0.2 seconds later and starts to fade out at 2.5. The visible time thus includes the
    // fade in, but a slow fade in is finished first even when mHideTime has passed.
    switch (mState)
    {
    case kWaiting:
        if (mTime >= mStartTime)
            mState = kFadingIn;
        break;
    case kFadingIn:
        opacity += dt * mShowSpeed;
        if (opacity >= 1.0f)
        {
            opacity = 1.0f;
            mState = kShown;
        }
        break;
    case kShown:
        if (mTime >= mHideTime)
            mState = kFadingOut;
        break;
    case kFadingOut:
        opacity -= dt * mHideSpeed;
        if (opacity <= 0.0f)
        {
            opacity = 0.0f;
            mState = kDone;
        }
        break;
    default: break;
    }
}

void TCText::Stop()
{
    mTime = 0.0f;
    mState = kWaiting;
    mSprite->mDrawSpec.mAlpha = 0.0f;
}

void TCText::Draw()
{
    if (mState != kWaiting)
        mSprite->Draw(VT51::TDrawSpec(), -1);
}
