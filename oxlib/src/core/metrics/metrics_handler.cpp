/*
 * Runs a small state machine over the key stream. SetState first writes elapsed blocks that have
 * fallen due, then lets the block state choose who reads the key, and records what no command
 * used. mBlockState and mCurrentBlock change together: a begin key sets both, an "end-" key clears
 * both, and in between the pointer leads into the status block, one of the two maps or the ignored
 * block. Finished blocks leave through the virtual WriteStatusBlock.
 */
#include "core/metrics/metrics_handler.h"

#include "core/foundation/str_affixes.h"

#include <cstring>

namespace VT51 {
namespace {

constexpr const char* kBeginStatus = "begin-status";
constexpr const char* kBeginSession = "begin-session";
constexpr const char* kBeginElapsed = "begin-elapsed";
constexpr const char* kEnd = "end-";
constexpr const char* kAddState = "add-state";
constexpr const char* kAddTimer = "add-timer";
constexpr const char* kAddValue = "add-value";
constexpr const char* kCommonDataDir = "commondatadir";
constexpr const char* kUserDataDir = "userdatadir";
constexpr const char* kOutputFile = "outputfile";
constexpr uint32_t kMsPerMinute = 60000;

} // namespace

TMetricsGameStateHandler::~TMetricsGameStateHandler()
{
    // WriteStatusBlock belongs to the part of the object already destroyed: no block is written
    // from here.
    mGameData.SaveElapsedTime();
}

void TMetricsGameStateHandler::FinishRun()
{
    // Elapsed blocks not yet due are dropped with the handler; the saved total lets the next run
    // count on towards their minutes.
    CheckElapsedTime();
    mGameData.SaveElapsedTime();
}

bool TMetricsGameStateHandler::SetState(const char* keyText, const char* valueText)
{
    // Comes before the key is handled, so a due block shows the values as they were before this
    // key changes them.
    CheckElapsedTime();
    const str key(keyText);
    const str value(valueText);
    // The empty text means a block command or an open block used the key, so it is neither
    // recorded nor treated as a timer command.
    if (ProcessCommands(key, value).empty())
        return true;
    return RecordState(key, value);
}

bool TMetricsGameStateHandler::RecordState(const str& key, const str& value)
{
    // This folder is neither kept as a value nor given a timer.
    if (key == kCommonDataDir)
        return false;
    if (key == kUserDataDir || key == kOutputFile)
    {
        if (key == kUserDataDir)
            mGameData.SetPath(value);
        else
            mGameData.SetOutputFile(value);
        // Reads the time file under the path just set. Loading again for the second of the two
        // keys does no harm, because the total is assigned and not added. mStarted follows the
        // load so that the first due check already counts earlier runs.
        mGameData.LoadElapsedTime();
        mStarted = true;
        return false;
    }
    // A plain key feeds both maps: "Level" with "3" starts a timer Level and records 3, so
    // add-timer and add-state can both name it.
    mGameData.UpdateTime(key, value);
    mGameData.SetValue(key, value);
    return false;
}

str TMetricsGameStateHandler::GetState(const char* key, const char* value)
{
    CheckElapsedTime();
    return mGameData.GetTime(str(key), str(value));
}

bool TMetricsGameStateHandler::QueryRestartMode()
{
    // The answer is a fixed no; the call serves as another moment to write blocks that fell due
    // between keys.
    CheckElapsedTime();
    return false;
}

bool TMetricsGameStateHandler::QueryJumpToMenu()
{
    CheckElapsedTime();
    return false;
}

bool TMetricsGameStateHandler::QueryMuteGame()
{
    CheckElapsedTime();
    return false;
}

bool TMetricsGameStateHandler::QueryPauseGame()
{
    CheckElapsedTime();
    return false;
}

void TMetricsGameStateHandler::ShutdownHandler()
{
    // A session block still open is written too, with the values it has so far.
    for (const auto& [name, block] : mSessionBlocks)
        WriteStatusBlock(block, mGameData);
    TGameStateHandler::ShutdownHandler();
}

void TMetricsGameStateHandler::WriteError(const str& message)
{
    // Goes straight to the log, not through WriteStatusBlock, so it is written there whichever
    // subclass is in use.
    mGameData.Write(str("TPrevoraHandlerError"), {message});
}

void TMetricsGameStateHandler::CheckElapsedTime()
{
    if (!mStarted)
        return;
    // Whole minutes, rounded down: at 899999 ms this is 14 and a block for 15 waits, at 900000 ms
    // it is 15 and the block goes out.
    const uint32_t minutesPlayed = mGameData.ElapsedTime() / kMsPerMinute;
    while (!mElapsedBlocks.empty())
    {
        const auto first = mElapsedBlocks.begin();
        // The map is sorted by minutes, so when the first block is not due, none is.
        if (first->first > minutesPlayed)
            return;
        // A block still being filled waits for its "end-" key; the ones after it wait with it,
        // so that due blocks always go out in ascending order.
        if (mBlockState == kElapsedBlock && mCurrentBlock == &first->second)
            return;
        WriteStatusBlock(first->second, mGameData);
        // Erased once written, so that the next check does not write it again.
        mElapsedBlocks.erase(first);
    }
}

str TMetricsGameStateHandler::ProcessCommands(const str& key, const str& value)
{
    str rest;
    switch (mBlockState)
    {
    case kNoBlock: rest = ProcessNoBlock(key, value); break;
    case kIgnoredBlock: rest = ProcessNullBlock(key, value); break;
    default: rest = ProcessBlock(key, value); break;
    }
    return mBlockState == kNoBlock ? rest : str();
}

str TMetricsGameStateHandler::ProcessNoBlock(const str& key, const str& value)
{
    if (key == kBeginStatus)
    {
        // Owned by the handler until EndBlock has written it; mCurrentBlock only borrows it.
        mOpenStatusBlock = std::make_unique<TStatusBlock>(value);
        mCurrentBlock = mOpenStatusBlock.get();
        mBlockState = kStatusBlock;
        return str();
    }
    if (key == kBeginSession)
    {
        // Finds the block of that name or makes it, so values added earlier stay. Map entries do
        // not move, so the pointer holds while other blocks are added.
        mCurrentBlock = &mSessionBlocks[value];
        mCurrentBlock->SetName(value);
        mBlockState = kSessionBlock;
        return str();
    }
    if (StartsWith(key, kBeginElapsed))
    {
        BeginElapsed(key, value);
        return str();
    }
    return key;
}

void TMetricsGameStateHandler::BeginElapsed(const str& key, const str& value)
{
    // The minutes follow the command and one separator character: "begin-elapsed(15)".
    const int minutes = key.substr(int(std::strlen(kBeginElapsed)) + 1).to_int();
    // Refusing zero and negative numbers also keeps the conversions to unsigned below from turning
    // them into huge minute counts.
    if (minutes <= 0)
    {
        WriteError(str("Incorrect time value in: ") + key);
        // Its commands must reach no block: they are swallowed up to its "end-" key.
        mCurrentBlock = &mIgnoredBlock;
        mBlockState = kIgnoredBlock;
        return;
    }
    // Blocks whose minutes were reached in earlier runs were written then.
    if (uint32_t(minutes) <= mGameData.PreviousTotal() / kMsPerMinute)
    {
        // With 1000000 ms from earlier runs, 16 whole minutes, a block for 15 or 16 is swallowed
        // and one for 17 is kept.
        mCurrentBlock = &mIgnoredBlock;
        mBlockState = kIgnoredBlock;
        return;
    }
    // A second block for the same minute continues the first one and gives it the new name.
    mCurrentBlock = &mElapsedBlocks[uint32_t(minutes)];
    mCurrentBlock->SetName(value);
    mBlockState = kElapsedBlock;
}

str TMetricsGameStateHandler::ProcessBlock(const str& key, const str& value)
{
    // Whatever follows "end-" is not compared with the command that opened the block.
    if (StartsWith(key, kEnd))
    {
        EndBlock();
        return str();
    }
    if (key == kAddState)
        mCurrentBlock->AddValue(std::make_shared<TStatusValue>(value));
    else if (key == kAddTimer)
        mCurrentBlock->AddValue(std::make_shared<TElapsedTimeValue>(value));
    else if (key == kAddValue)
        mCurrentBlock->AddValue(std::make_shared<TConstValue>(value));
    // Other keys are used up without effect, a begin key included, so blocks do not nest.
    return str();
}

str TMetricsGameStateHandler::ProcessNullBlock(const str& key, const str&)
{
    if (StartsWith(key, kEnd))
    {
        mCurrentBlock = nullptr;
        mBlockState = kNoBlock;
    }
    return str();
}

void TMetricsGameStateHandler::EndBlock()
{
    // Only a status block is written at its end; session and elapsed blocks stay in their maps
    // until shut-down or their minute.
    if (mBlockState == kStatusBlock && mOpenStatusBlock)
    {
        WriteStatusBlock(*mOpenStatusBlock, mGameData);
        mOpenStatusBlock.reset();
    }
    mCurrentBlock = nullptr;
    mBlockState = kNoBlock;
}

} // namespace VT51
