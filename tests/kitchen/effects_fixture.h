// Kitchen tests whose objects send effects (frosty particles, snowflakes, notes): the effects'
// pools are emptied before the overlay goes, and the pools can be counted.
#pragma once

#include <cstddef>

#include "ox/sprite.h"
#include "support/restaurant_fixture.h"
#include "support/restaurant_play_doubles.h"
#include "toolkit/curveeffects.h"
#include "toolkit/storage.h"

namespace kitchen_test {

// Where a sprite is translated to.
inline VT51::TVec2 Where(const VT51::TSprite& sprite)
{
    return VT51::TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
}

class KitchenEffectsTest : public restaurant_test::RestaurantTest
{
protected:
    void TearDown() override
    {
        TStorage<TVLFXColoredParticle>::DestroyAll();
        TStorage<TVLFXSnowflake>::DestroyAll();
        TStorage<TVLFXNote>::DestroyAll();
        RestaurantTest::TearDown();
    }

    template <class T>
    static size_t Live()
    {
        return TStorage<T>::mHolder.size();
    }

    restaurant_test::TPlayDoubles mPlay;
};

} // namespace kitchen_test
