// TParticleCollection: records handed out from one block, the live list and the free list.
#include <gtest/gtest.h>

#include <vector>

#include "ox/particles.h"

using namespace VT51;

namespace {

// Lists the live records from front to back without changing the collection, since only its own
// iterator advances.
std::vector<float*> LiveRecords(const TParticleCollection& collection)
{
    std::vector<float*> out;
    for (auto it = collection.GetLive().GetIter(); it.HasNext();)
        out.push_back(it.GetNext());
    return out;
}

TEST(ParticleCollection, HandsOutTheLastRecordFirstUntilThePoolIsEmpty)
{
    // Three records of four floats. The stride is counted in bytes, 4 floats of 4 bytes making 16,
    // while the pointers below step in floats: the last record starts at float 8.
    float block[3 * 4] = {};
    TParticleCollection collection;
    collection.InitNumParticles(3, 4, block);
    EXPECT_EQ(collection.GetCapacity(), 3);
    EXPECT_EQ(collection.GetStride(), 16);
    EXPECT_EQ(collection.NewParticle(), block + 8);
    EXPECT_EQ(collection.NewParticle(), block + 4);
    EXPECT_EQ(collection.NewParticle(), block + 0);
    EXPECT_EQ(collection.NewParticle(), nullptr);
}

TEST(ParticleCollection, RemovingTheMiddleRecordKeepsTheOrderAndRecyclesIt)
{
    TParticleCollection collection;
    collection.InitNumParticles(3, 2, nullptr); // owned block
    float* a = collection.NewParticle();
    float* b = collection.NewParticle();
    float* c = collection.NewParticle();
    // NewParticle only takes a record off the free list; it joins the live list through AddLive,
    // which puts it at the front.
    collection.AddLive(a);
    collection.AddLive(b);
    collection.AddLive(c); // live: c, b, a (newest first)
    ASSERT_EQ(LiveRecords(collection), (std::vector<float*>{c, b, a}));

    auto it = collection.GetLive().GetIter();
    // Steps over c, so the iterator stands before b, and b is the record that RemoveParticle takes
    // out.
    it.GetNext();
    collection.RemoveParticle(it);
    EXPECT_EQ(it.Peek(), a) << "the iterator moves on to the following record";
    EXPECT_EQ(LiveRecords(collection), (std::vector<float*>{c, a}));
    EXPECT_EQ(collection.GetCount(), 2);
    // All three records had been handed out, so b is the only one that can come back.
    EXPECT_EQ(collection.NewParticle(), b) << "the freed record is at the front of the free list";
}

TEST(ParticleCollection, ReinitialisingForgetsEveryRecord)
{
    TParticleCollection collection;
    collection.InitNumParticles(2, 0, nullptr); // records hold at least one float
    float* first = collection.NewParticle();
    float* second = collection.NewParticle();
    // With a record size of 0 both pointers would fall on the same address.
    EXPECT_NE(first, second);
    collection.AddLive(first);
    collection.InitNumParticles(4, 3, nullptr);
    EXPECT_EQ(collection.GetCount(), 0);
    EXPECT_TRUE(collection.GetLive().IsEmpty());
    // Reset drops the pool as well as the lists, so there is nothing left to hand out.
    collection.Reset();
    EXPECT_EQ(collection.GetCapacity(), 0);
    EXPECT_EQ(collection.NewParticle(), nullptr);
}

} // namespace
