// The effect factory and the model-file records of the base effects (TEffect, TBasicEffect,
// T2dEffect). The record enums count from 1, the unknown value; engine modes without a record
// value are written as unknown, and unknown values read back as -1 (no mode).
#include "ox/effect3d.h"
#include "ox/oxos.h"

#include "model/proto/effect.pb.h"

#include <cstring>

namespace VT51 {

namespace {

using VtProtoBuf::AbstractEffect;
using VtProtoBuf::BasicEffect;

// Record values 2, 3, ... stand for engine values 0, 1, ... up to the engine's last value.
int32_t FromRecord(int recordValue, int32_t lastEngineValue)
{
    const int32_t value = recordValue - 2;
    return value >= 0 && value <= lastEngineValue ? value : TEffect::kNoMode;
}

int ToRecord(int32_t engineValue, int32_t lastEngineValue)
{
    return engineValue >= 0 && engineValue <= lastEngineValue ? engineValue + 2 : 1;
}

int32_t ReadCullMode(AbstractEffect::CullMode mode)
{
    switch (mode)
    {
    case AbstractEffect::CULL_NONE: return TEffect::kCullNone;
    case AbstractEffect::CULL_COUNTERCLOCKWISE: return TEffect::kCullCounterClockwise;
    case AbstractEffect::CULL_CLOCKWISE: return TEffect::kCullClockwise;
    default: return TEffect::kNoMode;
    }
}

AbstractEffect::CullMode WriteCullMode(int32_t mode)
{
    if (mode == TEffect::kCullNone)
        return AbstractEffect::CULL_NONE;
    if (mode == TEffect::kCullCounterClockwise)
        return AbstractEffect::CULL_COUNTERCLOCKWISE;
    // The device culls clockwise for every other mode above none.
    return mode > TEffect::kCullCounterClockwise ? AbstractEffect::CULL_CLOCKWISE : AbstractEffect::CULL_UNKNOWN;
}

// The texture beside the model file (in the base name's folder; "/name" when the base name
// has no folder), else the texture of that name alone.
TTexturePtr FindTextureBeside(const str& baseName, const str& textureName)
{
    const char* path = baseName.get_utf8();
    const char* slash = std::strrchr(path, '/');
    const str folder = slash ? str(path, int(slash - path)) : str();
    if (TTexturePtr texture = TTexture::Get(folder + "/" + textureName))
        return texture;
    return TTexture::Get(textureName);
}

} // namespace

TEffectPtr TEffect::Create(const str& baseName, const VtProtoBuf::Effect& record)
{
    TEffectPtr effect;
    if (record.has_inkingeffect())
        effect = TInkingEffect::Create();
    else if (record.has_tooneffect())
        effect = TToonShadingEffect::Create();
    else if (record.has_effect3d())
        effect = T3dEffect::Create();
    else if (record.has_effect2d())
        effect = T2dEffect::Create();
    else if (record.has_basiceffect())
        oxWriteDbg("An un-subclassed TBasicEffect was found in the p3d file.  TBasicEffects cannot be instantiated.");
    else if (record.has_abstracteffect())
        effect = std::make_shared<TEffect>();
    if (effect)
        effect->SerializeFromP3d(baseName, record);
    return effect;
}

// ---- TEffect ----

void TEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    // Always assigned: a record without render states overrides the class defaults too.
    const AbstractEffect& states = record.abstracteffect();
    mDepthWrite = states.zwrite();
    mDepthTest = states.ztest();
    mColorWrite = states.colorwrite();
    mBlendMode = FromRecord(states.blendmode(), kBlendMultiplicative);
    mCullMode = ReadCullMode(states.cullmode());
    if (record.has_nexteffect())
    {
        TEffectPtr next = Create(baseName, record.nexteffect());
        if (next != mNext)
        {
            mNext = std::move(next);
            mDirty = true;
        }
    }
}

void TEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    AbstractEffect& states = *record.mutable_abstracteffect();
    states.set_zwrite(mDepthWrite);
    states.set_ztest(mDepthTest);
    states.set_colorwrite(mColorWrite);
    states.set_blendmode(AbstractEffect::BlendMode(ToRecord(mBlendMode, kBlendMultiplicative)));
    states.set_cullmode(WriteCullMode(mCullMode));
    if (mNext)
        mNext->CopyToP3dEffect(*record.mutable_nexteffect());
}

// ---- TBasicEffect ----

void TBasicEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    const BasicEffect& basic = record.basiceffect();
    mFilteringMode = FromRecord(basic.filtermode(), kFilterLinear);
    mMapModeU = FromRecord(basic.mapmodeu(), kMapMirror);
    mMapModeV = FromRecord(basic.mapmodev(), kMapMirror);
    if (basic.has_texturename())
        mTexture = FindTextureBeside(baseName, str(basic.texturename().c_str()));
    TEffect::SerializeFromP3d(baseName, record);
}

void TBasicEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    BasicEffect& basic = *record.mutable_basiceffect();
    basic.set_filtermode(BasicEffect::FilterMode(ToRecord(mFilteringMode, kFilterLinear)));
    basic.set_mapmodeu(BasicEffect::MapMode(ToRecord(mMapModeU, kMapMirror)));
    basic.set_mapmodev(BasicEffect::MapMode(ToRecord(mMapModeV, kMapMirror)));
    if (mTexture)
        basic.set_texturename(mTexture->GetName().get_utf8());
    TEffect::CopyToP3dEffect(record);
}

// ---- T2dEffect: its record part only marks the kind ----

void T2dEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    TBasicEffect::SerializeFromP3d(baseName, record);
}

void T2dEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    TBasicEffect::CopyToP3dEffect(record);
    record.mutable_effect2d();
}

} // namespace VT51
