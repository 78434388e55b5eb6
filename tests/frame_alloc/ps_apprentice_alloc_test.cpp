// The pirate ship's apprentice idle at home with working time left plans afresh on every frame
// (six orders in the kitchen list, every station busy): those frames allocate nothing. Nor do
// the plans he makes and drops: his errand queue keeps room for the longest plan.
#include <gtest/gtest.h>

#include <array>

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

TEST_F(PSApprenticeAllocations, PlansQueuedAndDroppedAllocateNothing)
{
    // A station that got busy before he reached it: the whole plan is dropped on arrival.
    class TBusyStation : public TPSGameObject
    {
    public:
        bool IsAIReady() override { return false; }
    };
    ps_test::TIdleApprenticeKitchen kitchen;
    TPSKettaApprentice& helper = kitchen.Helper();
    std::array<TBusyStation, TPSKettaApprentice::kMostErrandsPlanned> stations;

    size_t allocations = 0;
    {
        TAllocationCount count;
        for (size_t errands = 1; errands <= stations.size(); ++errands)
        {
            for (size_t i = 0; i < errands; ++i)
                helper.AddObject(&stations[i]);
            EXPECT_EQ(helper.GetQueue().size(), errands);
            helper.Action();
            EXPECT_TRUE(helper.GetQueue().empty());
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);
}

} // namespace
