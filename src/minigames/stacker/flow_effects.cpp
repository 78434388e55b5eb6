// The effects of the stacker's catches: collected products flying to the dish, products knocked
// off by a bad catch thrown aside, the bomb's explosion, and the heart that carries a run's bonus
// time to the timer bar.
#include <algorithm>
#include <cmath>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"
#include "progress/datacontainer.h"
#include "toolkit/fxsupport.h"

using namespace VT51;

namespace {

constexpr float kTrailPeriod = 0.05f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;
constexpr int kExplosionLayer = 5500;
constexpr int kSparklesLayer = 5490;

} // namespace

void TVLStackerLevel::CreateFlyProductEffect(const TVLStackerProduct& product)
{
    new TVLStFxFlyImage(product.GetPicture(), product.GetPosition(), mDishPosition, kTrailPeriod, 1.0f, 1.0f, 0.0f);
}

void TVLStackerLevel::ThrowImage(const str& picture, const TVec2& position, float speed)
{
    // Thrown to one side, never within 30 degrees of straight down (y grows downwards), spinning
    // either way.
    const float side = Unit() < 0.5f ? -1.0f : 1.0f;
    const float turn = Unit() < 0.5f ? -1.0f : 1.0f;
    const float angle = (90.0f + side * (30.0f + 90.0f * Unit())) * kDegrees;
    const float spin = turn * (120.0f + 240.0f * Unit()) * kDegrees;
    const TVec2 velocity(std::cos(angle) * speed, std::sin(angle) * speed);
    new TVLStFxFallImage(picture, position, velocity, spin, 0.0f, kTrailPeriod);
}

void TVLStackerLevel::CreateFallProductEffect(const TVLStackerProduct& caught)
{
    const float speed = caught.GetFallSpeed();
    ThrowImage(caught.GetPicture(), caught.GetPosition(), speed);
    const size_t count = std::min(size_t(caught.GetPower()), mPlate.size());
    for (size_t i = mPlate.size() - count; i < mPlate.size(); ++i)
        ThrowImage(mPlate[i]->GetPicture(), mPlate[i]->GetPosition(), speed);
    if (caught.GetPower() < mProductsPerOrder)
    {
        fx::PlaySound("audio/sfx/minigame_stacker/catch_bad");
        return;
    }
    // A bomb: its power reaches a whole order.
    fx::PlaySound("audio/sfx/minigame_stacker/catch_bomb");
    (new TVLMgFxStars("fx/mg_stacker_bomb_explosion.lua", kExplosionLayer))->SetPosition(caught.GetPosition());
    (new TVLMgFxStars("fx/mg_stacker_bomb_sparkles.lua", kSparklesLayer))->SetPosition(caught.GetPosition());
}

void TVLStackerLevel::CreateTimeBonusEffect(const TVec2& position, float bonus)
{
    mTimeLeft += bonus;
    // The bar leaves the bonus out until the heart lands and takes it off this key.
    TDataContainer* data = TDataContainer::GetInstance();
    if (data)
        data->SetFloat(stkeys::kCurrTimeBonus, data->GetFloat(stkeys::kCurrTimeBonus, 0.0f) + bonus);
    const TVec2 barEnd(stkeys::ReadFloat(stkeys::kBonusEndX), stkeys::ReadFloat(stkeys::kBonusEndY));
    TVLMgFxBonus* heart = new TVLMgFxBonus("minigame_stacker/heart", position, barEnd, kTrailPeriod, 1.0f, 1.0f, 0.0f);
    heart->SetValue(bonus);
    heart->SetKey(stkeys::kCurrTimeBonus);
}
