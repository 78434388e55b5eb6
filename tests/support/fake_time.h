// Puts the platform's millisecond time under a test's control for the life of one object, then restores the
// real clock.
#pragma once

#include <cstdint>

namespace VT51::Testing {

class TFakeTime
{
public:
    explicit TFakeTime(uint32_t startMs = 0);
    ~TFakeTime();
    TFakeTime(const TFakeTime&) = delete;
    TFakeTime& operator=(const TFakeTime&) = delete;

    void Set(uint32_t ms);
    void Advance(uint32_t ms);
    uint32_t Now() const;
};

} // namespace VT51::Testing
