// The game-state board: values read through handlers, written past handlers that may consume
// them, counters, the mute value, and the handlers' life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/gamestate.h"
#include "ox/platform.h"
#include "ox/soundmanager.h"
#include "support/scratch_platform.h"

namespace VT51 {
namespace {

// Records what it sees; may consume writes, replace reads and answer the host's questions.
class TRecordingHandler : public TGameStateHandler
{
public:
    // The log is borrowed and must outlive the handler, since the destructor still writes to it.
    // The name tells several handlers apart in one log.
    TRecordingHandler(std::vector<std::string>* log, std::string name) : mLog(log), mName(std::move(name)) {}
    // The suffix shows whether the handler was told of the shut-down before it was deleted.
    ~TRecordingHandler() override { mLog->push_back(mName + " deleted" + (IsShutDown() ? " after shut-down" : "")); }

    bool SetState(const char* key, const char* value) override
    {
        mLog->push_back(mName + " set " + key + "=" + value);
        // Answering true consumes the write, so handlers registered later do not see it.
        return mConsume;
    }
    str GetState(const char* key, const char* value) override
    {
        // An empty mReplaceKey means no replacement; the stored value is then passed through
        // unchanged.
        if (!mReplaceKey.empty() && mReplaceKey == key)
            return str(mReplacement.c_str());
        return str(value);
    }
    bool QueryMuteGame() override { return mMute; }
    bool QueryJumpToMenu() override { return mJump; }

    bool mConsume = false;
    bool mMute = false;
    bool mJump = false;
    std::string mReplaceKey;
    std::string mReplacement;

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

class GameStateTest : public ::testing::Test
{
protected:
    // The instance is fetched on each use because a test may delete it, and a kept pointer would
    // then dangle.
    TGameState* State() { return TGameState::GetInstance(); }
    std::vector<std::string> mLog; // outlives the handlers, deleted with the platform below
    // Members are destroyed in reverse order, so the platform goes before the resources and the
    // log goes last.
    Testing::TScratchResources mResources;
    Testing::TScratchPlatform mPlatform;
};

// This test uses no fixture, so no platform exists. The first line makes sure of that, since a
// platform left over from elsewhere would make the second check meaningless.
TEST(GameStateWithoutPlatform, NoInstanceBeforeThePlatformObject)
{
    ASSERT_EQ(TPlatform::GetInstance(), nullptr);
    EXPECT_EQ(TGameState::GetInstance(), nullptr);
}

// Reading an unknown key is no error and gives an empty text. Numbers are kept as text, so writing
// 4 reads back as "4".
TEST_F(GameStateTest, AbsentKeyReadsEmptyAndIsEntered)
{
    EXPECT_EQ(State()->GetState("level"), "");
    State()->SetState("level", 4);
    EXPECT_EQ(State()->GetState("level"), "4");
}

// A key starting with "++" adds one to the key without the prefix and ignores the value given. An
// absent counter starts from 0, so three writes make 3.
TEST_F(GameStateTest, CounterCountsFromWhatTheHandlersAnswer)
{
    for (int i = 0; i < 3; ++i)
        State()->SetState("++coins", "ignored");
    EXPECT_EQ(State()->GetState("coins"), "3");

    auto* handler = new TRecordingHandler(&mLog, "h");
    handler->mReplaceKey = "coins";
    handler->mReplacement = "10";
    // Registering hands the handler over: the game state deletes it, so the test must not.
    TGameState::RegisterHandler(handler);
    State()->SetState("++coins", "");
    // The handler answers 10 for the stored 3, so the next count is 11 and not 4. Handlers see the
    // plain key with the finished sum, without the prefix.
    EXPECT_EQ(mLog.back(), "h set coins=11");
}

// Handlers are told in the order they were registered. Consuming a write ends that round but does
// not veto the value, which can still be read afterwards.
TEST_F(GameStateTest, ConsumingHandlerStopsLaterHandlersButTheValueIsStored)
{
    auto* first = new TRecordingHandler(&mLog, "first");
    first->mConsume = true;
    TGameState::RegisterHandler(first);
    TGameState::RegisterHandler(new TRecordingHandler(&mLog, "second"));

    State()->SetState("screen", "menu");
    EXPECT_EQ(mLog, std::vector<std::string>{"first set screen=menu"});
    EXPECT_EQ(State()->GetState("screen"), "menu");
}

// A handler that answers yes is enough. One that answers no leaves the question to the mute value,
// so "1" mutes although the handler does not, and in the last step the handler mutes although the
// value is "0".
TEST_F(GameStateTest, QueriesAskHandlersInOrderThenTheMuteValue)
{
    auto* handler = new TRecordingHandler(&mLog, "h");
    TGameState::RegisterHandler(handler);
    EXPECT_FALSE(State()->QueryMuteGame());
    EXPECT_FALSE(State()->QueryJumpToMenu());
    handler->mJump = true;
    EXPECT_TRUE(State()->QueryJumpToMenu());

    State()->SetState(TGameState::kMute, "1");
    EXPECT_TRUE(State()->QueryMuteGame());
    State()->SetState(TGameState::kMute, "0");
    EXPECT_FALSE(State()->QueryMuteGame());
    handler->mMute = true;
    EXPECT_TRUE(State()->QueryMuteGame());
}

// The volume is saved on the change from unmuted to muted. Were it saved on a repeated mute as
// well, the 0 in force by then would replace 0.8 and unmuting would restore silence. GetVolume(-1)
// reads the master level that SetVolume set.
TEST_F(GameStateTest, MuteSavesTheMasterVolumeAndUnmuteRestoresIt)
{
    TSoundManager sound;
    sound.SetVolume(0.8f);
    State()->SetState(TGameState::kMute, "1");
    EXPECT_FLOAT_EQ(sound.GetVolume(-1), 0.0f);
    State()->SetState(TGameState::kMute, "1"); // still muted: the saved volume stays 0.8
    EXPECT_FLOAT_EQ(sound.GetVolume(-1), 0.0f);
    State()->SetState(TGameState::kMute, "0");
    EXPECT_FLOAT_EQ(sound.GetVolume(-1), 0.8f);
    State()->SetState(TGameState::kMute, "0"); // not muted: nothing to restore
    EXPECT_FLOAT_EQ(sound.GetVolume(-1), 0.8f);
}

TEST_F(GameStateTest, DeleteShutsDownAndDeletesHandlersAndForgetsValues)
{
    TGameState::RegisterHandler(new TRecordingHandler(&mLog, "a"));
    TGameState::RegisterHandler(new TRecordingHandler(&mLog, "b"));
    State()->SetState("kept", "no");
    TGameState::Delete();
    // Handlers go in the order they were registered, and each has been marked as shut down by the
    // time its destructor runs.
    EXPECT_EQ(mLog, (std::vector<std::string>{"a set kept=no", "b set kept=no", "a deleted after shut-down",
                                              "b deleted after shut-down"}));
    // Asking for the instance again makes a new one, which knows nothing of the earlier value.
    EXPECT_EQ(State()->GetState("kept"), "");
}

TEST_F(GameStateTest, FreeSetStateMakesTheInstance)
{
    TGameState::Delete();
    // The free function creates the instance when there is none, so a write made before anyone has
    // asked for the game state is not lost.
    SetState("from", "script");
    EXPECT_EQ(State()->GetState("from"), "script");
}

} // namespace
} // namespace VT51
