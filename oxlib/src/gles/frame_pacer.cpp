#include "gles/frame_pacer.h"

#include <cstdio>

#include "ox/oxos.h"

namespace VT51 {

void TFramePacer::FrameSent()
{
    // A frame sent without a fence is not waited for; the frames on their way still are.
    const TDeviceFence fence = mFences.Insert();
    if (!fence)
    {
        if (!mToldUnpaced)
            oxWriteDbg("The GL device made no fence for a frame: frames without one are not waited for");
        mToldUnpaced = true;
        return;
    }
    mRing[(mFirst + mCount) % mRing.size()] = fence;
    if (++mCount <= kFramesAhead)
        return;
    const TDeviceFence oldest = mRing[mFirst];
    mFirst = (mFirst + 1) % uint32_t(mRing.size());
    --mCount;
    ++mWaits;
    const TFenceWait wait = mFences.Wait(oldest, kWaitLimitNs);
    // A device that falls behind does so frame after frame: the line is made on the stack, as
    // nothing of a frame touches the heap.
    char line[128];
    if (wait.outcome == TFenceWait::kTimedOut)
    {
        std::snprintf(line, sizeof line, "A frame was not drawn within %d ms of the frames after it; drawing goes on",
                      int(kWaitLimitNs / 1'000'000));
        oxWriteDbg(line);
    }
    else if (wait.outcome == TFenceWait::kFailed)
    {
        std::snprintf(line, sizeof line,
                      "Waiting for a frame to be drawn failed (device error 0x%04x); drawing goes on",
                      unsigned(wait.error));
        oxWriteDbg(line);
    }
    mFences.Release(oldest);
}

void TFramePacer::Drop()
{
    for (; mCount > 0; --mCount)
    {
        mFences.Release(mRing[mFirst]);
        mFirst = (mFirst + 1) % uint32_t(mRing.size());
    }
    mFirst = 0;
}

} // namespace VT51
