// TMetricsGameStateHandler: turns the stream of game-state values into status blocks. The game
// describes what to record with command keys:
//
//   begin-status  <name>      a status block, written at its "end-" key
//   begin-session <name>      a session block (re-opening one continues it), written at shut-down
//   begin-elapsed(N) <name>   a block written once the play time of all runs reaches N minutes
//   add-value <text>, add-state <key>, add-timer <timer>   values of the open block
//   end-...                   closes the open block
//
// Inside a block every key is consumed. Outside one, plain keys are recorded as values and act
// as timer commands (see TGameData::UpdateTime); "userdatadir" and "outputfile" set where the
// log goes and start the handler: elapsed blocks fall due only after that. Subclasses decide
// where a finished block goes (WriteStatusBlock). Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/metrics/game_data.h"
#include "core/metrics/status_block.h"
#include "ox/gamestate.h"

namespace VT51 {

class TMetricsGameStateHandler : public TGameStateHandler
{
public:
    enum EBlockState
    {
        kNoBlock = 0,
        kSessionBlock = 1,
        kStatusBlock = 2,
        kElapsedBlock = 3,
        kIgnoredBlock = 4,
    };

    TMetricsGameStateHandler() = default;
    // Saves the play time; an open status block is dropped. Blocks that fall due are written
    // by the concrete handler's destructor (FinishRun): here it is too late to write them.
    ~TMetricsGameStateHandler() override;

    bool SetState(const char* key, const char* value) override;
    str GetState(const char* key, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryPauseGame() override;
    // Writes every session block, in name order.
    void ShutdownHandler() override;

    virtual void WriteStatusBlock(const TStatusBlock& block, TGameData& data) = 0;

    // Writes, in ascending order, the elapsed blocks whose minutes the play time has reached.
    void CheckElapsedTime();

    EBlockState GetBlockState() const { return mBlockState; }
    bool IsStarted() const { return mStarted; }
    TGameData& GetGameData() { return mGameData; }

protected:
    void WriteError(const str& message);
    // For the concrete handlers' destructors: writes the elapsed blocks due, saves the play time.
    void FinishRun();

private:
    // Each answers the empty text when it used the key, else the key.
    str ProcessCommands(const str& key, const str& value);
    str ProcessNoBlock(const str& key, const str& value);
    str ProcessBlock(const str& key, const str& value);
    str ProcessNullBlock(const str& key, const str& value);
    void BeginElapsed(const str& key, const str& value);
    void EndBlock();
    // Folder keys and plain keys; false as none of them is consumed.
    bool RecordState(const str& key, const str& value);

    TGameData mGameData;
    EBlockState mBlockState = kNoBlock;
    bool mStarted = false;
    TStatusBlock* mCurrentBlock = nullptr;
    std::unique_ptr<TStatusBlock> mOpenStatusBlock; // the status block being filled, if any
    std::map<str, TStatusBlock> mSessionBlocks;
    std::map<uint32_t, TStatusBlock> mElapsedBlocks;
    TStatusBlock mIgnoredBlock;
};

} // namespace VT51
