/*
 * Holds the settings of a toon-shaded material and hands them to the renderer. Values come from
 * the setters or from a protobuf record, and reach the device only when Commit runs. Loading,
 * saving and committing each finish with the TEffect version, which handles the shared part of the
 * effect.
 */
#include "ox/effect3d.h"

#include "core/model/effect_lights.h"
#include "core/model/p3dconvert.h"
#include "core/render/renderer_data.h"
#include "gles/renderer_impl.h"

#include "model/proto/effect.pb.h"

namespace VT51 {

TToonShadingEffect::TToonShadingEffect()
{
    // All lights start switched off, so a light has an effect only after SetLight has supplied an
    // enabled one.
    for (TLight& light : mLights)
        light.enabled = false;
    TEffect::Set3dDefaults();
}

std::shared_ptr<TToonShadingEffect> TToonShadingEffect::Create()
{
    return std::make_shared<TToonShadingEffect>();
}

std::shared_ptr<TEffect> TToonShadingEffect::Clone() const
{
    return std::make_shared<TToonShadingEffect>(*this);
}

bool TToonShadingEffect::Commit(TRendererImpl* device, TRendererData* data)
{
    device->SetToonEffectTexture(mLuminanceTexture);
    device->SetTexture(data->SetTexture(mTexture));
    CommitLights(device, data, mLights, kLightCount, kLightCount);
    // Without an ambient colour of its own the device keeps whatever the last effect set.
    if (mUseAmbientColor)
        device->SetAmbientColor(mAmbientColor);
    device->SetMaterial(mMaterial);
    device->SetShadeMode(kToonShadeMode);
    return TEffect::Commit(device, data);
}

// Giving a colour also turns its use on; otherwise Commit would skip it.
void TToonShadingEffect::SetAmbientColor(const TColor& color)
{
    Update(mAmbientColor, color);
    Update(mUseAmbientColor, true);
}

// An index outside 0 to kLightCount - 1 is ignored.
void TToonShadingEffect::SetLight(int index, const TLight& light)
{
    if (index >= 0 && index < kLightCount)
        mLights[index] = light;
}

void TToonShadingEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    const VtProtoBuf::ToonShadingEffect& toon = record.tooneffect();
    // A texture missing from the record leaves the current one in place, whereas the ambient
    // settings and the material are overwritten in any case.
    if (toon.has_texturename())
        mTexture = TTexture::Get(str(toon.texturename().c_str()));
    if (toon.has_luminancetexturename())
        mLuminanceTexture = TTexture::Get(str(toon.luminancetexturename().c_str()));
    mUseAmbientColor = toon.useambientcolor();
    ReadColorFromProto(toon.ambientcolor(), mAmbientColor);
    ReadMaterialFromProto(toon.material(), mMaterial);
    TEffect::SerializeFromP3d(baseName, record);
}

void TToonShadingEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    VtProtoBuf::ToonShadingEffect& toon = *record.mutable_tooneffect();
    if (mTexture)
        toon.set_texturename(mTexture->GetName().get_utf8());
    if (mLuminanceTexture)
        toon.set_luminancetexturename(mLuminanceTexture->GetName().get_utf8());
    // The flag and the colour are both written, so a colour that is switched off is still kept in
    // the record.
    toon.set_useambientcolor(mUseAmbientColor);
    WriteColorToProto(mAmbientColor, *toon.mutable_ambientcolor());
    WriteMaterialToProto(mMaterial, *toon.mutable_material());
    TEffect::CopyToP3dEffect(record);
}

} // namespace VT51
