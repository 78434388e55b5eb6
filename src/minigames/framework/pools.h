// The effect pools a minigame level runs, handled as one list of types: every pooled effect
// class has an Update step and lives in TStorage<T> until it asks to go.
#pragma once

#include "toolkit/storage.h"

namespace mg_pools {

// Each pool in the order given: every live member takes its step, then those that asked to go
// are deleted.
template <class... TEffects>
void UpdateAll()
{
    ((TStorage<TEffects>::ForEach(&TEffects::Update), TStorage<TEffects>::Remove()), ...);
}

// Destroys every live member of each pool, in the order given.
template <class... TEffects>
void DestroyAll()
{
    (TStorage<TEffects>::DestroyAll(), ...);
}

template <class... TEffects>
bool AllEmpty()
{
    return (TStorage<TEffects>::mHolder.empty() && ...);
}

} // namespace mg_pools
