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

using restaurant_test::Where;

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
