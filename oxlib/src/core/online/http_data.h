// THttpData: one request of TSimpleHttp: its address, method, encoded form arguments, optional
// destination file, and while it runs the transfer (a memory connection or a file download)
// with the delegate that receives its progress.
#pragma once

#include <memory>

#include "core/online/connection_delegate.h"
#include "core/online/url_download.h"
#include "core/online/url_loading.h"
#include "ox/str.h"

namespace VT51 {

class THttpData
{
public:
    static constexpr const char* kFormHeaderName = "Content-Type";
    static constexpr const char* kFormHeaderValue = "application/x-www-form-urlencoded";

    THttpData(const str& address, bool post, const str& destination);
    // Cancels a running transfer.
    virtual ~THttpData();
    THttpData(const THttpData&) = delete;
    THttpData& operator=(const THttpData&) = delete;

    void AddArg(const str& name, const str& value);
    // GET with arguments: the address, "?" and the arguments; otherwise the address alone.
    str GetFullUrl() const;
    TUrlRequest CreateURLRequest() const;

    // Drops a running transfer, then starts one into memory or into the destination file.
    void DoRequest();
    int GetStatus() const;
    const char* GetContents() const;
    size_t GetContentsLength() const;
    int GetResponseCode() const;
    str GetFailure() const;
    // Cancels and forgets the transfer and its delegate; clears the failed flag.
    void AbortRequest();

private:
    void DoMemoryDataRequest();
    void DoFileDownloadRequest();
    // The current reply of a memory request that has finished, else null.
    TConnectionDelegate* FinishedMemoryReply() const;

    const str mAddress;
    const str mDestination;
    const bool mPost;
    str mArguments;
    // Declared before the transfers, so they are destroyed (cancelled) before it.
    std::unique_ptr<TConnectionDelegate> mDelegate;
    std::unique_ptr<TUrlConnection> mConnection;
    std::unique_ptr<TUrlDownload> mDownload;
    bool mFailed = false;
    str mStartFailure; // why the transfer could not be started
};

} // namespace VT51
