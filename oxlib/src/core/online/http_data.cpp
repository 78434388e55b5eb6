/*
 * Gathers form arguments for one HTTP request and runs it as a transfer into memory or into a
 * file, depending on whether a destination was given. Arguments must be added before DoRequest,
 * which copies them into the request it starts. The transfer reports to a delegate, and the
 * status, contents and failure text are read from there. A transfer that never started has no
 * delegate, so its failure is kept in this object instead.
 */
#include "core/online/http_data.h"

#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/simplehttp.h"

namespace VT51 {
namespace {
// Connecting and waiting for the response; then the longest pause in the reply.
constexpr uint32_t kRequestTimeoutSeconds = 15;
// A reply has to be collected within the reply time-out after its response anyway, so no
// transfer is of use beyond the two time-outs together.
constexpr uint32_t kRequestDeadlineSeconds = kRequestTimeoutSeconds + TConnectionDelegate::kReplyTimeoutMs / 1000;
constexpr uint32_t kMaxRedirects = 10;
} // namespace

THttpData::THttpData(const str& address, bool post, const str& destination)
    : mAddress(address), mDestination(destination), mPost(post)
{
}

THttpData::~THttpData()
{
    AbortRequest();
}

// Only the value is encoded; the name goes in as it is and must already be fit for a form. Adding
// a=1 and then b with the value "x y" gives a=1&b=x%20y.
void THttpData::AddArg(const str& name, const str& value)
{
    if (!mArguments.empty())
        mArguments += "&";
    mArguments += name;
    mArguments += "=";
    mArguments += TSimpleHttp::HttpSafeString(value);
}

str THttpData::GetFullUrl() const
{
    if (mPost || mArguments.empty())
        return mAddress;
    return mAddress + "?" + mArguments;
}

TUrlRequest THttpData::CreateURLRequest() const
{
    TUrlRequest request;
    request.url = GetFullUrl();
    request.post = mPost;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.deadlineSeconds = kRequestDeadlineSeconds;
    request.maxRedirects = kMaxRedirects;
    request.headerFields.emplace_back(str(kFormHeaderName), str(kFormHeaderValue));
    // A POST carries its arguments in the body, while GetFullUrl has already put those of a GET
    // into the address. The length is taken in bytes, not characters.
    if (mPost && !mArguments.empty())
    {
        request.hasBody = true;
        request.body.assign(mArguments.get_utf8(), size_t(mArguments.bytes()));
    }
    return request;
}

void THttpData::DoRequest()
{
    // Besides stopping a running transfer, this clears an earlier failure, so the same request can
    // be sent again.
    AbortRequest();
    if (mDestination.empty())
        DoMemoryDataRequest();
    else
        DoFileDownloadRequest();
}

void THttpData::DoMemoryDataRequest()
{
    mDelegate = std::make_unique<TConnectionDelegate>();
    mConnection = TUrlConnection::Start(CreateURLRequest(), mDelegate.get());
    if (mConnection)
        return;
    // The failure is recorded before the delegate goes, because without a delegate GetStatus would
    // otherwise report the request as running.
    mFailed = true;
    mStartFailure = "the transfer could not be started";
    mDelegate.reset();
}

void THttpData::DoFileDownloadRequest()
{
    // The path comes first: the download must know it before any data can arrive.
    const str path = TFile::TranslateResource(mDestination, false);
    if (path.empty())
    {
        oxWriteDbg(str::getFormatted("THttpData: no path for the destination %s", mDestination));
        mFailed = true;
        mStartFailure = "no path for the destination";
        return;
    }
    mDelegate = std::make_unique<TConnectionDelegate>();
    mDownload = TUrlDownload::Start(CreateURLRequest(), mDelegate.get(), path, true);
    if (mDownload)
        return;
    mFailed = true;
    mStartFailure = "the transfer could not be started";
    mDelegate.reset();
}

void THttpData::AbortRequest()
{
    // The transfers hold a plain pointer to the delegate, so they are cancelled and destroyed
    // before it.
    if (mConnection)
        mConnection->Cancel();
    if (mDownload)
        mDownload->Cancel();
    mConnection.reset();
    mDownload.reset();
    mDelegate.reset();
    mFailed = false;
    mStartFailure = str();
}

int THttpData::GetStatus() const
{
    if (mFailed)
        return TSimpleHttp::kFailed;
    // A request that has been set up but not started, or has been aborted, also reads as running.
    if (!mDelegate)
        return TSimpleHttp::kRunning;
    return mDelegate->NetworkStatus();
}

// Contents are handed out only once the whole reply is in; a partial reply and a file download
// both give null. The returned delegate still belongs to this object, so the contents last only
// until the next DoRequest or AbortRequest.
TConnectionDelegate* THttpData::FinishedMemoryReply() const
{
    if (!mDestination.empty() || !mDelegate || mFailed)
        return nullptr;
    return mDelegate->NetworkStatus() == TSimpleHttp::kFinished ? mDelegate.get() : nullptr;
}

const char* THttpData::GetContents() const
{
    TConnectionDelegate* reply = FinishedMemoryReply();
    return reply ? reply->GetReceivedData() : nullptr;
}

int THttpData::GetResponseCode() const
{
    return mDelegate ? mDelegate->GetResponseCode() : 0;
}

str THttpData::GetFailure() const
{
    if (mFailed)
        return mStartFailure;
    return mDelegate ? mDelegate->GetFailure() : str();
}

size_t THttpData::GetContentsLength() const
{
    TConnectionDelegate* reply = FinishedMemoryReply();
    return reply ? reply->GetReceivedLength() : 0;
}

} // namespace VT51
