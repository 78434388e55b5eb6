#include "openal/openal_lock.h"

namespace VT51::oxOpenAl {

// The locks are made once and never destroyed: the process's exit handlers destroy static
// objects in the reverse order of their making, and a lock made after the sound system's own
// exit hook was registered would otherwise die before that hook stops the sound thread.

TMutex& Lock()
{
    static TMutex* const sOpenAlLock = new TMutex;
    return *sOpenAlLock;
}

TMutex& BufferLock()
{
    static TMutex* const sBufferLock = new TMutex;
    return *sBufferLock;
}

uint8_t* StreamingBuffer()
{
    static uint8_t sStreamingBuffer[kStreamingBufferBytes];
    return sStreamingBuffer;
}

} // namespace VT51::oxOpenAl
