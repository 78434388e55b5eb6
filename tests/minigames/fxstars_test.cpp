// The star effects: both trail scripts load, follow the position they are given and sparkle
// while active; a stopped effect lets its stars die out and then leaves its pool, one never
// stopped stays until its script declares itself done, and a weak handle on an effect reads
// empty once the pool has deleted it.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>

#include "minigames/framework/fxstars.h"
#include "ox/particles.h"
#include "ox/script.h"
#include "support/debug_capture.h"
#include "ox/prefsdb.h" // the fixture holds the preferences store by a unique pointer
#include "support/minigame_fixture.h"
#include "toolkit/fxsprite.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;
using restaurant_test::Where;

namespace {

using Stars = TStorage<TVLMgFxStars, 0>;

constexpr int kTrailLayer = 251;

class FxStarsTest : public minigame_test::MinigameTest
{
protected:
    // One frame as the level runs it: the effects' task steps the particles, the pool updates
    // and deletes what has finished, the overlay draws.
    void PoolFrame(uint32_t ms)
    {
        ClockFrame(ms, [](float) {
            if (TFxSpriteAnimTask* task = TFxSprite::GetAnimTask())
                task->Animate();
            Stars::ForEach(&TVLMgFxStars::Update);
            Stars::Remove();
        });
    }
    // Frames until the effect has left its pool, at most the limit; the frames taken.
    int FramesUntilGone(TVLMgFxStars* stars, int limit)
    {
        int frames = 0;
        while (frames < limit && Stars::mHolder.count(stars) != 0)
        {
            PoolFrame(50);
            ++frames;
        }
        return frames;
    }
    static bool Held(const TSpritePtr& sprite)
    {
        const auto& held = TSpriteHolder::GetInstance()->GetSprites();
        return std::find(held.begin(), held.end(), sprite) != held.end();
    }
    static bool ScriptActive(TVLMgFxStars& stars)
    {
        lua_State* L = stars.GetParticles()->GetSystem().GetScript()->GetOwnState();
        lua_getglobal(L, "gActive");
        const bool active = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return active;
    }
};

class FxStarsScriptTest : public FxStarsTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FxStarsScriptTest, SparklesWhereItIsPutUntilStoppedThenLeavesOnceTheStarsHaveDied)
{
    Testing::TDebugCapture capture;
    auto* stars = new TVLMgFxStars(GetParam(), kTrailLayer);
    ASSERT_TRUE(stars->GetParticles());
    EXPECT_EQ(kTrailLayer, stars->GetParticles()->GetLayer());
    EXPECT_TRUE(Held(stars->GetParticles()));
    stars->SetPosition(TVec2(300, 200));
    EXPECT_FLOAT_EQ(300.0f, Where(*stars->GetParticles()).x);
    EXPECT_FLOAT_EQ(200.0f, Where(*stars->GetParticles()).y);

    for (int frame = 0; frame < 20; ++frame)
        PoolFrame(50);
    EXPECT_EQ(1u, Stars::mHolder.count(stars)) << "an active effect stays";
    EXPECT_GT(stars->GetParticles()->GetSystem().GetParticleCount(), 0u);
    EXPECT_TRUE(ScriptActive(*stars));

    stars->Stop();
    EXPECT_TRUE(stars->IsStopping());
    EXPECT_FALSE(ScriptActive(*stars));
    const TSpritePtr particles = stars->GetParticles();
    EXPECT_LE(FramesUntilGone(stars, 40), 30) << "the last stars die within 1.5 s";
    EXPECT_FALSE(Held(particles)) << "the pool's deletion took the sprite out of the overlay";
    EXPECT_FALSE(capture.Contains("rror")) << capture.Text();
}

INSTANTIATE_TEST_SUITE_P(TrailScripts, FxStarsScriptTest, ::testing::Values("fx/mg_star_1.lua", "fx/mg_star_2.lua"));
INSTANTIATE_TEST_SUITE_P(HogScripts, FxStarsScriptTest,
                         ::testing::Values("fx/mg_hog_star_1.lua", "fx/mg_hog_star_2.lua", "fx/mg_hog_bonus_dish.lua"));

TEST_F(FxStarsTest, AnEffectNeverStoppedLeavesOnlyWhenItsScriptIsDone)
{
    auto* stars = new TVLMgFxStars("fx/fx_spark.lua", kTrailLayer);
    PoolFrame(50);
    EXPECT_EQ(1u, Stars::mHolder.count(stars));
    EXPECT_FALSE(stars->IsStopping());
    EXPECT_LE(FramesUntilGone(stars, 40), 20) << "the spark burst declares itself done";
}

TEST_F(FxStarsTest, AStoppedEffectWithoutStarsLeavesAtItsNextUpdate)
{
    auto* stars = new TVLMgFxStars("fx/mg_star_1.lua", kTrailLayer);
    stars->Stop();
    Stars::ForEach(&TVLMgFxStars::Update);
    EXPECT_EQ(1u, Stars::mRemoveHolder.count(stars)) << "never drawn: no star to wait for";
}

TEST_F(FxStarsTest, AHandleReadsEmptyOnceThePoolHasDeletedTheEffect)
{
    EXPECT_FALSE(TVLMgFxStars::THandle());
    EXPECT_EQ(nullptr, TVLMgFxStars::THandle(nullptr).get());

    auto* removed = new TVLMgFxStars("fx/mg_star_1.lua", kTrailLayer);
    auto* destroyed = new TVLMgFxStars("fx/mg_star_2.lua", kTrailLayer);
    const TVLMgFxStars::THandle first(removed);
    const TVLMgFxStars::THandle second(destroyed);
    ASSERT_EQ(removed, first.get());
    ASSERT_TRUE(second);

    removed->Stop();
    Stars::ForEach(&TVLMgFxStars::Update);
    Stars::Remove();
    EXPECT_EQ(nullptr, first.get()) << "deleted by Remove";
    EXPECT_EQ(destroyed, second.get());
    Stars::DestroyAll();
    EXPECT_FALSE(second) << "deleted by DestroyAll";
}

} // namespace
