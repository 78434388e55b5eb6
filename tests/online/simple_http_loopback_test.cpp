// The HTTP client against the fake server on 127.0.0.1: what goes over the wire, the status and
// the reply, failures, the reply time-out on the test clock, and cancelling.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "core/online/connection_delegate.h"
#include "core/online/url_loading.h"
#include "online/online_fixture.h"
#include "ox/platformdata.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"

namespace VT51 {
namespace {

using namespace std::chrono_literals;
using Testing::TScriptedReply;

// A port on 127.0.0.1 where nothing listens.
int ClosedPort()
{
    // The socket is bound but does not listen, and is closed again, so a connection to its port is
    // refused.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to pick a free one; getsockname then fills
    // in the port it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    // The address holds the port in network byte order.
    return ntohs(address.sin_port);
}

// Adds nothing to OnlineTest but a suite name. The framework builds a new fixture, and with it a
// new server, for each test, which is why the tests can use absolute request counts and indexes.
class SimpleHttpLoopback : public OnlineTest
{
};

TEST_F(SimpleHttpLoopback, GetSendsItsArgumentsInTheAddressWithoutBody)
{
    mServer.QueueReply(TScriptedReply::Ok("pong"));
    TSimpleHttp http;
    http.Init(str(mServer.Url("/go/hiscore").c_str()), false, str());
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kRunning); // prepared, not started
    // Arguments may be added between Init and DoRequest; a number goes out as decimal text.
    http.AddArg(str("n"), -5);
    http.AddArg(str("name"), str("a b&c"));
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);

    ASSERT_EQ(mServer.RequestCount(), 1u);
    const Testing::TRecordedRequest request = mServer.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    // The space and the "&" are escaped as %20 and %26; a bare "&" would end the value and begin
    // another argument.
    EXPECT_EQ(request.target, "/go/hiscore?n=-5&name=a%20b%26c");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.Header("Content-Length"), "");
    // The form type is sent with a GET too, even though there is no body.
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(SimpleHttpLoopback, PostSendsItsArgumentsAsBodyAndKeepsAZeroAfterTheReply)
{
    // The length must be given, since the constructor from plain text would stop at the zero and
    // keep "one": 3 + 1 + 3 = 7 bytes.
    const std::string reply("one\0two", 7); // a zero inside: the length tells the end
    mServer.QueueReply(TScriptedReply::Ok(reply));
    TSimpleHttp http;
    http.Init(str(mServer.Url("/post").c_str()), true, str());
    http.AddArg(str("a"), str("1"));
    http.AddArg(str("b"), str("2"));
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);

    const Testing::TRecordedRequest request = mServer.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    // No query part here, as the arguments of a post go into the body.
    EXPECT_EQ(request.target, "/post");
    EXPECT_EQ(request.body, "a=1&b=2");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");

    ASSERT_NE(http.GetContents(), nullptr);
    ASSERT_EQ(http.GetContentsLength(), reply.size());
    EXPECT_EQ(std::string(http.GetContents(), http.GetContentsLength()), reply);
    // The byte just past the reply is readable and zero, so callers may treat the contents as a C
    // string. The length does not count it.
    EXPECT_EQ(http.GetContents()[reply.size()], '\0');
}

// A finished status means that a whole reply came in, whatever its code, so a 500 page is
// delivered like any other. A post without arguments goes out with an empty body.
TEST_F(SimpleHttpLoopback, AnEmptyPostAndAnErrorPageFinish)
{
    mServer.QueueReply(TScriptedReply::Status(500, "broken"));
    TSimpleHttp http;
    http.Init(str(mServer.Url("/empty").c_str()), true, str());
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);
    EXPECT_STREQ(http.GetContents(), "broken");
    EXPECT_EQ(mServer.Requests().at(0).body, "");
}

TEST_F(SimpleHttpLoopback, RedirectsAreFollowed)
{
    // Replies are handed out in the order queued, so the redirect answers the first request and
    // the page the one that follows it.
    mServer.QueueReply(TScriptedReply::Redirect("/there"));
    mServer.QueueReply(TScriptedReply::Ok("arrived"));
    TSimpleHttp http;
    http.Init(str(mServer.Url("/here").c_str()), false, str());
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);
    EXPECT_STREQ(http.GetContents(), "arrived");
    ASSERT_EQ(mServer.RequestCount(), 2u);
    EXPECT_EQ(mServer.Requests()[1].target, "/there");
}

TEST_F(SimpleHttpLoopback, AClosedPortAndADroppedConnectionFail)
{
    TSimpleHttp closed;
    // The refused connection fails before any request is sent, whereas the dropped one below
    // reaches the server and gets no bytes back. Both leave the contents null.
    closed.Init(str::getFormatted("http://127.0.0.1:%d/", ClosedPort()), false, str());
    closed.DoRequest(0);
    EXPECT_EQ(WaitForStatus(closed), TSimpleHttp::kFailed);
    EXPECT_EQ(closed.GetContents(), nullptr);

    mServer.QueueReply(TScriptedReply::Drop());
    TSimpleHttp dropped;
    dropped.Init(str(mServer.Url().c_str()), true, str());
    dropped.DoRequest(0);
    EXPECT_EQ(WaitForStatus(dropped), TSimpleHttp::kFailed);
    EXPECT_EQ(dropped.GetContents(), nullptr);
}

TEST_F(SimpleHttpLoopback, TransportFailuresSayWhatHappenedAndErrorPagesFinishWithTheirCode)
{
    const struct
    {
        const char* what;
        TScriptedReply reply;
        int status;
        const char* failure; // a part of GetFailure
        // Stays 0 when no valid status line arrived. The cut body has 200, because its status line
        // was read before the transfer broke.
        int code;
    } cases[] = {
        {"a reset connection", TScriptedReply::Reset(), TSimpleHttp::kFailed, "reset", 0},
        {"nothing sent", TScriptedReply::Drop(), TSimpleHttp::kFailed, "Empty reply", 0},
        {"a cut body",
         [] {
             TScriptedReply r = TScriptedReply::Ok("<hiscore>");
             // The body is 9 bytes long but 100 are announced, so the client still waits for 91
             // when the connection ends; that number appears in the expected text.
             r.announcedLength = 100;
             return r;
         }(),
         TSimpleHttp::kFailed, "91 bytes remaining", 200},
        {"a bad status line", TScriptedReply::Raw("HTPP/1.1 200 OK\r\n\r\n<hiscore/>"), TSimpleHttp::kFailed,
         "HTTP/0.9", 0},
        {"not found", TScriptedReply::Status(404, "<html>gone</html>"), TSimpleHttp::kFinished, "", 404},
        {"a server error", TScriptedReply::Status(500, "oops"), TSimpleHttp::kFinished, "", 500},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        mServer.QueueReply(c.reply);
        TSimpleHttp http;
        http.Init(str(mServer.Url("/go").c_str()), true, str());
        http.DoRequest(0);
        EXPECT_EQ(WaitForStatus(http), c.status);
        // An empty text is found in any string, so for the two finished cases this line proves
        // nothing; the check after it demands that their failure text be empty.
        EXPECT_NE(std::string(http.GetFailure().get_utf8()).find(c.failure), std::string::npos)
            << http.GetFailure().get_utf8();
        EXPECT_EQ(http.GetFailure().empty(), c.status != TSimpleHttp::kFailed);
        EXPECT_EQ(http.GetResponseCode(), c.code);
    }
}

// Limits small enough for a test; the client's own values are checked with its requests.
struct TLimitCase
{
    const char* what;
    // The first limits the wait for the response to begin, the second the whole request including
    // its body, the third how many redirects are followed.
    uint32_t timeoutSeconds, deadlineSeconds, maxRedirects;
    int status;
    const char* failure;        // the delegate's whole failure text
    // The lower bound shows that a limit did not strike early; the upper one leaves room for a
    // slow machine.
    int minSeconds, maxSeconds; // the time the outcome takes
};

TEST_F(SimpleHttpLoopback, ARequestEndsAtItsResponseTimeOutItsDeadlineOrItsRedirectLimitEachWithItsLine)
{
    // Answers by path instead of from a queue, because the loop needs a redirect for each new
    // request.
    mServer.SetHandler([](const Testing::TRecordedRequest& request) {
        if (request.Path() == "/silent")
            return TScriptedReply::StallBeforeHeaders();
        if (request.Path() == "/loop")
            return TScriptedReply::Redirect("/loop");
        // At one byte every 300 ms, 100 bytes need about 30 s, far past the 2 s deadline of
        // "/slow". The 8 bytes of "/short" need over 2 s, longer than its 1 s response time-out,
        // which must not apply once the response has begun.
        return TScriptedReply::Trickle(std::string(request.Path() == "/slow" ? 100 : 8, 'x'), 300ms);
    });
    // Each failing case tightens one limit and leaves the others wide, so the failure text can be
    // traced to that limit alone. The last one must finish despite its short response time-out.
    const std::pair<const char*, TLimitCase> cases[] = {
        {"/silent", {"a server that never answers", 1, 30, 10, TSimpleHttp::kFailed, "no response within 1 s", 1, 4}},
        {"/loop", {"a redirect loop", 15, 30, 10, TSimpleHttp::kFailed, "more than 10 redirects", 0, 4}},
        {"/slow", {"a body that trickles on", 15, 2, 10, TSimpleHttp::kFailed, "not finished within 2 s", 2, 5}},
        {"/short", {"a slow body after a prompt response", 1, 30, 10, TSimpleHttp::kFinished, "", 2, 8}},
    };
    for (const auto& [path, c] : cases)
    {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so a line logged in an earlier case cannot satisfy this one.
        Testing::TDebugCapture capture;
        // The server and its count are shared by all the cases, so the loop check further down
        // works on the difference.
        const size_t requestsBefore = mServer.RequestCount();
        // A form post, as the leaderboard sends: the bytes sent keep a low-speed rule quiet for
        // seconds after the request went out.
        TUrlRequest request;
        request.url = str(mServer.Url(path).c_str());
        request.post = true;
        request.hasBody = true;
        request.body = "lang=en&ver=1.0&action=tables&game=vellop";
        request.timeoutSeconds = c.timeoutSeconds;
        request.deadlineSeconds = c.deadlineSeconds;
        request.maxRedirects = c.maxRedirects;
        // Declared before the connection, which is given its address, so it is destroyed after it
        // on every way out of the loop body.
        TConnectionDelegate delegate;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<TUrlConnection> connection = TUrlConnection::Start(request, &delegate);
        ASSERT_NE(connection, nullptr);
        // The 20 s bound turns a limit that does not work into a failed check instead of a test
        // that hangs.
        while (delegate.NetworkStatus() == TSimpleHttp::kRunning && std::chrono::steady_clock::now() - start < 20s)
            std::this_thread::sleep_for(10ms);
        // Taken before the connection is torn down, so that the teardown does not count as part of
        // the request.
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        connection.reset();
        EXPECT_EQ(delegate.NetworkStatus(), c.status);
        EXPECT_EQ(delegate.GetFailure(), str(c.failure));
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        const std::string line = "HTTP request to " + mServer.Url(path) + " stopped: " + c.failure;
        // The line must appear exactly when the request failed, so the finished case checks that
        // nothing was logged as stopped.
        EXPECT_EQ(capture.Contains(line), c.status == TSimpleHttp::kFailed) << capture.Text();
        // The first request plus 10 followed redirects make 11; the redirect in the eleventh reply
        // is the one refused.
        if (std::string(path) == "/loop")
            EXPECT_EQ(mServer.RequestCount() - requestsBefore, 11u);
    }
}

TEST_F(SimpleHttpLoopback, HeadersThenSilenceFailAfterFifteenSecondsOfTestClock)
{
    Testing::TFakeTime clock(1000000);
    mServer.QueueReply(TScriptedReply::HeadersThenSilence(100));
    TSimpleHttp http;
    http.Init(str(mServer.Url().c_str()), false, str());
    http.DoRequest(0);
    // Waits until the server has gone silent, so the clock is not moved while the request is still
    // on its way.
    ASSERT_TRUE(mServer.WaitForStalls(1, 10s));
    // The clock stands still until the test moves it, so the response arrived at or after the
    // headers were sent, that is at 1000000 or later on the test clock.
    const uint32_t headersSent = clock.Now();
    std::this_thread::sleep_for(100ms); // let the response reach the client
    // The clock is advanced by hand, so the loop also ends after 60000 ms of test time. Reaching
    // 15000 takes 60 steps of 250, a fraction of a second in real time.
    while (http.GetStatus() == TSimpleHttp::kRunning && clock.Now() - headersSent < 60000)
    {
        clock.Advance(250);
        // Gives the client's side real time to run between two steps of the clock.
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kFailed);
    EXPECT_GE(clock.Now() - headersSent, 15000u);
    // The 5000 ms of slack, 20 steps, cover a response that reached the client after the clock had
    // begun to move, and so started its wait later.
    EXPECT_LE(clock.Now() - headersSent, 15000u + 5000u);
    EXPECT_EQ(http.GetContents(), nullptr);
}

// Twenty seconds is past the 15 second reply time-out, so this shows that the time-out no longer
// applies to a finished transfer. WaitForStatus runs on the real clock and is not held up by the
// fake one.
TEST_F(SimpleHttpLoopback, AFinishedReplyPolledTwentySecondsLaterStaysFinished)
{
    Testing::TFakeTime clock(5000);
    mServer.QueueReply(TScriptedReply::Ok("kept"));
    TSimpleHttp http;
    http.Init(str(mServer.Url().c_str()), false, str());
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);
    clock.Advance(20000);
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kFinished);
    EXPECT_STREQ(http.GetContents(), "kept");
}

// Between polls the caller does nothing but sleep, so the transfer must advance without its help.
// The 300 ms delay spans several 50 ms sleeps, and the limit of 200 polls ends the wait after
// about 10 s.
TEST_F(SimpleHttpLoopback, ACallerSleepingBetweenPollsSeesItFinish)
{
    TScriptedReply slow = TScriptedReply::Ok("late");
    slow.delay = 300ms;
    mServer.QueueReply(slow);
    TSimpleHttp http;
    http.Init(str(mServer.Url().c_str()), true, str());
    http.DoRequest(0);
    int polls = 0;
    while (http.GetStatus() == TSimpleHttp::kRunning && polls < 200)
    {
        TPlatformData::Sleep(50);
        ++polls;
    }
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kFinished);
    EXPECT_STREQ(http.GetContents(), "late");
    // Proves that the request was seen running more than once, so the loop was really exercised.
    EXPECT_GE(polls, 2);
}

TEST_F(SimpleHttpLoopback, DeletingTheClientDropsTheConnection)
{
    mServer.QueueReply(TScriptedReply::StallBeforeHeaders());
    // On the heap, so the test can choose the moment of deletion and then watch the server's side.
    auto http = std::make_unique<TSimpleHttp>();
    http->Init(str(mServer.Url().c_str()), false, str());
    http->DoRequest(0);
    // The server must be holding the request before the client goes away, otherwise there might be
    // no open connection to see closed.
    ASSERT_TRUE(mServer.WaitForStalls(1, 10s));
    EXPECT_EQ(http->GetStatus(), TSimpleHttp::kRunning);
    http.reset();
    EXPECT_TRUE(mServer.WaitForClientCloses(1, 10s));
}

TEST_F(SimpleHttpLoopback, DoRequestAgainDropsTheRunningTransferAndStartsOver)
{
    mServer.QueueReply(TScriptedReply::StallBeforeHeaders());
    mServer.QueueReply(TScriptedReply::Ok("second"));
    TSimpleHttp http;
    http.Init(str(mServer.Url().c_str()), true, str());
    http.AddArg(str("x"), str("1"));
    http.DoRequest(0);
    ASSERT_TRUE(mServer.WaitForStalls(1, 10s));
    // No Init in between: the address and arguments are used again. The body of the second request
    // is "x=1", so the argument is neither lost nor added twice.
    http.DoRequest(0);
    // The server sees the stalled connection close, which shows that the first transfer was ended
    // and not left running beside the second.
    EXPECT_TRUE(mServer.WaitForClientCloses(1, 10s));
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);
    EXPECT_STREQ(http.GetContents(), "second");
    EXPECT_EQ(mServer.Requests().at(1).body, "x=1");
}

TEST_F(SimpleHttpLoopback, AFileRequestWritesTheReplyAndHasNoContents)
{
    mServer.QueueReply(TScriptedReply::Ok("<settings/>"));
    TSimpleHttp http;
    // A destination as the third argument sends the reply to that file, so the contents stay null.
    // The "sub" folder does not exist beforehand; the request has to create it.
    http.Init(str(mServer.Url().c_str()), false, str("user:sub/reply.xml"));
    http.DoRequest(0);
    ASSERT_EQ(WaitForStatus(http), TSimpleHttp::kFinished);
    EXPECT_EQ(http.GetContents(), nullptr);
    EXPECT_EQ(ReadFile(UserPath("sub/reply.xml")), "<settings/>");

    // Without a user folder the destination has no path: failed at once, nothing sent.
    TFile::ShutDownFileSystem();
    TFile::SetUserDataDirs(str(), str(), str());
    // The same client is prepared again with Init after a finished request.
    http.Init(str(mServer.Url().c_str()), false, str("user:reply.xml"));
    http.DoRequest(0);
    // Read without waiting, because the failure must be set by the time DoRequest returns.
    EXPECT_EQ(http.GetStatus(), TSimpleHttp::kFailed);
}

} // namespace
} // namespace VT51
