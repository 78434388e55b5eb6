/*
 * Collects the outcome of one HTTP transfer from call-backs and answers polls about it. The
 * call-backs of a memory request store the body here, then pass the response and the finish on to
 * the download versions, so both kinds of request share the same state changes. The status leaves
 * running once, for finished or failed, and then stays put. The two locks are taken one after the
 * other and never held together, which rules out a deadlock between them.
 */
#include "core/online/connection_delegate.h"

namespace VT51 {
namespace {
constexpr size_t kInitialCapacity = 1024;
} // namespace

TConnectionDelegate::TConnectionDelegate()
{
    mReceivedData.reserve(kInitialCapacity);
}

// Only the first failure counts: a later error changes neither a finished status nor the reason
// already recorded.
void TConnectionDelegate::FailRunning(const str& why)
{
    if (mStatus != kRunning)
        return;
    mStatus = kFailed;
    mFailure = why;
}

void TConnectionDelegate::EmptyReceivedData()
{
    std::lock_guard lock(mDataLock);
    mReceivedData.clear();
    mReceivedLength = 0;
}

void TConnectionDelegate::ConnectionDidReceiveResponse(const TUrlResponse& response)
{
    // Bytes that came with an earlier response do not belong to this one, so they are dropped.
    EmptyReceivedData();
    DownloadDidReceiveResponse(nullptr, response);
}

bool TConnectionDelegate::ConnectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    if (mStatus.load() != kRunning)
        return false; // timed out: nobody will read more
    std::lock_guard lock(mDataLock);
    mReceivedData.insert(mReceivedData.end(), bytes, bytes + length);
    return true;
}

void TConnectionDelegate::ConnectionDidFinishLoading()
{
    {
        // The terminating zero goes in before the status says finished.
        std::lock_guard lock(mDataLock);
        // The length is taken before the zero is added: a body of 3 bytes gives a length of 3 in a
        // buffer of 4. An empty body still yields a valid, zero-terminated pointer.
        mReceivedLength = mReceivedData.size();
        mReceivedData.push_back('\0');
    }
    DownloadDidFinish(nullptr);
}

void TConnectionDelegate::ConnectionDidFail(const str& error)
{
    EmptyReceivedData();
    std::lock_guard lock(mStateLock);
    FailRunning(error);
}

void TConnectionDelegate::DownloadDidReceiveResponse(TUrlDownload*, const TUrlResponse& response)
{
    std::lock_guard lock(mStateLock);
    mHasResponse = true;
    mResponseCode = response.statusCode;
    mRedirectedUrl = response.url;
    mDownloadLength = int32_t(uint32_t(uint64_t(response.expectedContentLength)));
    mClock.Restart(); // the reply time-out counts from the latest response
}

void TConnectionDelegate::DownloadDidReceiveDataOfLength(TUrlDownload*, size_t length)
{
    std::lock_guard lock(mStateLock);
    mDownloadedSoFar = (mDownloadedSoFar == -1 ? 0 : mDownloadedSoFar) + int32_t(length);
}

void TConnectionDelegate::DownloadDidFinish(TUrlDownload*)
{
    // A finish that arrives after the time-out finds the status already failed and changes
    // nothing.
    std::lock_guard lock(mStateLock);
    if (mStatus == kRunning)
        mStatus = kFinished;
}

void TConnectionDelegate::DownloadDidFail(TUrlDownload*, const str& error)
{
    std::lock_guard lock(mStateLock);
    FailRunning(error);
    mDownloadedSoFar = 0;
}

int32_t TConnectionDelegate::NetworkStatus()
{
    if (const int32_t status = mStatus.load(); status != kRunning)
        return status;
    {
        std::unique_lock lock(mStateLock, std::try_to_lock);
        if (!lock.owns_lock())
            return kRunning;
        // The status is read again because the transfer may have ended between the first check and
        // taking the lock.
        if (mStatus.load() != kRunning || mClock.GetTime() < kReplyTimeoutMs)
            return mStatus.load();
        mDownloadedSoFar = 0;
        FailRunning(str::getFormatted("no complete reply within %d s of its response", int(kReplyTimeoutMs / 1000)));
    }
    // Done after mStateLock is released, since it takes mDataLock.
    EmptyReceivedData();
    return kFailed;
}

// The pointer is used after the lock is gone. It stays valid while this object lives and no new
// response or failure empties the buffer; further bytes are refused once the status is finished.
const char* TConnectionDelegate::GetReceivedData() const
{
    if (mStatus.load() != kFinished)
        return nullptr;
    std::lock_guard lock(mDataLock);
    return mReceivedData.data();
}

size_t TConnectionDelegate::GetReceivedLength() const
{
    if (mStatus.load() != kFinished)
        return 0;
    std::lock_guard lock(mDataLock);
    return mReceivedLength;
}

int64_t TConnectionDelegate::ExpectedContentLength() const
{
    std::lock_guard lock(mStateLock);
    // An unknown length, held as -1, is reported as 0.
    return mDownloadLength == -1 ? 0 : mDownloadLength;
}

int64_t TConnectionDelegate::CurrentContentLength() const
{
    std::lock_guard lock(mDataLock);
    return int64_t(mReceivedData.size());
}

str TConnectionDelegate::GetFinalUrl() const
{
    std::lock_guard lock(mStateLock);
    return mHasResponse ? mRedirectedUrl : str();
}

int TConnectionDelegate::GetResponseCode() const
{
    std::lock_guard lock(mStateLock);
    return mResponseCode;
}

str TConnectionDelegate::GetFailure() const
{
    std::lock_guard lock(mStateLock);
    return mFailure;
}

} // namespace VT51
