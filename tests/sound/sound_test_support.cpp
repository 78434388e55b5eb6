/*
 * Builds the fixture sounds in memory and gives the tests ways to read a source and to run frames.
 * A table of specs drives it: set-up registers the source builders, turns each row into a sine,
 * encodes that as CAF IMA4 or Ogg and registers the bytes under the row's name, and tear-down
 * unregisters them. The output driver is chosen during static initialization, and a value already
 * in the environment wins.
 */
#include "sound_test_support.h"

#include <cstdlib>

#include "ox/oxos.h"
#include "ox/soundmanager.h"

namespace VT51::test {
namespace {

// These tests need an audio output that really consumes what is queued: the library's silent
// one, unless the environment asks for another.
const bool sSilentOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

} // namespace

const std::vector<TSoundFixtureSpec>& FixtureSpecs()
{
    static const std::vector<TSoundFixtureSpec> specs = {
        {"sounds/short_mono.ogg", 1, 22050, 0.75, false}, {"sounds/long_mono.ogg", 1, 22050, 3.0, false},
        {"sounds/stereo.ogg", 2, 44100, 1.0, false},      {"sounds/blip.caf", 1, 22050, 0.5, true},
        {"sounds/blip_stereo.caf", 2, 22050, 0.5, true},
    };
    return specs;
}

std::vector<int16_t> FixturePcm(const TSoundFixtureSpec& spec)
{
    return Testing::MakeSine(spec.rate, spec.channels, spec.seconds, 440.0, 12000.0, 220.0);
}

void SoundFilesTest::SetUp()
{
    TOggDataSource::Register();
    TIma4DataSource::Register();
    for (const TSoundFixtureSpec& spec : FixtureSpecs())
    {
        std::vector<int16_t> pcm = FixturePcm(spec);
        std::string bytes = spec.ima4 ? Testing::EncodeCafIma4(pcm, spec.channels, spec.rate)
                                      : Testing::EncodeOgg(pcm, spec.channels, spec.rate);
        // A fatal failure here ends SetUp, and the test body is then skipped, so no test runs
        // against a half-registered set.
        ASSERT_FALSE(bytes.empty()) << spec.name;
        Testing::RegisterSoundFile(spec.name, bytes);
    }
}

void SoundFilesTest::TearDown()
{
    Testing::UnregisterSoundFiles();
}

std::vector<int16_t> ReadAll(TSoundDataSource& source, uint32_t block)
{
    std::vector<int16_t> out;
    std::vector<uint8_t> buffer(block);
    uint32_t position = 0;
    for (;;)
    {
        uint32_t got = source.Read(buffer.data(), position, block);
        // The mask drops a trailing odd byte, since half a sample cannot be copied: 7 bytes read
        // give 3 samples.
        out.insert(out.end(), reinterpret_cast<int16_t*>(buffer.data()),
                   reinterpret_cast<int16_t*>(buffer.data() + (got & ~1u)));
        position += got;
        // A short read marks the end. A source whose length is an exact multiple of the block
        // needs one more read, which returns 0 and adds nothing.
        if (got < block)
            break;
    }
    return out;
}

// The predicate is tested before the clock, so a condition that already holds succeeds without
// running a frame, even with a timeout of 0.
bool PumpFramesUntil(const std::function<bool()>& done, uint32_t timeoutMs)
{
    uint32_t start = oxGetMsSinceStart();
    while (!done())
    {
        // The unsigned difference stays right when the millisecond counter wraps between the two
        // readings.
        if (oxGetMsSinceStart() - start > timeoutMs)
            return false;
        if (TSoundManager* manager = TSoundManager::GetInstance())
            manager->OnFrameUpdate();
        oxSleep(10);
    }
    return true;
}

} // namespace VT51::test
