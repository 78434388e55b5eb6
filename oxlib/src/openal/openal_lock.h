// The process-wide objects of OpenAL playback: the lock that serialises every OpenAL call of the
// playing sounds (and so every data-source read), and the one staging block that carries all
// decoded sound into OpenAL buffers, with its own lock.
#pragma once

#include <cstdint>

#include "ox/mutex.h"

namespace VT51::oxOpenAl {

constexpr uint32_t kStreamingBufferBytes = 0x20000;

TMutex& Lock();
TMutex& BufferLock();
uint8_t* StreamingBuffer();

} // namespace VT51::oxOpenAl
