// The progress receiver of one HTTP request: the status (0 running, 1 finished, 2 failed), the
// announced and written lengths, the final address, the body of a memory request and the clock
// of the reply time-out. Call-backs arrive on the transfer thread while the caller polls, so the
// status, lengths and clock sit under one small lock and the body under another: a poll never
// waits for a piece of body being copied. The status itself is atomic, and a poll that finds the
// small lock taken answers without the time-out check (the next poll makes it): a frame never
// waits for the transfer thread.
#pragma once

#include <cstddef>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/online/good_clock.h"
#include "core/online/url_download.h"
#include "core/online/url_loading.h"
#include "ox/str.h"

namespace VT51 {

class TConnectionDelegate final : public TUrlConnectionDelegate, public TUrlDownloadDelegate
{
public:
    enum EStatus : int32_t
    {
        kRunning = 0,
        kFinished = 1,
        kFailed = 2
    };
    // A running reply with no news for this long after its response fails.
    static constexpr uint32_t kReplyTimeoutMs = 15000;

    TConnectionDelegate();

    // Memory request.
    void ConnectionDidReceiveResponse(const TUrlResponse& response) override;
    bool ConnectionDidReceiveData(const uint8_t* bytes, size_t length) override;
    void ConnectionDidFinishLoading() override;
    void ConnectionDidFail(const str& error) override;

    // File request.
    void DownloadDidReceiveResponse(TUrlDownload* download, const TUrlResponse& response) override;
    void DownloadDidReceiveDataOfLength(TUrlDownload* download, size_t length) override;
    void DownloadDidFinish(TUrlDownload* download) override;
    void DownloadDidFail(TUrlDownload* download, const str& error) override;

    // The status after the reply time-out rule: a transfer still running 15 s or more after its
    // latest response fails and loses its bytes. A finished reply stays finished.
    int32_t NetworkStatus();
    // The body of a finished memory request, followed by a zero byte that is not counted;
    // null unless finished.
    const char* GetReceivedData() const;
    size_t GetReceivedLength() const;
    int64_t ExpectedContentLength() const;
    int64_t CurrentContentLength() const;
    str GetFinalUrl() const;
    // The HTTP status code of the response, 0 before one arrived.
    int GetResponseCode() const;
    // What made the transfer fail, in a few words; empty unless it failed.
    str GetFailure() const;

private:
    void EmptyReceivedData();
    // With mStateLock held: a running transfer fails for that reason.
    void FailRunning(const str& why);

    mutable std::mutex mStateLock;
    std::atomic<int32_t> mStatus{kRunning}; // written under mStateLock
    int32_t mDownloadLength = -1;
    bool mHasResponse = false;
    int mResponseCode = 0;
    str mRedirectedUrl;
    str mFailure;
    int32_t mDownloadedSoFar = -1;
    TGoodClock mClock;

    mutable std::mutex mDataLock;
    std::vector<char> mReceivedData; // with a zero after the bytes once finished
    size_t mReceivedLength = 0;      // the bytes before that zero
};

} // namespace VT51
