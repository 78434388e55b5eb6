/*
 * Passes finished blocks and crash reports to the analytics client. A block arrives through
 * WriteStatusBlock, which looks up a descriptor by the block's name and pairs the descriptor's
 * parameter names with the block's values. The crash path is separate: the constructor puts a
 * process-wide terminate handler in place, and the handler it replaced is kept in a static shared
 * by all bridges.
 */
#include "core/metrics/flurry_handler.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/metrics/analytics_client.h"

namespace VT51 {
namespace {

// Atomic because std::terminate can be called on any thread.
std::atomic<std::terminate_handler> sReplacedTerminateHandler{nullptr};

void InstallUncaughtExceptionHandler()
{
    const std::terminate_handler replaced = std::set_terminate(&TFlurryGameStateHandler::uncaughtExceptionHandler);
    // A later bridge finds its own handler in place: the one to hand on to stays the first one.
    if (replaced != &TFlurryGameStateHandler::uncaughtExceptionHandler)
        sReplacedTerminateHandler = replaced;
}

str CurrentExceptionText()
{
    // Null when std::terminate was called with no exception in flight, for example by destroying a
    // joinable thread.
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return str("no exception");
    try
    {
        // Rethrowing is the way to reach the type behind an exception_ptr; the catch-all below
        // keeps it from leaving the terminate handler.
        std::rethrow_exception(current);
    }
    catch (const std::exception& exception)
    {
        return str(exception.what());
    }
    catch (...)
    {
        return str("an exception of unknown type");
    }
}

// The text before the first "*" of a pattern; false for an exact name.
bool PatternPrefix(const str& eventName, str* prefix)
{
    const char* text = eventName.get_utf8();
    const char* star = std::strchr(text, '*');
    if (!star)
        return false;
    *prefix = str(text, int(star - text));
    return true;
}

} // namespace

TFlurryGameStateHandler::TFlurryGameStateHandler(const str& gameId)
{
    // Installed first, so that an exception nobody catches while the session starts is already
    // reported.
    InstallUncaughtExceptionHandler();
    TAnalyticsClient::Get().StartSession(gameId);
}

TFlurryGameStateHandler::~TFlurryGameStateHandler()
{
    // Due blocks must go out here: once this destructor ends, the descriptors are gone and
    // WriteStatusBlock no longer dispatches to this class.
    FinishRun();
}

void TFlurryGameStateHandler::AddFlurryEventDescriptor(const str& eventName, const std::vector<str>& parameterNames)
{
    mEventDescriptors[eventName] = parameterNames;
}

const std::vector<str>* TFlurryGameStateHandler::FindDescriptor(const str& blockName) const
{
    // An exact name wins over a pattern. Among patterns the first match in the map's key order
    // wins, whatever its length, and "*" alone has an empty prefix and so matches every block.
    const auto exact = mEventDescriptors.find(blockName);
    if (exact != mEventDescriptors.end())
        return &exact->second;
    for (const auto& [eventName, parameters] : mEventDescriptors)
    {
        str prefix;
        if (PatternPrefix(eventName, &prefix) &&
            std::strncmp(blockName.get_utf8(), prefix.get_utf8(), size_t(prefix.bytes())) == 0)
            return &parameters;
    }
    return nullptr;
}

void TFlurryGameStateHandler::WriteStatusBlock(const TStatusBlock& block, TGameData& data)
{
    std::vector<str> values;
    block.CollectGameStateValues(data, values);
    const std::vector<str>* parameterNames = FindDescriptor(block.GetName());
    if (!parameterNames)
        return;
    TAnalyticsClient::TParameters parameters;
    // Pairs stop at the shorter list: values 3 and 120 with the single name "level" send only
    // level = 3.
    for (size_t i = 0; i < values.size() && i < parameterNames->size(); ++i)
        parameters[(*parameterNames)[i]] = values[i];
    TAnalyticsClient::Get().LogEvent(block.GetName(), parameters);
}

void TFlurryGameStateHandler::uncaughtExceptionHandler()
{
    TAnalyticsClient::Get().LogError(str("Uncaught"), str("Crash!"), CurrentExceptionText());
    if (const std::terminate_handler replaced = sReplacedTerminateHandler.load())
        replaced();
    // A terminate handler must not return, so the process ends here when there is no earlier
    // handler or it comes back.
    std::abort();
}

} // namespace VT51
