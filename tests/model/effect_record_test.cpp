// The effect factory and the effects' model-file records: which class a record builds, what
// reading assigns, how chains and textures are found, and what survives a write and a read.
#include "model/proto/effect.pb.h"
#include "ox/assetmanager.h"
#include "ox/effect3d.h"
#include "support/debug_capture.h"
#include "support/test_texture.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

using VtProtoBuf::AbstractEffect;
using VtProtoBuf::BasicEffect;
using VtProtoBuf::Effect;

// Searched for in the captured debug output, so it must match the factory's message to the letter,
// including the double spaces after the full stop.
constexpr const char* kBasicOnlyLine =
    "An un-subclassed TBasicEffect was found in the p3d file.  TBasicEffects cannot be instantiated.";

// The parts of a record, by field number order.
enum EPart
{
    kAbstract,
    kBasic,
    k2d,
    k3d,
    kToon,
    kInking
};

// Calling a mutable_ accessor is enough to make a part present in the record. Its fields stay
// unset, so these records test what the mere presence of a part does.
Effect RecordWith(std::initializer_list<EPart> parts)
{
    Effect record;
    for (EPart part : parts)
    {
        switch (part)
        {
        case kAbstract: record.mutable_abstracteffect(); break;
        case kBasic: record.mutable_basiceffect(); break;
        case k2d: record.mutable_effect2d(); break;
        case k3d: record.mutable_effect3d(); break;
        case kToon: record.mutable_tooneffect(); break;
        case kInking: record.mutable_inkingeffect(); break;
        }
    }
    return record;
}

// A texture without device data, registered under its name for as long as it lives.
std::shared_ptr<TTestTexture> RegisteredTexture(const char* name)
{
    // The registry is reached through GetInstance(), so the texture tests create their
    // TAssetManager before the first call. They also keep the returned pointer for as long as the
    // name has to be found.
    auto texture = TTestTexture::Create(name, 1, 1, {}, false, /*slow*/ true);
    TAssetManager::GetInstance()->AddAsset(name, texture, false);
    return texture;
}

TEST(EffectFactory, TheRichestPartChoosesTheClass)
{
    struct Case
    {
        std::initializer_list<EPart> parts;
        const char* typeName; // null: no effect
    };
    // The order of precedence is inking, toon, 3d, 2d, abstract. Each case adds poorer parts to
    // the one that should win, and the last names no part at all and builds no effect.
    const Case cases[] = {
        {{kInking, kToon, k3d, k2d}, "TInkingEffect"},
        {{kToon, k3d, k2d, kBasic}, "TToonShadingEffect"},
        {{k3d, k2d}, "T3dEffect"},
        {{k2d, kBasic, kAbstract}, "T2dEffect"},
        {{kAbstract}, "TEffect"},
        {{}, nullptr},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so that a line written for one case cannot be blamed on the
        // next.
        Testing::TDebugCapture debug;
        const TEffectPtr effect = TEffect::Create("models/chef", RecordWith(c.parts));
        if (c.typeName)
        {
            ASSERT_TRUE(effect) << c.typeName;
            EXPECT_STREQ(effect->GetTypeName(), c.typeName);
        }
        else
        {
            EXPECT_FALSE(effect);
        }
        // The complaint belongs to a textured part with no richer part beside it. The toon and 2d
        // cases also hold a textured part and must stay silent, as must the empty record.
        EXPECT_FALSE(debug.Contains(kBasicOnlyLine)) << (c.typeName ? c.typeName : "nothing");
    }
}

TEST(EffectFactory, ATexturedPartAloneBuildsNothingAndSaysSo)
{
    Testing::TDebugCapture debug;
    // An abstract part alone would build a TEffect, but the textured part beside it prevents that:
    // the answer is null plus a debug line.
    EXPECT_FALSE(TEffect::Create("models/chef", RecordWith({kBasic, kAbstract})));
    EXPECT_TRUE(debug.Contains(kBasicOnlyLine));
}

TEST(EffectFactory, ARecordWithoutRenderStatesOverridesThe3dDefaults)
{
    // The defaults are checked first, so the values found after reading can only come from the
    // record.
    const T3dEffect defaults;
    ASSERT_EQ(defaults.GetCullMode(), TEffect::kCullClockwise);
    ASSERT_TRUE(defaults.GetDepthTest());

    // The record has neither an abstract nor a textured part, yet reading still assigns their
    // fields. Absent modes become kNoMode and absent switches become false, so a record must spell
    // out each state it wants, even one that equals the default.
    const TEffectPtr effect = TEffect::Create("chef", RecordWith({k3d}));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetCullMode(), TEffect::kNoMode);
    EXPECT_EQ(effect->GetBlendMode(), TEffect::kNoMode);
    EXPECT_FALSE(effect->GetDepthTest());
    EXPECT_FALSE(effect->GetDepthWrite());
    EXPECT_FALSE(effect->GetColorWrite());
    EXPECT_TRUE(effect->GetAlphaWrite()) << "no field in the record: left as it was";
    // The cast is unchecked and relies on the factory building a T3dEffect for a 3d part.
    const auto* lit = static_cast<const T3dEffect*>(effect.get());
    EXPECT_EQ(lit->GetShadeMode(), TEffect::kNoMode);
    EXPECT_EQ(lit->GetFilteringMode(), TEffect::kNoMode);
    EXPECT_EQ(lit->GetTextureMapModeU(), TEffect::kNoMode);
}

TEST(EffectFactory, AChainOfRecordsBuildsAChainOfEffects)
{
    // The records nest: the inking record sits inside the toon record, which sits inside the 3d
    // one. Create follows the nesting and links the effects in the same order.
    Effect record = RecordWith({k3d});
    *record.mutable_nexteffect() = RecordWith({kToon});
    *record.mutable_nexteffect()->mutable_nexteffect() = RecordWith({kInking});

    const TEffectPtr first = TEffect::Create("models/chef", record);
    ASSERT_TRUE(first);
    const TEffectPtr& second = first->GetNext();
    ASSERT_TRUE(second);
    const TEffectPtr& third = second->GetNext();
    ASSERT_TRUE(third);
    EXPECT_STREQ(first->GetTypeName(), "T3dEffect");
    EXPECT_STREQ(second->GetTypeName(), "TToonShadingEffect");
    EXPECT_STREQ(third->GetTypeName(), "TInkingEffect");
    EXPECT_FALSE(third->GetNext());
    EXPECT_TRUE(first->CheckDirty()) << "a new next effect marks the effect changed";
}

TEST(EffectFactory, ANextRecordThatBuildsNothingEndsTheChain)
{
    T2dEffect effect;
    effect.SetNext(std::make_shared<TEffect>());
    Effect record = RecordWith({k2d});
    // The next record is present but empty, and for such a record the factory gives null. That
    // null replaces the effect set above, so the old chain is not kept as a fallback.
    record.mutable_nexteffect(); // names no kind
    effect.SerializeFromP3d("chef", record);
    EXPECT_FALSE(effect.GetNext());

    // Without a next record the chain stays.
    const auto kept = std::make_shared<TEffect>();
    effect.SetNext(kept);
    // Here the record has no next field at all, which is different from an empty one: the link is
    // left alone.
    effect.SerializeFromP3d("chef", RecordWith({k2d}));
    EXPECT_EQ(effect.GetNext(), kept);
}

TEST(EffectRecordTexture, IsLookedUpBesideTheModelFileThenAlone)
{
    TAssetManager manager;
    Effect record = RecordWith({k2d});
    // The name is stored without a folder. The folder comes from the first argument of
    // SerializeFromP3d, so one record can find different textures.
    record.mutable_basiceffect()->set_texturename("skin.png");

    // Both candidates exist at once, so the first read shows which one wins: "models/chef" leads
    // to "models/skin.png" before "skin.png".
    const auto beside = RegisteredTexture("models/skin.png");
    const auto alone = RegisteredTexture("skin.png");
    T2dEffect effect;
    effect.SerializeFromP3d("models/chef", record);
    EXPECT_EQ(effect.GetTexture(), beside);

    // "chef" has no folder, so the first name tried is an empty folder plus a slash, "/skin.png".
    // It wins although the plain "skin.png" is registered too.
    const auto besideNoFolder = RegisteredTexture("/skin.png");
    effect.SerializeFromP3d("chef", record);
    EXPECT_EQ(effect.GetTexture(), besideNoFolder) << "a base name without folder looks under \"/\" first";

    // Nothing is registered as "other/skin.png", so the second step finds the plain name.
    effect.SerializeFromP3d("other/chef", record);
    EXPECT_EQ(effect.GetTexture(), alone);

    // An absent name keeps the texture.
    record.mutable_basiceffect()->clear_texturename();
    // The effect holds a texture from the read before. Without a name in the record it stays,
    // unlike the modes and switches, which an absent field resets.
    effect.SerializeFromP3d("other/chef", record);
    EXPECT_EQ(effect.GetTexture(), alone);
}

TEST(EffectRecordTexture, ToonTexturesAreTakenByTheirNamesAlone)
{
    TAssetManager manager;
    // Only the name with the folder is registered, and no plain "skin.png". The toon lookup must
    // therefore come back empty, where a 2d effect read from the same model path would find this
    // texture.
    const auto beside = RegisteredTexture("models/skin.png");
    const auto ramp = RegisteredTexture("ramp.png");
    Effect record = RecordWith({kToon});
    record.mutable_tooneffect()->set_texturename("skin.png");
    record.mutable_tooneffect()->set_luminancetexturename("ramp.png");

    const TEffectPtr effect = TEffect::Create("models/chef", record);
    ASSERT_TRUE(effect);
    const auto* toon = static_cast<const TToonShadingEffect*>(effect.get());
    EXPECT_FALSE(toon->GetTexture()) << "no lookup beside the model file";
    EXPECT_EQ(toon->GetLuminanceTexture(), ramp);

    // With no names in the record, a newly built toon effect has neither texture.
    const TEffectPtr bare = TEffect::Create("models/chef", RecordWith({kToon}));
    EXPECT_FALSE(bare->GetTexture());
    EXPECT_FALSE(static_cast<const TToonShadingEffect*>(bare.get())->GetLuminanceTexture());
}

TEST(EffectRecordModes, MapToAndFromTheRecordEnums)
{
    // One row follows a mode through a write and a read. The copy and additive modes have no
    // counterpart in the record: they are written as unknown and come back as kNoMode, so the
    // round trip loses them.
    struct Case
    {
        int32_t blend;
        AbstractEffect::BlendMode written;
        int32_t readBack;
    };
    const Case blends[] = {
        {TEffect::kBlendAlpha, AbstractEffect::BLEND_ALPHA, TEffect::kBlendAlpha},
        {TEffect::kBlendMultiplicative, AbstractEffect::BLEND_MULTIPLICATIVE, TEffect::kBlendMultiplicative},
        {TEffect::kBlendCopy, AbstractEffect::BLEND_UNKNOWN, TEffect::kNoMode},
        {TEffect::kBlendAdditive, AbstractEffect::BLEND_UNKNOWN, TEffect::kNoMode},
    };
    for (const Case& c : blends)
    {
        TEffect effect;
        effect.SetBlendMode(c.blend);
        Effect record;
        effect.CopyToP3dEffect(record);
        EXPECT_EQ(record.abstracteffect().blendmode(), c.written) << c.blend;
        TEffect read;
        read.SerializeFromP3d("chef", record);
        EXPECT_EQ(read.GetBlendMode(), c.readBack) << c.blend;
    }

    // Values outside the named modes are written as well: 7 becomes clockwise, while 0 becomes
    // unknown. So 0 is not the same as kCullNone, which has a record value of its own.
    const std::pair<int32_t, AbstractEffect::CullMode> culls[] = {
        {TEffect::kCullNone, AbstractEffect::CULL_NONE},
        {TEffect::kCullCounterClockwise, AbstractEffect::CULL_COUNTERCLOCKWISE},
        {TEffect::kCullClockwise, AbstractEffect::CULL_CLOCKWISE},
        {7, AbstractEffect::CULL_CLOCKWISE},
        {0, AbstractEffect::CULL_UNKNOWN},
    };
    for (const auto& [cull, written] : culls)
    {
        TEffect effect;
        effect.SetCullMode(cull);
        Effect record;
        effect.CopyToP3dEffect(record);
        EXPECT_EQ(record.abstracteffect().cullmode(), written) << cull;
    }

    T3dEffect lit;
    // The filter mode 5 is written as unknown, whereas the odd cull mode 7 above was turned into a
    // named one.
    lit.SetFilteringMode(5);
    // The two directions get different modes, so a mix-up of u and v in the record would show.
    lit.SetTextureMapMode(TBasicEffect::kMapMirror, TBasicEffect::kMapClamp);
    lit.SetShadeMode(T3dEffect::kShadeFlat);
    Effect record;
    lit.CopyToP3dEffect(record);
    EXPECT_EQ(record.basiceffect().filtermode(), BasicEffect::FILTER_UNKNOWN);
    EXPECT_EQ(record.basiceffect().mapmodeu(), BasicEffect::MAP_MIRROR);
    EXPECT_EQ(record.basiceffect().mapmodev(), BasicEffect::MAP_CLAMP);
    EXPECT_EQ(record.effect3d().shademode(), VtProtoBuf::Effect3d::SHADE_FLAT);
}

TEST(EffectRecordRoundTrip, TwoDAndThreeDEffectsReadBackEqual)
{
    T2dEffect flat;
    flat.SetFilteringMode(TBasicEffect::kFilterNearest);
    flat.SetTextureMapMode(TBasicEffect::kMapRepeat, TBasicEffect::kMapMirror);
    // Additive alpha survives the trip, unlike the plain additive mode in the test above.
    flat.SetBlendMode(TEffect::kBlendAdditiveAlpha);
    flat.SetCullMode(TEffect::kCullCounterClockwise);
    flat.SetDepthTest(true);
    flat.SetColorWrite(false);
    Effect flatRecord;
    flat.CopyToP3dEffect(flatRecord);
    EXPECT_TRUE(flatRecord.has_effect2d());
    const TEffectPtr flatBack = TEffect::Create("chef", flatRecord);
    ASSERT_TRUE(flatBack);
    // Reading back compares two objects of the same class, so the type is checked before the cast
    // below, which checks nothing itself.
    ASSERT_STREQ(flatBack->GetTypeName(), "T2dEffect");
    const auto& flatRead = static_cast<const T2dEffect&>(*flatBack);
    EXPECT_EQ(flatRead.GetFilteringMode(), flat.GetFilteringMode());
    EXPECT_EQ(flatRead.GetTextureMapModeU(), flat.GetTextureMapModeU());
    EXPECT_EQ(flatRead.GetTextureMapModeV(), flat.GetTextureMapModeV());
    EXPECT_EQ(flatRead.GetBlendMode(), flat.GetBlendMode());
    EXPECT_EQ(flatRead.GetCullMode(), flat.GetCullMode());
    EXPECT_EQ(flatRead.GetDepthTest(), flat.GetDepthTest());
    EXPECT_EQ(flatRead.GetDepthWrite(), flat.GetDepthWrite());
    EXPECT_EQ(flatRead.GetColorWrite(), flat.GetColorWrite());

    T3dEffect lit;
    // Colour channels travel as bytes: multiples of 1/255 come back exactly.
    const TColor orange(1.0f, 102.0f / 255.0f, 0.0f, 1.0f);
    // The channel 102/255 is stored as the byte 102 and divides back to the same float; a value
    // such as 0.5 would have no exact byte. The power is no colour channel, and 12.5 returns
    // unrounded.
    lit.SetMaterial(TMaterial{orange, TColor(0, 0, 1, 1), TColor(1, 1, 1, 1), TColor(), 12.5f});
    lit.SetAmbientColor(orange);
    lit.SetShadeMode(T3dEffect::kShadeFlat);
    // A plain effect is hung on to show that writing also follows the chain. It comes back as a
    // new TEffect built from the nested record, not as this object.
    lit.SetNext(std::make_shared<TEffect>());
    Effect litRecord;
    lit.CopyToP3dEffect(litRecord);
    const TEffectPtr litBack = TEffect::Create("chef", litRecord);
    ASSERT_TRUE(litBack);
    ASSERT_STREQ(litBack->GetTypeName(), "T3dEffect");
    const auto& litRead = static_cast<const T3dEffect&>(*litBack);
    EXPECT_EQ(litRead.GetMaterial(), lit.GetMaterial());
    EXPECT_EQ(litRead.GetAmbientColor(), lit.GetAmbientColor());
    // The switch for the own ambient colour is stored beside the colour. If it were lost, the
    // effect would go back to the renderer's ambient in spite of its equal colour.
    EXPECT_TRUE(litRead.GetUseAmbientColor());
    EXPECT_EQ(litRead.GetShadeMode(), T3dEffect::kShadeFlat);
    EXPECT_EQ(litRead.GetCullMode(), lit.GetCullMode());
    EXPECT_EQ(litRead.GetTextureMapModeU(), lit.GetTextureMapModeU());
    ASSERT_TRUE(litRead.GetNext());
    EXPECT_STREQ(litRead.GetNext()->GetTypeName(), "TEffect");
}

TEST(EffectRecordRoundTrip, ToonAndInkingKeepTheirOwnParts)
{
    TToonShadingEffect toon;
    toon.SetAmbientColor(TColor(0, 1, 0, 1));
    toon.SetMaterial(TMaterial{TColor(1, 0, 0, 1), TColor(), TColor(), TColor(), 3.0f});
    Effect toonRecord;
    toon.CopyToP3dEffect(toonRecord);
    const TEffectPtr toonBack = TEffect::Create("chef", toonRecord);
    ASSERT_TRUE(toonBack);
    const auto& toonRead = static_cast<const TToonShadingEffect&>(*toonBack);
    EXPECT_EQ(toonRead.GetMaterial(), toon.GetMaterial());
    EXPECT_EQ(toonRead.GetAmbientColor(), toon.GetAmbientColor());
    EXPECT_TRUE(toonRead.GetUseAmbientColor());
    // This cull mode was never set in the test. The default is written out and read back, since a
    // record without it would give kNoMode.
    EXPECT_EQ(toonRead.GetCullMode(), TEffect::kCullClockwise);

    TInkingEffect ink;
    ink.SetOutlineColor(TColor(1, 0, 0, 1));
    ink.SetOutlineWidth(2.5f);
    Effect inkRecord;
    ink.CopyToP3dEffect(inkRecord);
    // The record now holds two parts that could each build an effect. The factory prefers the
    // inking part, so the cast below fits.
    EXPECT_TRUE(inkRecord.has_effect3d()) << "the lit part is written beside the inking part";
    const TEffectPtr inkBack = TEffect::Create("chef", inkRecord);
    ASSERT_TRUE(inkBack);
    const auto& inkRead = static_cast<const TInkingEffect&>(*inkBack);
    EXPECT_EQ(inkRead.GetOutlineColor(), ink.GetOutlineColor());
    EXPECT_EQ(inkRead.GetOutlineWidth(), 2.5f);

    // Without its fields the inking part reads as no width and a clear colour.
    const TEffectPtr bare = TEffect::Create("chef", RecordWith({kInking}));
    // The defaults of a new inking effect, width 3 and opaque black, do not outlast the read: the
    // unset fields give a width of 0 and a colour whose alpha is 0 as well.
    const auto& bareInk = static_cast<const TInkingEffect&>(*bare);
    EXPECT_EQ(bareInk.GetOutlineWidth(), 0.0f);
    EXPECT_EQ(bareInk.GetOutlineColor(), TColor(0, 0, 0, 0));
}

} // namespace
} // namespace VT51::test
