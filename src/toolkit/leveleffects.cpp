/*
 * Hands the level's requests to one of two lists of effect pools: the full one, or its first nine
 * types for the floating check. A type missing from both is neither advanced, counted nor deleted
 * here.
 */
#include "toolkit/leveleffects.h"

#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/quality.h"
#include "toolkit/storage.h"

namespace level_effects {

namespace {

using FloatingPools = TStoragePools<TVLFlyText, TVLFXNote, TVLFXHippieHeart, TVLFXEvilNote, TVLFXNoise, TVLFXSnowflake,
                                    TVLFXStar, TVLFXColoredParticle, TVLFXParticle>;
using AllPools =
    TStoragePools<TVLFlyText, TVLFXNote, TVLFXHippieHeart, TVLFXEvilNote, TVLFXNoise, TVLFXSnowflake, TVLFXStar,
                  TVLFXColoredParticle, TVLFXParticle, TFxMoution, TFxFlyImage, TFxFlyPlate, TFxQuality>;

} // namespace

void UpdateAll()
{
    AllPools::UpdateAll();
}

void RemoveLeaving()
{
    AllPools::RemoveLeaving();
}

bool AnyFloating()
{
    return FloatingPools::AnyAlive();
}

bool AnyFlying()
{
    // Plates are not in FloatingPools, so they are asked separately.
    return AnyFloating() || TStoragePools<TFxFlyPlate>::AnyAlive();
}

void DestroyAll()
{
    AllPools::DestroyAll();
}

} // namespace level_effects
