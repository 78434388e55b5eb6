#include "support/fake_time.h"

#include <atomic>

#include "ox/oxos.h"

namespace VT51::Testing {
namespace {

// Engine threads (the loader's start-up delay, the sound thread) read the clock while the test
// thread moves it, so the value is atomic; nothing else is published through it.
std::atomic<uint32_t> sNow{0};

uint32_t FakeNow()
{
    return sNow.load(std::memory_order_relaxed);
}

} // namespace

TFakeTime::TFakeTime(uint32_t startMs)
{
    sNow.store(startMs, std::memory_order_relaxed);
    oxSetTimeSource(&FakeNow);
}

TFakeTime::~TFakeTime()
{
    oxSetTimeSource(nullptr);
}

void TFakeTime::Set(uint32_t ms)
{
    sNow.store(ms, std::memory_order_relaxed);
}

void TFakeTime::Advance(uint32_t ms)
{
    sNow.fetch_add(ms, std::memory_order_relaxed);
}

uint32_t TFakeTime::Now() const
{
    return sNow.load(std::memory_order_relaxed);
}

} // namespace VT51::Testing
