#include "sdl/app_controller.h"

#include <algorithm>
#include <cstdlib>

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"

namespace VT51 {

namespace {

constexpr double kFrameDelaySeconds = double(0.001f);

} // namespace

TAppController::TAppController() : mTimeOfLastEventInMs(TPlatformData::GetMsSinceStart())
{
    if (const char* limit = std::getenv("OX_EXIT_AFTER_FRAMES"))
        mFrameLimit = std::atoi(limit);
    if (const char* hz = std::getenv("OX_REFRESH_HZ"))
        SetRefreshRate(std::atoi(hz));
    Arm();
}

void TAppController::SetRefreshRate(int hz)
{
    mRefreshHz = std::max(0, hz);
    mRefreshes = 0;
}

void TAppController::StartFrameOnARefresh()
{
    // The k-th refresh after the frame they count from is k/hz seconds after it, rounded up to
    // the clock's millisecond: 60 Hz frames are 17, 17 and 16 ms apart.
    const uint32_t now = TPlatformData::GetMsSinceStart();
    const uint64_t sinceFirst = (mRefreshes * 1000 + uint64_t(mRefreshHz) - 1) / uint64_t(mRefreshHz);
    const int32_t early = int32_t(mFirstRefreshMs + uint32_t(sinceFirst) - now);
    if (mRefreshes > 0 && early > 0)
        oxMoveClockAhead(uint32_t(early));
    else
    {
        // The first frame, or one that took longer than a refresh: the refreshes count from it.
        mFirstRefreshMs = now;
        mRefreshes = 0;
    }
    ++mRefreshes;
}

TAppController::~TAppController()
{
    if (TApplication* application = TApplication::GetInstance())
        application->CancelDelayedCalls(this);
}

void TAppController::Arm()
{
    if (mArmed)
        return;
    TApplication* application = TApplication::GetInstance();
    if (!application)
        return;
    mArmed = true;
    application->PerformAfterDelay(&TAppController::Fire, this, kFrameDelaySeconds);
}

void TAppController::Fire(void* self)
{
    static_cast<TAppController*>(self)->FrameTimerFired();
}

void TAppController::SetActive(bool active)
{
    mActive = active;
    if (active)
        Arm();
}

void TAppController::FrameTimerFired()
{
    mArmed = false;
    TApplication* application = TApplication::GetInstance();
    TAppDelegate* delegate = application ? application->GetDelegate() : nullptr;
    if (!delegate)
        return;
    if (!delegate->ContinueInitialization())
    {
        Arm();
        return;
    }
    if (!mActive)
        return; // sleeps until SetActive(true)

    if (mRefreshHz > 0)
        StartFrameOnARefresh();
    const uint32_t now = TPlatformData::GetMsSinceStart();
    TPlatform* platform = TPlatform::GetInstance();
    TPlatformData* data = platform ? platform->GetPlatformData() : nullptr;
    if (data)
    {
        if (data->IsExitRequested())
        {
            // A desktop program may end itself: the same orderly shut-down as when the system
            // closes it, so the game's exit hook still saves the player's progress.
            oxWriteDbg("The application (or the Vantor engine itself) has requested termination.");
            application->Terminate(data->GetExitStatus());
            return;
        }
        data->HandleFrameUpdate(float(uint32_t(now - mTimeOfLastEventInMs)) / 1000.0f);
        ++mFramesRun;
        if (mFrameLimit > 0 && mFramesRun >= mFrameLimit)
            data->Exit(0);
    }
    mTimeOfLastEventInMs = now;
    if (!application->IsTerminated())
        Arm();
}

} // namespace VT51
