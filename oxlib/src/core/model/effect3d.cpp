/*
 * Implements the lit effect: material, shade mode, ambient colour and its own lights on top of the
 * texture and render states of TBasicEffect. Commit sends all of this to the device, base states
 * first, while the two record methods carry everything but the lights to and from a model file.
 */
#include "ox/effect3d.h"

#include "core/model/effect_lights.h"
#include "core/model/p3dconvert.h"
#include "core/render/renderer_data.h"
#include "gles/renderer_impl.h"

#include "model/proto/effect.pb.h"

namespace VT51 {

namespace {

using VtProtoBuf::Effect3d;

int32_t ReadShadeMode(Effect3d::ShadeMode mode)
{
    switch (mode)
    {
    case Effect3d::SHADE_FLAT: return T3dEffect::kShadeFlat;
    case Effect3d::SHADE_SMOOTH: return T3dEffect::kShadeSmooth;
    default: return TEffect::kNoMode;
    }
}

// A mode without a record value is written as SHADE_UNKNOWN, which ReadShadeMode turns back into
// kNoMode.
Effect3d::ShadeMode WriteShadeMode(int32_t mode)
{
    switch (mode)
    {
    case T3dEffect::kShadeFlat: return Effect3d::SHADE_FLAT;
    case T3dEffect::kShadeSmooth: return Effect3d::SHADE_SMOOTH;
    default: return Effect3d::SHADE_UNKNOWN;
    }
}

} // namespace

T3dEffect::T3dEffect()
{
    for (TLight& light : mLights)
        light.enabled = false;
    TBasicEffect::Set3dDefaults();
}

std::shared_ptr<T3dEffect> T3dEffect::Create()
{
    return std::make_shared<T3dEffect>();
}

std::shared_ptr<TEffect> T3dEffect::Clone() const
{
    return std::make_shared<T3dEffect>(*this);
}

bool T3dEffect::Commit(TRendererImpl* device, TRendererData* data)
{
    const bool drawVertices = TBasicEffect::Commit(device, data);
    device->SetMaterial(mMaterial);
    device->SetShadeMode(mShadeMode);
    device->SetAmbientColor(mUseAmbientColor ? mAmbientColor : data->mAmbientColor);
    // The effect's own enabled lights take the first slots and the renderer's global ones get what
    // is left: with three own lights on, kLightCount - 3 remain. Device slots not filled are
    // switched off.
    CommitLights(device, data, mLights, kLightCount, kLightCount);
    return drawVertices;
}

void T3dEffect::SetAmbientColor(const TColor& color)
{
    // Setting a colour also turns on its use, so Commit no longer takes the renderer's ambient
    // colour.
    Update(mAmbientColor, color);
    Update(mUseAmbientColor, true);
}

void T3dEffect::SetLight(int index, const TLight& light)
{
    // An index outside 0 to kLightCount - 1 is ignored.
    if (index >= 0 && index < kLightCount)
        mLights[index] = light;
}

void T3dEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    TBasicEffect::SerializeFromP3d(baseName, record);
    // A record without this part yields the protobuf defaults, and they overwrite the current
    // values.
    const Effect3d& lit = record.effect3d();
    ReadMaterialFromProto(lit.material(), mMaterial);
    mUseAmbientColor = lit.useambientcolor();
    mShadeMode = ReadShadeMode(lit.shademode());
    ReadColorFromProto(lit.ambientcolor(), mAmbientColor);
}

void T3dEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    TBasicEffect::CopyToP3dEffect(record);
    // The mutable call creates the part even if all its values are defaults; TEffect::Create
    // recognises the kind by its presence.
    Effect3d& lit = *record.mutable_effect3d();
    WriteMaterialToProto(mMaterial, *lit.mutable_material());
    lit.set_useambientcolor(mUseAmbientColor);
    lit.set_shademode(WriteShadeMode(mShadeMode));
    WriteColorToProto(mAmbientColor, *lit.mutable_ambientcolor());
}

} // namespace VT51
