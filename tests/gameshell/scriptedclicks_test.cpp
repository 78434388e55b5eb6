// The feed player: pointer lines go out through the event hook on the frame they fall due,
// lines waiting on a condition go out once it holds, a shot goes to the picture taker, and a
// line whose condition does not hold within its limit, or names no known condition, stops the
// feed and names the line.
#include "shell_fixture.h"
#include "ox/button.h"
#include "ox/event.h"
#include "ox/luaconsole.h"
#include "ox/oxentry.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"
#include "shell/scriptcall.h"
#include "shell/scriptedclicks.h"
#include "support/fake_time.h"

namespace shell_test {
namespace {

std::vector<std::string> gSent;
std::vector<uint32_t> gPressTimes; // when the presses sent were made (0: when handled)

bool RecordEvent(const VT51::TEvent& event)
{
    if (event.type == VT51::TEvent::kKeyDown || event.type == VT51::TEvent::kChar || event.type == VT51::TEvent::kKeyUp)
    {
        const char* key = event.type == VT51::TEvent::kKeyDown ? "keydown"
                          : event.type == VT51::TEvent::kChar  ? "char"
                                                               : "keyup";
        gSent.push_back(std::string(key) + " " + std::to_string(int32_t(event.message)));
        return true;
    }
    if (event.type == VT51::TEvent::kMouseDown)
        gPressTimes.push_back(event.time);
    const char* kind = event.type == VT51::TEvent::kMouseDown   ? "down"
                       : event.type == VT51::TEvent::kMouseUp   ? "up"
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
        gPressTimes.clear();
        mSavedEvent = VT51::gGameRoutines.mEvent;
        VT51::gGameRoutines.mEvent = RecordEvent;
    }
    void TearDown() override { VT51::gGameRoutines.mEvent = mSavedEvent; }

    // Draws frames of the player; answers what went out.
    static std::vector<std::string> Draw(TScriptedClicks& clicks, int frames)
    {
        for (int i = 0; i < frames; ++i)
            clicks.Draw();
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

// A harness that leaves frames undrawn asks before each frame whether a picture may be taken on
// it or the feed may end or stop there: the answer is yes on exactly those frames ("T"), so the
// frames between can go undrawn.
TEST_F(ScriptedClicksTest, ForeseesTheFramesAPictureOrTheFeedsEndFallsOn)
{
    const struct
    {
        const char* feed;
        const char* answers; // before each frame until the feed ends or stops
    } cases[] = {
        {"tap 1,2 after 3\nshot a.png after 2\ntap 3,4 after 4\n", "FFFFTFFFT"},
        {"tap 1,2\nshot b.png\nwait after 2\n", "TFT"}, // a shot due at once shares the tap's frame
        {"wait limit 3 when lua never == 1\ntap 1,2 after 2\n", "FFT"},
    };
    for (const auto& c : cases)
    {
        TScriptedClicks clicks(ParseFeed(c.feed, "t.feed"));
        clicks.SetShotTaker([](const std::string&) {});
        std::string answers;
        while (!clicks.IsFinished() && !clicks.HasFailed() && answers.size() < 20)
        {
            answers += clicks.NextDrawMayBeSeen() ? "T" : "F";
            clicks.Draw();
        }
        EXPECT_EQ(c.answers, answers) << c.feed;
        EXPECT_FALSE(clicks.NextDrawMayBeSeen()) << c.feed << ": nothing is drawn for a feed that is over";
    }
}

TEST_F(ScriptedClicksTest, KeysAndTypedTextGoOutAsTheKeyboardSendsThem)
{
    const std::string f4 = std::to_string(int32_t(int64_t(VT51::TEvent::kFnBase) + 3));
    TScriptedClicks clicks(ParseFeed("key Escape after 2\nkey F4\ntype \"W\u00e9\"\n", "t.feed"));
    EXPECT_TRUE(Draw(clicks, 1).empty());
    EXPECT_EQ((std::vector<std::string>{"keydown 14", "char 14", "keyup 14", "keydown " + f4, "keyup " + f4,
                                        "keydown 87", "char 87", "keyup 87", "keydown 233", "char 233", "keyup 233"}),
              Draw(clicks, 1))
        << "a function key types no character";
    EXPECT_TRUE(clicks.IsFinished());
}

TEST_F(ScriptedClicksTest, AConsoleLineStopsTheFeedWhenTheConsoleDoesNotOpen)
{
    // A console never made (no cheat mode when the program started): the toggle key opens nothing
    // and nothing is typed into the screens.
    VT51::TLuaConsole console;
    TScriptedClicks clicks(ParseFeed("console \"LuaLoader()\"\ntap 1,2\n", "t.feed"));
    clicks.SetConsole(&console);
    const std::string f4 = std::to_string(int32_t(VT51::TLuaConsole::kToggleKey));
    EXPECT_EQ((std::vector<std::string>{"keydown " + f4}), Draw(clicks, 3));
    EXPECT_TRUE(clicks.HasFailed());
    EXPECT_EQ("t.feed:1: console \"LuaLoader()\": the developer console does not open (it needs cheat mode when the "
              "program starts)",
              clicks.GetFailure());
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

TEST_F(ScriptedClicksTest, WindowConditionsLookAtTheTopScreen)
{
    auto* screen = new VT51::TModalWindow();
    mScript.Manager().PushModal(screen);
    auto* group = new VT51::TWindow();
    screen->AdoptChild(group, true);
    auto* play = new VT51::TButton();
    play->SetName("play");
    play->SetWindowPos(100, 200);
    play->SetWindowSize(50, 20);
    group->AdoptChild(play, true);

    const struct
    {
        bool shown, enabled, groupEnabled;
        bool window, covers, takesTaps;
    } cases[] = {
        {false, true, true, false, false, false},
        {true, false, true, true, true, false}, // a menu's button before its start scene ends
        {true, true, false, true, true, false}, // a disabled group holds it
        {true, true, true, true, true, true},
    };
    std::string error;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shown << c.enabled << c.groupEnabled);
        play->SetFlag(VT51::TWindow::kVisible, c.shown);
        play->SetFlag(VT51::TWindow::kEnabled, c.enabled);
        group->SetFlag(VT51::TWindow::kEnabled, c.groupEnabled);
        EXPECT_EQ(c.window, FeedConditionHolds("window play", error));
        EXPECT_EQ(c.covers, FeedConditionHolds("window play 149,219", error));
        EXPECT_FALSE(FeedConditionHolds("window play 150,219", error)) << "right of it";
        EXPECT_EQ(c.takesTaps, FeedConditionHolds("enabled play", error));
        EXPECT_FALSE(FeedConditionHolds("enabled nowhere", error));
    }
    EXPECT_EQ("", error);
}

TEST_F(ScriptedClicksTest, NamedPointsAreFoundWhenTheLineIsDue)
{
    // The longest registered prefix resolves a name; the empty one any name left.
    VT51::TPoint table(100, 200);
    RegisterFeedPoint("table", [&table](const std::string& argument, VT51::TPoint& point, std::string&) {
        if (argument != "2")
            return false;
        point = table;
        return true;
    });
    RegisterFeedPoint("table_leg", [](const std::string&, VT51::TPoint& point, std::string&) {
        point = VT51::TPoint(1, 1);
        return true;
    });
    RegisterFeedPoint("", [](const std::string& name, VT51::TPoint& point, std::string& error) {
        if (name != "door")
        {
            error = "nothing of that kind here";
            return false;
        }
        point = VT51::TPoint(5, 6);
        return true;
    });
    TScriptedClicks clicks(ParseFeed("press @table2 after 1\nrelease @door\ntap @table_leg\n", "t.feed"));
    table = VT51::TPoint(300, 400); // moved before the line falls due
    EXPECT_EQ((std::vector<std::string>{"down 300,400", "up 5,6", "down 1,1", "up 1,1"}), Draw(clicks, 2));
    EXPECT_TRUE(clicks.IsFinished());
}

// "aim pictures" moves the named points of the lines after it from where a tap reaches the
// object to the middle of what is drawn for it; "aim touch" moves them back. A name without a
// picture stops the feed.
TEST_F(ScriptedClicksTest, AimingAtPicturesTapsTheMiddleOfWhatIsDrawn)
{
    RegisterFeedPoint("crate", [](const std::string&, VT51::TPoint& point, std::string&) {
        point = VT51::TPoint(10, 10); // its touch area's middle
        return true;
    });
    RegisterFeedPicture("crate", [](const std::string&, VT51::TRect& picture, std::string&) {
        picture = VT51::TRect(100, 200, 140, 260);
        return true;
    });
    TScriptedClicks clicks(ParseFeed("tap @crate\naim pictures\ntap @crate\naim touch\ntap @crate\n", "t.feed"));
    EXPECT_EQ(
        (std::vector<std::string>{"down 10,10", "up 10,10", "down 120,230", "up 120,230", "down 10,10", "up 10,10"}),
        Draw(clicks, 1));

    RegisterFeedPoint("ghost", [](const std::string&, VT51::TPoint&, std::string&) { return true; });
    TScriptedClicks unseen(ParseFeed("aim pictures\ntap @ghost\n", "g.feed"));
    EXPECT_TRUE(Draw(unseen, 1).empty());
    EXPECT_EQ(0u, unseen.GetFailure().find("g.feed:2: tap @ghost: no picture is named \"@ghost\""))
        << unseen.GetFailure();

    EXPECT_EQ(1u, ParseFeed("aim somewhere\n", "a.feed").errors.size());
}

// At a player's pace each press, tap or key waits that long on the program's clock once it is
// due, as a wait on a condition does; the moves and the release of a drag follow at once.
TEST_F(ScriptedClicksTest, APlayersPaceWaitsBeforeEachActionOnTheClock)
{
    VT51::Testing::TFakeTime time(1000);
    TScriptedClicks clicks(ParseFeed("press 1,1\nmove 2,2\nrelease 2,2\nkey A\n", "t.feed"));
    clicks.SetPace(5.0f);
    EXPECT_TRUE(Draw(clicks, 3).empty());
    EXPECT_TRUE(clicks.IsWaitingForCondition()) << "the harness may take long frames";
    EXPECT_FALSE(clicks.NextDrawMayBeSeen());
    time.Advance(4900);
    EXPECT_TRUE(Draw(clicks, 1).empty());
    time.Advance(100);
    EXPECT_EQ((std::vector<std::string>{"down 1,1", "move 2,2", "up 2,2"}), Draw(clicks, 1));
    EXPECT_TRUE(Draw(clicks, 1).empty()) << "the key waits its own 5 s";
    time.Advance(5000);
    EXPECT_EQ((std::vector<std::string>{"keydown 65", "char 65", "keyup 65"}), Draw(clicks, 1));
    EXPECT_TRUE(clicks.IsFinished());
}

// A double tap is one action of the player: it waits the pace once, and its second tap goes out
// on the next frame, before the lines after it.
TEST_F(ScriptedClicksTest, ADoubleTapTapsAgainOnTheNextFrame)
{
    VT51::Testing::TFakeTime time(1000);
    TScriptedClicks clicks(ParseFeed("doubletap 1,2\ntap 3,4 after 1\n", "t.feed"));
    clicks.SetPace(5.0f);
    EXPECT_TRUE(Draw(clicks, 1).empty());
    time.Advance(5000);
    EXPECT_EQ((std::vector<std::string>{"down 1,2", "up 1,2"}), Draw(clicks, 1));
    EXPECT_FALSE(clicks.IsFinished());
    EXPECT_EQ((std::vector<std::string>{"down 1,2", "up 1,2"}), Draw(clicks, 1));
    time.Advance(5000);
    EXPECT_EQ((std::vector<std::string>{"down 3,4", "up 3,4"}), Draw(clicks, 1));

    TScriptedClicks last(ParseFeed("doubletap 5,6\n", "t.feed"));
    EXPECT_EQ((std::vector<std::string>{"down 5,6", "up 5,6"}), Draw(last, 1));
    EXPECT_FALSE(last.IsFinished()) << "a feed ends with its last tap";
    EXPECT_TRUE(last.NextDrawMayBeSeen());
    EXPECT_EQ((std::vector<std::string>{"down 5,6", "up 5,6"}), Draw(last, 1));
    EXPECT_TRUE(last.IsFinished());
}

// A slow frame between the two taps of a double tap (a busy machine) does not part them: the
// second is made a quick hand's gap after the first, or at once after a quicker frame.
TEST_F(ScriptedClicksTest, ADoubleTapsSecondTapIsMadeAQuickGapAfterTheFirstWhateverTheFrameTook)
{
    struct TCase
    {
        uint32_t frameMs;
        uint32_t pressesApartMs;
    };
    for (const TCase& c : {TCase{900, 100}, TCase{40, 40}})
    {
        VT51::Testing::TFakeTime time(1000);
        gPressTimes.clear();
        TScriptedClicks clicks(ParseFeed("doubletap 1,2\n", "t.feed"));
        Draw(clicks, 1);
        time.Advance(c.frameMs);
        Draw(clicks, 1);
        ASSERT_EQ(2u, gPressTimes.size()) << c.frameMs;
        EXPECT_EQ(1000u, gPressTimes[0]) << c.frameMs;
        EXPECT_EQ(c.pressesApartMs, gPressTimes[1] - gPressTimes[0]) << c.frameMs;
    }
}

TEST_F(ScriptedClicksTest, ThereWaitsUntilTheNameStandsForSomething)
{
    bool arrived = false;
    RegisterFeedPoint("guest", [&arrived](const std::string&, VT51::TPoint& point, std::string&) {
        point = VT51::TPoint(9, 9);
        return arrived;
    });
    TScriptedClicks clicks(ParseFeed("press @guest when there @guest\n", "t.feed"));
    EXPECT_TRUE(Draw(clicks, 3).empty());
    EXPECT_TRUE(clicks.IsWaitingForCondition());
    arrived = true;
    EXPECT_EQ((std::vector<std::string>{"down 9,9"}), Draw(clicks, 1));
}

TEST_F(ScriptedClicksTest, AnUnknownNameStopsTheFeedAtItsLine)
{
    RegisterFeedPoint("table", [](const std::string& argument, VT51::TPoint& point, std::string& error) {
        if (argument == "9")
        {
            error = "the room has 4 tables";
            return false;
        }
        point = VT51::TPoint(1, 2);
        return argument == "1";
    });
    RegisterFeedPoint("", [](const std::string&, VT51::TPoint&, std::string&) { return false; });
    const struct
    {
        const char* feed;
        const char* failure;
    } cases[] = {
        {"tap @table1\ntap @table7\n", "t.feed:2: tap @table7: no point is named \"@table7\""},
        {"tap @table1\nrelease @table9\n",
         "t.feed:2: release @table9: no point is named \"@table9\" (the room has 4 tables)"},
        {"tap @table1\npress @chair\n", "t.feed:2: press @chair: no point is named \"@chair\""},
    };
    for (const auto& c : cases)
    {
        TScriptedClicks clicks(ParseFeed(c.feed, "t.feed"));
        EXPECT_EQ((std::vector<std::string>{"down 1,2", "up 1,2"}), Draw(clicks, 3)) << c.feed;
        EXPECT_TRUE(clicks.HasFailed()) << c.feed;
        EXPECT_EQ(c.failure, clicks.GetFailure());
    }
}

TEST_F(ScriptedClicksTest, TwoWorldsShareNamesEachAnsweringWhileItsLevelRuns)
{
    // Each owner (a world) answers only while its level runs; registering again replaces only
    // the owner's own entry.
    std::string running = "ship";
    RegisterFeedCondition(
        "calm", [&running](const std::string&) { return running == "ship"; }, "ship");
    RegisterFeedCondition(
        "calm", [&running](const std::string&) { return running == "ride"; }, "ride");
    RegisterFeedPoint(
        "mast",
        [&running](const std::string&, VT51::TPoint& point, std::string& error) {
            if (running != "ship")
                return false;
            point = VT51::TPoint(10, 20);
            error = "the ship has one mast";
            return true;
        },
        "ship");
    RegisterFeedPoint(
        "mast",
        [&running](const std::string& argument, VT51::TPoint& point, std::string& error) {
            if (running != "ride")
                return false;
            if (argument != "1")
            {
                error = "the ride has one mast";
                return false;
            }
            point = VT51::TPoint(30, 40);
            return true;
        },
        "ride");
    RegisterFeedPoint(
        "mast", [](const std::string&, VT51::TPoint&, std::string&) { return false; }, "ship");

    std::string error;
    EXPECT_TRUE(FeedConditionHolds("calm sea", error));
    running = "ride";
    EXPECT_TRUE(FeedConditionHolds("calm sea", error));
    running = "none";
    EXPECT_FALSE(FeedConditionHolds("calm sea", error));
    EXPECT_EQ("", error) << "the name is known";

    VT51::TPoint point;
    running = "ride";
    ASSERT_TRUE(ResolveFeedPoint("mast1", point, error));
    EXPECT_EQ(30, point.x);
    EXPECT_EQ(40, point.y);
    EXPECT_FALSE(ResolveFeedPoint("mast2", point, error));
    EXPECT_EQ("no point is named \"@mast2\" (the ride has one mast)", error);
    running = "ship";
    EXPECT_FALSE(ResolveFeedPoint("mast1", point, error)) << "the ship's resolver was replaced";
}

} // namespace
} // namespace shell_test
