/*
 * Builds the pirate-ship layers on top of the restaurant ground and takes them down in reverse.
 * Each SetUp calls its base first and each TearDown calls it last, so the score system and the
 * scene utilities exist only while the ground does.
 */
#include "support/ps_fixture.h"

#include "pirateship/sim/scoresys.h"
#include "shell/utils.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/gamerandom.h"
#include "toolkit/moution.h"
#include "toolkit/storage.h"

namespace ps_test {

PSTest::PSTest() : RestaurantTest(kPirateShip, {"config/levels/version1/tutorial.xml", "config/c_customers_boxes.xml"})
{
}

void PSTest::SetUp()
{
    RestaurantTest::SetUp();
    TGameRandom::Seed(kRandomSeed);
    TPSScoreSys::Create()->Init();
}

void PSTest::TearDown()
{
    // The texts, images and trails the score system sent flying.
    TStorage<TVLFlyText>::DestroyAll();
    // These storages are shared by the whole program: what is left in them would still be there in
    // the next test.
    TStorage<TFxFlyImage>::DestroyAll();
    TStorage<TFxMoution>::DestroyAll();
    // The hearts and noise marks of the guests' moods.
    TStorage<TVLFXHippieHeart>::DestroyAll();
    TStorage<TVLFXNoise>::DestroyAll();
    TPSScoreSys::Delete();
    RestaurantTest::TearDown();
}

void PSInterfaceClockTest::SetUp()
{
    PSTest::SetUp();
    TUtils::Create();
}

void PSInterfaceClockTest::TearDown()
{
    TUtils::Delete();
    PSTest::TearDown();
}

void PSInterfaceClockTest::ClockFrame(uint32_t ms, const std::function<void(float)>& update)
{
    // The timers move before the update, so it sees this frame's clock.
    Frame(ms, [&](float dt) {
        TUtils::GetInstance()->UpdateTimers();
        update(dt);
    });
}

} // namespace ps_test
