// TUrlOpener: loads an address, following its redirects, then asks the system to open the
// final address in the browser and tells the game the outcome as an engine event: 17 opened,
// 16 failed. The transfer reports on the transfer thread, so the outcome is handed to a task of
// the main task list, which opens the browser and sends the event between frames. Without a
// platform object there is nobody to tell, and nothing is opened.
#pragma once

#include <memory>
#include <mutex>

#include "core/online/url_loading.h"
#include "ox/str.h"

namespace VT51 {

class TUrlOpener final : private TUrlConnectionDelegate
{
public:
    static constexpr uint32_t kUrlFailedEvent = 16;
    static constexpr uint32_t kUrlOpenedEvent = 17;

    TUrlOpener();
    // Cancels a running load; no event follows.
    ~TUrlOpener() override;
    TUrlOpener(const TUrlOpener&) = delete;
    TUrlOpener& operator=(const TUrlOpener&) = delete;

    // Cancels a load still running and starts loading the address.
    void OpenURL(const str& address);
    void Cancel();
    // The address to open: the one given, then the target of each redirect followed.
    str GetLatestURL() const;
    void SetLatestURL(const str& address);

    // What the main thread learns of a load; shared with the task that delivers it.
    struct TOutcome
    {
        std::mutex lock;
        enum EState
        {
            kLoading,
            kLoaded,
            kFailed,
            kCancelled
        } state = kLoading;
        str address;
    };

private:
    void ConnectionWillRedirect(const str& fromUrl, const str& toUrl) override;
    void ConnectionDidReceiveResponse(const TUrlResponse& response) override;
    bool ConnectionDidReceiveData(const uint8_t* bytes, size_t length) override;
    void ConnectionDidFinishLoading() override;
    void ConnectionDidFail(const str& error) override;
    void SetOutcome(TOutcome::EState state);

    std::shared_ptr<TOutcome> mOutcome;
    std::unique_ptr<TUrlConnection> mConnection;
};

} // namespace VT51
