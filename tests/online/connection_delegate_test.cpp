// The progress receiver's reply time-out and reply bytes, driven directly on the test clock.
#include <gtest/gtest.h>

#include <cstring>

#include "core/online/connection_delegate.h"
#include "support/fake_time.h"

namespace VT51 {
namespace {

// The pointer carries no length: callers pass the count themselves, and the literal's closing zero
// is not part of it.
const uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}

TEST(HttpConnectionDelegate, ARunningReplyFailsFifteenSecondsAfterItsLatestResponse)
{
    Testing::TFakeTime clock(700);
    TConnectionDelegate delegate;
    // This is four times the limit, yet the delegate keeps running because the count starts with a
    // response.
    clock.Advance(60000); // before a response the clock stands still
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kRunning);

    delegate.ConnectionDidReceiveResponse(TUrlResponse{str("http://a/"), 10});
    delegate.ConnectionDidReceiveData(Bytes("abc"), 3);
    clock.Advance(14999);
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kRunning);
    // A new response (after a redirect, say) restarts the count.
    delegate.ConnectionDidReceiveResponse(TUrlResponse{str("http://b/"), 10});
    // The first response came at 60700 and the second at 75699. This step ends at 90698, 29998 ms
    // after the first but only 14999 ms after the second.
    clock.Advance(14999);
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kRunning);
    // At 90699 exactly 15000 ms have passed since the second response, so the limit itself already
    // counts as a time-out.
    clock.Advance(1);
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kFailed);
    EXPECT_EQ(delegate.CurrentContentLength(), 0);

    // What arrives later changes nothing.
    EXPECT_FALSE(delegate.ConnectionDidReceiveData(Bytes("late"), 4));
    // Failure is final: a finish that comes after it does not turn the status into kFinished.
    delegate.ConnectionDidFinishLoading();
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kFailed);
    EXPECT_EQ(delegate.GetReceivedData(), nullptr);
}

TEST(HttpConnectionDelegate, AFinishedReplyKeepsItsBytesAndAZeroWhenPolledLate)
{
    Testing::TFakeTime clock(0);
    TConnectionDelegate delegate;
    delegate.ConnectionDidReceiveResponse(TUrlResponse{str("http://a/final"), 5});
    delegate.ConnectionDidReceiveData(Bytes("he"), 2);
    delegate.ConnectionDidReceiveData(Bytes("llo"), 3);
    EXPECT_EQ(delegate.GetReceivedData(), nullptr); // not finished yet
    delegate.ConnectionDidFinishLoading();
    // 20 seconds is past the limit, but the time-out applies only to a reply still running, so the
    // late poll finds it finished.
    clock.Advance(20000);
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kFinished);
    ASSERT_NE(delegate.GetReceivedData(), nullptr);
    // The length leaves out the zero stored after the bytes, so the buffer holds 5 + 1 = 6 bytes.
    EXPECT_EQ(delegate.GetReceivedLength(), 5u);
    EXPECT_EQ(std::memcmp(delegate.GetReceivedData(), "hello", 6), 0); // the zero included
    EXPECT_EQ(delegate.GetFinalUrl(), str("http://a/final"));
    EXPECT_EQ(delegate.ExpectedContentLength(), 5);
}

TEST(HttpConnectionDelegate, AFailureEmptiesTheReply)
{
    TConnectionDelegate delegate;
    EXPECT_EQ(delegate.GetFinalUrl(), str());
    EXPECT_EQ(delegate.ExpectedContentLength(), 0);
    delegate.ConnectionDidReceiveResponse(TUrlResponse{str("http://a/"), -1});
    delegate.ConnectionDidReceiveData(Bytes("part"), 4);
    delegate.ConnectionDidFail(str("reset"));
    EXPECT_EQ(delegate.NetworkStatus(), TConnectionDelegate::kFailed);
    // The four bytes received before the failure are dropped, so a caller cannot take a partial
    // reply for a whole one.
    EXPECT_EQ(delegate.CurrentContentLength(), 0);
    EXPECT_EQ(delegate.GetReceivedData(), nullptr);
}

} // namespace
} // namespace VT51
