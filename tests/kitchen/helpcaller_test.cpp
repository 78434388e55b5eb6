// The apprentice's phone: it follows the apprentice values of the working level record (points
// fill its gauge, a full gauge rings, the call starts the apprentice, his time runs down its
// timer) and publishes its position for the score system's point effects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/helpcaller.h"
#include "support/restaurant_level_parts.h"
#include "toolkit/flytext.h"

using kitchen_test::KitchenEffectsTest;
using kitchen_test::TParsedXml;
using VT51::TPoint;

namespace {

// The log ride's phone at (970, 250) with the coffee machine's 12 x 100 bar as its gauge.
constexpr const char* kPhone = R"(<level1 pos="970 250" texture="restaurants/log_ride/kitchen/phone"
    texture_progress_back="restaurants/log_ride/kitchen/phone_progress_back"
    texture_progress="restaurants/log_ride/kitchen/progress_coffee" progress_pos="-46 0" progress_layer="1"
    texture_timer="restaurants/log_ride/kitchen/phone_timer" timer_pos="0 -56" timer_layer="2">
  <bbox x1="-32" y1="-32" x2="32" y2="-32" x3="32" y3="32" x4="-32" y4="32"/>
</level1>)";

// Drives a phone through filling, ready and working by writing the working level record and
// running frames, then reads back its state, sprites and hit area. Make fills in the record before
// it builds the phone from the XML text, and Frames updates the phone alone, so the tests play the
// part of the level and the apprentice by changing the record between frames. Enough points make a
// filling phone ready on its next update, a visit or Call sets it working, and a cleared active
// flag sends it back to filling. Fly texts and the data container are global, so TearDown has to
// remove them after each test.
class KitchenHelpCaller : public KitchenEffectsTest
{
protected:
    void TearDown() override
    {
        // The phone goes first, while the storage and the container it works with still exist. The
        // container was created with a bare pointer to the database, so it must be deleted before
        // mPrefs frees that database.
        mPhone.reset();
        TStorage<TVLFlyText>::DestroyAll();
        TDataContainer::Delete();
        mPrefs.reset();
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "");
        KitchenEffectsTest::TearDown();
    }
    TLevelData& Record() { return TUserData::GetInstance()->mLevelData; }
    // A level granting the points, with the points collected so far.
    void Make(int needed, int collected = 0)
    {
        Record().mApprenticePoints = needed;
        Record().mApprenticePointsCollected = collected;
        // The document is kept in a member, not a local, so the element handed to Init and
        // SetupPos stays valid after Make returns.
        mXml = std::make_unique<TParsedXml>(kPhone);
        mPhone = std::make_unique<TLRHelpCaller>();
        mPhone->Init(mXml->Root(), nullptr);
        mPhone->SetupPos(mXml->Root());
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(100, [this](float dt) { mPhone->Update(dt); });
    }
    // A data container over a database that never writes its file.
    void WithDataContainer()
    {
        VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "SGVscENhbGxlcg==");
        mPrefs = std::make_unique<VT51::TPrefsDB>(false);
        TDataContainer::Create(mPrefs.get());
    }
    // The gauge shows its share by moving the top of its source rectangle while the bottom stays
    // at 100: a top of 75 leaves rows 75 to 100, a quarter of the bar.
    int GaugeTop() const { return mPhone->GetGauge()->mDrawSpec.mSrcRect.top; }

    std::unique_ptr<VT51::TPrefsDB> mPrefs;
    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRHelpCaller> mPhone;
};

TEST_F(KitchenHelpCaller, ALevelWithoutAnApprenticeShowsNothingAndIsNeverHit)
{
    // Collected equals needed in both cases, so a plain comparison such as 0 >= 0 would take the
    // gauge for full. The phone must stay inert all the same.
    for (int needed : {0, TLRHelpCaller::kNoApprentice})
    {
        Make(needed, needed);
        Frames(2);
        EXPECT_TRUE(mPhone->IsHidden()) << needed;
        EXPECT_FALSE(mPhone->GetPhone()->IsVisible());
        EXPECT_FALSE(mPhone->GetGaugeBack()->IsVisible()) << "the gauge is drawn through its frame";
        EXPECT_FALSE(mPhone->GetTimer()->IsVisible());
        EXPECT_FALSE(mPhone->HitTest(TPoint(970, 250)));
        EXPECT_FALSE(restaurant_test::VisitHelpCaller(*mPhone));
        mPhone->SetState(TLRHelpCaller::kStateReady);
        EXPECT_EQ(TLRHelpCaller::kStateFill, mPhone->GetState()) << "inert";
        EXPECT_FALSE(mPhone->GetTimer()->IsVisible());
    }
}

// Init leaves the phone filling even with 10 of 10 points. The step to ready is taken in Update,
// so it shows only after one frame, and the timer then waits on frame 0 until the call.
TEST_F(KitchenHelpCaller, PointsAlreadyAtTheNeedRingOnTheFirstFrame)
{
    Make(10, 10);
    EXPECT_EQ(TLRHelpCaller::kStateFill, mPhone->GetState());
    EXPECT_TRUE(mPhone->HitTest(TPoint(970, 250)));
    Frames(1);
    EXPECT_EQ(TLRHelpCaller::kStateReady, mPhone->GetState());
    EXPECT_FALSE(mPhone->GetGaugeBack()->IsVisible());
    EXPECT_TRUE(mPhone->GetTimer()->IsVisible());
    EXPECT_EQ(0, mPhone->GetTimer()->GetCurrentFrame());
}

TEST_F(KitchenHelpCaller, AVisitWhileFillingOrWorkingChangesNothing)
{
    Make(10, 4);
    Frames(1);
    EXPECT_FALSE(restaurant_test::VisitHelpCaller(*mPhone));
    EXPECT_EQ(TLRHelpCaller::kStateFill, mPhone->GetState());
    EXPECT_FALSE(Record().mApprenticeActive);

    // Raising the points from 4 to 10 in the record is enough, because the phone reads the record
    // again on each frame and keeps no count from Init.
    Record().mApprenticePointsCollected = 10;
    Frames(1);
    ASSERT_TRUE(restaurant_test::VisitHelpCaller(*mPhone));
    EXPECT_EQ(TLRHelpCaller::kStateWork, mPhone->GetState());
    EXPECT_TRUE(Record().mApprenticeActive);
    // This has to stop the test on failure, since the next line dereferences the first element of
    // the storage.
    ASSERT_EQ(1u, TStorage<TVLFlyText>::mHolder.size());
    const TVLFlyText* text = *TStorage<TVLFlyText>::mHolder.begin();
    const std::string shown = text->GetSprite()->mTextGraphic->GetText().get_utf8();
    EXPECT_NE(std::string::npos, shown.find("Apprentice activated!")) << shown;

    Frames(1);
    EXPECT_FALSE(restaurant_test::VisitHelpCaller(*mPhone));
    EXPECT_EQ(TLRHelpCaller::kStateWork, mPhone->GetState());
    EXPECT_EQ(1u, TStorage<TVLFlyText>::mHolder.size()) << "called once";

    // His time over, the apprentice clears his flag and the points: the phone fills again.
    Record().mApprenticeActive = false;
    // No apprentice runs in this test, so it resets the record in his place. The points must drop
    // below the need as well, or the phone would ring again instead of filling.
    Record().mApprenticePointsCollected = 0;
    Record().mApprenticeTime = 0.0f;
    Frames(1);
    EXPECT_EQ(TLRHelpCaller::kStateFill, mPhone->GetState());
    EXPECT_TRUE(mPhone->GetGaugeBack()->IsVisible());
    EXPECT_FALSE(mPhone->GetTimer()->IsVisible());
}

// The filled share is taken from mApprenticeTime, which serves as the gauge's value here. With
// 0.25 the top is 100 - 25 = 75. Setting only that field to 0 moves the top to 100, although 25
// points are still recorded.
TEST_F(KitchenHelpCaller, TheGaugeShowsThePointsFromItsBottom)
{
    Make(100, 25);
    Record().mApprenticeTime = 0.25f;
    Frames(1);
    EXPECT_EQ(75, GaugeTop()) << "a quarter of a 100-row gauge";
    EXPECT_EQ(100, mPhone->GetGauge()->mDrawSpec.mSrcRect.bottom);
    Record().mApprenticeTime = 0.0f;
    Frames(1);
    EXPECT_EQ(100, GaugeTop()) << "no points: nothing shows";
}

TEST_F(KitchenHelpCaller, TheTimerRunsFromItsFirstFrameToItsLastNeverPast)
{
    Make(10, 10);
    Frames(1);
    mPhone->Call();
    const int frames = mPhone->GetTimer()->GetNumFrames();
    // The frame numbers in the table below hold only for a timer of eight frames, so another sheet
    // stops the test here.
    ASSERT_EQ(8, frames);
    // The frame follows (1 - timeLeft) * 8, held at the last frame, 7. A value of 0.9 gives 0.8
    // and already shows frame 1, so the fraction is not cut off; 0.5 gives 4 and 0.125 gives 7. At
    // 0 the result would be 8 and at -0.5 it would be 12, both past the end.
    const struct
    {
        float timeLeft; // the apprentice's time left over his working time
        int frame;
    } kCases[] = {{1.0f, 0}, {0.9f, 1}, {0.5f, 4}, {0.125f, 7}, {0.01f, 7}, {0.0f, 7}, {-0.5f, 7}};
    for (const auto& c : kCases)
    {
        Record().mApprenticeTime = c.timeLeft;
        Frames(1);
        EXPECT_EQ(c.frame, mPhone->GetTimer()->GetCurrentFrame()) << c.timeLeft;
    }
}

TEST_F(KitchenHelpCaller, ItsPositionReachesTheDataContainerWhileFilling)
{
    // The container must exist before the first frame, because the phone publishes its position
    // from there.
    WithDataContainer();
    Make(10, 3);
    Frames(1);
    TDataContainer* values = TDataContainer::GetInstance();
    // The fallback of 0 differs from both coordinates, so a value that was never published fails
    // the test.
    EXPECT_FLOAT_EQ(970.0f, values->GetFloat("apprentice_timer_end_x", 0.0f));
    EXPECT_FLOAT_EQ(250.0f, values->GetFloat("apprentice_timer_end_y", 0.0f));
}

TEST_F(KitchenHelpCaller, ItsPicturesStandAndLayerWhereItsFileSays)
{
    Make(10);
    // Offsets from the file are added to the phone's position: 970 - 46 = 924 for the gauge, and
    // 250 - 56 = 194 for the timer.
    EXPECT_EQ(VT51::TVec2(924, 250), kitchen_test::Where(*mPhone->GetGaugeBack()));
    EXPECT_EQ(VT51::TVec2(970, 194), kitchen_test::Where(*mPhone->GetTimer()));
    // The layers in the file are offsets too, so 30 for the phone gives 30 + 1 for the gauge and
    // 30 + 2 for the timer.
    mPhone->SetLayer(30);
    EXPECT_EQ(30, mPhone->GetPhone()->GetLayer());
    EXPECT_EQ(31, mPhone->GetGaugeBack()->GetLayer());
    EXPECT_EQ(32, mPhone->GetTimer()->GetLayer());
}

} // namespace
