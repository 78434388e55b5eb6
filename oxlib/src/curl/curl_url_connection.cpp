// TUrlConnection on libcurl: one easy handle per request, driven by the transfer thread. The
// header lines are watched to tell the delegate about redirects and the final response before
// the body arrives.
#include <curl/curl.h>

#include <strings.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/online/url_loading.h"
#include "curl/curl_transfer_thread.h"
#include "ox/oxos.h"

namespace VT51 {
namespace {

// Compares only as many characters as the prefix has; a shorter line differs at its terminating
// zero.
bool StartsWithNoCase(const std::string& line, const char* prefix)
{
    return strncasecmp(line.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Returns the text after the first colon without the blanks around it. For "Location: /a\r\n"
// start moves from 9 to 10 and end is 11, which gives the two characters "/a". With nothing but
// blanks after the colon, end falls before start and the result is empty.
std::string HeaderValue(const std::string& line)
{
    size_t start = line.find(':') + 1;
    size_t end = line.find_last_not_of(" \t\r\n");
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    return end == std::string::npos || end < start ? std::string() : line.substr(start, end - start + 1);
}

std::string EffectiveUrl(CURL* easy)
{
    // The text belongs to the handle, so callers get a copy.
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    return url ? url : "";
}

// The redirect target: the Location value resolved against the address that sent it.
std::string ResolveLocation(const std::string& base, const std::string& location)
{
    // The value stays as received when one of the addresses cannot be parsed.
    std::string resolved = location;
    if (CURLU* url = curl_url())
    {
        char* text = nullptr;
        // Setting a relative address on a handle that already holds a full one resolves it: base
        // path /a/b with location c gives /a/c.
        if (curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
            curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
            curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
            resolved = text;
        curl_free(text);
        curl_url_cleanup(url);
    }
    return resolved;
}

// Once added, the request is driven by libcurl's call-backs on the transfer thread, while Cancel
// may come from another thread; mCallbackLock keeps the two apart. The delegate hears of
// redirects, then the response, then data, then one outcome. mCancelled ends all reports, whether
// it was set by Cancel or by the outcome itself.
class TCurlRequest final : public TCurlTransfer
{
public:
    TCurlRequest(const TUrlRequest& request, TUrlConnectionDelegate* delegate)
        : mDelegate(delegate), mBody(request.body), mUrl(request.url), mTimeoutSeconds(request.timeoutSeconds),
          mDeadlineSeconds(request.deadlineSeconds), mMaxRedirects(request.maxRedirects),
          mStart(std::chrono::steady_clock::now())
    {
        // On failure mEasy stays null, which Start checks before handing the request to the
        // thread.
        mEasy = curl_easy_init();
        if (!mEasy)
            return;
        curl_easy_setopt(mEasy, CURLOPT_URL, request.url.get_utf8());
        // Keeps libcurl from using signals for its time-outs, which do not go well with several
        // threads.
        curl_easy_setopt(mEasy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(mEasy, CURLOPT_ERRORBUFFER, mErrorText);
        curl_easy_setopt(mEasy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(mEasy, CURLOPT_MAXREDIRS, long(request.maxRedirects));
        curl_easy_setopt(mEasy, CURLOPT_CONNECTTIMEOUT, long(request.timeoutSeconds));
        // Idle time-out: less than one byte per second for that long fails the transfer.
        curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_TIME, long(request.timeoutSeconds));
        // The wait for the response and the whole transfer's deadline are watched by the
        // progress call-back, which runs at least once a second while the transfer lasts.
        curl_easy_setopt(mEasy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(mEasy, CURLOPT_XFERINFOFUNCTION, &TCurlRequest::ProgressCallback);
        curl_easy_setopt(mEasy, CURLOPT_XFERINFODATA, this);
        for (const auto& [name, value] : request.headerFields)
            mHeaders = curl_slist_append(mHeaders, (std::string(name.get_utf8()) + ": " + value.get_utf8()).c_str());
        // The body goes with the request itself, never after an interim "100 Continue".
        mHeaders = curl_slist_append(mHeaders, "Expect:");
        curl_easy_setopt(mEasy, CURLOPT_HTTPHEADER, mHeaders);
        if (request.post)
        {
            curl_easy_setopt(mEasy, CURLOPT_POST, 1L);
            // The explicit size lets the body contain zero bytes. libcurl keeps only the pointer
            // passed as CURLOPT_POSTFIELDS, so mBody must live as long as the handle.
            curl_easy_setopt(mEasy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.hasBody ? mBody.size() : 0));
            curl_easy_setopt(mEasy, CURLOPT_POSTFIELDS, mBody.c_str());
        }
        else
        {
            curl_easy_setopt(mEasy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(mEasy, CURLOPT_HEADERFUNCTION, &TCurlRequest::HeaderCallback);
        curl_easy_setopt(mEasy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(mEasy, CURLOPT_WRITEFUNCTION, &TCurlRequest::WriteCallback);
        curl_easy_setopt(mEasy, CURLOPT_WRITEDATA, this);
    }

    ~TCurlRequest() override
    {
        // The handle refers to the header list without copying it, so the handle goes first.
        if (mEasy)
            curl_easy_cleanup(mEasy);
        curl_slist_free_all(mHeaders);
    }

    CURL* GetEasyHandle() const override { return mEasy; }

    // Waits for a call-back in progress and silences the later ones. The lock is not recursive, so
    // this must not be called from inside a delegate call.
    void Cancel()
    {
        std::lock_guard lock(mCallbackLock);
        mCancelled = true;
    }

    void TransferDone(CURLcode result) override
    {
        std::lock_guard lock(mCallbackLock);
        if (mCancelled)
            return;
        mCancelled = true; // nothing follows the outcome
        if (result == CURLE_OK)
        {
            // A transfer can succeed without a final header block or any data having been seen;
            // the delegate still gets its response before the finish.
            if (!mResponseSent)
                SendResponse();
            mDelegate->ConnectionDidFinishLoading();
        }
        else
        {
            mDelegate->ConnectionDidFail(DescribeFailure(result));
        }
    }

private:
    enum class EStop
    {
        kNone,
        kNoResponse,
        kDeadline
    };

    void SendResponse()
    {
        // Also ends the wait for a response that OnProgress watches. The caller holds
        // mCallbackLock.
        mResponseSent = true;
        long code = 0;
        curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &code);
        mDelegate->ConnectionDidReceiveResponse(
            TUrlResponse{str(EffectiveUrl(mEasy).c_str()), mContentLength, int(code)});
    }

    // Stops the transfer when no response came in time or it outlived its deadline.
    int OnProgress()
    {
        std::lock_guard lock(mCallbackLock);
        if (mCancelled)
            return 1;
        const auto waited = std::chrono::steady_clock::now() - mStart;
        // Both limits count from the construction of the request, so time in the queue is
        // included. Redirects do not set mResponseSent, so a whole chain shares one wait. With
        // limits of 30 and 300 seconds, a request without a response stops at 30, and one that has
        // its response may run to 300.
        if (!mResponseSent && waited >= std::chrono::seconds(mTimeoutSeconds))
            mStop = EStop::kNoResponse;
        else if (waited >= std::chrono::seconds(mDeadlineSeconds))
            mStop = EStop::kDeadline;
        // Any value but 0 makes libcurl abort the transfer with CURLE_ABORTED_BY_CALLBACK.
        return mStop == EStop::kNone ? 0 : 1;
    }

    // What went wrong, for the delegate; a limit of this connection's own also gets its line.
    str DescribeFailure(CURLcode result) const
    {
        str limit;
        // libcurl gives the same code for every stop by the progress call-back; mStop tells which
        // limit it was.
        if (result == CURLE_ABORTED_BY_CALLBACK && mStop == EStop::kNoResponse)
            limit = str::getFormatted("no response within %d s", int(mTimeoutSeconds));
        else if (result == CURLE_ABORTED_BY_CALLBACK && mStop == EStop::kDeadline)
            limit = str::getFormatted("not finished within %d s", int(mDeadlineSeconds));
        else if (result == CURLE_TOO_MANY_REDIRECTS)
            limit = str::getFormatted("more than %d redirects", int(mMaxRedirects));
        // Not one of the limits above: libcurl's detailed message is preferred, and its general
        // text serves when the buffer was left empty.
        if (limit.empty())
            return str(mErrorText[0] ? mErrorText : curl_easy_strerror(result));
        oxWriteDbg(str::getFormatted("HTTP request to %s stopped: %s", mUrl, limit));
        return limit;
    }

    // One header line; an empty line ends a response's header block.
    size_t OnHeaderLine(const std::string& line)
    {
        std::lock_guard lock(mCallbackLock);
        // Accepting fewer bytes than were offered makes libcurl end the transfer.
        if (mCancelled)
            return 0;
        // A status line opens a new header block. Clearing both values keeps those of a redirect
        // out of the response that follows it.
        if (StartsWithNoCase(line, "HTTP/"))
        {
            mLocation.clear();
            mContentLength = -1;
        }
        else if (StartsWithNoCase(line, "Location:"))
        {
            mLocation = HeaderValue(line);
        }
        else if (StartsWithNoCase(line, "Content-Length:"))
        {
            mContentLength = std::strtoll(HeaderValue(line).c_str(), nullptr, 10);
        }
        else if (line == "\r\n" || line == "\n")
        {
            long code = 0;
            curl_easy_getinfo(mEasy, CURLINFO_RESPONSE_CODE, &code);
            // Codes 100 to 199 divide to 1; the real response is still to come, so nothing is
            // reported.
            if (code / 100 == 1)
                return line.size(); // an interim response
            // A redirect code without a Location leads nowhere and is reported as the final
            // response.
            const bool redirect =
                (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) && !mLocation.empty();
            if (redirect)
            {
                // At this point the effective address is still the one that sent the redirect. The
                // limit is checked later, so a redirect too many is reported here before the
                // transfer fails.
                const std::string from = EffectiveUrl(mEasy);
                mDelegate->ConnectionWillRedirect(str(from.c_str()), str(ResolveLocation(from, mLocation).c_str()));
            }
            else
            {
                SendResponse();
            }
        }
        return line.size();
    }

    size_t OnData(const char* bytes, size_t length)
    {
        std::lock_guard lock(mCallbackLock);
        if (mCancelled)
            return 0;
        // For an empty block 0 is also the full count, so the transfer goes on and the delegate is
        // not called.
        if (length == 0)
            return 0;
        if (!mResponseSent)
            SendResponse();
        // When the delegate refuses the data, the 0 makes libcurl fail the transfer, and
        // TransferDone then reports that failure to the delegate.
        return mDelegate->ConnectionDidReceiveData(reinterpret_cast<const uint8_t*>(bytes), length) ? length : 0;
    }

    // libcurl takes plain functions, so the object travels as the user pointer. The bytes are not
    // zero-terminated, hence the string built from their length.
    static size_t HeaderCallback(char* bytes, size_t size, size_t count, void* self)
    {
        return static_cast<TCurlRequest*>(self)->OnHeaderLine(std::string(bytes, size * count));
    }

    static size_t WriteCallback(char* bytes, size_t size, size_t count, void* self)
    {
        return static_cast<TCurlRequest*>(self)->OnData(bytes, size * count);
    }

    static int ProgressCallback(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<TCurlRequest*>(self)->OnProgress();
    }

    CURL* mEasy = nullptr;
    curl_slist* mHeaders = nullptr;
    // Not owned; it must stay valid until the outcome was delivered or Cancel has returned.
    TUrlConnectionDelegate* mDelegate;
    const std::string mBody;
    const str mUrl;
    const uint32_t mTimeoutSeconds;
    const uint32_t mDeadlineSeconds;
    const uint32_t mMaxRedirects;
    const std::chrono::steady_clock::time_point mStart;
    EStop mStop = EStop::kNone;
    char mErrorText[CURL_ERROR_SIZE] = {};
    // Held while a call-back runs, so that Cancel returns only when none runs or will run.
    std::mutex mCallbackLock;
    bool mCancelled = false;
    bool mResponseSent = false;
    std::string mLocation;
    // -1 while the current header block has given no length.
    int64_t mContentLength = -1;
};

// The caller's end of a request. It shares ownership with the transfer thread, which may hold the
// request a little longer after a cancel; destroying the connection cancels it.
class TCurlUrlConnection final : public TUrlConnection
{
public:
    explicit TCurlUrlConnection(std::shared_ptr<TCurlRequest> request) : mRequest(std::move(request)) {}
    ~TCurlUrlConnection() override { Cancel(); }

    void Cancel() override
    {
        if (!mRequest)
            return;
        // Silencing comes first because Remove may only queue the withdrawal: call-backs that
        // still run until the thread acts on it find mCancelled set.
        mRequest->Cancel();
        TCurlTransferThread::Get().Remove(mRequest);
        mRequest.reset();
    }

private:
    std::shared_ptr<TCurlRequest> mRequest;
};

} // namespace

std::unique_ptr<TUrlConnection> TUrlConnection::Start(const TUrlRequest& request, TUrlConnectionDelegate* delegate)
{
    TCurlTransferThread& thread = TCurlTransferThread::Get(); // initialises libcurl first
    auto transfer = std::make_shared<TCurlRequest>(request, delegate);
    if (!transfer->GetEasyHandle())
    {
        oxWriteDbg(str::getFormatted("TUrlConnection: cannot start a transfer to %s", request.url));
        return nullptr;
    }
    // From here on the delegate may be called on the transfer thread, even before Start has
    // returned.
    thread.Add(transfer);
    return std::make_unique<TCurlUrlConnection>(std::move(transfer));
}

} // namespace VT51
