// The jukebox: a silent first rest, the start with the heroine staying, the boost the level
// gives, five notes 0.2 s apart while it rests, and the rest gauge.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/jukebox.h"
#include "support/restaurant_level_parts.h"

using kitchen_test::KitchenEffectsTest;
using kitchen_test::TParsedXml;

namespace {

// Runs a jukebox through resting, ready and starting, frame by frame, with the level's share of
// the work done after each update. Make builds it from an XML text with the tune and rest times
// under test, and it begins in the playing state, which also covers the rest. UntilReady waits
// that first rest out, Interact then begins the start time, and the level's part either raises the
// moods when it is over or, if the heroine has left, sends the jukebox back to ready. Tests steer
// this with mHeroineStays and read mBoosts, the live notes and the gauge.
constexpr const char* kTune = "audio/sfx/game/jukebox_tune";

class KitchenJukebox : public KitchenEffectsTest
{
protected:
    void Make(const char* tune, const char* rest)
    {
        mXml = std::make_unique<TParsedXml>(std::string(R"(<level1 texture="restaurants/log_ride/kitchen/jukebox"
            texture_progress="restaurants/log_ride/kitchen/jukebox_progress" sound=")") +
                                            kTune + "\" tune_time=\"" + tune + "\" rest_time=\"" + rest + "\"/>");
        mJukebox = std::make_unique<TLRJukeBox>();
        mJukebox->Init(mXml->Root(), nullptr);
    }
    void TearDown() override
    {
        mJukebox.reset();
        KitchenEffectsTest::TearDown();
    }
    // Frames as the level runs them: the jukebox, then the level's part; the moods raised counted.
    void Frames(int count, uint32_t ms = 100)
    {
        // The order matters: the level's part looks at the state the jukebox has just reached in
        // Update, so a start time that runs out is answered with the boost in the same frame.
        for (int i = 0; i < count; ++i)
            Frame(ms, [this](float dt) {
                mJukebox->Update(dt);
                mBoosts += restaurant_test::LevelJukeboxFrame(*mJukebox, mHeroineStays) ? 1 : 0;
            });
    }
    // Rests out the first rest.
    void UntilReady()
    {
        // The limit of 1000 frames, 100 s at the default step, turns a jukebox that never gets
        // ready into a failed test instead of an endless loop.
        for (int i = 0; i < 1000 && mJukebox->GetState() != TLRJukeBox::kStateReady; ++i)
            Frames(1);
        ASSERT_EQ(TLRJukeBox::kStateReady, mJukebox->GetState());
    }
    // The top row falls as the rest goes on: 90 when it begins, 45 halfway and 0 when the gauge is
    // whole.
    int GaugeTop() const { return mJukebox->GetGauge()->mDrawSpec.mSrcRect.top; }

    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRJukeBox> mJukebox;
    bool mHeroineStays = true;
    int mBoosts = 0;
};

TEST_F(KitchenJukebox, AfterInitItShowsCloseAndRestsWithoutNotes)
{
    Make("1", "2");
    EXPECT_EQ(TLRJukeBox::kStatePlaying, mJukebox->GetState());
    EXPECT_EQ(0, mJukebox->GetNotesLeft());
    EXPECT_TRUE(mJukebox->GetGauge()->IsVisible());
    EXPECT_EQ(90, GaugeTop()) << "the rest has just begun";
    Frames(1);
    EXPECT_EQ(0, mJukebox->GetPicture()->GetCurrentFrame()) << "\"close\", the sheet's first frame";
    EXPECT_FALSE(mJukebox->Interact()) << "resting";
    // With the frame above this makes ten, 1 s of the 2 s rest, so the top should stand near 90 /
    // 2 = 45. The tolerance of one row allows for rounding to whole rows.
    Frames(9);
    EXPECT_NEAR(45, GaugeTop(), 1) << "half the rest: half the gauge";
    UntilReady();
    EXPECT_EQ(0u, Live<TVLFXNote>());
    EXPECT_EQ(0, Played(kTune));
    EXPECT_TRUE(mJukebox->GetGauge()->IsVisible()) << "whole after the rest";
    EXPECT_EQ(0, GaugeTop());
}

// The start time of 1.05 s lies between two frames, so small errors in the summed time cannot
// shift the result: ten frames reach 1.0 s and the eleventh reaches 1.1 s.
TEST_F(KitchenJukebox, InteractAnswersTrueWhenReadyOrStartingAndFalseWhilePlaying)
{
    Make("1.05", "2");
    UntilReady();
    EXPECT_TRUE(mJukebox->Interact());
    EXPECT_EQ(TLRJukeBox::kStateStarting, mJukebox->GetState());
    EXPECT_EQ(1, Played(kTune));
    EXPECT_FALSE(mJukebox->GetGauge()->IsVisible());
    EXPECT_TRUE(mJukebox->Interact()) << "starting: she stays";
    EXPECT_EQ(1, Played(kTune)) << "the tune starts once";

    Frames(10); // 1 s of the 1.05 s start time
    EXPECT_EQ(0, mBoosts);
    Frames(1);
    EXPECT_EQ(1, mBoosts) << "the level raised the moods once";
    EXPECT_EQ(TLRJukeBox::kStatePlaying, mJukebox->GetState());
    EXPECT_FALSE(mJukebox->Interact());
    EXPECT_EQ(TLRJukeBox::kStatePlaying, mJukebox->GetState());
}

TEST_F(KitchenJukebox, FiveNotesFly0Point2SecondsApartAfterTheBoost)
{
    Make("0.45", "3");
    UntilReady();
    mJukebox->Interact();
    // Five frames reach 0.5 s, just past the 0.45 s start time, so the counting below begins right
    // after the boost.
    Frames(5);
    ASSERT_EQ(1, mBoosts);
    // Notes at 0.2 s steps: frames of 0.1 s send one every second frame.
    int sent[12] = {};
    for (int& count : sent)
    {
        Frames(1);
        count = int(Live<TVLFXNote>());
    }
    // Each 0.2 s takes two frames, so notes appear after frames 2, 4, 6, 8 and 10. The twelfth
    // frame shows that no sixth note follows, and the 3 s rest is long enough to let all five out.
    const int expected[12] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(expected[i], sent[i]) << "after " << i + 1 << " frames";
}

// The third note would be due at 0.6 s, but the rest is over at 0.45 s, and becoming ready stops
// the notes still to come.
TEST_F(KitchenJukebox, ARestUnder1SecondEndsBeforeAllNotes)
{
    Make("0", "0.45");
    UntilReady();
    mJukebox->Interact();
    Frames(2);
    ASSERT_EQ(1, mBoosts);
    ASSERT_EQ(TLRJukeBox::kStatePlaying, mJukebox->GetState());
    Frames(10);
    EXPECT_EQ(TLRJukeBox::kStateReady, mJukebox->GetState());
    EXPECT_EQ(2u, Live<TVLFXNote>()) << "at 0.2 s and 0.4 s; the rest of the tune is not sent";
}

TEST_F(KitchenJukebox, LeftDuringTheStartItReturnsToReadyWithAFreshStartTime)
{
    Make("1", "2");
    UntilReady();
    mJukebox->Interact();
    Frames(5);
    // The timer counts down from the full start time, so 1.0 - 0.5 leaves 0.5. Being back at 1.0
    // after she leaves shows that the time already spent is not kept.
    EXPECT_FLOAT_EQ(0.5f, mJukebox->GetTimer());
    mHeroineStays = false; // she was sent elsewhere
    Frames(1);
    EXPECT_EQ(TLRJukeBox::kStateReady, mJukebox->GetState());
    EXPECT_FLOAT_EQ(1.0f, mJukebox->GetTimer());
    // Two seconds are twice the start time, so a start that was still running unseen would have
    // raised the moods by now.
    Frames(20);
    EXPECT_EQ(0, mBoosts) << "no mood raised";
    EXPECT_EQ(0u, Live<TVLFXNote>());
    EXPECT_TRUE(mJukebox->Interact()) << "ready again";
}

// With no rest time the rested share would be 0 / 0, so this case pins the result: ready after one
// frame, with a whole gauge.
TEST_F(KitchenJukebox, ARestTimeOf0IsReadyOnTheNextFrameWithTheGaugeWhole)
{
    Make("1", "0");
    Frames(1);
    EXPECT_EQ(TLRJukeBox::kStateReady, mJukebox->GetState());
    EXPECT_EQ(0, GaugeTop());
}

TEST_F(KitchenJukebox, ItStandsWhereItsFileSays)
{
    TLRJukeBox jukebox;
    kitchen_test::Build(jukebox, "o_jukebox");
    EXPECT_EQ(kitchen_test::FilePosition("o_jukebox"), jukebox.GetPosition());
    EXPECT_EQ(30, jukebox.GetPicture()->GetLayer());
    EXPECT_FLOAT_EQ(48.0f, kitchen_test::Where(*jukebox.GetGauge()).x) << "beside the picture";
    // A tint set on the jukebox is passed on to its gauge as well.
    jukebox.SetTint(VT51::TColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, jukebox.GetGauge()->mDrawSpec.mTint.r);
}

} // namespace
