#include "gles/frame_pacer.h"

#include "ox/oxos.h"
#include "ox/str.h"

namespace VT51 {

void TFramePacer::FrameSent()
{
    if (mUnpaced)
        return;
    void* fence = mFences.Insert();
    if (!fence) {
        mUnpaced = true;
        oxWriteDbg("The GL device makes no fences: frames are sent without waiting for earlier ones to be drawn");
        return;
    }
    mRing[(mFirst + mCount) % mRing.size()] = fence;
    if (++mCount <= kFramesAhead)
        return;
    void* oldest = mRing[mFirst];
    mFirst = (mFirst + 1) % uint32_t(mRing.size());
    --mCount;
    ++mWaits;
    if (!mFences.Wait(oldest, kWaitLimitNs))
        oxWriteDbg(str::getFormatted("A frame was not drawn within %d ms of the frames after it; drawing goes on",
                                     int(kWaitLimitNs / 1'000'000)));
    mFences.Release(oldest);
}

void TFramePacer::Drop()
{
    for (; mCount > 0; --mCount) {
        mFences.Release(mRing[mFirst]);
        mFirst = (mFirst + 1) % uint32_t(mRing.size());
    }
    mFirst = 0;
}

} // namespace VT51
