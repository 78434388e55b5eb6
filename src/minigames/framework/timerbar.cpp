/*
 * The bar is computed from the arguments alone and nothing is kept here: the blink lives on in the
 * fill's alpha and the caller's blinkSpeed, so the caller must pass the same variable each frame.
 * The crop and the landing point come first, the blink last.
 */
#include "minigames/framework/timerbar.h"

#include <algorithm>

#include "ox/texture.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"

using namespace VT51;

namespace {

constexpr float kBlinkFrom = 5.0f;
constexpr float kBlinkLowest = 0.3f;

} // namespace

void mgtimerbar::Update(TSprite& fill, const TSprite& back, float timeLeft, float bonusInFlight, float totalTime,
                        float& blinkSpeed, const str& bonusEndXKey, const str& bonusEndYKey)
{
    const float visible = std::max(0.0f, timeLeft - bonusInFlight);
    const TTexturePtr texture = fill.GetTexture();
    const int width = texture ? int(texture->GetWidth()) : 0;
    const int height = texture ? int(texture->GetHeight()) : 0;
    // With 200 px, 12 s left, 2 s in flight and 40 s in total, 10 s are visible and 50 px are
    // drawn.
    const int shown = totalTime > 0.0f ? int(float(width) * visible / totalTime) : 0;
    fill.mDrawSpec.mSrcRect = TRect(0, 0, shown, height);
    const TVec3& corner = back.mDrawSpec.mMatrix[2];
    if (cDataContainer* data = cDataContainer::GetInstance())
    {
        data->SetFloat(bonusEndXKey, corner.x + float(shown));
        data->SetFloat(bonusEndYKey, corner.y + float(height) * 0.5f);
    }
    // Leaving here skips just the blink; the landing point is already written.
    if (visible > kBlinkFrom)
        return;
    TUtils* utils = TUtils::GetInstance();
    const float tick = utils ? utils->GetTimer(TUtils::kLevelTimeClock).GetTickTime() : 0.0f;
    float& alpha = fill.mDrawSpec.mAlpha;
    alpha += tick * blinkSpeed;
    if (alpha <= kBlinkLowest)
    {
        alpha = kBlinkLowest;
        blinkSpeed = -blinkSpeed;
    }
    else if (alpha >= 1.0f)
    {
        alpha = 1.0f;
        blinkSpeed = -blinkSpeed;
    }
}
