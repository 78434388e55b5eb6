#pragma once
// Operating-system services of the platform layer: debug output, per-thread engine ids,
// platform milliseconds, identifiers and the computer id.

#include <cstddef>
#include <cstdint>

namespace VT51 {

class str;

// Writes the text and a line end to the error stream and flushes it. All debug output of
// the program goes through here; one call writes one whole line even with several threads.
void oxWriteDbg(const str& text);
void oxWriteDbg(const char* text);

// Gives the calling thread the next engine thread id: the first caller (the main thread
// during start-up) gets 0, every started TThread the next number. A thread that already has
// an id keeps it.
void oxSetThreadId();
// The calling thread's engine id; 0 for a thread that never called oxSetThreadId.
int oxThreadId();

// Memory statistics; the engine keeps none, so both answer 0.
size_t oxGetTotalAllocated();
size_t oxGetMaxAllocated();

// Platform milliseconds: the first call fixes the time base; later calls answer the whole
// milliseconds elapsed since then on a monotonic clock, wrapping after 2^32 ms. Compute
// intervals as unsigned differences. Safe from any thread.
uint32_t oxGetMsSinceStart();

// Replaces the clock behind oxGetMsSinceStart (for tests) and drops any lead; null restores
// the real clock.
using TTimeSource = uint32_t (*)();
void oxSetTimeSource(TTimeSource source);

// Moves oxGetMsSinceStart ahead of its clock by that many milliseconds more, for good: a
// headless run counts each frame as a display's refresh this way (sdl/app_controller.h).
void oxMoveClockAhead(uint32_t ms);

// Suspends the calling thread for the given milliseconds (real time).
void oxSleep(uint32_t ms);

// A fresh 128-bit identifier: words 0 and 1 the low and high half of the hardware
// fingerprint, word 2 the seconds since 1970, word 3 the C library's rand().
void oxGenerateGUID(int32_t guid[4]);
// oxGenerateGUID as 32 lower-case hexadecimal digits, the words in order.
str oxGenerateGUIDStr();

// The computer identifier: 16 ASCII characters derived from the hardware fingerprint, in
// pairs of one character from '@' to '_' and one from 'B' to 'P'.
str oxGetComputerId();

// A stable 64-bit identifier of this machine (a hash of its machine id). Answers true; when
// the machine has no id the value is left unchanged, so callers start from 0.
bool GetHardwareFingerprint(uint64_t& fingerprint);

} // namespace VT51
