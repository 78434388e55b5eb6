// The feed player: pointer lines go out through the event hook on the frame they fall due,
// lines waiting on a condition go out once it holds, a shot goes to the picture taker, and a
// line whose condition does not hold within its limit, or names no known condition, stops the
// feed and names the line.
#include "shell_fixture.h"
#include "ox/event.h"
#include "ox/oxentry.h"
#include "shell/feedconditions.h"
#include "shell/scriptcall.h"
#include "shell/scriptedclicks.h"

namespace shell_test {
namespace {

std::vector<std::string> gSent;

bool RecordEvent(const VT51::TEvent& event)
{
    const char* kind = event.type == VT51::TEvent::kMouseDown ? "down"
                       : event.type == VT51::TEvent::kMouseUp ? "up"
                       : event.type == VT51::TEvent::kMouseMove ? "move"
                                                                 : "other";
    gSent.push_back(std::string(kind) + " " + std::to_string(event.point.x) + "," + std::to_string(event.point.y));
    return true;
}

class ScriptedClicksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSent.clear();
        mSavedEvent = VT51::gGameRoutines.mEvent;
        VT51::gGameRoutines.mEvent = RecordEvent;
    }
    void TearDown() override { VT51::gGameRoutines.mEvent = mSavedEvent; }

    // Draws frames of the player; answers what went out.
    static std::vector<std::string> Draw(TScriptedClicks& clicks, int frames)
    {
        for (int i = 0; i < frames; ++i) clicks.Draw();
        std::vector<std::string> sent;
        sent.swap(gSent);
        return sent;
    }

    TRecordingScript mScript;
    VT51::TEventRoutine mSavedEvent = nullptr;
};

TEST_F(ScriptedClicksTest, SendsPointerLinesWhenDueAndWaitsForConditions)
{
    std::vector<std::string> shots;
    TScriptedClicks clicks(ParseFeed("tap 1,2 after 2\n"
                                     "press 3,4 when lua ready == true\n"
                                     "move 5,6\n"
                                     "release 5,6 after 1\n"
                                     "shot end.png\n",
                                     "t.feed"));
    clicks.SetShotTaker([&shots](const std::string& name) { shots.push_back(name); });
    EXPECT_TRUE(Draw(clicks, 1).empty());
    EXPECT_EQ((std::vector<std::string>{"down 1,2", "up 1,2"}), Draw(clicks, 1));
    EXPECT_TRUE(Draw(clicks, 5).empty()) << "the condition does not hold yet";
    EXPECT_TRUE(clicks.IsWaitingForCondition());
    luaL_dostring(GetWindowScriptState(), "ready = true");
    EXPECT_EQ((std::vector<std::string>{"down 3,4", "move 5,6"}), Draw(clicks, 1)) << "lines due at once share a frame";
    EXPECT_FALSE(clicks.IsFinished());
    EXPECT_EQ((std::vector<std::string>{"up 5,6"}), Draw(clicks, 1));
    EXPECT_EQ((std::vector<std::string>{"end.png"}), shots);
    EXPECT_TRUE(clicks.IsFinished());
    EXPECT_FALSE(clicks.HasFailed());
}

TEST_F(ScriptedClicksTest, ALineWaitingPastItsLimitOrOnAnUnknownConditionStopsTheFeed)
{
    const struct
    {
        const char* feed;
        int frames;
        const char* failure;
    } cases[] = {
        {"tap 1,2\nwait limit 3 when lua never == 1\ntap 3,4\n", 4,
         "t.feed:2: wait limit 3 when lua never == 1: \"lua never == 1\" did not hold within 3 frames"},
        {"tap 1,2\ntap 3,4 after 1 when weather sunny\n", 2,
         "t.feed:2: tap 3,4 after 1 when weather sunny: no condition is named \"weather\""},
        {"tap 1,2\nwait when window nowhere\n", TFeedLine::kDefaultLimit + 1,
         "t.feed:2: wait when window nowhere: \"window nowhere\" did not hold within 600 frames"},
    };
    for (const auto& c : cases)
    {
        TScriptedClicks clicks(ParseFeed(c.feed, "t.feed"));
        EXPECT_EQ((std::vector<std::string>{"down 1,2", "up 1,2"}), Draw(clicks, c.frames - 1)) << c.feed;
        EXPECT_FALSE(clicks.HasFailed()) << c.feed;
        EXPECT_TRUE(Draw(clicks, 1).empty()) << c.feed;
        EXPECT_TRUE(clicks.HasFailed()) << c.feed;
        EXPECT_EQ(c.failure, clicks.GetFailure());
        EXPECT_TRUE(Draw(clicks, 10).empty()) << "a stopped feed sends nothing";
    }
}

TEST_F(ScriptedClicksTest, TheGameRegistersItsOwnConditions)
{
    bool open = false;
    RegisterFeedCondition("door", [&open](const std::string& argument) { return open && argument == "front"; });
    TScriptedClicks clicks(ParseFeed("tap 7,8 when door front\n", "t.feed"));
    EXPECT_TRUE(Draw(clicks, 3).empty());
    open = true;
    EXPECT_EQ((std::vector<std::string>{"down 7,8", "up 7,8"}), Draw(clicks, 1));
}

} // namespace
} // namespace shell_test
