// Posting the metrics log at exit: the master switch, the posting-settings document's dates,
// the form sent, and waits that end when the service stays silent.
#include "core/online/exit_statistics.h"

#include <atomic>
#include <ctime>

#include "online/online_fixture.h"
#include "support/debug_capture.h"
#include "support/full_disk.h"
#include "support/fake_time.h"
#include "support/zxml_container.h"

namespace VT51 {
namespace {

using namespace std::chrono_literals;
using Testing::TScriptedReply;

// Gives the local calendar date as one number, year * 10000 + month * 100 + day, so that later
// dates compare greater: 5 March 2024 becomes 20240305. The additions are needed because tm_year
// counts from 1900 and tm_mon from 0.
int DateFromToday(int days)
{
    std::time_t when = std::time(nullptr) + std::time_t(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

std::string SettingsWithUntil(int until)
{
    return "<postsettings><disablepostmetrics until=\"" + std::to_string(until) + "\"/></postsettings>";
}

class ExitStatistics : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // Requests go to the test server on this machine, so its request count shows what the code
        // under test sent.
        TPlatform::SetConfig(str("site"), str::getFormatted("127.0.0.1:%d", mServer.Port()));
    }
};

TEST_F(ExitStatistics, SwitchedOffNothingIsSentNotEvenTheSettingsFetch)
{
    WriteFile(UserPath("metrics.txt"), "a,b\n");
    // The argument true allows the settings fetch. With the switch not yet set in this test,
    // posting counts as off, just as with the explicit "0" below.
    EXPECT_FALSE(IsPostMetricsEnabled(true));
    TPlatform::SetConfig(str("postmetrics"), str("0"));
    EXPECT_FALSE(IsPostMetricsEnabled(true));
    EXPECT_EQ(mServer.RequestCount(), 0u);
}

TEST_F(ExitStatistics, TheSettingsDocumentDisablesUntilALaterDate)
{
    // An until of -1 disables without an end and 0 does not disable. A date disables only while it
    // is later than today: if today is 20240305, then 20240306 disables and 20240305 no longer
    // does. A missing element, a missing attribute or a malformed document leaves posting on.
    const struct
    {
        std::string document;
        bool disabled;
    } cases[] = {
        {SettingsWithUntil(-1), true},
        {Testing::Zxml(SettingsWithUntil(-1)), true}, // saved in the engine's compressed container
        {SettingsWithUntil(0), false},
        {SettingsWithUntil(DateFromToday(0)), false},
        {SettingsWithUntil(DateFromToday(1)), true},
        {SettingsWithUntil(DateFromToday(-1)), false},
        {"<postsettings><disablepostmetrics/></postsettings>", false},
        {"<postsettings><other until=\"-1\"/></postsettings>", false},
        {"<postsettings><disablepostmetrics until=\"-1\"", false}, // malformed
        // Read as UTF-8: a byte that is no UTF-8 does not take the quote after it.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><postsettings note=\"caf\xE9\"><disablepostmetrics until=\"-1\"/>"
         "</postsettings>",
         true},
        {"<postsettings note=\"\xE2\x82\"><disablepostmetrics until=\"-1\"/></postsettings>", true},
    };
    // The master switch has to be on, or IsPostMetricsEnabled would be false in the cases that
    // expect posting too.
    TPlatform::SetConfig(str("postmetrics"), str("1"));
    for (const auto& c : cases)
    {
        WriteFile(UserPath("postsettings.xml"), c.document);
        EXPECT_EQ(IsPostMetricsDisabledByPostSettings(), c.disabled) << c.document;
        // With false the saved document is judged as it stands and nothing is fetched, which the
        // request count after the loop confirms.
        EXPECT_EQ(IsPostMetricsEnabled(false), !c.disabled) << c.document;
    }
    std::filesystem::remove(UserPath("postsettings.xml"));
    EXPECT_FALSE(IsPostMetricsDisabledByPostSettings());
    EXPECT_EQ(mServer.RequestCount(), 0u);
}

TEST_F(ExitStatistics, TheFetchedDocumentDecides)
{
    TPlatform::SetConfig(str("postmetrics"), str("1"));
    TPlatform::SetConfig(str("gamename"), str("Kitchen"));
    // Only one reply is queued, for the first call. That call saves the document in the user
    // folder, and the second call finds posting disabled there without asking the server.
    mServer.QueueReply(TScriptedReply::Ok(SettingsWithUntil(-1)));
    EXPECT_FALSE(IsPostMetricsEnabled(true));
    ASSERT_EQ(mServer.RequestCount(), 1u);
    EXPECT_EQ(mServer.Requests()[0].method, "GET");
    EXPECT_EQ(mServer.Requests()[0].target, "/servlet/postSettings?game=Kitchen");
    // Once disabled, nothing more is fetched.
    EXPECT_FALSE(IsPostMetricsEnabled(true));
    EXPECT_EQ(mServer.RequestCount(), 1u);

    // The saved document would still disable posting and so prevent the next fetch.
    std::filesystem::remove(UserPath("postsettings.xml"));
    // This parameter replaces the whole query, so the game name no longer appears in the target.
    TPlatform::SetConfig(str("postsettingsparam"), str("?v=2"));
    mServer.QueueReply(TScriptedReply::Ok(SettingsWithUntil(0)));
    EXPECT_TRUE(IsPostMetricsEnabled(true));
    EXPECT_EQ(mServer.Requests().at(1).target, "/servlet/postSettings?v=2");
}

TEST_F(ExitStatistics, AFetchThatFailsLeavesThePreviousDocumentInForce)
{
    TPlatform::SetConfig(str("postmetrics"), str("1"));
    // The previous document keeps posting on.
    const std::string previous = SettingsWithUntil(0);
    WriteFile(UserPath("postsettings.xml"), previous);

    // The reply stops part-way.
    TScriptedReply cut = TScriptedReply::HeadersThenSilence(400);
    cut.body = "<postsettings><disablepostmetrics until=\"-";
    mServer.QueueReply(cut);
    // IsPostMetricsEnabled blocks this thread until the reply ends, so a second thread has to wait
    // for the server to stall and then let it go.
    std::thread release([&] {
        if (mServer.WaitForStalls(1, 10s))
            mServer.ReleaseStalls();
    });
    EXPECT_TRUE(IsPostMetricsEnabled(true));
    // The thread uses the server and has to be joined before its object is destroyed, since
    // destroying a joinable std::thread ends the program.
    release.join();
    EXPECT_TRUE(ReadFile(UserPath("postsettings.xml")) == previous) << "the document was cut";

    // The reply comes whole but the disk is full.
    mServer.QueueReply(TScriptedReply::Ok("<postsettings>" + std::string(6000, ' ') +
                                          "<disablepostmetrics until=\"-1\"/></postsettings>"));
    {
        // The padding takes the document past 6000 bytes, more than the 4096 given here, so it
        // cannot be saved whole. It would disable posting if it were used, so the true result
        // shows that the old one still decides. The scope lifts the limit before the file is read
        // back.
        Testing::TFullDisk full(4096);
        EXPECT_TRUE(IsPostMetricsEnabled(true));
    }
    EXPECT_TRUE(ReadFile(UserPath("postsettings.xml")) == previous) << "the document was cut";
    EXPECT_EQ(mServer.RequestCount(), 2u);
}

TEST_F(ExitStatistics, PostsSixArgumentsInOrderWithTheLogCut)
{
    std::string log(70000, 'x');
    // Nine characters replace nine, so the log stays 70000 long. They include a space, &, =, a
    // line break and +, which have a meaning of their own in a form body and must arrive
    // unchanged.
    log.replace(0, 9, "a b&c=d\n+");
    WriteFile(UserPath("metrics.txt"), log);
    TPlatform::SetConfig(str("oxgamehandle"), str("kitchen"));
    TPlatform::SetConfig(str("version"), str("1.2"));
    TPlatform::SetConfig(str("portalname"), str("portal"));
    TPlatform::SetConfig(str("computerid"), str("COMPUTER"));
    Testing::TDebugCapture capture;
    // Nothing in this test turns the postmetrics switch on: PostMetrics is called directly, and
    // asking IsPostMetricsEnabled first is left to the caller.
    PostMetrics();

    ASSERT_EQ(mServer.RequestCount(), 1u);
    const Testing::TRecordedRequest request = mServer.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/servlet/exitStats");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    const auto arguments = Testing::TRecordedRequest::ParseForm(request.body);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"game", "kitchen"},      {"game_version", "1.2"}, {"game_variant", "macintosh"},
        {"portalname", "portal"}, {"guid", "COMPUTER"},    {"game_data", log.substr(0, 65536)},
    };
    // Comparing vectors of pairs checks the order as well as the values. The log is cut to 65536
    // characters of its plain text, before encoding, so the last 4464 are not sent.
    EXPECT_EQ(arguments, expected);
    // The debug line lists the first five arguments and leaves out the log text.
    EXPECT_TRUE(capture.Contains("PostMetrics{ game = 'kitchen', game_version = '1.2', game_variant = 'macintosh', "
                                 "portalname = 'portal', guid = 'COMPUTER' }"));
    EXPECT_TRUE(std::filesystem::exists(UserPath("metrics.txt"))); // left in place

    TPlatform::SetConfig(str("postmetricsid"), str("CHOSEN"));
    PostMetrics();
    ASSERT_EQ(mServer.RequestCount(), 2u);
    // Index 4 is the guid: postmetricsid takes precedence over the computerid that is still set.
    EXPECT_EQ(Testing::TRecordedRequest::ParseForm(mServer.Requests()[1].body).at(4).second, "CHOSEN");
}

TEST_F(ExitStatistics, AMissingOrEmptyLogSendsNothing)
{
    PostMetrics();
    WriteFile(UserPath("metrics.txt"), "");
    PostMetrics();
    // One count covers both calls, the first without a file and the second with an empty one.
    EXPECT_EQ(mServer.RequestCount(), 0u);
}

TEST_F(ExitStatistics, ASilentServiceEndsBothWaitsWithinTwentySeconds)
{
    TPlatform::SetConfig(str("postmetrics"), str("1"));
    WriteFile(UserPath("metrics.txt"), "a,b\n");
    // The handler answers every request the same way, so the settings fetch and the post both
    // stall.
    mServer.SetHandler([](const Testing::TRecordedRequest&) { return TScriptedReply::StallBeforeHeaders(); });

    Testing::TFakeTime clock(0);
    // Atomic because this thread writes it while the driver thread reads it.
    std::atomic<bool> done{false};
    // The test clock runs 20 times faster than the wall clock while the waits poll (one 50 ms
    // sleep between polls is one test second).
    std::thread driver([&] {
        while (!done)
        {
            clock.Advance(100);
            std::this_thread::sleep_for(5ms);
        }
    });
    const uint32_t start = clock.Now();
    EXPECT_TRUE(IsPostMetricsEnabled(true)); // no document came: posting stays on
    const uint32_t afterFetch = clock.Now();
    PostMetrics();
    const uint32_t afterPost = clock.Now();
    // Has to come before the join, as the driver loop ends only once it sees this.
    done = true;
    driver.join();

    // Each wait has its own 20 seconds, and the post does not inherit time used by the fetch. The
    // 3 seconds of slack allow for polling: the end is noticed only at the next poll, and one 50
    // ms sleep is already a second on the test clock.
    EXPECT_GE(afterFetch - start, 20000u);
    EXPECT_LT(afterFetch - start, 23000u);
    EXPECT_GE(afterPost - afterFetch, 20000u);
    EXPECT_LT(afterPost - afterFetch, 23000u);
    EXPECT_EQ(mServer.RequestCount(), 2u);
    // Both requests were cancelled: their connections are closed.
    EXPECT_TRUE(mServer.WaitForClientCloses(2, 10s));
}

} // namespace
} // namespace VT51
