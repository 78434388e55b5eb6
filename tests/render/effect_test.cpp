// Render-state effects: dirty tracking, chains, defaults, copies, identity; and the texture
// tracker that the renderer reports to.
#include "core/render/texturetracker.h"
#include "ox/effect.h"
#include "support/test_texture.h"

#include <gtest/gtest.h>

namespace VT51::test {

// The alpha test is set before the blend mode because SetBlendMode is what resets it to 0; the
// last part shows that an additive mode keeps the value of 100.
TEST(Effect, OpaqueAndCopySwitchAlphaTestingOff)
{
    for (int mode : {int(TEffect::kBlendOpaque), int(TEffect::kBlendCopy)})
    {
        TEffect e;
        e.SetAlphaTest(100);
        e.SetBlendMode(mode);
        EXPECT_EQ(e.GetAlphaTest(), 0) << mode;
    }
    TEffect e;
    e.SetAlphaTest(100);
    e.SetBlendMode(TEffect::kBlendAdditive);
    EXPECT_EQ(e.GetAlphaTest(), 100);
}

// CheckDirty clears the flag it reports, so each call here depends on the ones before it. A new
// effect starts clean, and setting a field to the value it already has keeps it so.
TEST(Effect, OnlyAChangedValueMakesTheEffectDirty)
{
    TBasicEffect e;
    EXPECT_FALSE(e.CheckDirty());
    e.SetCullMode(e.GetCullMode());
    e.SetBlendMode(e.GetBlendMode());
    e.SetFilteringMode(e.GetFilteringMode());
    e.SetTextureMapMode(e.GetTextureMapModeU(), e.GetTextureMapModeV());
    e.SetTexture(nullptr);
    EXPECT_FALSE(e.CheckDirty());
    e.SetDepthTest(true);
    EXPECT_TRUE(e.CheckDirty());
    EXPECT_FALSE(e.CheckDirty()) << "the flag is cleared by the check";
}

TEST(Effect, ANewBlendModeAloneLeavesTheEffectClean)
{
    // Each batch of the draw cache keeps its blend mode: no flush is needed for it.
    TEffect e;
    e.SetBlendMode(TEffect::kBlendAdditiveAlpha);
    EXPECT_EQ(e.GetBlendMode(), TEffect::kBlendAdditiveAlpha);
    EXPECT_FALSE(e.CheckDirty());
    // An alpha test value, unlike a blend mode, does mark the effect, and the check that follows
    // clears the mark again for the next step.
    e.SetAlphaTest(100);
    EXPECT_TRUE(e.CheckDirty());
    // Opaque takes the alpha test from 100 to 0; it is that change, not the mode, that makes the
    // effect dirty.
    e.SetBlendMode(TEffect::kBlendOpaque);
    EXPECT_TRUE(e.CheckDirty()) << "alpha testing was switched off";
}

TEST(Effect, DirtyLaterEffectOfAChainMakesTheChainDirtyOnce)
{
    auto first = std::make_shared<TEffect>();
    auto second = std::make_shared<TEffect>();
    first->SetNext(second);
    // Only the second effect is changed, yet the question is put to the first: CheckDirty walks
    // the chain and clears every flag on its way.
    second->SetAlphaWrite(false);
    EXPECT_TRUE(first->CheckDirty());
    // IsDirty only looks, so it can show that the check on the first effect cleared this one.
    EXPECT_FALSE(second->IsDirty());
    EXPECT_FALSE(first->CheckDirty());
}

TEST(Effect, ThreeDDefaultsOfA2dEffect)
{
    auto e = T2dEffect::Create();
    e->Set3dDefaults();
    EXPECT_EQ(e->GetCullMode(), TEffect::kCullClockwise);
    EXPECT_TRUE(e->GetDepthTest());
    EXPECT_TRUE(e->GetDepthWrite());
    EXPECT_EQ(e->GetTextureMapModeU(), TBasicEffect::kMapRepeat);
    EXPECT_EQ(e->GetTextureMapModeV(), TBasicEffect::kMapRepeat);
}

TEST(Effect, CloneCopiesFieldsAndSharesTextureAndNext)
{
    auto texture = std::make_shared<TTestAnimatedTexture>();
    auto next = std::make_shared<TEffect>();
    auto e = T2dEffect::Create();
    e->SetTexture(texture);
    e->SetNext(next);
    e->SetBlendMode(TEffect::kBlendSubtractive);
    e->SetCullMode(TEffect::kCullClockwise);
    auto copy = e->Clone();
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->GetTypeName(), "T2dEffect");
    // Texture and next effect are compared as pointers: the copy refers to the same objects and
    // does not duplicate them.
    EXPECT_EQ(copy->GetTexture(), texture);
    EXPECT_EQ(copy->GetNext(), next);
    EXPECT_EQ(copy->GetBlendMode(), TEffect::kBlendSubtractive);
    EXPECT_TRUE(copy->IsDirty());
    // A link copied along with the fields would lead to the original, or to nothing.
    EXPECT_EQ(copy->weak_from_this().lock(), copy) << "the copy has its own shared-from-this link";
}

TEST(Effect, ClassIdentityFollowsTheHierarchy)
{
    auto e = T2dEffect::Create();
    EXPECT_TRUE(e->IsKindOf(TEffect::ClassId()));
    EXPECT_TRUE(e->IsKindOf(TBasicEffect::ClassId()));
    EXPECT_TRUE(e->IsKindOf(T2dEffect::ClassId()));
    TEffect base;
    // Kinship runs one way only: a derived effect is of its base's kind, but not the reverse, and
    // the cast below answers null for it.
    EXPECT_FALSE(base.IsKindOf(TBasicEffect::ClassId()));
    EXPECT_STREQ(TBasicEffect().GetTypeName(), "TBasicEffect");
    EXPECT_STREQ(base.GetTypeName(), "TEffect");
    EXPECT_EQ(oxClassCast<TBasicEffect>(&base), nullptr);
}

TEST(TextureTracker, OneTrackerThatRecordsNothing)
{
    TTextureTracker* tracker = TTextureTracker::GetInstance();
    EXPECT_EQ(tracker, TTextureTracker::GetInstance());
    tracker->StartFrame();
    tracker->StartDrawing(std::make_shared<TTestAnimatedTexture>());
    EXPECT_EQ(tracker->GetFrameThrash(), 0u);
    // Release does not replace the tracker: the pointer taken at the start is still the one
    // instance.
    tracker->Release();
    EXPECT_EQ(tracker, TTextureTracker::GetInstance());
}

TEST(Asset, GetCastAnswersTheTextureOrNothing)
{
    std::shared_ptr<TAsset> asset = std::make_shared<TTestAnimatedTexture>();
    // The expected pointer goes down to the concrete class and up again to TTexture, because the
    // TTexture part of the object may lie at another address than its TAsset part.
    EXPECT_EQ(asset->GetCast<TTexture>().get(),
              static_cast<TTexture*>(static_cast<TTestAnimatedTexture*>(asset.get())));
    EXPECT_EQ(asset->GetCast<TTestTexture>(), nullptr);
}

} // namespace VT51::test
