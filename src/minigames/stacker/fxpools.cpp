/*
 * Binds the seven effect types into one pool list, so that updating, the check for live effects
 * and deletion run over the same set; a type added to the list joins all three.
 */
#include "minigames/stacker/fxpools.h"

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "minigames/stacker/fxfallimage.h"
#include "minigames/stacker/fxflyimage.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

namespace {

// In the level's order of updates.
using StackerPools =
    TStoragePools<TVLFlyText, TFxFlyImage, TFxMoution, TVLMgFxStars, TVLMgFxBonus, TVLStFxFallImage, TVLStFxFlyImage>;

} // namespace

namespace stacker_fx {

void UpdateAll()
{
    StackerPools::UpdateAll();
}

bool AllGone()
{
    return !StackerPools::AnyAlive();
}

void DestroyAll()
{
    StackerPools::DestroyAll();
}

} // namespace stacker_fx
