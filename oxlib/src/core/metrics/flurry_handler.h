// TFlurryGameStateHandler: the analytics bridge. It runs the metrics handler's block machine but
// sends each finished block to the analytics client as an event, when an event descriptor names
// the block exactly or by a pattern ("level*" covers every block name beginning "level"); the
// descriptor's parameter names label the block's values in order. It also reports uncaught
// exceptions to the client. Registered after the CSV writer, it sees block commands only while
// metrics are off.
#pragma once

#include <map>
#include <vector>

#include "core/metrics/metrics_handler.h"

namespace VT51 {

class TFlurryGameStateHandler : public TMetricsGameStateHandler
{
public:
    // Installs the uncaught-exception report and starts the analytics session.
    explicit TFlurryGameStateHandler(const str& gameId);
    ~TFlurryGameStateHandler() override;

    // Describes an event: a block name or a pattern, and the names of its parameters.
    void AddFlurryEventDescriptor(const str& eventName, const std::vector<str>& parameterNames);

    // Sends the block under its own name with the matching descriptor's parameters; a block no
    // descriptor matches is dropped.
    void WriteStatusBlock(const TStatusBlock& block, TGameData& data) override;

    // The process's terminate handler while a bridge has been made: logs "Uncaught", "Crash!"
    // and the exception's text, then calls the handler it replaced.
    [[noreturn]] static void uncaughtExceptionHandler();

private:
    const std::vector<str>* FindDescriptor(const str& blockName) const;

    std::map<str, std::vector<str>> mEventDescriptors;
};

} // namespace VT51
