// Play metrics as game-state writes: the session definition, screen timers, and the status
// records with their values in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/metrics/analytics_client.h"
#include "core/metrics/analytics_events.h"
#include "core/platform/subsystem_links.h"
#include "ox/platform.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/metrics.h"
#include "progress_fixture.h"
#include "support/debug_capture.h"

using Writes = std::vector<std::string>;

namespace {

// Every test starts at level 14 of world 2 with a known machine id and version, so the expected
// records can hold fixed text. The recorder is a member, so it exists before SetUp and outlasts
// TearDown, and the static config calls in both run while its platform object lives.
class MetricsTest : public progress_test::ProgressTest
{
protected:
    void SetUp() override
    {
        // These two values come back word for word in the writes: the machine id leads the
        // session, progress and status blocks, and the version follows it in the session block
        // only.
        VT51::TPlatform::SetConfig("computerid", "machine-7");
        VT51::TPlatform::SetConfig("version", "1.2");
        progress_test::ProgressTest::SetUp();
        // World and level must agree, because the cash in a level record sums the world's earlier
        // levels: (14 - 1) / 10 + 1 = 2, so levels 11 to 13 count.
        mProgress->Mode().mCurrLevel = 14;
        mProgress->mWorld = 2;
        // Drops whatever the set-up itself wrote, so a test's first Take holds only the writes of
        // its own calls.
        mState.Take();
    }
    void TearDown() override
    {
        progress_test::ProgressTest::TearDown();
        VT51::TPlatform::SetConfig("computerid", "");
        VT51::TPlatform::SetConfig("version", "");
    }

    // A status record around the values written after the machine id and the level.
    static Writes Status(const std::string& name, const Writes& values)
    {
        // The level is fixed at 14 here, so the helper fits only records that take their level
        // from the progress singleton as SetUp left it. A record given another level has to be
        // spelled out by the test.
        Writes writes{"begin-status=" + name, "add-value=machine-7", "add-value=14"};
        writes.insert(writes.end(), values.begin(), values.end());
        writes.push_back("end-status=" + name);
        return writes;
    }

    progress_test::TRecordedGameState mState;
};

TEST_F(MetricsTest, InitializeDefinesTheSessionAndProgressBlocks)
{
    TMetrics::Initialize();
    // The whole list is compared, so order counts as much as content: 15 writes for the session,
    // five for each of the four progress blocks and one closing reset, 36 in all.
    Writes expected{"SessionTime=1",
                    "begin-session=SessionData",
                    "add-value=machine-7",
                    "add-value=1.2",
                    "add-timer=SessionTime",
                    "add-timer=StoryModePlayTime",
                    "add-timer=MainMenuScreenTime",
                    "add-timer=ComicScreenTime",
                    "add-timer=HelpScreenTime",
                    "add-timer=UpgradeScreenTime",
                    "add-timer=MiniGameTime",
                    "add-state=NumStoryModeStart",
                    "add-state=DifficultyLevel",
                    "add-state=MusicOff",
                    "end-session=SessionData"};
    for (const char* minutes : {"15", "30", "45", "59"})
    {
        const std::string name = std::string("Progress-") + minutes;
        // The minutes appear both in the key and in the block's name: for "30" the first write is
        // begin-elapsed(30)=Progress-30 and the last end-elapsed(30)=Progress-30.
        for (std::string write :
             {"begin-elapsed(" + std::string(minutes) + ")=" + name, std::string("add-value=machine-7"),
              std::string("add-state=LatestLevelStory"), std::string("add-timer=StoryModePlayTime"),
              "end-elapsed(" + std::string(minutes) + ")=" + name})
            expected.push_back(write);
    }
    // The start counter is set to 0 only after all blocks are defined, so this write has to be
    // last.
    expected.push_back("NumStoryModeStart=0");
    EXPECT_EQ(mState.Take(), expected);
}

TEST_F(MetricsTest, SwitchingScreensStopsEveryTimerThenStartsOne)
{
    // A switch does not remember which timer ran: it writes 0 to all of them, then 1 to the new
    // one. The level timer takes its name from the current level and must stay last in this list,
    // since the check without progress cuts off the final entry.
    const Writes stops{"StoryModePlayTime=0", "MainMenuScreenTime=0", "ComicScreenTime=0", "HelpScreenTime=0",
                       "UpgradeScreenTime=0", "MiniGameTime=0",       "level14=0"};
    const struct
    {
        // Plain function pointers let one loop drive all the switches. The story switch starts two
        // timers, the mode's and the level's, and StopTimers starts none.
        void (*switchTo)();
        Writes started;
    } kCases[] = {
        {&TMetrics::SwitchToMainMenu, {"MainMenuScreenTime=1"}},
        {&TMetrics::SwitchToUpgradeScreen, {"UpgradeScreenTime=1"}},
        {&TMetrics::SwitchToComics, {"ComicScreenTime=1"}},
        {&TMetrics::SwitchToHelpScreen, {"HelpScreenTime=1"}},
        {&TMetrics::SwitchToMiniGame, {"MiniGameTime=1"}},
        {&TMetrics::SwitchToStory, {"StoryModePlayTime=1", "level14=1"}},
        {&TMetrics::StopTimers, {}},
    };
    for (const auto& c : kCases)
    {
        c.switchTo();
        Writes expected = stops;
        expected.insert(expected.end(), c.started.begin(), c.started.end());
        // Take also empties the recorder, so each row is compared with the writes of its own
        // switch alone.
        EXPECT_EQ(mState.Take(), expected);
    }
    // Without progress there is no level timer to stop.
    TUserData::Delete();
    // The singleton is gone by now, and the call must still stop the six screen timers; only the
    // seventh write, which needs a level number, is left out.
    TMetrics::StopTimers();
    EXPECT_EQ(mState.Take(), Writes(stops.begin(), stops.end() - 1));
}

TEST_F(MetricsTest, ScriptTimersSwitchScreens)
{
    // These calls on the progress object end in the same timer switches. Only the last write is
    // looked at, as it names the timer that was started; the stops before it are checked in full
    // by the previous test.
    mProgress->StartHelpScreenTimer();
    EXPECT_EQ(mState.Take().back(), "HelpScreenTime=1");
    mProgress->StartComicsTimer();
    EXPECT_EQ(mState.Take().back(), "ComicScreenTime=1");
    mProgress->StartMiniGameTimer();
    EXPECT_EQ(mState.Take().back(), "MiniGameTime=1");
    mProgress->StopMetricTimers();
    // Nothing is started here, so the last write is the last of the stops, the one for the level
    // timer.
    EXPECT_EQ(mState.Take().back(), "level14=0");
}

TEST_F(MetricsTest, GuestTimesRoundUpAndListMenuBeforeLine)
{
    // Times go up to the next whole second: 2.1 gives 3, 0.01 gives 1, while 10.0 stays 10 and 0.0
    // stays 0. The second and third times swap places in the record, so 5.5 is written as 6 before
    // the 0. The final -2 passes through unchanged.
    TMetrics::CustomerExit(2, 0, 7, 2.1f, 0.0f, 5.5f, 10.0f, 0.01f, 3.9f, -2);
    EXPECT_EQ(mState.Take(),
              Status("CustomerExit", {"add-value=2", "add-value=0", "add-value=7", "add-value=3", "add-value=6",
                                      "add-value=0", "add-value=10", "add-value=1", "add-value=4", "add-value=-2"}));
}

TEST_F(MetricsTest, TutorialSecondsRoundUpAndNegativeCountsReportZero)
{
    // Milliseconds become whole seconds, rounded up: 2000 gives 2, 2001 gives 3, 1 gives 1 and 0
    // stays 0. A count below zero is written as 0, unlike the last value of CustomerExit.
    const struct
    {
        int ms;
        int count;
        const char* seconds;
        const char* reported;
    } kCases[] = {{1, 3, "add-value=1", "add-value=3"},
                  {2000, -1, "add-value=2", "add-value=0"},
                  {2001, 0, "add-value=3", "add-value=0"},
                  {0, -5, "add-value=0", "add-value=0"}};
    for (const auto& c : kCases)
    {
        TMetrics::TutorialTextExit(4, 1, c.ms, c.count);
        EXPECT_EQ(mState.Take(), Status("TutorialTextExit", {"add-value=4", "add-value=1", c.seconds, c.reported}))
            << c.ms;
    }
}

TEST_F(MetricsTest, ShopAndMinigameRecords)
{
    // The level comes from the argument, 9, and not from the current level 14, so Status cannot
    // build this record. The last two arguments are written in reverse, 300 before 1200.
    TMetrics::PurchaseItem("coffee", 9, 1200, 300);
    EXPECT_EQ(mState.Take(),
              (Writes{"begin-status=InventoryChosenStory", "add-value=machine-7", "add-value=9", "add-value=coffee",
                      "add-value=300", "add-value=1200", "end-status=InventoryChosenStory"}));
    // Eight different numbers make any swapped pair of values show up in the comparison.
    TMetrics::InventoryExit(1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(mState.Take(), Status("InventoryExit", {"add-value=1", "add-value=2", "add-value=3", "add-value=4",
                                                      "add-value=5", "add-value=6", "add-value=7", "add-value=8"}));
    TMetrics::MinigamePlateEnd(5, 6, 7);
    EXPECT_EQ(mState.Take(), Status("MinigamePlateEnd", {"add-value=5", "add-value=6", "add-value=7"}));
    // These two setters write a single state each, with no block, machine id or level around it.
    TMetrics::SetMusicState(3);
    TMetrics::SetLatestLevelStory(21);
    EXPECT_EQ(mState.Take(), (Writes{"MusicOff=3", "LatestLevelStory=21"}));
}

TEST_F(MetricsTest, LevelCompleteReportsScoreCashStatisticsAndSkippedMinigame)
{
    // Levels 11 and 13 are earlier levels of world 2, so the cash to expect is 100 + 50 = 150.
    mProgress->Mode().mLevels[11].mLevelHighScore = 100;
    mProgress->Mode().mLevels[13].mLevelHighScore = 50;
    // The tutorial state goes into the record as it is, negative values included, straight after
    // the exit reason.
    mProgress->Mode().mTutorialState = -1;
    mProgress->mLevelExpert = 900;
    // One point below the expert goal, so the reason passed in is kept and the record reads 2 for
    // a failed level.
    mProgress->mLevelData.mLevelScore = 899;
    // The level number is set before the guest is counted, and the guest must be counted before
    // the exit, because the record takes the statistics as they stand at that moment.
    TStatistics::GetInstance()->SetLevelNumber(14);
    TStatistics::GetInstance()->CustomerLeft(false, 0);

    TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
    Writes statistics{"add-value=1", "add-value=0", "add-value=0", "add-value=0", "add-value=0",
                      "add-value=0", "add-value=1", "add-value=0", "add-value=1"};
    // The record always has 19 statistics here; the nine spelled out above are filled up with
    // zeros to that length.
    statistics.resize(19, "add-value=0");
    Writes values{"add-timer=level14", "add-value=2", "add-value=-1", "add-value=899", "add-value=150"};
    values.insert(values.end(), statistics.begin(), statistics.end());
    values.push_back("add-value=0"); // no data container: no minigame skipped
    EXPECT_EQ(mState.Take(), Status("LevelCompleteStory", values));
    EXPECT_EQ(TStatistics::GetInstance()->mCustomersLeft, 0) << "cleared after the record";
    // Writing the record clears the counters but keeps the level number they belong to.
    EXPECT_EQ(TStatistics::GetInstance()->mLevelNumber, 14);

    // At the expert goal the reason reads 0, whatever was passed.
    mProgress->mLevelData.mLevelScore = 900;
    TMetrics::ExitStoryLevel(TMetrics::kExitLeft);
    const Writes writes = mState.Take();
    ASSERT_GT(writes.size(), 5u);
    // Index 4 is the exit reason: the block's begin, the machine id, the level and the level timer
    // take indexes 0 to 3.
    EXPECT_EQ(writes[4], "add-value=0");
    EXPECT_EQ(writes[7], "add-value=150") << "a try left earns nothing";
}

// Leaving a level whose end was recorded (the failed panel's Main menu) writes nothing more; the
// next try, started anew, is recorded when left. (Try again writes its restart record itself.)
TEST_F(MetricsTest, LeavingALevelWhoseTryWasRecordedWritesNoSecondRecord)
{
    // With the goal at 900, the score of 275 cannot turn the exit reason into 0, so the reason
    // passed at the end stays visible.
    mProgress->mLevelExpert = 900;
    mProgress->mLevelData.mLevelScore = 275;
    TStatistics::GetInstance()->SetLevelNumber(5);
    TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
    mState.Take();

    // LeaveStoryLevel writes only for a try that has no record yet. ExitStoryLevel has just
    // recorded this one, so neither reason may produce a write.
    TMetrics::LeaveStoryLevel(TMetrics::kExitRestarted);
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    EXPECT_TRUE(mState.Take().empty()) << "the lost try was recorded already";

    // Setting the level number starts a new try even when the number is the same as before, which
    // makes the next leave write its record.
    TStatistics::GetInstance()->SetLevelNumber(5);
    TMetrics::LeaveStoryLevel(TMetrics::kExitLeft);
    const Writes writes = mState.Take();
    ASSERT_GT(writes.size(), 4u);
    EXPECT_EQ(writes[4], "add-value=3") << "a try in progress is recorded as left";
}

// The record's cash is the money the player has once the try is over: what she had when the
// level began (what the shop left after its purchases, for this level and mode only) and, for a
// level won, its best score, which the next shop counts; a try lost, restarted or left earns
// nothing.
TEST_F(MetricsTest, LevelCompleteCashIsTheMoneyBeforeTheLevelPlusWhatTheLevelEarned)
{
    struct Case
    {
        const char* what;
        unsigned shopLevel; // the level the shop was visited for; 0: none
        int shopMode;
        TMetrics::eExitReason reason;
        unsigned earlierBest; // the level's best score before this try
        int expectedCash;
    };
    // A win adds the level's best score, not this try's: with an earlier best of 40 and a score of
    // 15 the cash is 5 + 40 = 45. Where the shop visit does not match level and mode, the sum of
    // the world's earlier levels, 120 + 80 = 200, replaces the 5 left by the shop.
    const Case cases[] = {
        {"won, the shop left 5 of the world's 200", 14, 0, TMetrics::kExitGoalReached, 0, 5 + 15},
        {"won below an earlier best", 14, 0, TMetrics::kExitGoalReached, 40, 5 + 40},
        {"lost", 14, 0, TMetrics::kExitFailed, 0, 5},
        {"restarted", 14, 0, TMetrics::kExitRestarted, 0, 5},
        {"left", 14, 0, TMetrics::kExitLeft, 0, 5},
        {"won, no shop since the profile was loaded", 0, 0, TMetrics::kExitGoalReached, 0, 200 + 15},
        {"won, the shop was visited for another level", 13, 0, TMetrics::kExitGoalReached, 0, 200 + 15},
        {"lost, the shop was visited in the other mode", 14, 1, TMetrics::kExitFailed, 0, 200},
    };
    // Far above the score of 15 used below, so the expert goal never changes a row's reason to 0.
    mProgress->mLevelExpert = 900;
    for (const Case& c : cases)
    {
        mProgress->Load(); // forgets any earlier visit, as a profile's load does
        // World, level and best scores are set again after Load, so each row starts from the same
        // state whatever the row before it left.
        mProgress->mWorld = 2;
        mProgress->Mode().mCurrLevel = 14;
        mProgress->Mode().mLevels[11].mLevelHighScore = 120;
        mProgress->Mode().mLevels[12].mLevelHighScore = 80;
        if (c.shopLevel != 0)
        {
            // SetShopCashLeft takes only the amount and ties it to the current mode and level, so
            // both are switched for the call. The mode goes back first: Mode() follows mModeIndex,
            // and the level must be restored in the mode under test.
            const int mode = mProgress->mModeIndex;
            mProgress->mModeIndex = c.shopMode;
            mProgress->Mode().mCurrLevel = c.shopLevel;
            mProgress->SetShopCashLeft(5);
            mProgress->mModeIndex = mode;
            mProgress->Mode().mCurrLevel = 14;
        }
        mProgress->mLevelData.mLevelScore = 15;
        // A won level's result is stored before its record is written.
        mProgress->Mode().mLevels[14].mLevelHighScore = std::max(c.earlierBest, c.reason == TMetrics::kExitGoalReached ? 15u : 0u);
        // Drops the writes made while preparing the row, so that index 7 below is counted from the
        // start of the record.
        mState.Take();
        TMetrics::ExitStoryLevel(c.reason);
        const Writes writes = mState.Take();
        ASSERT_GT(writes.size(), 7u) << c.what;
        // Index 7 is the cash, after the timer (3), the reason (4), the tutorial state (5) and the
        // score (6).
        EXPECT_EQ(writes[7], "add-value=" + std::to_string(c.expectedCash)) << c.what;
    }
}

TEST_F(MetricsTest, LevelCompleteReportsTheSkippedMinigameOfTheDataContainer)
{
    VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "TWV0cmljc1Rlc3Q=");
    VT51::TPrefsDB prefs(false);
    // The container is handed a pointer to the local database, so it is deleted before prefs goes
    // out of scope, and the key is cleared only after that.
    TDataContainer::Create(&prefs);
    TDataContainer::GetInstance()->SetInt("minigame_skipped", 1);
    TMetrics::ExitStoryLevel(TMetrics::kExitGoalReached);
    TDataContainer::Delete();
    VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "");
    const Writes writes = mState.Take();
    // 29 writes are the begin, machine id and level, then timer, reason, tutorial state, score and
    // cash, 19 statistics, the minigame flag and the end. The flag is therefore at index 27.
    ASSERT_EQ(writes.size(), 29u);
    EXPECT_EQ(writes[27], "add-value=1");
}

// The events sent to the analytics client, by name, each with its parameters.
class TEventRecorder : public VT51::TAnalyticsClient
{
public:
    // Install returns the client that was in place; it is kept and put back by the destructor, so
    // recorders must end in the reverse order of their making.
    TEventRecorder() : mBefore(VT51::TAnalyticsClient::Install(this)) {}
    ~TEventRecorder() override { VT51::TAnalyticsClient::Install(mBefore); }
    void StartSession(const VT51::str&) override {}
    void LogEvent(const VT51::str& name, const TParameters& parameters) override
    {
        // Name and parameters are copied, so they can be checked after the bridge has been shut
        // down.
        mEvents.emplace_back(name.get_utf8(), parameters);
    }
    void LogError(const VT51::str&, const VT51::str&, const VT51::str&) override {}

    std::vector<std::pair<std::string, TParameters>> mEvents;

private:
    VT51::TAnalyticsClient* mBefore;
};

// The shipped events description, and the analytics bridge made from it as the platform makes it.
class MetricsEventsTest : public MetricsTest
{
protected:
    void SetUp() override
    {
        MetricsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty events list.
        ASSERT_TRUE(VT51::ReadAnalyticsEvents(VT51::str("::" OX_TEST_SOURCE_DIR "/assets/flurryevents.xml"), &mFile));
    }

    // The parameter names of the event of exactly that name; null when there is none.
    const std::vector<VT51::str>* Event(const std::string& name) const
    {
        // The pointer returned leads into mFile and is good only as long as the fixture keeps that
        // list unchanged.
        for (const auto& [event, parameters] : mFile.events)
            if (event == VT51::str(name.c_str()))
                return &parameters;
        return nullptr;
    }

    // Registers the bridge with every event of the file.
    VT51::TGameStateHandler* StartBridge()
    {
        VT51::TGameStateHandler* bridge = VT51::oxStartup::CreateAnalyticsHandler(mFile.gameId);
        // From here the game state owns the bridge. The pointer returned is for calls only and
        // must not be deleted by the test.
        VT51::TGameState::RegisterHandler(bridge);
        for (const auto& [name, parameters] : mFile.events)
            VT51::oxStartup::AddAnalyticsEvent(bridge, name, parameters);
        return bridge;
    }

    VT51::TAnalyticsEvents mFile;
};

// Each block the game writes ("begin-..." to "end-...") has an event of its own name, with one
// parameter for each of its values: none goes out under the catch-all's two names, and none
// loses values or gets a name that is not its own.
TEST_F(MetricsEventsTest, EveryRecordTheGameWritesHasAnEventNamingEachOfItsValues)
{
    // One call for each kind of record. A new kind needs a call here and its name in the list
    // below, or its event goes unchecked.
    TMetrics::Initialize();
    TMetrics::CustomerExit(2, 0, 7, 40.2f, 3.0f, 5.0f, 10.0f, 0.0f, 4.0f, 2);
    TMetrics::PurchaseItem("coffee", 14, 1200, 300);
    TMetrics::InventoryExit(1, 2, 3, 4, 5, 6, 7, 8);
    TMetrics::TutorialTextExit(4, 0, 2500, 1);
    TMetrics::MinigamePlateEnd(3, 0, 7400);
    TMetrics::MinigameEnd(TMetrics::kUpInTheAir, 2, 61000);
    TMetrics::MinigameEnd(TMetrics::kHiddenObjects, 1, 45500);
    TMetrics::MinigameEnd(TMetrics::kStacker, 0, 30020);
    TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
    const Writes writes = mState.Take();

    std::vector<std::pair<std::string, int>> blocks; // name, values
    for (const std::string& write : writes)
    {
        const std::string key = write.substr(0, write.find('='));
        // rfind with position 0 is a test for a prefix, so begin-session, begin-elapsed(15) and
        // begin-status all open a block. Any add- write counts as a value: MinigamePlateEnd has
        // machine id, level and three numbers, so five. Bare writes such as SessionTime=1 match
        // neither.
        if (key.rfind("begin-", 0) == 0)
            blocks.emplace_back(write.substr(write.find('=') + 1), 0);
        else if (key.rfind("add-", 0) == 0 && !blocks.empty())
            ++blocks.back().second;
    }
    std::vector<std::string> names;
    for (const auto& block : blocks)
        names.push_back(block.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"SessionData", "Progress-15", "Progress-30", "Progress-45", "Progress-59",
                                        "CustomerExit", "InventoryChosenStory", "InventoryExit", "TutorialTextExit",
                                        "MinigamePlateEnd", "MinigameUpInTheAirEnd", "MinigameHiddenObjectsEnd",
                                        "MinigameStackerEnd", "LevelCompleteStory"}));
    for (const auto& [name, values] : blocks)
    {
        const std::vector<VT51::str>* parameters = Event(name);
        // A missing event has to stop the test here, since the next line reads through the
        // pointer.
        ASSERT_NE(nullptr, parameters) << name << " has no event of its own";
        EXPECT_EQ(int(parameters->size()), values) << name;
    }
}

// What the events carry: each value under its own name.
TEST_F(MetricsEventsTest, TheEventsCarryTheRecordsValuesUnderTheirNames)
{
    // The recorder is installed before the bridge is made and the bridge before the first record,
    // so no event can slip past.
    TEventRecorder analytics;
    VT51::TGameStateHandler* bridge = StartBridge();
    VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "TWV0cmljc1Rlc3Q=");
    VT51::TPrefsDB prefs(false);
    TDataContainer::Create(&prefs);
    TDataContainer::GetInstance()->SetInt("minigame_skipped", 1);
    mProgress->mLevelExpert = 900;
    mProgress->mLevelData.mLevelScore = 899;
    // Two guests with different arguments, so the total (2) can be told apart from the counts that
    // only one of them raises (1).
    TStatistics::GetInstance()->CustomerLeft(true, 0);
    TStatistics::GetInstance()->CustomerLeft(false, 9);
    TMetrics::Initialize();
    TMetrics::MinigamePlateEnd(3, 2, 7400);
    TMetrics::MinigameEnd(TMetrics::kStacker, 2, 30020);
    TMetrics::TutorialTextExit(4, 1, 2500, 3);
    TMetrics::ExitStoryLevel(TMetrics::kExitFailed);
    // Without this call there would be no SessionData event to find, as the session block is sent
    // at shutdown and not when it is defined.
    bridge->ShutdownHandler(); // the session record goes out as the program ends
    TDataContainer::Delete();
    VT51::TPlatform::SetConfig(VT51::TPlatform::kEncryptionKey, "");

    const struct
    {
        const char* event;
        const char* parameter;
        const char* value;
    } named[] = {
        {"MinigamePlateEnd", "level", "14"},
        {"MinigamePlateEnd", "wave", "3"},
        {"MinigamePlateEnd", "tap_result", "2"},
        {"MinigamePlateEnd", "milliseconds", "7400"},
        {"MinigameStackerEnd", "level", "14"},
        {"MinigameStackerEnd", "dishes", "2"},
        {"MinigameStackerEnd", "milliseconds", "30020"},
        {"TutorialTextExit", "step", "4"},
        {"TutorialTextExit", "skipped", "1"},
        {"TutorialTextExit", "seconds", "3"},
        {"TutorialTextExit", "wrong_clicks", "3"},
        {"LevelCompleteStory", "computer", "machine-7"},
        {"LevelCompleteStory", "level", "14"},
        {"LevelCompleteStory", "exit", "2"},
        {"LevelCompleteStory", "score", "899"},
        {"LevelCompleteStory", "customers_left", "2"},
        {"LevelCompleteStory", "lost_in_line", "1"},
        {"LevelCompleteStory", "left_mood_9_10", "1"},
        {"LevelCompleteStory", "minigame_skipped", "1"},
        {"SessionData", "computer", "machine-7"},
        {"SessionData", "version", "1.2"},
    };
    for (const auto& [event, parameter, value] : named)
    {
        // Finds the first event of that name. The capture is written event = event because a
        // structured binding cannot be captured by its plain name in C++17.
        const auto sent = std::find_if(analytics.mEvents.begin(), analytics.mEvents.end(),
                                       [event = event](const auto& e) { return e.first == event; });
        ASSERT_NE(sent, analytics.mEvents.end()) << event;
        const auto found = sent->second.find(VT51::str(parameter));
        // A missing parameter is compared as "(none)", so the failure names it instead of reading
        // past the end of the map.
        EXPECT_EQ(found == sent->second.end() ? std::string("(none)") : std::string(found->second.get_utf8()), value)
            << event << " " << parameter;
    }
    const auto session = std::find_if(analytics.mEvents.begin(), analytics.mEvents.end(),
                                      [](const auto& e) { return e.first == "SessionData"; });
    ASSERT_NE(session, analytics.mEvents.end());
    // In status records the second value is the level, but in the session block it is the version,
    // so naming values by position alone would go wrong here.
    EXPECT_EQ(session->second.end(), session->second.find(VT51::str("level"))) << "the version is no level";
}

TEST_F(MetricsTest, StatusRecordsWithoutProgressWriteALineAndNothingElse)
{
    // TearDown deletes the singleton once more, so Delete has to work when there is none.
    TUserData::Delete();
    VT51::Testing::TDebugCapture capture;
    TMetrics::ExitStoryLevel(TMetrics::kExitGoalReached);
    TMetrics::CustomerExit(1, 1, 5, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0);
    TMetrics::TutorialTextExit(1, 0, 10, 0);
    EXPECT_TRUE(mState.Take().empty());
    // One debug line for each of the three calls: a record without progress is reported there and
    // leaves no half-written block in the game state.
    EXPECT_EQ(capture.Lines().size(), 3u) << capture.Text();
}

} // namespace
