// Shared set-up of the sound tests: the data-source builders registered and the fixture sounds
// made and registered as in-memory files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ox/sounddatasource.h"
#include "support/sound_fixtures.h"

namespace VT51::test {

struct TSoundFixtureSpec
{
    std::string name; // file name registered
    int channels;
    int rate;
    double seconds;
    bool ima4; // CAF IMA4 instead of Ogg Vorbis
};

// The fixture sounds every sound test may use.
const std::vector<TSoundFixtureSpec>& FixtureSpecs();
// The reference samples a fixture was made from.
std::vector<int16_t> FixturePcm(const TSoundFixtureSpec& spec);

class SoundFilesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

// Reads a whole source from position 0 in blocks of the given size.
std::vector<int16_t> ReadAll(TSoundDataSource& source, uint32_t block = 0x20000);

// Polls the predicate, calling the frame step every 10 ms as the frame loop would, until it
// holds or the time runs out; answers whether it held.
bool PumpFramesUntil(const std::function<bool()>& done, uint32_t timeoutMs);

} // namespace VT51::test
