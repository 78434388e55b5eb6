// Curve-driven effects on the game timer: pausing, the scale rules, missing curves, ending with
// their curve set, and each effect's own placement rule.
#include <gtest/gtest.h>

#include "effect_scene.h"
#include "toolkit/curveeffects.h"
#include "toolkit/flytext.h"

using namespace VT51;
using toolkit_test::EffectScene;

namespace {

// Adds the clean-up of the effect pools to the scene. The pools are static, so an effect left
// behind would reach the next test, where Only gives null unless the pool holds exactly one.
class CurveEffectsTest : public EffectScene
{
protected:
    void TearDown() override
    {
        // The pools are emptied before the base class takes away the timer, the sprite overlay and
        // the resource manager, so effects are normally destroyed while the things they use still
        // exist.
        TStorage<TVLFXParticle>::DestroyAll();
        TStorage<TVLFXColoredParticle>::DestroyAll();
        TStorage<TVLFXNoise>::DestroyAll();
        TStorage<TVLFXNote>::DestroyAll();
        TStorage<TVLFXSnowflake>::DestroyAll();
        TStorage<TVLFlyText>::DestroyAll();
        EffectScene::TearDown();
    }
};

TEST_F(CurveEffectsTest, NothingMovesOrEndsWhilePausedAndTheEffectGoesWithItsCurves)
{
    // The curves last 1 second, and off_x climbs by 100 in that time, so three frames of 100 ms
    // move the particle by 30, from x = 10 to 40.
    AddCurves("config/curves/rise.xml", {{"off_x", 0, 100}, {"alpha", 1, 1}});
    new TVLFXParticle(TVec2(10, 20), "fx/spark", "config/curves/rise.xml");
    TVLFXParticle* particle = Only<TVLFXParticle>();
    ASSERT_TRUE(particle);
    for (int i = 0; i < 3; ++i)
        Frame<TVLFXParticle>(100);
    EXPECT_NEAR(40.0f, Translation(*particle->GetSprite()).x, 0.01f);

    // The test's clock moves on by 2 seconds here, twice the length of the curves, but the paused
    // game timer passes none of it to the effect.
    mTimer->SetPause(true);
    for (int i = 0; i < 20; ++i)
        Frame<TVLFXParticle>(100);
    ASSERT_EQ(particle, Only<TVLFXParticle>()) << "a paused effect never ends";
    EXPECT_NEAR(40.0f, Translation(*particle->GetSprite()).x, 0.01f);

    mTimer->SetPause(false);
    // Six more frames bring the effect to 0.9 s, still short of the end. The frame after them
    // reaches 1.0 s and deletes the particle with its sprite, so the pointer must not be used past
    // that point.
    for (int i = 0; i < 6; ++i)
        Frame<TVLFXParticle>(100);
    ASSERT_EQ(particle, Only<TVLFXParticle>());
    EXPECT_EQ(1u, TSpriteHolder::GetInstance()->GetSprites().size());
    Frame<TVLFXParticle>(100);
    EXPECT_TRUE(TStorage<TVLFXParticle>::mHolder.empty()) << "deleted in the frame its curves end";
    EXPECT_TRUE(TSpriteHolder::GetInstance()->GetSprites().empty());
}

TEST_F(CurveEffectsTest, ScaleCurvesAndMissingAlpha)
{
    // A "scale" curve sets both axes, and "scale_x" replaces it for x alone, giving 3 and 2 in the
    // axis row. Without scale curves the size stays 1, but without an alpha curve the alpha is 0,
    // so the effect cannot be seen.
    const struct
    {
        const char* path;
        std::vector<toolkit_test::TLine> curves;
        float sx, sy, alpha;
    } cases[] = {
        {"config/curves/uniform.xml", {{"scale", 2, 2}, {"alpha", 1, 1}}, 2, 2, 1},
        {"config/curves/none.xml", {{"alpha", 0.5f, 0.5f}}, 1, 1, 0.5f},
        {"config/curves/axis.xml", {{"scale", 2, 2}, {"scale_x", 3, 3}, {"alpha", 1, 1}}, 3, 2, 1},
        {"config/curves/dark.xml", {{"off_x", 0, 1}}, 1, 1, 0},
    };
    for (const auto& c : cases)
    {
        AddCurves(c.path, c.curves);
        // The new effect enters its pool by itself, and the pool deletes it; the test only borrows
        // it through Only.
        new TVLFXColoredParticle(TVec2(), "fx/spark", c.path, TColor(1, 0, 0, 1), 7);
        TVLFXColoredParticle* particle = Only<TVLFXColoredParticle>();
        ASSERT_TRUE(particle);
        Frame<TVLFXColoredParticle>(16);
        const TDrawSpec& spec = particle->GetSprite()->mDrawSpec;
        EXPECT_FLOAT_EQ(c.sx, spec.mMatrix[0].x) << c.path;
        EXPECT_FLOAT_EQ(c.sy, spec.mMatrix[1].y) << c.path;
        EXPECT_FLOAT_EQ(c.alpha, spec.mAlpha) << c.path;
        EXPECT_EQ(2, spec.mBlendMode);
        EXPECT_EQ(7, particle->GetSprite()->GetLayer());
        // The pool is emptied after each row, or Only would find two particles in the next one and
        // return null.
        TStorage<TVLFXColoredParticle>::DestroyAll();
    }
}

TEST_F(CurveEffectsTest, APathWithoutCurvesGoesAtTheFirstUpdate)
{
    // Neither curve file is served here: the particle names a missing path and the snowflake reads
    // a fixed one of its own. Both count as finished at once, so a single frame removes them.
    new TVLFXParticle(TVec2(), "fx/spark", "config/curves/missing.xml");
    new TVLFXSnowflake(TVec2(), 0.0f);
    Frame<TVLFXParticle>(16);
    Frame<TVLFXSnowflake>(16);
    EXPECT_TRUE(TStorage<TVLFXParticle>::mHolder.empty());
    EXPECT_TRUE(TStorage<TVLFXSnowflake>::mHolder.empty());
}

TEST_F(CurveEffectsTest, NoiseWithoutTheMirrorSignFlagMovesTheOtherWay)
{
    // The curves are constant, so the expected numbers do not depend on time. With the flag the
    // offset of 10 is added to x = 100; without it the offset and the x scale change sign, giving
    // 90 and -2.
    AddCurves("config/curves/fx_noise.xml", {{"off_x", 10, 10}, {"scale", 2, 2}, {"alpha", 1, 1}});
    const struct
    {
        bool mirrorSign;
        float x, scale;
    } cases[] = {{true, 110, 2}, {false, 90, -2}};
    for (const auto& c : cases)
    {
        // No frame runs between construction and the checks, so the constructor alone has to place
        // the sprite.
        new TVLFXNoise(TVec2(100, 50), c.mirrorSign, false, 0, 0);
        TVLFXNoise* noise = Only<TVLFXNoise>();
        ASSERT_TRUE(noise);
        EXPECT_FLOAT_EQ(c.x, Translation(*noise->GetSprite()).x) << "placed at construction";
        EXPECT_FLOAT_EQ(c.scale, noise->GetSprite()->mDrawSpec.mMatrix[0].x);
        TStorage<TVLFXNoise>::DestroyAll();
    }
}

TEST_F(CurveEffectsTest, NotesReadTheTreeTopsCurvesInWorldFive)
{
    // The two files differ only in posX, so the x of the note tells which one was read: 500 for
    // world 5, 100 for world 2.
    AddCurves("config/curves/fx_note.xml", {{"posX", 100, 100}, {"posY", 7, 7}});
    AddCurves("config/curves/fx_note_tt.xml", {{"posX", 500, 500}, {"posY", 7, 7}});
    const struct
    {
        int world;
        float x;
    } cases[] = {{5, 500}, {2, 100}};
    for (const auto& c : cases)
    {
        // Set before the note is made, so that the note finds the world it belongs to. TearDown
        // resets the shell link, and the world does not leak into other tests.
        GetShellLink().currentWorld = c.world;
        new TVLFXNote();
        TVLFXNote* note = Only<TVLFXNote>();
        ASSERT_TRUE(note);
        // The drift is read back from the note, not assumed, and only its bound is fixed. It is a
        // speed: after 100 ms a drift of 40 adds 4 to x.
        EXPECT_LE(std::abs(note->GetDrift()), 40.0f);
        Frame<TVLFXNote>(100);
        EXPECT_NEAR(c.x + note->GetDrift() * 0.1f, Translation(*note->GetSprite()).x, 0.01f) << c.world;
        TStorage<TVLFXNote>::DestroyAll();
    }
}

TEST_F(CurveEffectsTest, SnowflakeTurnsItsCurveOffset)
{
    // The offset of (10, 0) turned by a quarter circle has no x part left and a y part of 10. The
    // absolute value accepts a turn in either direction.
    AddCurves("config/curves/fx_snowflake.xml", {{"posX", 10, 10}, {"alpha", 1, 1}, {"scale", 1, 1}});
    new TVLFXSnowflake(TVec2(50, 50), 3.14159265f / 2);
    Frame<TVLFXSnowflake>(16);
    const TVec2 at = Translation(*Only<TVLFXSnowflake>()->GetSprite());
    EXPECT_NEAR(50.0f, at.x, 0.01f);
    EXPECT_NEAR(10.0f, std::abs(at.y - 50), 0.01f);
}

TEST_F(CurveEffectsTest, FlyTextBoxUsesWholeHalfSizes)
{
    AddCurves("config/curves/fly.xml", {{"off_y", -10, -10}, {"alpha", 1, 1}});
    // Half of 201 by 51 is cut to 100 by 25, so the box is 200 wide and 50 high. The centre is
    // (300, 190) after the curve's -10, and with the fixed shift of 120 and 100 the box runs from
    // (80, 65) to (280, 115).
    new TVLFlyText(5, "+10", TVec2(300, 200), "config/curves/fly.xml", TVec2(201, 51));
    TVLFlyText* text = Only<TVLFlyText>();
    ASSERT_TRUE(text);
    Frame<TVLFlyText>(16);
    const TRect& box = text->GetSprite()->mBox;
    EXPECT_EQ(TRect(300 - 100 - 120, 190 - 25 - 100, 300 + 100 - 120, 190 + 25 - 100), box);
    EXPECT_FLOAT_EQ(1.0f, text->GetSprite()->mDrawSpec.mAlpha);
}

TEST_F(CurveEffectsTest, DestroyAllAfterTheOverlayIsGone)
{
    AddCurves("config/curves/rise.xml", {{"alpha", 1, 1}});
    new TVLFXParticle(TVec2(), "fx/spark", "config/curves/rise.xml");
    // The overlay goes first, against the usual order, so the particle's clean-up has to cope
    // without a sprite holder. TearDown deletes the overlay once more, which has to be harmless.
    TSpriteHolder::Delete();
    TStorage<TVLFXParticle>::DestroyAll();
    EXPECT_TRUE(TStorage<TVLFXParticle>::mHolder.empty());
}

} // namespace
