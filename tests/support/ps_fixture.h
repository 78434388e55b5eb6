// The ground every pirate-ship test stands on: the restaurant ground (asset pack, resource
// manager, progress and statistics, overlay, counted sounds, a game timer on a fake platform
// clock, a headless 1024 x 768 drawing context) with the pirate ship (world 1) as the current
// world and its folder "config/pirate_ship" loaded, and the game's random numbers seeded afresh
// for every test (the ground seeds the platform's), so touch-area colours, guests' orders and
// other draws repeat. ObjectRoot and ObjectLevel read
// the pirate ship's object files. The score system is made afresh on the pack's scores for every
// test, as a level makes it.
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
protected:
    PSTest();

    void SetUp() override;
    void TearDown() override;
};

// The same ground with the scene utilities, whose interface clock drives the order bubbles' pulse.
class PSInterfaceClockTest : public PSTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the scene clocks (the interface clock among them) move on, then the update.
    void ClockFrame(uint32_t ms, const std::function<void(float)>& update);
    // A sprite's uniform scale.
    static float ScaleOf(const VT51::TSpritePtr& sprite) { return sprite->mDrawSpec.mMatrix[0].x; }
};

} // namespace ps_test
