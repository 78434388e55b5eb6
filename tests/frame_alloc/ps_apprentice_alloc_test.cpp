// The pirate ship's apprentice idle at home with working time left plans afresh on every frame
// (six orders in the kitchen list, every station busy): those frames allocate nothing.
#include <gtest/gtest.h>

#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/kitchenorders.h"
#include "progress/userdata.h"
#include "support/alloc_counter.h"
#include "support/ps_fixture.h"

namespace {

using VT51::test::TAllocationCount;

// A kitchen object that is never ready: a busy station.
class TBusyObject : public TPSGameObject
{
public:
    bool IsAIReady() override { return false; }
};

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
    for (int code : {1100, 10100, 20100, 5, 6, 11100})
        TPSKitchenProcessor::GetInstance()->AddOrder(code);
    TBusyObject raw, mainLeft1, mainLeft2, mainRight1, mainRight2, mainRight3, colaLeft, colaRight, ketta;
    TPSKettaApprentice helper;
    for (int y = 0; y < TWalkGrid::kRows; ++y)
        for (int x = 0; x < TWalkGrid::kColumns; ++x)
            helper.WalkGrid().SetWalkable({x, y}, true);
    helper.mRawLeft1 = helper.mRawRight1 = helper.mBatter = &raw;
    helper.mMainLeft1 = &mainLeft1;
    helper.mMainLeft2 = &mainLeft2;
    helper.mMainRight1 = &mainRight1;
    helper.mMainRight2 = &mainRight2;
    helper.mMainRight3 = &mainRight3;
    helper.mColaLeft = &colaLeft;
    helper.mColaRight = &colaRight;
    helper.mKetta = &ketta;
    TUserData::GetInstance()->mLevelData.mApprenticeActive = true;
    const VT51::TVec2 home = TWalkGrid::CalcNetToScreen(TPSKettaApprentice::kHomeCell);
    for (int frame = 0; frame < 2000 && !(helper.GetState() == TPSKettaApprentice::STATE_STAND &&
                                          helper.GetPosition() == home);
         ++frame)
        helper.Update(0.1f);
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
