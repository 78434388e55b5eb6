/*
 * Packs the drawing state held by a TGlStateCache into a 64-bit key and keeps the set of keys met
 * so far. The index functions shrink GL constants to small numbers, DrawStateMixOf lays them side
 * by side from the lowest bit up, and Note records the result. State that has no effect on a draw
 * is written as 0, so that it does not make two keys differ.
 */
#include "gles/draw_state_mix.h"

#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/glestexturedata.h"

namespace VT51 {
namespace {

// A small index for each value a state can take (0: any other), so a mix packs in few bits.
uint64_t BlendFactorIndex(GLenum factor)
{
    // The indices reach 11 and fit the 4 bits they get.
    switch (factor)
    {
    case GL_ZERO: return 1;
    case GL_ONE: return 2;
    case GL_SRC_COLOR: return 3;
    case GL_ONE_MINUS_SRC_COLOR: return 4;
    case GL_SRC_ALPHA: return 5;
    case GL_ONE_MINUS_SRC_ALPHA: return 6;
    case GL_DST_ALPHA: return 7;
    case GL_ONE_MINUS_DST_ALPHA: return 8;
    case GL_DST_COLOR: return 9;
    case GL_ONE_MINUS_DST_COLOR: return 10;
    case GL_SRC_ALPHA_SATURATE: return 11;
    default: return 0;
    }
}

uint64_t FilterIndex(GLint filter)
{
    switch (filter)
    {
    case GL_NEAREST: return 1;
    case GL_LINEAR: return 2;
    case GL_NEAREST_MIPMAP_NEAREST: return 3;
    case GL_LINEAR_MIPMAP_NEAREST: return 4;
    case GL_NEAREST_MIPMAP_LINEAR: return 5;
    case GL_LINEAR_MIPMAP_LINEAR: return 6;
    default: return 0;
    }
}

uint64_t WrapIndex(GLint wrap)
{
    // Indices 0 to 3 fill their 2 bits; one more value would need a wider field and a larger skip
    // for draws without a texture.
    switch (wrap)
    {
    case GL_CLAMP_TO_EDGE: return 1;
    case GL_REPEAT: return 2;
    case GL_MIRRORED_REPEAT_OES: return 3;
    default: return 0;
    }
}

// The pixel format of a texture, 0 for none.
uint64_t FormatIndex(const TGLESTextureData* data)
{
    // Adding 1 keeps format 0 apart from no texture. The result has to stay below 16 to fit its 4
    // bits.
    return data ? uint64_t(data->GetPixelFormat()) + 1 : 0;
}

} // namespace

uint64_t DrawStateMixOf(const TGlStateCache& cache)
{
    uint64_t mix = 0;
    int bit = 0;
    // Values are not masked, so one too large would run into the next field. The fields take 30
    // bits besides one per capability, which leaves room for 34 capabilities.
    const auto put = [&](uint64_t value, int bits) {
        mix |= value << bit;
        bit += bits;
    };
    for (int i = 0; i < TGlStateCache::kAttribCount; ++i)
        put(cache.IsApplied(i) ? 1 : 0, 1);
    const TGLESTextureData* texture = cache.GetAppliedTexture();
    put(FormatIndex(texture), 4);
    if (texture)
    {
        put(FilterIndex(texture->GetAppliedParameter(TGLESTextureData::kMagFilter)), 3);
        put(FilterIndex(texture->GetAppliedParameter(TGLESTextureData::kMinFilter)), 3);
        put(WrapIndex(texture->GetAppliedParameter(TGLESTextureData::kWrapS)), 2);
        put(WrapIndex(texture->GetAppliedParameter(TGLESTextureData::kWrapT)), 2);
        put(cache.GetAppliedTexEnvMode() == GL_REPLACE ? 1 : 0, 1);
    }
    else
    {
        // Skips the 3 + 3 + 2 + 2 + 1 sampling bits, so the later fields keep their places.
        bit += 11;
    }
    // Factors count only while blending is on. GL_SRC_ALPHA with GL_ONE_MINUS_SRC_ALPHA gives 5
    // and 6, together 5 + 6 * 16 = 101 in these 8 bits.
    const bool blending = cache.IsApplied(TGlStateCache::GlenumToAttribIdx(GL_BLEND));
    put(blending ? BlendFactorIndex(cache.GetAppliedBlendSrc()) : 0, 4);
    put(blending ? BlendFactorIndex(cache.GetAppliedBlendDst()) : 0, 4);
    put(cache.mWantedColorWrite ? 1 : 0, 1);
    put(cache.mWantedAlphaWrite ? 1 : 0, 1);
    // Without the depth test the depth buffer is neither read nor written.
    put(cache.IsApplied(TGlStateCache::GlenumToAttribIdx(GL_DEPTH_TEST)) && cache.GetDepthWrite() ? 1 : 0, 1);
    put(FormatIndex(cache.GetAppliedRenderTarget()), 4);
    return mix;
}

bool TDrawStateMixes::Note(uint64_t mix)
{
    if (!mSeen.insert(mix).second)
        return false;
    // Repeats have returned above, so a late mix is counted once.
    if (mWarm)
        ++mLateMixes;
    return true;
}

} // namespace VT51
