/*
 * Runs a cook who serves her queue one product at a time, through the work states 0, 2, 1, 3 and
 * back to 0: standing, carrying to a free blender, blending, walking back. SetWorkState does the
 * entry actions, and UpdateWork decides when the next state is due. Both rely on mTarget, which is
 * set on entering state 2 and cleared on entering state 3.
 */
#include "restaurant/kitchen/juicegranny.h"

#include "restaurant/kitchen/services.h"

using namespace VT51;

namespace {

// Her buttons lie below her tickets, unlike the other cooks'.
const TLRGrannyCook::TLayers kJuiceGrannyLayers{2, 3};

} // namespace

TLRJuiceGranny::TLRJuiceGranny(unsigned cookLevel) : TLRGrannyCook(cookLevel, kJuiceGrannyLayers) {}

void TLRJuiceGranny::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    InitPlaces<TLRBlender>(level);
    InitShared(root, false);
    ReadLevelCookingTime(root);
    SetWorkState(0);
}

void TLRJuiceGranny::SetWorkState(int state)
{
    switch (state)
    {
    case 0:
        mCooking.Reset();
        mCurrentProduct = kProductNone;
        PlayBody(mStand, "main");
        HideMoved();
        break;
    case 2:
        // State 2 needs a free place and a queued product; UpdateWork checks both before it asks
        // for the state.
        mTarget = GetFreePlace();
        // She walks level: the blender gives only x, her own height gives y.
        mWalkTarget = TVec2(mTarget->GetPosition().x, GetPosition().y + mBodyOffset.y);
        PlayBody(mBring, "bring_dish");
        SetMoved(mQueue.front(), true);
        break;
    case 1:
        mCurrentProduct = mQueue.front();
        mTarget->Run(mCurrentProduct);
        PlayBody(mWork, WorksFast() ? "work_fast" : "work");
        HideMoved();
        PlayProductSound(mCookingSounds, mCurrentProduct);
        break;
    case 3:
        PlayProductSound(mReadySounds, mCurrentProduct);
        mTarget->Stop(mCurrentProduct);
        mWalkTarget = GetPosition() + mBodyOffset;
        // The product stays at the front of the queue until it is done, so orders arriving
        // meanwhile must go behind it.
        mQueue.erase(mQueue.begin());
        UpdateWorkTickets();
        PlayBody(mReturn, "move_back");
        HideMoved();
        mTarget = nullptr;
        break;
    default: break;
    }
    mWorkState = state;
}

void TLRJuiceGranny::UpdateWork(float seconds)
{
    switch (mWorkState)
    {
    case 0:
        if (!mQueue.empty() && GetFreePlace())
            SetWorkState(2);
        break;
    case 2:
        if (MoveGranny(seconds))
            SetWorkState(1);
        break;
    case 1:
        // A hold stops the clock without leaving the state, so blending resumes where it stood.
        if (!kitchen::IsCookingHeld())
            mCooking.Advance(seconds);
        if (mCooking.Elapsed())
            SetWorkState(3);
        break;
    case 3:
        if (MoveGranny(seconds))
            SetWorkState(0);
        break;
    default: break;
    }
}
