#include "toolkit/leveleffects.h"

#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/quality.h"
#include "toolkit/storage.h"

namespace level_effects {

namespace {

template <class T>
void Advance()
{
    TStorage<T>::ForEach(&T::Update);
    TStorage<T>::Remove();
}

template <class... T>
void AdvanceEach()
{
    (Advance<T>(), ...);
}

template <class... T>
bool AnyAlive()
{
    return (!TStorage<T>::mHolder.empty() || ...);
}

template <class... T>
void DestroyEach()
{
    (TStorage<T>::DestroyAll(), ...);
}

} // namespace

void UpdateAll()
{
    AdvanceEach<TVLFlyText, TVLFXNote, TVLFXHippieHeart, TVLFXEvilNote, TVLFXNoise, TVLFXSnowflake, TVLFXStar,
                TVLFXColoredParticle, TVLFXParticle, cFxMoution, cFxFlyImage, cFxFlyPlate, cFxQuality>();
}

bool AnyFloating()
{
    return AnyAlive<TVLFlyText, TVLFXNote, TVLFXHippieHeart, TVLFXEvilNote, TVLFXNoise, TVLFXSnowflake, TVLFXStar,
                    TVLFXColoredParticle, TVLFXParticle>();
}

bool AnyFlying()
{
    return AnyFloating() || AnyAlive<cFxFlyPlate>();
}

void DestroyAll()
{
    DestroyEach<TVLFlyText, TVLFXNote, TVLFXHippieHeart, TVLFXEvilNote, TVLFXNoise, TVLFXSnowflake, TVLFXStar,
                TVLFXColoredParticle, TVLFXParticle, cFxMoution, cFxFlyImage, cFxFlyPlate, cFxQuality>();
}

} // namespace level_effects
