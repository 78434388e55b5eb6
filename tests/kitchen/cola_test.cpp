// The cola machine: its stream while it pours, the frosty particles at the emission interval,
// the snowflake burst at completion, and its pictures placed and layered from its file.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "kitchen/effects_fixture.h"
#include "kitchen/kitchen_helpers.h"
#include "restaurant/kitchen/cola.h"

using kitchen_test::Build;
using kitchen_test::KitchenEffectsTest;
using kitchen_test::TParsedXml;
using VT51::TVec2;

namespace {

// A machine at (300, 200) on layer 40 pouring for 1 s; the emission interval and the particle
// range are the test's.
std::string ColaXml(const char* emission, const char* rangeX, const char* rangeY)
{
    return std::string(R"(<level1 pos="300 200" layer="40" texture="restaurants/log_ride/kitchen/cola_machine"
        texture_back="restaurants/log_ride/kitchen/cola_back" back_off="0 -4" back_layer="-1"
        texture_flow="restaurants/log_ride/kitchen/cola_flow" flow_off="0 4" flow_layer="1" effect_off="2 10">
      <particle_emission )") +
           emission + " off=\"0 -2\" range_x=\"" + rangeX + "\" range_y=\"" + rangeY + R"("/>
      <work raw="none" product="cola" time="1"/>
    </level1>)";
}

class KitchenCola : public KitchenEffectsTest
{
protected:
    void Make(const std::string& xml)
    {
        mXml = std::make_unique<TParsedXml>(xml);
        mCola = std::make_unique<TLRCola>();
        mCola->Init(mXml->Root(), nullptr);
        mCola->SetupPos(mXml->Root());
    }
    void TearDown() override
    {
        mCola.reset();
        KitchenEffectsTest::TearDown();
    }
    void Frames(int count, uint32_t ms = 100)
    {
        for (int i = 0; i < count; ++i)
            Frame(ms, [this](float dt) { mCola->Update(dt); });
    }
    // The particles born so far.
    std::set<TVLFXColoredParticle*> Particles() const
    {
        const auto& live = TStorage<TVLFXColoredParticle>::mHolder;
        return {live.begin(), live.end()};
    }

    std::unique_ptr<TParsedXml> mXml;
    std::unique_ptr<TLRCola> mCola;
};

TEST_F(KitchenCola, AnIntervalOf0SendsOneColouredParticlePerWorkingFrame)
{
    Make(ColaXml(R"(val="0")", "-10 10", "-3 3"));
    Frames(3);
    EXPECT_EQ(0u, Live<TVLFXColoredParticle>()) << "idle: no particles";
    mCola->Run(kProductNone);
    Frames(4); // 0.4 s of the 1 s pour
    ASSERT_EQ(4u, Live<TVLFXColoredParticle>());
    for (TVLFXColoredParticle* particle : Particles())
    {
        const VT51::TDrawSpec& spec = particle->GetSprite()->mDrawSpec;
        EXPECT_EQ(41, particle->GetSprite()->GetLayer()) << "the machine's layer + 1";
        EXPECT_FLOAT_EQ(0.8f, spec.mTint.r);
        EXPECT_FLOAT_EQ(0.8f, spec.mTint.g);
        EXPECT_FLOAT_EQ(1.0f, spec.mTint.b);
        EXPECT_EQ(2, spec.mBlendMode);
    }
}

TEST_F(KitchenCola, ARangeWithEqualEndsPutsEveryParticleOnOneLine)
{
    // Each particle starts at (300, 198) + (7, a random y); a millisecond of its curves has not
    // moved it yet.
    Make(ColaXml(R"(val="0")", "7 7", "-3 3"));
    mCola->Run(kProductNone);
    Frames(6, 1); // a millisecond a frame: the curves have hardly moved the particles
    ASSERT_EQ(6u, Live<TVLFXColoredParticle>());
    for (TVLFXColoredParticle* particle : Particles())
        particle->Update();
    for (TVLFXColoredParticle* particle : Particles())
        EXPECT_NEAR(307.0f, kitchen_test::Where(*particle->GetSprite()).x, 0.5f);
}

TEST_F(KitchenCola, TheFirstParticleOfARunComesWhenTheLeftOverIntervalEnds)
{
    Make(ColaXml(R"(val="0.35")", "0 0", "0 0"));
    mCola->Run(kProductNone);
    Frames(3); // 0.3 s
    EXPECT_EQ(0u, Live<TVLFXColoredParticle>());
    Frames(1); // 0.4 s: the interval has run out once
    EXPECT_EQ(1u, Live<TVLFXColoredParticle>());
    Frames(6); // one more at 0.8 s; done at 1 s with 0.2 s of the next interval gone
    ASSERT_FALSE(mCola->IsWork());
    EXPECT_EQ(2u, Live<TVLFXColoredParticle>());
    EXPECT_EQ(kProductCola, mCola->Take());

    TStorage<TVLFXColoredParticle>::DestroyAll();
    mCola->Run(kProductNone);
    Frames(1);
    EXPECT_EQ(0u, Live<TVLFXColoredParticle>());
    Frames(1); // 0.2 s into the new run, 0.4 s of the interval gone
    EXPECT_EQ(1u, Live<TVLFXColoredParticle>()) << "the interval runs on from the last pour";
}

TEST_F(KitchenCola, CompletionBurstsSixSnowflakesHidesTheStreamAndHoldsTheDrink)
{
    Make(ColaXml(R"(val="5")", "0 0", "0 0"));
    EXPECT_FALSE(mCola->GetFlow()->IsVisible()) << "no stream before a pour";
    mCola->Run(kProductNone);
    Frames(1);
    EXPECT_TRUE(mCola->GetFlow()->IsVisible());
    EXPECT_EQ(0u, Live<TVLFXSnowflake>());
    Frames(9);
    EXPECT_FALSE(mCola->IsWork());
    EXPECT_EQ(kProductCola, mCola->GetProductType());
    EXPECT_FALSE(mCola->GetFlow()->IsVisible());
    ASSERT_EQ(6u, Live<TVLFXSnowflake>());

    // Their first step turns each flake's path by its own angle: six directions 60 degrees apart
    // around the burst's centre (302, 210).
    std::set<int> directions;
    for (TVLFXSnowflake* flake : TStorage<TVLFXSnowflake>::mHolder)
    {
        for (int step = 0; step < 5; ++step)
        {
            Frame(100);
            flake->Update();
        }
        const TVec2 at = kitchen_test::Where(*flake->GetSprite());
        const float degrees = std::atan2(at.y - 210.0f, at.x - 302.0f) * 180.0f / std::numbers::pi_v<float>;
        directions.insert((int(std::lround(degrees)) + 360) % 360);
    }
    ASSERT_EQ(6u, directions.size());
    const int first = *directions.begin();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(1u, directions.count((first + 60 * k) % 360)) << first + 60 * k;
}

TEST_F(KitchenCola, ItsPicturesStandAndLayerWhereItsFileSays)
{
    TLRCola cola;
    Build(cola, "o_cola", 2);
    const TVec2 at = kitchen_test::FilePosition("o_cola", 2);
    const int layer = cola.GetLayer();
    EXPECT_TRUE(cola.IsObjectID(kObjCola));
    EXPECT_TRUE(cola.IsObjectID(kObjStation));
    EXPECT_EQ(layer - 1, cola.GetBack()->GetLayer());
    EXPECT_EQ(layer + 1, cola.GetFlow()->GetLayer());
    EXPECT_EQ(layer + 2, cola.GetSpeedIcon()->GetLayer());
    EXPECT_FLOAT_EQ(at.y - 4, kitchen_test::Where(*cola.GetBack()).y);
    EXPECT_FLOAT_EQ(at.y + 4, kitchen_test::Where(*cola.GetFlow()).y);
    EXPECT_FLOAT_EQ(at.x + 28, kitchen_test::Where(*cola.GetSpeedIcon()).x);
    EXPECT_FLOAT_EQ(0.12f, cola.GetEmission().maximum);

    TLRCola plain;
    Build(plain, "o_cola", 1);
    EXPECT_EQ(1, plain.GetSpeedIcon()->GetTexture()->GetWidth()) << "no badge: the empty picture";
}

TEST_F(KitchenCola, TheBackGlowsWhileTheMachineIsHighlighted)
{
    Make(ColaXml(R"(val="5")", "0 0", "0 0"));
    Frames(1);
    EXPECT_FALSE(mCola->GetBackGlow()->IsVisible());
    mCola->HighLight(true);
    Frames(3);
    EXPECT_TRUE(mCola->GetBackGlow()->IsVisible());
    EXPECT_GT(mCola->GetBackGlow()->mDrawSpec.mAlpha, 0.0f);
    mCola->HighLight(false);
    Frames(1);
    EXPECT_FALSE(mCola->GetBackGlow()->IsVisible());
}

} // namespace
