#include "minigames/framework/timebar.h"

#include <algorithm>

#include "minigames/framework/fxbonus.h"
#include "ox/drawspec.h"
#include "ox/texture.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr int kLayer = 10;
constexpr float kBlinkFrom = 5.0f;
constexpr float kBlinkLowest = 0.3f;

} // namespace

TVLMgTimeBar::TVLMgTimeBar(const str& folder, const TVec2& position)
{
    mBack = TSprite::Create(kLayer, fx::Texture(folder + "/timer_back"));
    mBack->mDrawSpec.mBlendMode = 0;
    mBack->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven;
    fx::SetTranslation(*mBack, position);
    mFill = TSprite::Create(kLayer, fx::Texture(folder + "/timer"));
    mFill->mDrawSpec.mBlendMode = 0;
    mFill->mDrawSpec.mFlags |= TDrawSpec::kCenterGiven | TDrawSpec::kSourceRect;
    mBack->AddChild(mFill, false);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mBack);
}

TVLMgTimeBar::~TVLMgTimeBar()
{
    fx::RemoveFromOverlay(mBack);
}

void TVLMgTimeBar::Update(float timeLeft, float bonusInFlight, float levelTime, const str& endXKey,
                          const str& endYKey)
{
    const float visible = std::max(0.0f, timeLeft - bonusInFlight);
    const TTexturePtr texture = mFill->GetTexture();
    const int width = texture ? int(texture->GetWidth()) : 0;
    const int height = texture ? int(texture->GetHeight()) : 0;
    const int shown = levelTime > 0.0f ? int(float(width) * visible / levelTime) : 0;
    mFill->mDrawSpec.mSrcRect = TRect(0, 0, shown, height);
    const TVec3& back = mBack->mDrawSpec.mMatrix[2];
    mEnd = TVec2(back.x + float(shown), back.y + float(height) * 0.5f);
    if (cDataContainer* data = cDataContainer::GetInstance())
    {
        data->SetFloat(endXKey, mEnd.x);
        data->SetFloat(endYKey, mEnd.y);
    }
    if (visible > kBlinkFrom)
        return;
    TUtils* utils = TUtils::GetInstance();
    const float tick = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    float& alpha = mFill->mDrawSpec.mAlpha;
    alpha += tick * mBlinkSpeed;
    if (alpha <= kBlinkLowest)
    {
        alpha = kBlinkLowest;
        mBlinkSpeed = -mBlinkSpeed;
    }
    else if (alpha >= 1.0f)
    {
        alpha = 1.0f;
        mBlinkSpeed = -mBlinkSpeed;
    }
}

void TVLMgTimeBar::SendBonus(const str& texture, const TVec2& from, float seconds, const str& key) const
{
    TVLMgFxBonus* heart = new TVLMgFxBonus(texture, from, mEnd, 0.05f, 1.0f, 1.0f, 0.0f);
    heart->SetValue(seconds);
    heart->SetKey(key);
}
