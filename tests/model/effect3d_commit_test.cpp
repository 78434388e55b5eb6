// What the lit, toon and inking effects commit to the device, read back from the GL state of
// the headless context; and the change tracking of their setters.
#include "core/render/renderer_data.h"
#include "gles/gl_state_cache.h"
#include "gles/renderer_impl.h"
#include "model/proto/effect.pb.h"
#include "ox/effect3d.h"
#include "render/render_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace VT51::test {
namespace {

// A light told apart by its diffuse red channel.
TLight MarkedLight(float mark, bool enabled = true)
{
    // Only the red channel differs between lights, so reading it back from a device slot tells
    // which light was put there. Marks must not be 0, which stands for a disabled slot.
    TLight light;
    light.diffuse = TColor(mark, 0.0f, 0.0f, 1.0f);
    light.enabled = enabled;
    return light;
}

class Effect3dCommitTest : public RenderTest
{
protected:
    void SetUp() override
    {
        // The GL calls below need a current context, so the base sets up first. Switching off all
        // eight slots then gives each test the same dark start.
        RenderTest::SetUp();
        for (int i = 0; i < 8; ++i)
            glDisable(GL_LIGHT0 + i);
    }

    // Commits the effect and then brings the cached state and GL into step, so that the glGet
    // calls in the helpers below see what the commit set. The effect's own answer is kept for the
    // caller.
    bool Commit(TEffect& effect)
    {
        const bool result = effect.Commit(mRenderer->GetDevice(), mRenderer->GetData());
        TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
        return result;
    }

    // This is the renderer's own list and not a copy: lights added, changed or cleared through it
    // are what the next commit works with.
    std::vector<TLight>& GlobalLights() { return mRenderer->GetData()->mLights; }

    // The marks of the enabled device lights 0..7 in slot order (0 for a disabled slot).
    static std::array<float, 8> LightMarks()
    {
        std::array<float, 8> marks{};
        for (int i = 0; i < 8; ++i)
        {
            if (!glIsEnabled(GL_LIGHT0 + i))
                continue;
            GLfloat diffuse[4] = {};
            glGetLightfv(GL_LIGHT0 + i, GL_DIFFUSE, diffuse);
            marks[i] = diffuse[0];
        }
        return marks;
    }

    static TColor Ambient()
    {
        TColor c;
        // GL writes four floats from this address on, so the four channels of TColor must lie next
        // to each other with r first. MaterialDiffuse relies on the same layout.
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, &c.r);
        return c;
    }

    static TColor MaterialDiffuse()
    {
        TColor c;
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, &c.r);
        return c;
    }

    static GLint ShadeModel()
    {
        GLint mode = 0;
        glGetIntegerv(GL_SHADE_MODEL, &mode);
        return mode;
    }
};

TEST_F(Effect3dCommitTest, OwnLightsComeFirstThenAtMostFourGlobalOnes)
{
    T3dEffect effect;
    EXPECT_TRUE(Commit(effect));
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{})) << "no own light is on and there is no global one";

    // Six global lights, of which 0.25 is off. The remaining five are taken in list order up to
    // the limit of four, so 0.625 finds no slot.
    for (float mark : {0.5f, 0.25f, 0.75f, 0.125f, 0.375f, 0.625f})
        GlobalLights().push_back(MarkedLight(mark, mark != 0.25f));
    Commit(effect);
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{0.5f, 0.75f, 0.125f, 0.375f})) << "switched-off lights skipped";

    // The own light sits at index 2 but lands in slot 0, as own lights are packed without gaps.
    // The disabled one at index 3 takes no slot.
    effect.SetLight(2, MarkedLight(1.0f));
    effect.SetLight(3, MarkedLight(0.875f, false));
    Commit(effect);
    // The own light counts towards the total of four, so only three global ones follow and 0.375
    // drops out.
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{1.0f, 0.5f, 0.75f, 0.125f}));
}

TEST_F(Effect3dCommitTest, ToonShadingTakesThreeLights)
{
    for (float mark : {0.5f, 0.25f, 0.75f, 0.125f, 0.375f})
        GlobalLights().push_back(MarkedLight(mark));
    TToonShadingEffect toon;
    // A texture is put on the device beforehand; otherwise finding none after the commit would
    // prove nothing.
    mRenderer->GetDevice()->SetTexture(TTestTexture::Solid("white", 1, 1, 0xFFFFFFFFu));
    EXPECT_TRUE(Commit(toon));
    EXPECT_FALSE(mRenderer->GetDevice()->GetTexture()) << "a toon effect without textures hands over none";
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(ShadeModel(), GL_SMOOTH) << "the toon mode draws smooth on this device";

    toon.SetLight(1, MarkedLight(1.0f));
    // Slot 2 is switched off behind the effect's back. The commit has to switch it on again for
    // 0.25, which the new own light has pushed from slot 1 to slot 2.
    glDisable(GL_LIGHT2);
    Commit(toon);
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{1.0f, 0.5f, 0.25f}));
}

// Every commit decides every device light slot: a light switched off since the last commit, or
// a slot the effect before filled, lights nothing afterwards.
TEST_F(Effect3dCommitTest, SlotsAboveTheLightsSetAreSwitchedOff)
{
    for (float mark : {0.5f, 0.25f, 0.75f, 0.125f})
        GlobalLights().push_back(MarkedLight(mark));
    T3dEffect lit;
    Commit(lit);
    ASSERT_EQ(LightMarks(), (std::array<float, 8>{0.5f, 0.25f, 0.75f, 0.125f}));

    // With the second light off, the later two move down one slot each. Slot 3 then has no light
    // and must be disabled, or 0.125 would shine twice.
    GlobalLights()[1].enabled = false;
    Commit(lit);
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{0.5f, 0.75f, 0.125f})) << "one switched off";

    TToonShadingEffect toon;
    GlobalLights()[1].enabled = true;
    // This fills slot 3 with 0.125 again. The toon effect uses three lights, so its commit must
    // also clear the slot it has no use for.
    Commit(lit);
    Commit(toon);
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{0.5f, 0.25f, 0.75f})) << "the lit effect's fourth is off";

    GlobalLights().clear();
    Commit(lit);
    EXPECT_EQ(LightMarks(), (std::array<float, 8>{})) << "no light at all";
}

TEST_F(Effect3dCommitTest, AmbientIsTheRenderersUnlessTheEffectHasItsOwn)
{
    const TColor global(0.25f, 0.5f, 0.75f, 1.0f);
    const TColor own(1.0f, 0.0f, 0.0f, 1.0f);
    mRenderer->GetData()->mAmbientColor = global;

    T3dEffect lit;
    lit.SetAmbientColor(own);
    // An own colour that is not switched on does not count.
    VtProtoBuf::Effect record;
    // The record holds the same red as own, in ARGB order, but does not set the switch for using
    // it. The effect therefore reads the colour back and still commits the renderer's.
    record.mutable_effect3d()->mutable_ambientcolor()->set_value(0xFFFF0000u);
    T3dEffect plain;
    plain.SerializeFromP3d("chef", record);
    ASSERT_EQ(plain.GetAmbientColor(), own);
    ASSERT_FALSE(plain.GetUseAmbientColor());
    Commit(lit);
    EXPECT_EQ(Ambient(), own);
    Commit(plain);
    EXPECT_EQ(Ambient(), global);

    // The toon effect without its own colour leaves the device's alone.
    TToonShadingEffect toon;
    // Leaves the own colour on the device, which differs from the renderer's. The toon commit
    // could otherwise have written the global ambient without being noticed.
    Commit(lit);
    Commit(toon);
    EXPECT_EQ(Ambient(), own);
    toon.SetAmbientColor(TColor(0, 1, 0, 1));
    Commit(toon);
    EXPECT_EQ(Ambient(), TColor(0, 1, 0, 1));
}

TEST_F(Effect3dCommitTest, MaterialAndShadeModeReachTheDevice)
{
    T3dEffect effect;
    const TColor green(0.0f, 1.0f, 0.0f, 1.0f);
    effect.SetMaterial(TMaterial{green, TColor(), TColor(), TColor(), 8.0f});
    effect.SetShadeMode(T3dEffect::kShadeFlat);
    Commit(effect);
    EXPECT_EQ(MaterialDiffuse(), green);
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 8.0f);
    EXPECT_EQ(ShadeModel(), GL_FLAT);

    for (int32_t mode : {int32_t(T3dEffect::kShadeSmooth), TEffect::kNoMode})
    {
        // Flat is set by hand before each round, so smooth can only come from the commit. An
        // effect with no mode must not inherit what was drawn before it.
        glShadeModel(GL_FLAT);
        effect.SetShadeMode(mode);
        Commit(effect);
        EXPECT_EQ(ShadeModel(), GL_SMOOTH) << mode;
    }
}

TEST_F(Effect3dCommitTest, InkingDrawsItselfFlatUnculledInTheOutlineColour)
{
    TInkingEffect ink;
    const TColor red(1.0f, 0.0f, 0.0f, 1.0f);
    ink.SetOutlineColor(red);
    // This request has no effect on the device: the outline is drawn flat whatever shade mode is
    // set.
    ink.SetShadeMode(T3dEffect::kShadeSmooth);
    // Commit answers false here, where the lit and toon effects answer true, yet the states
    // checked below have been set all the same.
    EXPECT_FALSE(Commit(ink));
    EXPECT_EQ(ShadeModel(), GL_FLAT);
    // The effect's cull mode defaults to clockwise, so culling is off here in spite of that
    // setting.
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(MaterialDiffuse(), red);
    // The outline colour fills all four material colours with a power of 0, and also becomes the
    // own ambient colour. These values show in the effect's getters, not just on the device.
    EXPECT_EQ(ink.GetMaterial(), (TMaterial{red, red, red, red, 0.0f}));
    EXPECT_EQ(Ambient(), red);
    EXPECT_TRUE(ink.GetUseAmbientColor());
}

TEST(Effect3d, DefaultsAreThoseOfA3dTexturedEffect)
{
    const T3dEffect effect;
    EXPECT_EQ(effect.GetCullMode(), TEffect::kCullClockwise);
    EXPECT_TRUE(effect.GetDepthTest());
    EXPECT_TRUE(effect.GetDepthWrite());
    EXPECT_EQ(effect.GetTextureMapModeU(), TBasicEffect::kMapRepeat);
    EXPECT_EQ(effect.GetFilteringMode(), TBasicEffect::kFilterLinear);
    EXPECT_EQ(effect.GetBlendMode(), TEffect::kBlendAlpha);
    EXPECT_EQ(effect.GetShadeMode(), T3dEffect::kShadeSmooth);
    EXPECT_EQ(effect.GetMaterial(), TMaterial());
    EXPECT_FALSE(effect.GetUseAmbientColor());
    for (int i = 0; i < T3dEffect::kLightCount; ++i)
        EXPECT_FALSE(effect.GetLight(i).enabled) << i;

    const TInkingEffect ink;
    EXPECT_EQ(ink.GetOutlineColor(), TColor(0, 0, 0, 1));
    EXPECT_EQ(ink.GetOutlineWidth(), 3.0f);
    EXPECT_EQ(ink.GetCullMode(), TEffect::kCullClockwise);
}

TEST(Effect3d, OnlyARealChangeMarksTheEffectChanged)
{
    T3dEffect effect;
    // CheckDirty answers whether something changed and clears the mark. This first call drops the
    // mark of a new effect, so that the calls below report only the setter before them.
    effect.CheckDirty();
    const TMaterial material{TColor(1, 0, 0, 1), TColor(), TColor(), TColor(), 2.0f};
    effect.SetMaterial(material);
    EXPECT_TRUE(effect.CheckDirty());
    effect.SetMaterial(material);
    EXPECT_FALSE(effect.CheckDirty()) << "an equal material";
    TMaterial stronger = material;
    stronger.power = 4.0f;
    effect.SetMaterial(stronger);
    EXPECT_TRUE(effect.CheckDirty()) << "a new power";

    // The colour it already has still switches the own ambient colour on.
    EXPECT_FALSE(effect.GetUseAmbientColor());
    // The colour stays equal but the switch goes from off to on, and that alone is a change. The
    // same call repeated below alters neither and leaves the effect unmarked.
    effect.SetAmbientColor(effect.GetAmbientColor());
    EXPECT_TRUE(effect.GetUseAmbientColor());
    EXPECT_TRUE(effect.CheckDirty());
    effect.SetAmbientColor(effect.GetAmbientColor());
    EXPECT_FALSE(effect.CheckDirty());

    effect.SetShadeMode(T3dEffect::kShadeFlat);
    EXPECT_FALSE(effect.CheckDirty()) << "the shade mode is sent on every commit";
}

TEST(Effect3d, ClonesShareTheNextEffect)
{
    const auto next = std::make_shared<TEffect>();
    std::shared_ptr<TEffect> sources[] = {T3dEffect::Create(), TToonShadingEffect::Create(), TInkingEffect::Create()};
    for (const auto& source : sources)
    {
        // The next effect is shared and not cloned: source and copy point at the same object, so a
        // change to it shows through both.
        source->SetNext(next);
        const std::shared_ptr<TEffect> copy = source->Clone();
        EXPECT_STREQ(copy->GetTypeName(), source->GetTypeName());
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->GetNext(), next);
        // shared_from_this works only if the shared_ptr that Clone returned owns the copy through
        // its own control block. For an object without an owner the call would throw.
        EXPECT_EQ(copy->shared_from_this(), copy);
    }
}

} // namespace
} // namespace VT51::test
