// Effect sprites: the shared task's 12 ms steps, scripts spawning children in their folder,
// finished effects leaving their parent, the data sources following the sprite, and a shared
// Lua state naming a sprite that is gone.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

#include "memory_files.h"
#include "ox/platform.h"
#include "ox/script.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"
#include "toolkit/fxsprite.h"
#include "toolkit/shelllink.h"
#include "toolkit/timer.h"

using namespace VT51;

namespace {

class FxSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFiles.Add("fx/fx_count.lua", "SetNumParticles(1)\nfunction Update(ms) gSteps = (gSteps or 0) + 1 end\n");
        mFiles.Add("fx/fx_stars.lua", "SetNumParticles(1)\nCreateFx{spec='fx_spark.lua', x=5, y=6, layer=2}\n");
        mFiles.Add("fx/fx_spark.lua", "SetNumParticles(1)\n");
        mFiles.Add("stars.lua", "SetNumParticles(1)\nCreateFx{spec='fx_spark.lua'}\n");
        mFiles.Add("stars.lua/fx_spark.lua", "SetNumParticles(1)\n");
        mFiles.Add("fx/fx_done.lua", "SetNumParticles(1)\nfunction Update(ms) Done() end\n");
        mTimer = std::make_unique<TTimer>();
        GetShellLink().gameTimer = mTimer.get();
        Frame(16);
    }
    void TearDown() override
    {
        GetShellLink() = TShellLink();
        TPlatform::SetConfig("lpsonescript", "0");
    }
    // The clock moves on and the game timer takes its step.
    void Frame(uint32_t ms)
    {
        mTime.Advance(ms);
        mTimer->Update();
    }
    static double Global(TFxSprite& sprite, const char* name)
    {
        lua_State* L = sprite.GetSystem().GetScript()->GetOwnState();
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    Testing::TFakeTime mTime{1000};
    Testing::TScratchPlatform mPlatform;
    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<TTimer> mTimer;
};

TEST_F(FxSpriteTest, TheTaskAdvancesDrawnSpritesInWholeStepsOfTwelveMilliseconds)
{
    auto sprite = TFxSprite::Create(0, "fx/fx_count", nullptr);
    EXPECT_EQ(str("fx/fx_count.lua"), sprite->GetEffectName()) << "the script extension is added";
    TFxSpriteAnimTask* task = TFxSprite::GetAnimTask();
    ASSERT_TRUE(task);
    ASSERT_EQ(1u, task->GetSpriteCount());

    Frame(50);
    task->Animate();
    EXPECT_EQ(0, Global(*sprite, "gSteps")) << "never drawn, never advanced";
    sprite->Draw(TDrawSpec(), -1);
    const struct
    {
        uint32_t ms;
        double steps;
        bool paused;
    } runs[] = {{50, 4, false}, {30, 6, false}, {11, 6, false}, {200, 10, false}, {50, 10, true}, {12, 11, false}};
    for (const auto& run : runs)
    {
        mTimer->SetPause(run.paused);
        Frame(run.ms);
        task->Animate();
        EXPECT_EQ(run.steps, Global(*sprite, "gSteps")) << run.ms << " ms" << (run.paused ? " paused" : "");
    }
    sprite.reset();
    EXPECT_FALSE(task->Animate()) << "a task without sprites ends";
}

TEST_F(FxSpriteTest, ScriptsSpawnChildrenFromTheirFolder)
{
    const struct
    {
        const char* name;
        const char* folder;
        const char* child;
    } cases[] = {
        {"fx/fx_stars.lua", "fx", "fx/fx_spark.lua"},
        {"stars.lua", "stars.lua", "stars.lua/fx_spark.lua"},
    };
    for (const auto& c : cases)
    {
        auto sprite = TFxSprite::Create(0, c.name, nullptr);
        EXPECT_EQ(str(c.folder), sprite->GetFolder()) << c.name;
        ASSERT_EQ(1u, sprite->GetChildren().size()) << c.name;
        auto child = sprite->GetChildren().front()->GetCast<TFxSprite>();
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(str(c.child), child->GetEffectName()) << c.name;
    }
    auto stars = TFxSprite::Create(0, "fx/fx_stars.lua", nullptr);
    auto spark = stars->GetChildren().front()->GetCast<TFxSprite>();
    EXPECT_EQ(2, spark->GetLayer());
    EXPECT_EQ(TVec3(5, 6, 1), spark->mParticleOffset);

    auto empty = TFxSprite::Create(0, "", nullptr);
    EXPECT_TRUE(empty->GetEffectName().empty());
    EXPECT_TRUE(TFxSprite::Create(0, "fx/missing.lua", nullptr)->GetEffectName().empty());
}

TEST_F(FxSpriteTest, AFinishedEffectLeavesItsParent)
{
    auto parent = TSprite::Create(0);
    auto effect = TFxSprite::Create(0, "fx/fx_done.lua", nullptr);
    parent->AddChild(effect);
    parent->Draw(TDrawSpec(), -1);
    TFxSpriteAnimTask* task = TFxSprite::GetAnimTask();
    Frame(20);
    task->Animate();
    EXPECT_TRUE(effect->GetSystem().IsDone());
    Frame(20);
    EXPECT_FALSE(task->Animate());
    EXPECT_TRUE(parent->GetChildren().empty());
}

TEST_F(FxSpriteTest, DataSourcesFollowTheSpriteAsDrawn)
{
    auto parent = TSprite::Create(0);
    auto effect = TFxSprite::Create(0, "fx/fx_spark.lua", nullptr);
    effect->mDrawSpec = TDrawSpec(TVec2(10, 0), 1.0f, 2.0f);
    parent->AddChild(effect);
    EXPECT_EQ(TVec2(400, 300), effect->GetLocus().mValue) << "before the first drawing";
    const TVec2 places[] = {TVec2(100, 50), TVec2(200, 80)};
    for (const TVec2& place : places)
    {
        parent->mDrawSpec = TDrawSpec(place);
        parent->Draw(TDrawSpec(), -1);
        EXPECT_EQ(TVec2(place.x + 10, place.y), effect->GetLocus().mValue);
        EXPECT_EQ(TVec2(0, -2), effect->GetUp().mValue);
    }
    effect->SetVisible(false);
    parent->mDrawSpec = TDrawSpec(TVec2(0, 0));
    parent->Draw(TDrawSpec(), -1);
    EXPECT_EQ(TVec2(210, 80), effect->GetLocus().mValue) << "a hidden sprite changes nothing";
}

TEST_F(FxSpriteTest, ASharedStateNamingAGoneSpriteCreatesNothing)
{
    TPlatform::SetConfig("lpsonescript", "1");
    auto keeper = TFxSprite::Create(0, "fx/fx_spark.lua", nullptr);
    TFxSprite::Create(0, "fx/fx_spark.lua", nullptr); // dropped at once: gParent names it
    Testing::TDebugCapture capture;
    lua_State* L = keeper->GetSystem().GetScript()->GetOwnState();
    ASSERT_EQ(0, luaL_dostring(L, "CreateFx{spec='fx_spark.lua'}"));
    EXPECT_TRUE(keeper->GetChildren().empty());
    EXPECT_TRUE(capture.Contains("CreateFx"));
}

} // namespace
