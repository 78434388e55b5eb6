// The metrics handlers in the game state's chain, made as the platform makes them: the CSV
// writer registered first when metrics are on, the analytics bridge after the folder entries;
// which blocks become log records and which analytics events.
#include <memory>
#include <stdexcept>

#include "core/metrics/flurry_handler.h"
#include "core/platform/subsystem_links.h"
#include "metrics/metrics_fixture.h"
#include "ox/gamestate.h"

namespace VT51::Testing {
namespace {

// The tests send keys through the game state's singleton and compare what came out at two ends:
// the text of metrics.txt and the calls kept by the analytics recorder. StartUp builds the chain,
// Set and Block send keys along it, and ShutDown destroys the platform, which is when session
// blocks and the play time are written, so results are read after it. Registration order matters:
// a handler that consumes a block's keys hides that block from the handlers behind it.
class HandlerChain : public MetricsTest
{
protected:
    // The platform object (which registers the CSV writer when "prevora" is on), then the folder
    // entries and the analytics bridge with the given events, as the start-up does.
    void StartUp(bool metricsOn, const std::vector<std::pair<const char*, std::vector<str>>>& events)
    {
        TPlatform::SetConfig(TPlatform::kPrevora, metricsOn ? "1" : "0");
        mPlatform = std::make_unique<TScratchPlatform>();
        Set("commondatadir", mResources.Root().c_str());
        Set("userdatadir", mResources.Root().c_str());
        TGameStateHandler* bridge = oxStartup::CreateAnalyticsHandler(str("local-game"));
        // The folder keys have already passed by, so the bridge has not seen "userdatadir" and
        // stays unstarted.
        TGameState::RegisterHandler(bridge);
        for (const auto& [name, parameters] : events)
            oxStartup::AddAnalyticsEvent(bridge, str(name), parameters);
    }
    void ShutDown() { mPlatform.reset(); }

    static void Set(const char* key, const char* value) { TGameState::GetInstance()->SetState(str(key), str(value)); }
    static void Block(const char* name, const std::vector<const char*>& values)
    {
        Set("begin-status", name);
        for (const char* value : values)
            Set("add-value", value);
        Set("end-status", name);
    }

    // Installed before StartUp creates the bridge, so the session call is caught; declared before
    // mPlatform, so it outlives the platform and still receives what shut-down sends.
    TAnalyticsRecorder mAnalytics;
    std::unique_ptr<TScratchPlatform> mPlatform;
};

TEST_F(HandlerChain, WithMetricsOnTheLogTakesEveryBlockAndTheBridgeSendsNothing)
{
    TPlatform::SetConfig("specs", "<specs><cpu>arm</cpu></specs>");
    StartUp(true, {{"*", {str("a")}}});
    Set("begin-session", "SessionData");
    Set("add-state", "Music");
    Set("end-session", "SessionData");
    // Set after the session block has closed: add-state keeps the key, and its value is read when
    // the block is written at shut-down.
    Set("Music", "2");
    Block("Level", {"3"});
    Block("Empty", {});
    mTime.Advance(5000);
    ShutDown();
    EXPECT_EQ(mAnalytics.mCalls, std::vector<std::string>{"session local-game"});
    EXPECT_EQ(Log(), Record("Level", 0, ",3") + Record("Empty", 0) + Record("SessionData", 5, ",2") +
                         Record("ComputerSpecFields", 5, ",\"cpu\"") + Record("ComputerSpecs", 5, ",\"arm\""));
    EXPECT_EQ(ReadTimeFile(), 5000u);
}

TEST_F(HandlerChain, ASecondRunCountsOnFromTheFirstRunsPlayTime)
{
    WriteTimeFile(3600000);
    StartUp(true, {});
    mTime.Advance(611000);
    Block("Level", {});
    ShutDown();
    // 3600000 ms from the file plus 611000 ms of this run make 4211000 ms, logged as 4211 seconds.
    EXPECT_EQ(Log(), Record("Level", 4211));
    EXPECT_EQ(ReadTimeFile(), 4211000u);
}

TEST_F(HandlerChain, WithMetricsOffNoLogIsWrittenAndMatchingBlocksBecomeEvents)
{
    StartUp(false, {{"level*", {str("number")}}, {"levelend", {str("score"), str("time")}}});
    // Values pair with parameter names by position: 100 and 30 fill score and time, and the third
    // value is dropped. The later block with 7 alone sends score and leaves time out.
    Block("levelend", {"100", "30", "surplus"});
    Block("level5", {"5"});
    Block("lev", {"1"});
    Block("levelend", {"7"});
    ShutDown();
    EXPECT_EQ(mAnalytics.mCalls, (std::vector<std::string>{"session local-game", "event levelend score=100 time=30",
                                                           "event level5 number=5", "event levelend score=7"}));
    EXPECT_FALSE(std::filesystem::exists(PathOf("metrics.txt")));
}

TEST_F(HandlerChain, TheCatchAllPatternSortsBeforeLetterPatternsAndExactNamesWin)
{
    StartUp(false, {{"level*", {str("number")}}, {"*", {str("any")}}, {"exact", {str("e")}}, {"Quiet*", {}}});
    Block("lev", {"1"});
    // Although level* was added first, "*" takes this block: '*' comes before the letters in
    // ASCII, and the first matching pattern wins.
    Block("level5", {"5"});
    Block("exact", {"2"});
    Block("Quiet1", {"3"});
    ShutDown();
    EXPECT_EQ(mAnalytics.mCalls,
              (std::vector<std::string>{"session local-game", "event lev any=1", "event level5 any=5",
                                        "event exact e=2", "event Quiet1 any=3"}));
}

TEST_F(HandlerChain, ARepeatedParameterNameKeepsTheLaterValue)
{
    StartUp(false, {{"Twice", {str("p"), str("q"), str("p")}}});
    Block("Twice", {"1", "2", "3"});
    ShutDown();
    EXPECT_EQ(mAnalytics.mCalls.back(), "event Twice p=3 q=2");
}

TEST_F(HandlerChain, TheBridgeAloneIsNotStartedSoItsElapsedBlocksNeverGoOut)
{
    StartUp(false, {{"*", {}}});
    Set("begin-elapsed(1)", "Progress-1");
    Set("end-elapsed(1)", "Progress-1");
    Set("begin-session", "SessionData");
    Set("end-session", "SessionData");
    mTime.Advance(120000);
    // Two minutes are past the one-minute mark, so a started handler would send Progress-1 on this
    // key. Session blocks need no start and go out at shut-down.
    Set("k", "v");
    ShutDown();
    EXPECT_EQ(mAnalytics.mCalls, (std::vector<std::string>{"session local-game", "event SessionData"}));
}

void ThrowOutOfTheKitchen()
{
    throw std::runtime_error("the kitchen is on fire");
}

// An exception leaving a noexcept function calls std::terminate; without the keyword the death
// test itself would catch it.
void WithoutExceptions() noexcept
{
    ThrowOutOfTheKitchen();
}

void ReplacedTerminateHandler()
{
    std::fputs("the replaced handler ran\n", stderr);
    std::abort();
}

TEST(AnalyticsBridgeDeathTest, AnUncaughtExceptionIsLoggedThenTheReplacedHandlerRuns)
{
    // The handler is set before the bridges are built, so that they find it as the previous one.
    // With two bridges alive the call must still reach it.
    EXPECT_DEATH(
        {
            std::set_terminate(&ReplacedTerminateHandler);
            TFlurryGameStateHandler bridge(str("local-game"));
            TFlurryGameStateHandler second(str("local-game"));
            WithoutExceptions();
        },
        "Analytics error Uncaught: Crash! \\(the kitchen is on fire\\).*the replaced handler ran");
}

} // namespace
} // namespace VT51::Testing
