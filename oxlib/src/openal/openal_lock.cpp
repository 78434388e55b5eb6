#include "openal/openal_lock.h"

namespace VT51::oxOpenAl {

TMutex& Lock()
{
    static TMutex sOpenAlLock;
    return sOpenAlLock;
}

TMutex& BufferLock()
{
    static TMutex sBufferLock;
    return sBufferLock;
}

uint8_t* StreamingBuffer()
{
    static uint8_t sStreamingBuffer[kStreamingBufferBytes];
    return sStreamingBuffer;
}

} // namespace VT51::oxOpenAl
