#include "support/ps_fixture.h"

#include "toolkit/gamerandom.h"

namespace ps_test {

PSTest::PSTest() : RestaurantTest(kPirateShip, {"config/levels/version1/tutorial.xml"}) {}

void PSTest::SetUp()
{
    RestaurantTest::SetUp();
    cRandom::Seed(kRandomSeed);
}

} // namespace ps_test
