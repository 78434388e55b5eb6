// The set counter: its style read into place, the first count flying it to its end position at
// 800 pixels a second, later counts cross-fading the number in 1/8 s each way, the sound once
// for each new count but 0, two counts in one cross-fade showing only the last, a paused game
// moving nothing, and Reset taking it back empty to its start.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "minigames/framework/score.h"
#include "ox/luatable.h"
#include "ox/textgraphic.h"
#include "ox/windowstyle.h"
#include "shell/utils.h"
#include "ox/prefsdb.h" // the fixture holds the preferences store by a unique pointer
#include "support/minigame_fixture.h"
#include "toolkit/event.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using restaurant_test::Where;

namespace {

// The same path as subs_sound_collected in the style below; the two must agree or the play counts
// would look for the wrong sound.
constexpr const char* kGoalSound = "audio/sfx/game_interface/goal";

// From (900, 100) down to (900, 500): 400 pixels, half a second of flight.
constexpr const char* kStyle = R"(return {
    subs_start_x = 900, subs_start_y = 100, subs_end_x = 900, subs_end_y = 500,
    subs_text_offset_x = 10, subs_text_offset_y = -20,
    subs_back_texture = "ui/empty", subs_back_layer = 5000.7,
    subs_text_font = "", subs_text_size = 24.9, subs_text_color = { 1, 1, 1, 1 }, subs_text_layer = 5001,
    subs_sound_collected = "audio/sfx/game_interface/goal" })";

class ScoreTest : public minigame_test::MinigameTest
{
protected:
    void SetUp() override
    {
        // The chunk leaves its returned table on the Lua stack, and the wrapper is given just the
        // state. The style object ends with this method, while the state and the table are kept
        // for the whole test.
        MinigameTest::SetUp();
        mLua = luaL_newstate();
        ASSERT_EQ(0, luaL_dostring(mLua, kStyle));
        mTable = std::make_unique<TLuaTable>(mLua);
        TWindowStyle style(mTable.get());
        mScore = std::make_unique<TVLMgScore>(style);
        mScore->mArrivedEvent.Subscribe(MakeDelegate(this, &ScoreTest::OnArrived));
        mScore->mShownEvent.Subscribe(MakeDelegate(this, &ScoreTest::OnShown));
    }
    void TearDown() override
    {
        // The score goes before the table it was styled from, and the Lua state is closed last
        // because the table still belongs to it.
        mScore.reset();
        mTable.reset();
        lua_close(mLua);
        MinigameTest::TearDown();
    }

    void OnArrived() { ++mArrived; }
    void OnShown() { ++mShown; }

    // Frames of the given length until the counter shows its target, at most the limit.
    int FramesUntilSettled(uint32_t ms, int limit)
    {
        int frames = 0;
        // Settled means both that the shown value has caught up and that the number is fully faded
        // in, since the value changes while alpha is 0. A counter already settled gives 0 frames,
        // and one that never settles gives the limit.
        while (frames < limit && (mScore->GetShownValue() != mScore->GetTargetValue() || mScore->GetAlpha() < 1.0f))
        {
            ClockFrame(ms, [&](float) { mScore->Update(); });
            ++frames;
        }
        return frames;
    }
    std::string Text() const { return mScore->GetText()->GetGraphic()->GetText().get_utf8(); }
    bool Held(const TSpritePtr& sprite) const
    {
        const auto& held = TSpriteHolder::GetInstance()->GetSprites();
        return std::find(held.begin(), held.end(), sprite) != held.end();
    }

    lua_State* mLua = nullptr;
    std::unique_ptr<TLuaTable> mTable;
    std::unique_ptr<TVLMgScore> mScore;
    int mArrived = 0;
    int mShown = 0;
};

TEST_F(ScoreTest, TakesItsPlaceLayersAndSpritesFromTheStyle)
{
    EXPECT_EQ(5000, mScore->GetBackground()->GetLayer()) << "layers are truncated";
    EXPECT_EQ(5001, mScore->GetText()->GetLayer());
    // A text size of 24.9 is cut to 24, as the layer 5000.7 is cut to 5000.
    EXPECT_EQ(24u, mScore->GetText()->GetGraphic()->GetLineHeight());
    EXPECT_FLOAT_EQ(900.0f, Where(*mScore->GetBackground()).x);
    EXPECT_FLOAT_EQ(100.0f, Where(*mScore->GetBackground()).y);
    EXPECT_EQ("", Text()) << "an empty counter shows no number";
    EXPECT_TRUE(Held(mScore->GetText()));
    EXPECT_TRUE(Held(mScore->GetBackground()));

    // These copies keep the sprites alive after the counter is gone, so the holder can still be
    // searched for them. The counter's destructor has to take both out.
    const TSpritePtr text = mScore->GetText();
    const TSpritePtr background = mScore->GetBackground();
    mScore.reset();
    EXPECT_FALSE(Held(text));
    EXPECT_FALSE(Held(background));
}

TEST_F(ScoreTest, TheFirstCountFliesTheCounterToItsEndAndFiresArrivedOnce)
{
    mScore->SetScore(1);
    EXPECT_EQ(1, Played(kGoalSound));
    ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_EQ("1", Text()) << "the number flies with the counter";
    EXPECT_FLOAT_EQ(180.0f, mScore->GetPosition().y) << "800 pixels a second";
    // Taking off the origin gives the corner of the text box: 900 + 10 = 910, and 180 - 20 = 160.
    const TVec2 text = Where(*mScore->GetText()) - mScore->GetText()->GetOrigin();
    EXPECT_FLOAT_EQ(910.0f, text.x) << "the text box hangs at the position plus the offset";
    EXPECT_FLOAT_EQ(160.0f, text.y);
    // After 0.4 s the counter is at y 420, 80 pixels short. The shown value is still 0 then,
    // although the text has read 1 since the first frame.
    for (int frame = 0; frame < 3; ++frame)
        ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_EQ(0, mArrived);
    EXPECT_EQ(0, mScore->GetShownValue());
    ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_EQ(1, mArrived) << "at 0.5 s";
    EXPECT_EQ(1, mScore->GetShownValue());
    EXPECT_FLOAT_EQ(500.0f, Where(*mScore->GetBackground()).y);
    // Further frames at the end position must not fire the arrival again.
    for (int frame = 0; frame < 5; ++frame)
        ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_EQ(1, mArrived);
    EXPECT_EQ(0, mShown) << "a number already at full alpha is not shown again";
    EXPECT_EQ(1, Played(kGoalSound));
}

TEST_F(ScoreTest, SoundsOnlyForANewCountOtherThanZero)
{
    // The second number is the running total of sounds. The last 3 sounds again although it was
    // counted before, because the 0 in between made it a new count.
    const struct
    {
        int count;
        int sounds;
    } steps[] = {{0, 0}, {0, 0}, {2, 1}, {2, 1}, {3, 2}, {0, 2}, {3, 3}};
    for (const auto& step : steps)
    {
        mScore->SetScore(step.count);
        EXPECT_EQ(step.sounds, Played(kGoalSound)) << "after " << step.count;
        EXPECT_EQ(step.count, mScore->GetTargetValue());
    }
}

TEST_F(ScoreTest, ZeroOnAnEmptyCounterLeavesItWhereItIs)
{
    mScore->SetScore(0);
    // Half a second would be the whole flight, so a counter that wrongly set out for 0 would be
    // seen at y 500.
    for (int frame = 0; frame < 5; ++frame)
        ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_FLOAT_EQ(100.0f, mScore->GetPosition().y);
    EXPECT_EQ("", Text());
    EXPECT_EQ(0, mArrived);
}

TEST_F(ScoreTest, ALaterCountFadesTheNumberOutAndTheNewOneIn)
{
    mScore->SetScore(1);
    // The flight has to be over first: a count set later then only changes the number and leaves
    // the place alone.
    ASSERT_LE(FramesUntilSettled(100, 10), 5);
    mScore->SetScore(2);
    ClockFrame(50, [&](float) { mScore->Update(); });
    // 1 - 8 * 0.05 = 0.6, still with the old number.
    EXPECT_NEAR(0.6f, mScore->GetAlpha(), 1e-4f) << "8 alpha a second";
    EXPECT_NEAR(0.6f, mScore->GetText()->mDrawSpec.mAlpha, 1e-4f);
    EXPECT_EQ("1", Text());
    // Alpha goes from 0.6 to 0.2 and would then pass below zero. It stops at 0, and in that frame
    // the number changes.
    ClockFrame(50, [&](float) { mScore->Update(); });
    ClockFrame(50, [&](float) { mScore->Update(); });
    EXPECT_EQ(2, mScore->GetShownValue()) << "out after 1/8 s";
    EXPECT_EQ(0.0f, mScore->GetAlpha());
    EXPECT_EQ("2", Text());
    EXPECT_EQ(0, mShown);
    // Three frames of 0.05 s bring alpha to 0.4, 0.8 and then 1, where it stops and the shown
    // event fires.
    EXPECT_LE(FramesUntilSettled(50, 10), 3) << "and in again in 1/8 s";
    EXPECT_EQ(1.0f, mScore->GetAlpha());
    EXPECT_EQ(1, mShown);
    EXPECT_EQ(1, mArrived) << "it flies only for the first count";
    EXPECT_FLOAT_EQ(500.0f, mScore->GetPosition().y);
}

TEST_F(ScoreTest, TwoCountsInOneCrossFadeShowOnlyTheLast)
{
    mScore->SetScore(1);
    FramesUntilSettled(100, 10);
    mScore->SetScore(2);
    std::vector<std::string> texts;
    // One frame into the fade out, the old number is still up at alpha 0.6, so the 3 set next
    // replaces the 2 before it was ever drawn.
    ClockFrame(50, [&](float) { mScore->Update(); });
    mScore->SetScore(3);
    // Ten frames give 0.5 s, enough for the rest of the fade out and the whole fade in, and the
    // text is recorded after each one.
    for (int frame = 0; frame < 10; ++frame)
    {
        ClockFrame(50, [&](float) { mScore->Update(); });
        texts.push_back(Text());
    }
    EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), "2"));
    EXPECT_EQ("3", Text());
    EXPECT_EQ(3, mScore->GetShownValue());
    // The 2 sounded when it was set, even though it never appeared as a number.
    EXPECT_EQ(3, Played(kGoalSound));
}

TEST_F(ScoreTest, APausedGameMovesNothing)
{
    mScore->SetScore(1);
    // The pause comes after the count is set, so a flight is pending and five running frames would
    // have completed it.
    TUtils::GetInstance()->SetGamePause(true);
    for (int frame = 0; frame < 5; ++frame)
        ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_FLOAT_EQ(100.0f, mScore->GetPosition().y);
    EXPECT_EQ(0, mArrived);
    TUtils::GetInstance()->SetGamePause(false);
    // The first frame after the pause moves just its own 80 pixels; the paused time is not made
    // up.
    ClockFrame(100, [&](float) { mScore->Update(); });
    EXPECT_FLOAT_EQ(180.0f, mScore->GetPosition().y);
}

TEST_F(ScoreTest, ResetTakesTheCounterBackEmptyToItsStart)
{
    // The first count need not be 1 to start the flight.
    mScore->SetScore(4);
    FramesUntilSettled(100, 10);
    ASSERT_EQ(4, mScore->GetShownValue());
    // Clearing the target as well as the shown value is what makes the next count a first one,
    // with its own sound, flight and arrival.
    mScore->Reset();
    EXPECT_EQ(0, mScore->GetShownValue());
    EXPECT_EQ(0, mScore->GetTargetValue());
    EXPECT_FLOAT_EQ(100.0f, Where(*mScore->GetBackground()).y);
    EXPECT_EQ("", Text());
    mScore->SetScore(1);
    EXPECT_EQ(2, Played(kGoalSound)) << "a replay's first count sounds again";
    EXPECT_LE(FramesUntilSettled(100, 10), 5);
    // The total over both rounds: one arrival before Reset and one after it.
    EXPECT_EQ(2, mArrived);
}

} // namespace
