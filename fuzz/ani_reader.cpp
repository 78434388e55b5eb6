// Arbitrary bytes read as an animation file: as ".ani" (with and without the old script text),
// and as the older ".anm" form. Every timeline of an animation that reads is then played for a
// few seconds of clock time, so damaged key frames (bad jumps and switches, unknown kinds,
// loops that never wait) meet the interpreter too.
#include <cstdint>

#include "ox/animatedtexture.h"
#include "ox/animation2d.h"
#include "ox/clock.h"
#include "ox/file.h"
#include "ox/platform.h"

namespace {

using namespace VT51;

void Play(TAnimatedTexture& texture)
{
    const auto timelines = texture.GetData()->mTimelines;
    for (const auto& [name, timeline] : timelines)
    {
        TClockPtr clock = TClock::Create();
        T2dAnimationInstancePtr instance = T2dAnimationInstance::Create(timeline, clock);
        for (uint32_t t = 0; t <= 3000; t += 37)
        {
            clock->SetTime(t);
            instance->Update();
            if (instance->IsPaused())
                instance->Pause(false);
            (void)instance->GetCurrentFrame();
        }
    }
}

enum EForm
{
    kAni,
    kAniWithScript,
    kAnm
};

void Read(const uint8_t* data, size_t size, EForm form)
{
    const char* name = form == kAnm ? "fuzz.anm" : "fuzz.ani";
    TPlatform::SetConfig("animreadoldscript", form == kAni ? "0" : "1");
    TFile::AddMemoryFile(name, data, unsigned(size));
    auto texture = std::make_shared<TAnimatedTexture>(name);
    texture->SetStatus(TAsset::kLoaded); // filled here, never loaded by name
    const bool read = form == kAnm ? texture->ParseFromANM(name) : texture->ParseFromANI(name);
    if (read)
        Play(*texture);
    TFile::AddMemoryFile(name, nullptr, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Read(data, size, kAni);
    Read(data, size, kAniWithScript);
    Read(data, size, kAnm);
    return 0;
}
