#include "core/sound/sound_thread.h"

#include "ox/oxos.h"
#include "ox/soundmanager.h"

namespace VT51 {
namespace {

// The period is slept in slices so that a stop request ends the thread without waiting out the
// whole period.
constexpr uint32_t kSliceMs = 10;

} // namespace

TSoundThread::~TSoundThread()
{
    KillThreadAndWait();
}

void TSoundThread::Task(const std::atomic<bool>* stop)
{
    while (!stop->load())
    {
        for (uint32_t slept = 0; slept < kPeriodMs && !stop->load(); slept += kSliceMs)
            oxSleep(kSliceMs);
        if (stop->load())
            break;
        if (TSoundManager* manager = TSoundManager::GetInstance())
            manager->UpdateSoundInstances();
    }
}

} // namespace VT51
