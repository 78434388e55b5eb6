// Turns at the GL driver between the main thread and the loader thread. Each drives a context
// of its own in one share group, and a software driver whose contexts share one rasteriser can
// be left waiting for ever in a buffer swap when both send it work at once. So device work
// happens under the renderer lock only: the main thread holds it for each pass of its loop,
// frame and buffer swap included (TMainThreadTurn); any other thread takes it at its first device
// call and gives it back once its commands are sent (TakeDeviceTurn, EndDeviceTurn), so that a
// frame waits for at most one load's uploads and a load for at most one pass.
#pragma once

namespace VT51 {

class TMutex;

// On a thread other than the main one: takes the renderer lock unless this thread holds it
// already. Nothing on the main thread (which holds it for each pass of its loop) or without a
// renderer.
void TakeDeviceTurn();
// Gives back the turn this thread took with TakeDeviceTurn; nothing when it holds none.
// FlushDeviceCommands sends the thread's commands and then gives it back; a thread gives it back
// too before work of its own that takes long (composing an atlas page).
void EndDeviceTurn();
// On a thread other than the main one: whether it used the device (took a turn) since it last
// settled its use (SettleDeviceUse), its turn taken if it did. Work that only finishes such use
// (sending its commands, setting its state back) is skipped, turn and all, when there was none:
// a load with nothing for the device never waits for a frame. The main thread answers true.
bool TakeDeviceTurnIfUsed();
// The thread's device use is sent and its state set back: TakeDeviceTurnIfUsed answers false
// until it uses the device again.
void SettleDeviceUse();
// Threads waiting in TakeDeviceTurn now: a diagnostic, for the checks that a waiting thread gets
// its turn; the turns themselves never ask it.
int ThreadsWaitingForADeviceTurn();
// The main thread's turn for one pass of its loop: its events, its due calls, the frame drawn
// among them and its buffer swap. Every turn asked for before the pass starts is given first,
// however long the asking thread takes to wake (a busy machine), so that passes that follow each
// other without a pause never keep it out: a load waits for at most one pass.
class TMainThreadTurn
{
public:
    TMainThreadTurn();
    ~TMainThreadTurn();
    TMainThreadTurn(const TMainThreadTurn&) = delete;
    TMainThreadTurn& operator=(const TMainThreadTurn&) = delete;

private:
    TMutex* mLock = nullptr;
};

} // namespace VT51
