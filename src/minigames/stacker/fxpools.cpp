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

template <class T>
void Advance()
{
    TStorage<T>::ForEach(&T::Update);
    TStorage<T>::Remove();
}

// The pools in the level's order of updates.
template <class... T>
struct sPools
{
    static void UpdateAll() { (Advance<T>(), ...); }
    static bool AllGone() { return (TStorage<T>::mHolder.empty() && ...); }
    static void DestroyAll() { (TStorage<T>::DestroyAll(), ...); }
};

using StackerPools = sPools<TVLFlyText, cFxFlyImage, cFxMoution, TVLMgFxStars, TVLMgFxBonus, TVLStFxFallImage,
                            TVLStFxFlyImage>;

} // namespace

namespace stacker_fx {

void UpdateAll()
{
    StackerPools::UpdateAll();
}

bool AllGone()
{
    return StackerPools::AllGone();
}

void DestroyAll()
{
    StackerPools::DestroyAll();
}

} // namespace stacker_fx
