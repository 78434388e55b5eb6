/*
 * Routes analytics calls to an installed client or, when there is none, to one that writes debug
 * lines. The installed pointer is atomic and can be swapped while other threads look it up.
 */
#include "core/metrics/analytics_client.h"

#include <atomic>

#include "ox/oxos.h"

namespace VT51 {
namespace {

TDebugAnalyticsClient sDebugClient;
// Read by the uncaught-exception handler, which may run on any thread.
std::atomic<TAnalyticsClient*> sInstalled{nullptr};

} // namespace

TAnalyticsClient& TAnalyticsClient::Get()
{
    TAnalyticsClient* installed = sInstalled.load();
    // Tests and uses the one loaded pointer, so a concurrent Install cannot make it null in
    // between.
    return installed ? *installed : sDebugClient;
}

TAnalyticsClient* TAnalyticsClient::Install(TAnalyticsClient* client)
{
    TAnalyticsClient* before = sInstalled.exchange(client);
    // Never answers null, so the result can be handed back to Install to restore the earlier
    // client.
    return before ? before : &sDebugClient;
}

void TDebugAnalyticsClient::StartSession(const str& gameId)
{
    oxWriteDbg(str::getFormatted("Analytics session started for the game %s.", gameId));
}

void TDebugAnalyticsClient::LogEvent(const str& name, const TParameters& parameters)
{
    str text = str::getFormatted("Analytics event %s {", name);
    const char* separator = " ";
    // The map yields parameters in key order; with none, the text ends in "{ }".
    for (const auto& [parameter, value] : parameters)
    {
        text += str::getFormatted("%s%s = '%s'", separator, parameter, value);
        separator = ", ";
    }
    text += " }";
    oxWriteDbg(text);
}

void TDebugAnalyticsClient::LogError(const str& errorId, const str& message, const str& exceptionText)
{
    oxWriteDbg(str::getFormatted("Analytics error %s: %s (%s)", errorId, message, exceptionText));
}

} // namespace VT51
