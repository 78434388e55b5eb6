/*
 * Streams the body of a URL request into a file while passing the transfer's progress on to a
 * delegate. The first piece of data picks the destination and opens the saver, later pieces go
 * through the same saver, and the end of the transfer either commits it or drops it. The saver is
 * shared by the transfer thread and the thread that cancels, so mFileLock guards each use of it.
 */
#include "core/online/url_download.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "ox/oxos.h"

namespace VT51 {
namespace {

namespace fs = std::filesystem;

// The path a download to the path writes: the path itself when overwriting is allowed or
// nothing is there, else the first free "<path without extension>-<n><extension>" (a name
// without extension just gets "-<n>").
std::string ChooseDestination(const std::string& path, bool allowOverwrite)
{
    // With an error code exists does not throw; a path that cannot be examined counts as free,
    // which also ends the search below.
    std::error_code error;
    if (allowOverwrite || !fs::exists(path, error))
        return path;
    const fs::path original(path);
    // Only the last extension is split off: "a/b.tar.gz" is tried as "a/b.tar-0.gz", then
    // "a/b.tar-1.gz".
    const fs::path stem = original.parent_path() / original.stem();
    const std::string extension = original.extension().string();
    for (int n = 0;; ++n)
    {
        std::string candidate = stem.string() + "-" + std::to_string(n) + extension;
        if (!fs::exists(candidate, error))
            return candidate;
    }
}

} // namespace

std::unique_ptr<TUrlDownload> TUrlDownload::Start(const TUrlRequest& request, TUrlDownloadDelegate* delegate,
                                                  const str& path, bool allowOverwrite)
{
    std::unique_ptr<TUrlDownload> download(new TUrlDownload(request, delegate, path, allowOverwrite));
    // Call-backs may run before this assignment is done, so none of them touches mConnection.
    download->mConnection = TUrlConnection::Start(download->mRequest, download.get());
    if (!download->mConnection)
        return nullptr;
    return download;
}

TUrlDownload::TUrlDownload(const TUrlRequest& request, TUrlDownloadDelegate* delegate, const str& path,
                           bool allowOverwrite)
    : mRequest(request), mDelegate(delegate), mPath(path), mAllowOverwrite(allowOverwrite)
{
}

TUrlDownload::~TUrlDownload()
{
    // Must come first: the members are destroyed in reverse order, the saver and its lock before
    // the connection, and a call-back could still be using them.
    Cancel();
}

void TUrlDownload::Cancel()
{
    // The connection goes first. Were the saver dropped before it, a late piece of data would open
    // a new one.
    if (mConnection)
        mConnection->Cancel();
    DropFileStream();
}

bool TUrlDownload::FinishFileStream()
{
    std::lock_guard lock(mFileLock);
    // No saver means no data came, which counts as saved.
    const bool saved = !mFileStream || mFileStream->Commit();
    mFileStream.reset();
    return saved;
}

void TUrlDownload::DropFileStream()
{
    std::lock_guard lock(mFileLock);
    mFileStream.reset();
}

bool TUrlDownload::CreateFileStreamIfNeeded()
{
    std::lock_guard lock(mFileLock);
    if (mFileStream)
        return true;
    const std::string path = ChooseDestination(mPath.get_utf8(), mAllowOverwrite);
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // The size test skips an empty folder and a lone "/".
    if (folder.string().size() > 1 && !fs::exists(folder, error))
        fs::create_directories(folder, error);
    auto saver = std::make_unique<TFileSaver>(path);
    if (!saver->Begin())
    {
        oxWriteDbg(str::getFormatted("Unable to open file %s for writing.", str(path.c_str())));
        return false;
    }
    // Stored only once Begin succeeded, so a saver in mFileStream is one ready for writing.
    mFileStream = std::move(saver);
    // Sent with mFileLock held, so the delegate must not call Cancel from here.
    mDelegate->DownloadDidCreateDestination(this, str(path.c_str()));
    return true;
}

void TUrlDownload::ConnectionWillRedirect(const str& fromUrl, const str& toUrl)
{
    mDelegate->DownloadWillRedirect(this, fromUrl, toUrl);
}

void TUrlDownload::ConnectionDidReceiveResponse(const TUrlResponse& response)
{
    mDelegate->DownloadDidReceiveResponse(this, response);
}

bool TUrlDownload::ConnectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    // Without a file the transfer stops, and its failure reaches the delegate.
    if (!CreateFileStreamIfNeeded())
        return false;
    {
        // Released before the delegate hears of the data.
        std::lock_guard lock(mFileLock);
        // The saver writes the line of a failed write.
        if (!mFileStream->Write(bytes, length))
            return false;
    }
    mDelegate->DownloadDidReceiveDataOfLength(this, length);
    return true;
}

void TUrlDownload::ConnectionDidFinishLoading()
{
    if (FinishFileStream())
        mDelegate->DownloadDidFinish(this);
    else
        mDelegate->DownloadDidFail(this, str("the received body could not be saved"));
}

void TUrlDownload::ConnectionDidFail(const str& error)
{
    // Dropped uncommitted before the delegate is told.
    DropFileStream();
    mDelegate->DownloadDidFail(this, error);
}

} // namespace VT51
