// TPrevoraHandler: the metrics handler that writes the play-metrics log, one CSV record per
// finished block. The platform object registers it first of all handlers when metrics are on,
// so it receives the user data folder (the log goes to "metrics.txt" there) and consumes every
// block command before any later handler sees it.
#pragma once

#include "core/metrics/metrics_handler.h"

namespace VT51 {

class TPrevoraHandler : public TMetricsGameStateHandler
{
public:
    TPrevoraHandler() = default;
    ~TPrevoraHandler() override;

    // The block's name, the time stamp and its values' texts, appended to the log.
    void WriteStatusBlock(const TStatusBlock& block, TGameData& data) override;
};

} // namespace VT51
