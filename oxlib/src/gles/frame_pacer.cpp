#include "gles/frame_pacer.h"

#include "ox/oxos.h"
#include "ox/str.h"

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
    if (wait.outcome == TFenceWait::kTimedOut)
        oxWriteDbg(str::getFormatted("A frame was not drawn within %d ms of the frames after it; drawing goes on",
                                     int(kWaitLimitNs / 1'000'000)));
    else if (wait.outcome == TFenceWait::kFailed)
        oxWriteDbg(str::getFormatted("Waiting for a frame to be drawn failed (device error 0x%04x); drawing goes on",
                                     unsigned(wait.error)));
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
