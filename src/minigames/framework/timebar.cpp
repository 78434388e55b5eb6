/*
 * Update turns the seconds left into a pixel width, crops the fill picture to it and publishes the
 * landing point from the same width, so the hearts' target and the drawn edge agree. It also
 * drives Blink, whose state between frames is the fill's alpha and the signed blink speed. Only
 * the back picture is handed to the overlay and taken out again; the fill hangs on it as a child.
 */
#include "minigames/framework/timebar.h"

#include <algorithm>

#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/texture.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr float kBlinkFrom = 5.0f;
constexpr float kBlinkLowest = 0.3f;

} // namespace

TVLMgTimeBar::TVLMgTimeBar(const str& backTexture, const str& fillTexture, int backLayer, int fillLayer,
                           const TVec2& position, const str& landingKeyX, const str& landingKeyY)
    : mLandingKeyX(landingKeyX), mLandingKeyY(landingKeyY)
{
    mBack = TSprite::Create(backLayer, fx::Texture(backTexture));
    mBack->mDrawSpec.mBlendMode = 0;
    mBack->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven;
    fx::SetTranslation(*mBack, position);
    mFill = TSprite::Create(fillLayer, fx::Texture(fillTexture));
    mFill->mDrawSpec.mBlendMode = 0;
    // kSourceRect goes with the rectangle that Update rewrites to crop the picture.
    mFill->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect;
    mBack->AddChild(mFill, false);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBack);
}

TVLMgTimeBar::~TVLMgTimeBar()
{
    fx::RemoveFromOverlay(mBack);
}

void TVLMgTimeBar::Update(float timeLeft, float totalTime, float bonusInFlight)
{
    // With 3 s left and a 5 s bonus in flight the difference is -2, and the floor makes it 0 so
    // the width cannot go negative.
    const float shown = std::max(0.0f, timeLeft - bonusInFlight);
    const TTexturePtr texture = mFill->GetTexture();
    const int width = texture ? int(texture->GetWidth()) : 0;
    const int height = texture ? int(texture->GetHeight()) : 0;
    // A 300 px picture with 15 of 60 s shown gives 75 px; fractions of a pixel are cut off.
    const int fill = totalTime > 0.0f ? int(float(width) * shown / totalTime) : 0;
    mFill->mDrawSpec.mSrcRect = TRect(0, 0, fill, height);
    if (shown <= kBlinkFrom)
        Blink();
    if (TDataContainer* data = TDataContainer::GetInstance())
    {
        const TVec3& back = mBack->mDrawSpec.mMatrix[2];
        data->SetFloat(mLandingKeyX, back.x + float(fill));
        data->SetFloat(mLandingKeyY, back.y + float(height) * 0.5f);
    }
}

void TVLMgTimeBar::Blink()
{
    TUtils* utils = TUtils::GetInstance();
    const float tick = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    float& alpha = mFill->mDrawSpec.mAlpha;
    alpha += tick * mBlinkSpeed;
    if (alpha <= kBlinkLowest)
    {
        // Alpha is put exactly on the limit before the speed turns, so the next step moves away
        // from it. From 0.32, a tick of 0.02 s at -2.7 gives 0.266, which becomes 0.3 with the
        // speed at +2.7.
        alpha = kBlinkLowest;
        mBlinkSpeed = -mBlinkSpeed;
    }
    else if (alpha >= 1.0f)
    {
        alpha = 1.0f;
        mBlinkSpeed = -mBlinkSpeed;
    }
}
