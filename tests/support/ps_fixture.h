// The ground every pirate-ship test stands on: the restaurant ground (asset pack, resource
// manager, progress and statistics, overlay, counted sounds, a game timer on a fake platform
// clock, a headless 1024 x 768 drawing context) with the pirate ship (world 1) as the current
// world and its folder "config/pirate_ship" loaded, and the game's random numbers seeded afresh
// for every test, so touch-area colours and other draws repeat.
//
//   class ItemTest : public ps_test::PSTest {};
//   Frame(100, [&](float dt) { plate.Update(dt); });   // time moves, objects update, overlay draws
#pragma once

#include "support/restaurant_fixture.h"

namespace ps_test {

constexpr int kPirateShip = 1;
constexpr uint32_t kRandomSeed = 1234;

class PSTest : public restaurant_test::RestaurantTest
{
public:
    // The element of an object file of the pirate ship: the root's child "level" + number (the
    // root itself for level 0); null when the file or the element is missing.
    using RestaurantTest::ObjectLevel;
    using RestaurantTest::ObjectRoot;

protected:
    PSTest();

    void SetUp() override;
};

} // namespace ps_test
