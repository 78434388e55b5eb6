// The whole-game players record what the frames they read show (support/drawn_scene.h), several
// hundred pictures a frame: a frame recorded after frames of as many pictures keeps its list, the
// pictures' names among it, in the storage of the frames before and makes no heap allocation.
#include <gtest/gtest.h>

#include "ox/drawspec.h"
#include "ox/drawwatch.h"
#include "support/alloc_counter.h"
#include "support/drawn_scene.h"
#include "support/restaurant_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;
using VT51::test::TAllocationCount;

namespace {

// Names longer than a string keeps within itself.
constexpr const char* kPictures[] = {"restaurants/log_ride/kitchen/chili", "restaurants/log_ride/kitchen/ice_box"};
constexpr int kDrawnAFrame = 200;

using DrawnSceneAllocations = restaurant_test::RestaurantTest;

TEST_F(DrawnSceneAllocations, AFrameRecordedAfterFramesOfAsManyPicturesAllocatesNothing)
{
    std::vector<TTexturePtr> textures;
    for (const char* name : kPictures)
    {
        textures.push_back(TResourceManager::GetInstance()->GetTexture(name, true));
        ASSERT_NE(nullptr, textures.back()) << name;
    }
    Testing::TDrawnScene scene;
    const auto frame = [&] {
        TDrawWatch& watch = *oxGetDrawWatch();
        watch.FrameBegins();
        for (int i = 0; i < kDrawnAFrame; ++i)
            watch.Picture(*textures[size_t(i) % textures.size()], TDrawSpec(TVec2(float(i), 100.0f)), TURect());
    };
    scene.Record(frame);
    scene.Record(frame);
    ASSERT_EQ(size_t(kDrawnAFrame), scene.Things().size());
    size_t allocations = 0;
    {
        TAllocationCount count;
        scene.Record(frame);
        allocations = count.Count();
    }
    EXPECT_EQ(0u, allocations);
    ASSERT_EQ(size_t(kDrawnAFrame), scene.Things().size());
    EXPECT_EQ(kPictures[1], scene.Things()[1].picture);
    EXPECT_EQ(textures[1], scene.Things()[1].texture);
    EXPECT_EQ(kDrawnAFrame - 1, scene.Things().back().order);
}

} // namespace
