#include "pirateship/play/tutorial_shop.h"

#include "shell/utils.h"


namespace {
constexpr int kLastFrame = 10;
// Frames that pass at once: the start, and the purchase (7) and the pause after it (8), which
// without an upgrade list to buy from have nothing to wait for.
bool PassesAtOnce(int frame)
{
    return frame == 0 || frame == 7 || frame == 8;
}
} // namespace

// Neither the base's start nor its end: the shop counts no wrong taps.
void TPSTutorial_Shop::OnStart()
{
    mStepLength = 5.0f;
    mStepTime = mStepLength;
}

void TPSTutorial_Shop::OnEnd() {}

// The base's Process is not run: the shop's hints carry no frame time.
void TPSTutorial_Shop::Process()
{
    if (mFrame > kLastFrame)
        return;
    if (PassesAtOnce(mFrame))
    {
        if (mFrame != 0)
            mStepTime = mStepLength;
        NextFrame();
        return;
    }
    if (!CountDown(eTimeUp::kBelowZero))
        return;
    mStepTime = mStepLength;
    NextFrame();
}
