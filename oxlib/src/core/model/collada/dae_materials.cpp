// Images, effects and materials: every common-profile effect becomes a lit 3D effect, every
// material maps to the effect it instantiates. The three libraries are read once, at the first
// material look-up of the scene pass.
#include "core/model/collada/dae_parser.h"

#include "core/texture/texturedata.h"
#include "ox/effect3d.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"
#include "ox/texture.h"

namespace VT51 {

using namespace oxDae;

namespace {

int32_t NameToFilterMode(const str& name)
{
    for (const char* nearest : {"NONE", "NEAREST", "NEAREST_MIPMAP_NEAREST"})
        if (name == str(nearest))
            return TBasicEffect::kFilterNearest;
    return TBasicEffect::kFilterLinear;
}

int32_t NameToMapMode(const str& name)
{
    if (name == str("MIRROR"))
        return TBasicEffect::kMapMirror;
    for (const char* clamp : {"CLAMP", "BORDER", "NONE"})
        if (name == str(clamp))
            return TBasicEffect::kMapClamp;
    return TBasicEffect::kMapRepeat;
}

// A path as the document writes it ("..\art\Wood.png", "C:/art/wood.png", "wood.png") reduced
// to "/" and its file name.
str FileNamePart(str path)
{
    path.replace(str("\\"), str("/"), str::StrFlag(str::kAll));
    const int slash = path.find('/', str::StrFlag(str::kReverse));
    return slash < 0 ? str("/") + path : path.substr(slash);
}

// A blank 4 x 4 texture standing in for a missing file: opaque white, so that the surface
// shows in its material's colours instead of vanishing.
TSurfaceTexturePtr MakePlaceholder(const str& fullPath)
{
    constexpr uint32_t kSize = 4;
    TSurfaceTexturePtr placeholder =
        TSurfaceTexture::Create(kSize, kSize, false, TTexture::kTexturePlain, false, true, str());
    if (!placeholder)
        return nullptr;
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    if (placeholder->Lock(&pixels, &pitch, TTexture::kLockWriteOnly))
    {
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x)
                pixels[y * pitch + x] = TColor32(255, 255, 255, 255);
        placeholder->Unlock();
    }
    placeholder->GetData()->mName = fullPath; // what it tries to load
    return placeholder;
}

// The texture of the file, or a placeholder; null when not even the placeholder can be made.
TTexturePtr TextureOrPlaceholder(const str& fullPath)
{
    if (TTexturePtr texture = TTexture::Get(fullPath))
    {
        if (texture->GetStatus() == TAsset::kFailed)
            texture->QueueToLoad(false); // one more try for this document; never more
        return texture;
    }
    // The placeholder is queued once to load the file (it may arrive later); when that fails
    // it keeps its white pixels and is not tried again.
    oxWriteDbg(str::getFormatted("Warning: Collada texture %s not found; drawn plain.", fullPath));
    TSurfaceTexturePtr placeholder = MakePlaceholder(fullPath);
    if (placeholder)
        placeholder->QueueToLoad(false);
    return placeholder;
}

} // namespace

bool TDAEModelParser::FindMaterial(std::shared_ptr<TEffect>& effect, const str& materialId)
{
    if (!mLibrariesRead)
    {
        mLibrariesRead = true;
        // Effects refer to images, materials to effects.
        for (const TElement* library : Children(mRoot, "library_images"))
            ParseImages(library);
        for (const TElement* library : Children(mRoot, "library_effects"))
            for (const TElement* element : Children(library, "effect"))
                AddEffect(element);
        for (const TElement* library : Children(mRoot, "library_materials"))
            for (const TElement* material : Children(library, "material"))
                AddMaterial(material);
    }
    if (const auto it = mEffects.find(materialId); it != mEffects.end())
        effect = it->second;
    return true;
}

bool TDAEModelParser::ParseImages(const TElement* element)
{
    bool result = true;
    for (const TElement* image : Children(element, "image"))
        result = AddImage(image) && result;
    return result;
}

bool TDAEModelParser::AddImage(const TElement* image)
{
    const TElement* initFrom = Child(image, "init_from");
    if (!initFrom)
        return true;
    // The file layer knows files by lower-case names; documents often write "Wood.png".
    str fullPath = mTextureFolder + FileNamePart(TextStr(initFrom));
    fullPath.downcase();
    mImages[Attr(image, "id")] = TextureOrPlaceholder(fullPath);
    return true;
}

bool TDAEModelParser::AddEffect(const TElement* effect)
{
    bool result = ParseImages(effect);
    const TElement* profile = Child(effect, "profile_COMMON");
    if (!profile)
        return result;
    result = ParseImages(profile) && result;
    result = ParseNewParamSurfaces(profile) && result;
    result = ParseNewParamSamplers(profile) && result;
    return ParseTechnique(profile, Attr(effect, "id")) && result;
}

bool TDAEModelParser::ParseNewParamSurfaces(const TElement* profile)
{
    for (const TElement* param : Children(profile, "newparam"))
        if (const TElement* surface = Child(param, "surface"))
            if (const TElement* initFrom = Child(surface, "init_from"))
                mImages[Attr(param, "sid")] = mImages[TextStr(initFrom)];
    return true;
}

bool TDAEModelParser::ParseNewParamSamplers(const TElement* profile)
{
    for (const TElement* param : Children(profile, "newparam"))
    {
        const TElement* sampler = Child(param, "sampler2D");
        const TElement* source = Child(sampler, "source");
        if (!source)
            continue;
        TextureSampler& s = mSamplers[Attr(param, "sid")];
        s.texture = mImages[TextStr(source)];
        s.filtering = NameToFilterMode(TextStr(Child(sampler, "magfilter")));
        s.wrapS = NameToMapMode(TextStr(Child(sampler, "wrap_s")));
        s.wrapT = NameToMapMode(TextStr(Child(sampler, "wrap_t")));
    }
    return true;
}

bool TDAEModelParser::ParseTechnique(const TElement* profile, const str& effectId)
{
    const TElement* technique = Child(profile, "technique");
    const TElement* shading = nullptr;
    int32_t shadeMode = T3dEffect::kShadeSmooth;
    for (const char* model : {"lambert", "constant", "phong", "blinn"})
        if ((shading = Child(technique, model)))
        {
            shadeMode = str(model) == str("constant") ? T3dEffect::kShadeFlat : T3dEffect::kShadeSmooth;
            break;
        }
    if (!shading)
        return true; // nothing to shade with: the effect makes nothing
    auto effect = T3dEffect::Create();
    effect->SetShadeMode(shadeMode);
    const bool result = ReadEffect(shading, effect);
    effect->SetCullMode(TEffect::kCullNone); // COLLADA surfaces show both faces
    mEffects[effectId] = effect;
    return result;
}

bool TDAEModelParser::ReadEffect(const TElement* shading, const std::shared_ptr<T3dEffect>& effect)
{
    TMaterial material;
    material.emissive = ParseColor(Child(shading, "emission"));
    material.ambient = ParseColor(Child(shading, "ambient"));
    material.specular = ParseColor(Child(shading, "specular"));
    material.power = ParseFloat(Child(shading, "shininess"));
    const TElement* diffuse = Child(shading, "diffuse");
    if (const TElement* texture = Child(diffuse, "texture"))
    {
        material.diffuse = TColor(1, 1, 1, 1);
        const TextureSampler& s = mSamplers[Attr(texture, "texture")];
        effect->SetTexture(s.texture);
        effect->SetFilteringMode(s.filtering);
        effect->SetTextureMapMode(s.wrapS, s.wrapT);
    }
    else
    {
        material.diffuse = ParseColor(diffuse);
    }
    effect->SetMaterial(material);
    return true;
}

bool TDAEModelParser::AddMaterial(const TElement* material)
{
    const TElement* instance = Child(material, "instance_effect");
    if (!instance)
        return true;
    mEffects[Attr(material, "id")] = mEffects[RefAttr(instance, "url")];
    return true;
}

} // namespace VT51
