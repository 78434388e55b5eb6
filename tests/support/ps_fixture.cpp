#include "support/ps_fixture.h"

#include "pirateship/sim/scoresys.h"
#include "toolkit/gamerandom.h"

namespace ps_test {

PSTest::PSTest()
    : RestaurantTest(kPirateShip, {"config/levels/version1/tutorial.xml", "config/c_customers_boxes.xml"})
{
}

void PSTest::SetUp()
{
    RestaurantTest::SetUp();
    cRandom::Seed(kRandomSeed);
    TPSScoreSys::Create()->Init();
}

void PSTest::TearDown()
{
    TPSScoreSys::Delete();
    RestaurantTest::TearDown();
}

} // namespace ps_test
