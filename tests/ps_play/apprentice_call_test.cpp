// The layout's button that calls the apprentice shows only while he can be called: full points
// and idle; the layout's other windows and a layout without the button are left alone.
#include <gtest/gtest.h>

#include <memory>

#include "ox/window.h"
#include "pirateship/play/apprenticecall.h"
#include "progress/userdata.h"
#include "support/ps_fixture.h"

using namespace VT51;

namespace ps_test {
namespace {

class ApprenticeCall : public PSTest
{
protected:
    void SetUp() override
    {
        PSTest::SetUp();
        mButton->SetName(str(kApprenticeCallButton));
        mButton->SetFlag(TWindow::kVisible, true);
        mHolder->AdoptChild(mButton, false); // at depth two, as under a layout's group
        mRoot->AdoptChild(mHolder, false);
        mOther->SetName(str("cheat"));
        mOther->SetFlag(TWindow::kVisible, true);
        mRoot->AdoptChild(mOther, false);
    }
    void TearDown() override
    {
        mRoot.reset(); // with its children, while the ground stands
        PSTest::TearDown();
    }

    void Points(int needed, int collected, bool active)
    {
        TLevelData& record = TUserData::GetInstance()->mLevelData;
        record.mApprenticePoints = needed;
        record.mApprenticePointsCollected = collected;
        record.mApprenticeActive = active;
    }

    std::unique_ptr<TWindow> mRoot = std::make_unique<TWindow>();
    TWindow* mHolder = new TWindow; // owned by the root
    TWindow* mButton = new TWindow;
    TWindow* mOther = new TWindow;
};

TEST_F(ApprenticeCall, ShowsWhileThePointsAreFullAndHeIsIdle)
{
    struct TCase
    {
        int needed, collected;
        bool active, shown;
    } const cases[] = {{20, 3, false, false},
                       {20, 20, false, true},
                       {20, 20, true, false},
                       {0, 0, false, false},
                       {20, 21, false, true}};
    for (const TCase& c : cases)
    {
        Points(c.needed, c.collected, c.active);
        ShowApprenticeCall(mRoot.get());
        EXPECT_EQ(c.shown, mButton->IsVisible()) << c.collected << " of " << c.needed << (c.active ? ", at work" : "");
        EXPECT_TRUE(mOther->IsVisible());
    }
}

TEST_F(ApprenticeCall, ALayoutWithoutTheButtonOrNoWindowIsLeftAlone)
{
    Points(20, 20, false);
    TWindow bare;
    const uint32_t flags = bare.GetFlags();
    ShowApprenticeCall(&bare);
    ShowApprenticeCall(nullptr);
    EXPECT_EQ(flags, bare.GetFlags());
    TUserData::Delete();
    ShowApprenticeCall(mRoot.get());
    EXPECT_FALSE(mButton->IsVisible()) << "no progress: nothing to call";
    TUserData::Create(nullptr, nullptr); // the ground deletes it again
}

} // namespace
} // namespace ps_test
