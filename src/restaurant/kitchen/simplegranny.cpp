/*
 * Drives the cook through a cycle of work states. SetWorkState does what belongs to entering a
 * state, while UpdateWork waits for the condition that ends it and makes at most one change per
 * call. The product is copied from the queue when preparation starts and carried in
 * mCurrentProduct until it is put down, so the queue can move on meanwhile. The chosen place is
 * kept in mTarget from setting off until the return to idle.
 */
#include "restaurant/kitchen/simplegranny.h"

#include "restaurant/kitchen/services.h"

using namespace VT51;

namespace {

const TLRGrannyCook::TLayers kSimpleGrannyLayers{3, 2};

} // namespace

TLRSimpleGranny::TLRSimpleGranny(unsigned cookLevel) : TLRGrannyCook(cookLevel, kSimpleGrannyLayers) {}

void TLRSimpleGranny::Init(const TiXmlElement* level, const TiXmlElement* root)
{
    TLRObject::Init(level, root);
    InitPlaces<TLRPlace>(level);
    InitShared(root, true);
    mWorkOffset = kitchen::AttributeVec2(root, "offset_granny_work");
    ReadLevelCookingTime(root);
    ReadFixed(root, "install_time", mInstall);
    // Comes last because entering idle resets the timers read just above and plays a body
    // animation. Until then state 6 makes UpdateWork do nothing.
    SetWorkState(0);
}

void TLRSimpleGranny::SetWorkState(int state)
{
    switch (state)
    {
    case 0:
        mCooking.Reset();
        mInstall.Reset();
        mCurrentProduct = kProductNone;
        mTarget = nullptr;
        PlayBody(mStand, "main");
        HideMoved();
        HideCooked();
        break;
    case 1: {
        // Needs a waiting order; UpdateWork checks the queue before entering this state.
        mCurrentProduct = mQueue.front();
        const bool fast = WorksFast();
        PlayBody(mWork, fast ? "work_fast" : "work");
        ShowCooked(mCurrentProduct, fast ? "work1" : "work");
        SetMoved(mCurrentProduct, false);
        PlayProductSound(mCookingSounds, mCurrentProduct);
        break;
    }
    case 2:
        PlayBody(mBring, "bring_dish");
        HideCooked();
        SetMoved(mCurrentProduct, true);
        // The order leaves the queue once its product is prepared, even if no place is free yet.
        // Later states must use mCurrentProduct, as the front is now the next order or gone.
        mQueue.erase(mQueue.begin());
        UpdateWorkTickets();
        break;
    case 3:
        // Must not be null, since its offset is read below; UpdateWork enters this state only
        // after finding a free place.
        mTarget = GetFreePlace();
        PlayBody(mBring, "bring_dish");
        HideCooked();
        SetMoved(mCurrentProduct, true);
        PlayProductSound(mReadySounds, mCurrentProduct); // as she sets off
        // Only x comes from the place; y is that of the work spot. With a place offset of (80, 30)
        // and a work offset of (10, 5) she walks to (80, 5) from her own position.
        mWalkTarget = GetPosition() + TVec2(mTarget->offset.x, mWorkOffset.y);
        break;
    case 4:
        PlayBody(mBring, "bring_dish");
        SetMoved(mCurrentProduct, true);
        break;
    case 5:
        // The cast holds because Init built the slots as TLRPlace.
        static_cast<TLRPlace*>(mTarget->object)->SetProduct(mCurrentProduct);
        mWalkTarget = GetPosition() + mWorkOffset;
        PlayBody(mReturn, "move_back");
        HideMoved();
        HideCooked();
        break;
    default: break;
    }
    mWorkState = state;
}

void TLRSimpleGranny::UpdateWork(float seconds)
{
    switch (mWorkState)
    {
    case 0:
        if (!mQueue.empty())
            SetWorkState(1);
        break;
    case 1:
        if (!kitchen::IsCookingHeld())
            mCooking.Advance(seconds);
        if (mCooking.Elapsed())
            SetWorkState(2);
        break;
    case 2:
        // With every place occupied she stands here holding the product, asking again on each
        // update until one is emptied.
        if (GetFreePlace())
            SetWorkState(3);
        break;
    case 3:
        if (MoveGranny(seconds))
            SetWorkState(4);
        break;
    case 4:
        mInstall.Advance(seconds); // also while the tutorial holds cooking
        if (mInstall.Elapsed())
            SetWorkState(5);
        break;
    case 5:
        if (MoveGranny(seconds))
            SetWorkState(0);
        break;
    default: break;
    }
}
