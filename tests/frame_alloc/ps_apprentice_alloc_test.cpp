// The pirate ship's apprentice idle at home with working time left plans afresh on every frame
// (six orders in the kitchen list, every station busy): those frames allocate nothing.
#include <gtest/gtest.h>

#include "pirateship/sim/kitchenorders.h"
#include "support/alloc_counter.h"
#include "support/ps_fixture.h"
#include "support/ps_idle_apprentice.h"

namespace {

using VT51::test::TAllocationCount;

class PSApprenticeAllocations : public ps_test::PSTest
{
protected:
    void SetUp() override
    {
        ps_test::PSTest::SetUp();
        TPSKitchenProcessor::Create();
    }
    void TearDown() override
    {
        TPSKitchenProcessor::Destroy();
        ps_test::PSTest::TearDown();
    }
};

TEST_F(PSApprenticeAllocations, IdleFramesAtHomeWithTimeLeftAllocateNothing)
{
    ps_test::TIdleApprenticeKitchen kitchen;
    TPSKettaApprentice& helper = kitchen.Helper();
    const VT51::TVec2 home = ps_test::TIdleApprenticeKitchen::Home();
    ASSERT_TRUE(kitchen.WalkHome(0.1f));
    ASSERT_EQ(helper.GetPosition(), home);
    ASSERT_GT(helper.GetShiftLeft(), 1.0f);
    helper.Update(0.02f); // the first frame at home settles his picture

    size_t allocations = 0;
    {
        TAllocationCount count;
        for (int frame = 0; frame < 50; ++frame)
            helper.Update(0.02f);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(helper.GetQueue().empty()) << "nothing he could do";
    EXPECT_EQ(helper.GetPosition(), home);
}

} // namespace
