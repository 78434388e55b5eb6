// TUrlDownload: the body of one URL request written into a file, with download-style progress
// messages to a delegate (response, data length, destination created, finished, failed). The
// destination is chosen when the first piece of data arrives, so an empty body makes no file;
// missing folders are made, and without overwriting a free name "<name>-<n>.<ext>" is chosen.
// The body is saved whole (core/files/file_saver.h): it replaces the destination only when the
// transfer finished and every byte reached the disk, so a transfer that fails or is cancelled
// part-way leaves the file that was there before. A destination that cannot be written fails
// the download.
//
// Three kinds of connection message have no counterpart here, as the transfer library asks
// nothing of its caller for them:
// - Resuming: a download always starts from the first byte; there is no resume data to keep or
//   to start from, so there is no way to ask for it.
// - Authentication: no credentials are ever given to a transfer, so a server's challenge goes
//   unanswered and its reply (a 401 with its body) arrives as the response and the data of an
//   ordinary download; the delegate sees the status in DownloadDidReceiveResponse.
// - Caching: the transfer library keeps no response cache, so every download asks the server.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "core/files/file_saver.h"
#include "core/online/url_loading.h"
#include "ox/str.h"

namespace VT51 {

class TUrlDownload;

// Every message has an empty default, so a delegate answers only those it wants. They arrive on
// the transfer thread.
class TUrlDownloadDelegate
{
public:
    virtual ~TUrlDownloadDelegate() = default;
    virtual void DownloadWillRedirect(TUrlDownload* /*download*/, const str& /*fromUrl*/, const str& /*toUrl*/) {}
    virtual void DownloadDidReceiveResponse(TUrlDownload* /*download*/, const TUrlResponse& /*response*/) {}
    // The path actually written (a free name when overwriting is not allowed).
    virtual void DownloadDidCreateDestination(TUrlDownload* /*download*/, const str& /*path*/) {}
    virtual void DownloadDidReceiveDataOfLength(TUrlDownload* /*download*/, size_t /*length*/) {}
    virtual void DownloadDidFinish(TUrlDownload* /*download*/) {}
    virtual void DownloadDidFail(TUrlDownload* /*download*/, const str& /*error*/) {}
};

class TUrlDownload final : private TUrlConnectionDelegate
{
public:
    // Starts downloading the request into the file at the path (a real path). The destination
    // is given here, before the transfer can deliver data. Null when the transfer cannot start.
    // The delegate must outlive the download.
    static std::unique_ptr<TUrlDownload> Start(const TUrlRequest& request, TUrlDownloadDelegate* delegate,
                                               const str& path, bool allowOverwrite);
    // Cancels the transfer and closes the file.
    ~TUrlDownload() override;
    TUrlDownload(const TUrlDownload&) = delete;
    TUrlDownload& operator=(const TUrlDownload&) = delete;

    const TUrlRequest& GetRequest() const { return mRequest; }
    // Kept for the caller only: a failed download never makes or changes its file.
    bool DeletesFileUponFailure() const { return mDeletesOnFailure; }
    void SetDeletesFileUponFailure(bool deletes) { mDeletesOnFailure = deletes; }
    // No message follows; what was received is dropped and the file stays as it was.
    void Cancel();

private:
    TUrlDownload(const TUrlRequest& request, TUrlDownloadDelegate* delegate, const str& path, bool allowOverwrite);

    void ConnectionWillRedirect(const str& fromUrl, const str& toUrl) override;
    void ConnectionDidReceiveResponse(const TUrlResponse& response) override;
    bool ConnectionDidReceiveData(const uint8_t* bytes, size_t length) override;
    void ConnectionDidFinishLoading() override;
    void ConnectionDidFail(const str& error) override;

    bool CreateFileStreamIfNeeded();
    // Puts the received body in place; false (with a debug line) when it could not be saved.
    bool FinishFileStream();
    void DropFileStream();

    const TUrlRequest mRequest;
    TUrlDownloadDelegate* mDelegate;
    bool mDeletesOnFailure = false;
    const str mPath;
    const bool mAllowOverwrite;
    std::unique_ptr<TUrlConnection> mConnection;
    // Written on the transfer thread; finished or dropped there or, after the connection is
    // cancelled, dropped by Cancel.
    std::mutex mFileLock;
    std::unique_ptr<TFileSaver> mFileStream;
};

} // namespace VT51
