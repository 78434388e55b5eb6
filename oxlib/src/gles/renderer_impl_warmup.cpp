// The warm-up of the device's drawing code: each mix of state the 2D drawing can select is drawn
// once, before the frames a player sees.
#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/gl_utils.h"
#include "gles/glestexturedata.h"
#include "gles/renderer_impl.h"
#include "ox/effect.h"

#include <chrono>
#include <cstddef>

namespace VT51 {
namespace {

// What selects the drawing code of a 2D draw, each with the values the engine sets.
// Pixel formats: none, then those of the device textures the engine makes (CreateTexture).
constexpr bool kSixteenBitTexture[] = {false, true};
constexpr int kTextureChoices = 1 + int(std::size(kSixteenBitTexture));
constexpr int kFilteringModes = 2; // nearest, linear (SetFilteringMode)
constexpr int kTextureModes = 2;   // modulate, and replace for opaque white draws
constexpr int32_t kBlendModes[] = {
    TEffect::kBlendAlpha,          TEffect::kBlendOpaque, TEffect::kBlendAdditiveAlpha, TEffect::kBlendSubtractive,
    TEffect::kBlendMultiplicative, TEffect::kBlendCopy,   TEffect::kBlendAdditive,
};
constexpr int kBlendChoices = int(std::size(kBlendModes));
constexpr int kScissorChoices = 2;
// Per texture choice: filters x texture modes for a texture, one way for none.
constexpr int kTexturedWays = kFilteringModes * kTextureModes;
constexpr uint32_t kMixCount = uint32_t((1 + (kTextureChoices - 1) * kTexturedWays) * kBlendChoices * kScissorChoices);

struct TWarmUpMix
{
    int texture; // 0: none; else 1 + index in kSixteenBitTexture
    int filtering;
    bool replace;
    int32_t blendMode;
    bool scissor;
};

TWarmUpMix MixAt(uint32_t index)
{
    TWarmUpMix mix{};
    mix.scissor = index % kScissorChoices != 0;
    index /= kScissorChoices;
    mix.blendMode = kBlendModes[index % kBlendChoices];
    index /= kBlendChoices;
    if (index == 0)
        return mix;
    --index;
    mix.texture = 1 + int(index / kTexturedWays);
    const uint32_t way = index % kTexturedWays;
    mix.filtering = int(way % kFilteringModes);
    mix.replace = way / kFilteringModes != 0;
    return mix;
}

} // namespace

bool TRendererImpl::WarmUpDrawStates(double budgetMs)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TDrawStateMixes& mixes = cache.GetDrawStateMixes();
    if (mWarmUpNext >= kMixCount)
    {
        mixes.MarkWarm();
        return true;
    }
    if (mWarmUpTextures.empty())
    {
        for (bool sixteenBit : kSixteenBitTexture)
        {
            auto data = std::make_unique<TGLESTextureData>();
            data->CreateTexture(2, 2, true, sixteenBit);
            mWarmUpTextures.push_back(std::move(data));
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const int32_t savedBlend = mBlendMode;
    const bool savedScissor = cache.IsEnabled(GL_SCISSOR_TEST);
    TGLESTextureData* savedTexture = cache.mWantedTexture;
    // A triangle of no area: the driver sets up its code for the draw and fills no pixel.
    const TLitVert corners[3] = {};
    cache.SetAttribute(GL_VERTEX_ARRAY, true);
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, true);
    cache.SetAttribute(GL_COLOR_ARRAY, true);
    const auto* base = reinterpret_cast<const uint8_t*>(corners);
    gGl.VertexPointer(3, GL_FLOAT, sizeof(TLitVert), base + offsetof(TLitVert, position));
    gGl.ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(TLitVert), base + offsetof(TLitVert, color));
    gGl.TexCoordPointer(2, GL_FLOAT, sizeof(TLitVert), base + offsetof(TLitVert, uv));
    do
    {
        const TWarmUpMix mix = MixAt(mWarmUpNext++);
        TGLESTextureData* texture = mix.texture ? mWarmUpTextures[size_t(mix.texture - 1)].get() : nullptr;
        if (texture)
            texture->SetFilteringMode(mix.filtering);
        cache.mWantedTexture = texture;
        cache.mWantedTexEnvMode = mix.replace ? GL_REPLACE : GL_MODULATE;
        SetBlendMode(mix.blendMode);
        cache.SetAttribute(GL_SCISSOR_TEST, mix.scissor);
        oxGL::DrawMesh(GL_TRIANGLES, corners, 3, nullptr, nullptr, 0);
    } while (mWarmUpNext < kMixCount &&
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < budgetMs);
    cache.SetAttribute(GL_VERTEX_ARRAY, false);
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, false);
    cache.SetAttribute(GL_COLOR_ARRAY, false);
    cache.mWantedTexture = savedTexture;
    cache.mWantedTexEnvMode = GL_MODULATE;
    cache.SetAttribute(GL_SCISSOR_TEST, savedScissor);
    if (savedBlend >= 0)
        SetBlendMode(savedBlend);
    mBlendMode = savedBlend;
    if (mWarmUpNext < kMixCount)
        return false;
    mWarmUpTextures.clear();
    mixes.MarkWarm();
    return true;
}

uint32_t TRendererImpl::GetLateDrawStateMixes() const
{
    const TGlStateCache* cache = TGlStateCache::GetExistingInstance();
    return cache ? cache->GetDrawStateMixes().GetLateMixes() : 0;
}

} // namespace VT51
