// The effect pools a minigame level runs, named once as a list of effect classes: every frame
// each pool in turn updates its members and deletes those that asked to go; the level is
// finished only when all are empty; it destroys them all when it goes.
//
//   using TLevelPools = TVLMgPools<TVLFlyText, cFxMoution, TVLMgFxBonus>;
//   TLevelPools::Update();
#pragma once

#include "toolkit/storage.h"

template <class... TEffects>
struct TVLMgPools
{
    // Pool by pool, in the list's order.
    static void Update() { ((TStorage<TEffects>::ForEach(&TEffects::Update), TStorage<TEffects>::Remove()), ...); }
    static bool Empty() { return (TStorage<TEffects>::mHolder.empty() && ...); }
    static void Destroy() { (TStorage<TEffects>::DestroyAll(), ...); }
};
