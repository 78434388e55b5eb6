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
// The main thread's turn for one pass of its loop: its events, its due calls, the frame drawn
// among them and its buffer swap. A thread waiting for its turn is let in first, for a few
// milliseconds at most, so that passes that follow each other without a pause (a busy machine)
// do not keep it out.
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
