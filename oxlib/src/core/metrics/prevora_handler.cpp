/*
 * Turns each finished block into one log record; FinishRun is called while WriteStatusBlock still
 * dispatches to this class.
 */
#include "core/metrics/prevora_handler.h"

namespace VT51 {

TPrevoraHandler::~TPrevoraHandler()
{
    FinishRun();
}

void TPrevoraHandler::WriteStatusBlock(const TStatusBlock& block, TGameData& data)
{
    std::vector<str> fields;
    block.CollectGameStateValues(data, fields);
    data.Write(block.GetName(), fields);
}

} // namespace VT51
