// The pool of particle records: a free list kept as a stack of record indices and a live list
// linked through index arrays, all sized once per pool, so birth and death never allocate.
#include "ox/particles.h"

namespace VT51 {

float* TParticleList::iterator::GetNext()
{
    if (mNext < 0)
        return nullptr;
    float* record = mList->Record(mNext);
    mNext = mList->mNextLink[size_t(mNext)];
    return record;
}

float* TParticleList::iterator::Peek() const
{
    return mNext < 0 ? nullptr : mList->Record(mNext);
}

TParticleCollection::~TParticleCollection()
{
    Reset();
}

void TParticleCollection::InitNumParticles(int count, int floatsPerRecord, float* memory)
{
    Reset();
    if (count < 0)
        count = 0;
    // A record holds at least one float, so each record has an address of its own.
    const int floats = floatsPerRecord < 1 ? 1 : floatsPerRecord;
    if (memory)
    {
        mMemory = memory;
        mExternalMemory = true;
    }
    else if (count > 0)
    {
        mMemory = new float[size_t(count) * size_t(floats)]();
    }
    mCapacity = count;
    mStride = floats * int(sizeof(float));
    mLive.mMemory = mMemory;
    mLive.mFloats = floats;
    mLive.mNextLink.assign(size_t(count), -1);
    mLive.mPrevLink.assign(size_t(count), -1);
    mFree.reserve(size_t(count));
    // First to last onto the front: the last record is handed out first.
    for (int32_t i = 0; i < count; ++i)
        mFree.push_back(i);
}

float* TParticleCollection::NewParticle()
{
    if (mFree.empty())
        return nullptr;
    const int32_t index = mFree.back();
    mFree.pop_back();
    return mLive.Record(index);
}

int32_t TParticleCollection::IndexOf(const float* record) const
{
    if (!record || !mMemory || record < mMemory)
        return -1;
    const size_t index = size_t(record - mMemory) / size_t(mLive.mFloats);
    return index < size_t(mCapacity) ? int32_t(index) : -1;
}

void TParticleCollection::AddLive(float* record)
{
    const int32_t index = IndexOf(record);
    if (index < 0)
        return;
    mLive.mPrevLink[size_t(index)] = -1;
    mLive.mNextLink[size_t(index)] = mLive.mHead;
    if (mLive.mHead >= 0)
        mLive.mPrevLink[size_t(mLive.mHead)] = index;
    mLive.mHead = index;
    ++mLive.mCount;
}

void TParticleCollection::RemoveParticle(TParticleList::iterator& where)
{
    const int32_t index = where.mNext;
    if (index < 0 || where.mList != &mLive)
        return;
    const int32_t prev = mLive.mPrevLink[size_t(index)];
    const int32_t next = mLive.mNextLink[size_t(index)];
    (prev >= 0 ? mLive.mNextLink[size_t(prev)] : mLive.mHead) = next;
    if (next >= 0)
        mLive.mPrevLink[size_t(next)] = prev;
    --mLive.mCount;
    mFree.push_back(index); // the front of the free list
    where.mNext = next;
}

void TParticleCollection::Reset()
{
    if (!mExternalMemory)
        delete[] mMemory;
    mMemory = nullptr;
    mCapacity = 0;
    mStride = 0;
    mExternalMemory = false;
    mLive.mNextLink.clear();
    mLive.mPrevLink.clear();
    mLive.mHead = -1;
    mLive.mCount = 0;
    mLive.mMemory = nullptr;
    mLive.mFloats = 1;
    mFree.clear();
}

} // namespace VT51
