/*
 * Loads an address to learn where its redirects end, then opens that final address in the browser.
 * The connection's callbacks write the address and state into a shared outcome, and a task polls
 * it to open the browser and send the event. The outcome is held by shared pointer because the
 * task can outlive both the opener and its current request. State and address are touched by both
 * sides, so they are accessed under the outcome's lock.
 */
#include "core/online/url_connection.h"

#include "ox/event.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/task.h"

namespace VT51 {
namespace {

// Waits on the main task list for the load's outcome, then opens the browser and sends the event.
class TUrlOutcomeTask final : public TTask
{
public:
    explicit TUrlOutcomeTask(std::shared_ptr<TUrlOpener::TOutcome> outcome) : mOutcome(std::move(outcome)) {}

    // Returns true to be run again while the load goes on, and false once it is done. A cancelled
    // load ends without opening anything or sending an event.
    bool DoTask() override
    {
        TUrlOpener::TOutcome::EState state;
        str address;
        {
            // The outcome is copied under the lock and used after its release, so opening the
            // browser does not hold up the connection's callbacks.
            std::lock_guard lock(mOutcome->lock);
            state = mOutcome->state;
            address = mOutcome->address;
        }
        if (state == TUrlOpener::TOutcome::kLoading)
            return true;
        if (state == TUrlOpener::TOutcome::kCancelled)
            return false;
        TPlatform* platform = TPlatform::GetInstance();
        TPlatformData* data = platform ? platform->GetPlatformData() : nullptr;
        if (!data)
            return false;
        TEvent event;
        event.type = TUrlOpener::kUrlFailedEvent;
        // A load that ends with an empty address has nothing to open and is reported as failed.
        if (state == TUrlOpener::TOutcome::kLoaded && !address.empty())
        {
            data->OpenBrowser(address);
            event.type = TUrlOpener::kUrlOpenedEvent;
        }
        data->SendEvent(event);
        return false;
    }

private:
    std::shared_ptr<TUrlOpener::TOutcome> mOutcome;
};

} // namespace

TUrlOpener::TUrlOpener() = default;

TUrlOpener::~TUrlOpener()
{
    Cancel();
}

void TUrlOpener::OpenURL(const str& address)
{
    // Ends the previous load before a new outcome is made, so its task sees the cancelled state in
    // its own outcome and not the state of the new load.
    Cancel();
    mOutcome = std::make_shared<TOutcome>();
    mOutcome->address = address;
    if (TPlatform* platform = TPlatform::GetInstance())
        if (TTaskList* tasks = platform->GetTaskList())
            tasks->AdoptTask(new TUrlOutcomeTask(mOutcome));
    TUrlRequest request;
    request.url = address;
    mConnection = TUrlConnection::Start(request, this);
    // No callback will come from a transfer that did not start, so the state is set here;
    // otherwise the task would wait forever.
    if (!mConnection)
        SetOutcome(TOutcome::kFailed);
}

void TUrlOpener::Cancel()
{
    if (mConnection)
        mConnection->Cancel();
    mConnection.reset();
    if (!mOutcome)
        return;
    std::lock_guard lock(mOutcome->lock);
    // Only a load in progress can be cancelled. If it has already finished, the task still opens
    // the page and sends its event.
    if (mOutcome->state == TOutcome::kLoading)
        mOutcome->state = TOutcome::kCancelled;
}

str TUrlOpener::GetLatestURL() const
{
    if (!mOutcome)
        return str();
    std::lock_guard lock(mOutcome->lock);
    return mOutcome->address;
}

void TUrlOpener::SetLatestURL(const str& address)
{
    if (!mOutcome)
        mOutcome = std::make_shared<TOutcome>();
    std::lock_guard lock(mOutcome->lock);
    mOutcome->address = address;
}

void TUrlOpener::SetOutcome(TOutcome::EState state)
{
    std::lock_guard lock(mOutcome->lock);
    // The first final state wins, so a late callback cannot turn a cancelled load into a loaded
    // one.
    if (mOutcome->state == TOutcome::kLoading)
        mOutcome->state = state;
}

void TUrlOpener::ConnectionWillRedirect(const str&, const str& toUrl)
{
    // The page to open is where the redirects end, not an address that only sent us on.
    std::lock_guard lock(mOutcome->lock);
    mOutcome->address = toUrl;
}

void TUrlOpener::ConnectionDidReceiveResponse(const TUrlResponse& response)
{
    std::lock_guard lock(mOutcome->lock);
    mOutcome->address = response.url;
}
bool TUrlOpener::ConnectionDidReceiveData(const uint8_t*, size_t)
{
    // The page's content is ignored, as only its address matters; true lets the load run on to its
    // end.
    return true;
}
void TUrlOpener::ConnectionDidFinishLoading()
{
    SetOutcome(TOutcome::kLoaded);
}
void TUrlOpener::ConnectionDidFail(const str&)
{
    SetOutcome(TOutcome::kFailed);
}

} // namespace VT51
