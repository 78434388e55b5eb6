#include "support/fake_time.h"

#include "ox/oxos.h"

namespace VT51::Testing {
namespace {

uint32_t sNow = 0;

uint32_t FakeNow() {
    return sNow;
}

}  // namespace

TFakeTime::TFakeTime(uint32_t startMs) {
    sNow = startMs;
    oxSetTimeSource(&FakeNow);
}

TFakeTime::~TFakeTime() {
    oxSetTimeSource(nullptr);
}

void TFakeTime::Set(uint32_t ms) {
    sNow = ms;
}

void TFakeTime::Advance(uint32_t ms) {
    sNow += ms;
}

uint32_t TFakeTime::Now() const {
    return sNow;
}

}  // namespace VT51::Testing
