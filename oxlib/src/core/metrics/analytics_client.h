// TAnalyticsClient: the analytics service as the analytics bridge uses it, three operations and
// no results. The client in use writes one debug line per call unless another is installed
// (a test's recorder, or a service client where the platform has one).
#pragma once

#include <map>

#include "ox/str.h"

namespace VT51 {

class TAnalyticsClient
{
public:
    using TParameters = std::map<str, str>;

    virtual ~TAnalyticsClient() = default;
    virtual void StartSession(const str& gameId) = 0;
    virtual void LogEvent(const str& name, const TParameters& parameters) = 0;
    virtual void LogError(const str& errorId, const str& message, const str& exceptionText) = 0;

    // The client in use.
    static TAnalyticsClient& Get();
    // Puts a client in use (not owned; it must outlive its use); null restores the debug-line
    // client. Answers the client installed before.
    static TAnalyticsClient* Install(TAnalyticsClient* client);
};

// The default: each call becomes one debug line beginning "Analytics".
class TDebugAnalyticsClient : public TAnalyticsClient
{
public:
    void StartSession(const str& gameId) override;
    void LogEvent(const str& name, const TParameters& parameters) override;
    void LogError(const str& errorId, const str& message, const str& exceptionText) override;
};

} // namespace VT51
