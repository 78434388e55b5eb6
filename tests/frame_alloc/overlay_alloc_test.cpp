// The overlay's re-sort after an add or a remove (a flying picture's trail does both every
// frame) keeps the layer order, stable within a layer, and allocates nothing once the list has
// reached its size.
#include <gtest/gtest.h>

#include <vector>

#include "ox/sprite.h"
#include "support/alloc_counter.h"
#include "toolkit/spriteholder.h"

namespace {

using VT51::TSprite;
using VT51::TSpritePtr;
using VT51::test::TAllocationCount;

class OverlayAllocations : public ::testing::Test
{
protected:
    void SetUp() override { TSpriteHolder::Create(); }
    void TearDown() override { TSpriteHolder::Delete(); }
};

TEST_F(OverlayAllocations, TrailFramesResortWithoutAllocating)
{
    TSpriteHolder& holder = *TSpriteHolder::GetInstance();
    for (int i = 0; i < 300; ++i)
        holder.AddChild(TSprite::Create((i * 7919) % 40));
    // A trail's pieces, made before the frames as its pool makes them.
    std::vector<TSpritePtr> trail;
    for (int i = 0; i < 60; ++i)
        trail.push_back(TSprite::Create(20 + i % 3));
    holder.AddChild(trail[0]);
    holder.Draw();

    size_t allocations = 0;
    {
        TAllocationCount count;
        for (size_t frame = 1; frame < trail.size(); ++frame)
        {
            holder.RemoveChild(trail[frame - 1]);
            holder.AddChild(trail[frame]);
            holder.Draw();
        }
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0u);

    const std::vector<TSpritePtr>& sprites = holder.GetSprites();
    ASSERT_EQ(sprites.size(), 301u);
    for (size_t i = 1; i < sprites.size(); ++i)
        EXPECT_LE(sprites[i - 1]->GetLayer(), sprites[i]->GetLayer()) << i;
}

TEST_F(OverlayAllocations, SpritesOfOneLayerKeepTheirAddingOrder)
{
    TSpriteHolder& holder = *TSpriteHolder::GetInstance();
    const int layers[] = {5, 1, 5, 3, 1, 5, 0, 3};
    std::vector<TSpritePtr> added;
    for (int layer : layers)
    {
        added.push_back(TSprite::Create(layer));
        holder.AddChild(added.back());
        holder.Draw(); // sorted after every add, as a trail's frames do
    }
    const std::vector<TSpritePtr> expected = {added[6], added[1], added[4], added[3],
                                              added[7], added[0], added[2], added[5]};
    EXPECT_EQ(holder.GetSprites(), expected);
}

} // namespace
