// Drawing a surface texture as one sprite quad through the renderer's shared 2D effect.
#include "core/texture/texture_switches.h"
#include "core/render/drawwatch_scope.h"
#include "core/texture/texturedata.h"
#include "ox/drawspec.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"
#include "ox/vertexset.h"

#include <algorithm>

namespace VT51 {
namespace {

// True when the quad lies wholly outside the clip rectangle (moved into viewport coordinates);
// a quad touching an edge is kept.
bool CulledByClip(const TRenderer& renderer, const TTransformedLitVert verts[4])
{
    TURect clip = renderer.GetClippingRectangle();
    if (clip.left >= clip.right)
        return false;
    const TRect viewport = renderer.GetViewport();
    clip = TURect(clip.left - viewport.left, clip.top - viewport.top, clip.right - viewport.left,
                  clip.bottom - viewport.top);
    float minX = verts[0].position.x, maxX = minX, minY = verts[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i)
    {
        minX = std::min(minX, verts[i].position.x);
        maxX = std::max(maxX, verts[i].position.x);
        minY = std::min(minY, verts[i].position.y);
        maxY = std::max(maxY, verts[i].position.y);
    }
    return minX > float(clip.right) || maxX < float(clip.left) || minY > float(clip.bottom) || maxY < float(clip.top);
}

// True when blending leaves the quad out entirely, so that drawing it would only cost a draw
// call and break the batch: no alpha, a blend mode that weighs the colour by alpha (the tint
// modulates the texture) and no depth written.
bool BlendedAway(const TEffect& effect, const TDrawSpec& spec)
{
    if (spec.mAlpha > 0.0f)
        return false;
    const int32_t blend = spec.mBlendMode != TDrawSpec::kInheritBlend ? spec.mBlendMode : effect.GetBlendMode();
    return (blend == TEffect::kBlendAlpha || blend == TEffect::kBlendAdditiveAlpha) && !effect.GetDepthWrite();
}

} // namespace

void TSurfaceTexture::DrawSprite(const TDrawSpec& spec)
{
    DrawSprite(spec, nullptr);
}

void TSurfaceTexture::DrawSprite(const TDrawSpec& spec, const float* visiblePart)
{
    const oxDrawWatch::TPictureScope watched(*this, spec);
    LoadIfNotLoaded();
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!mData || !renderer || !renderer->In2d() || mData->IsSlow())
        return;
    T2dEffect* effect = renderer->GetDefault2dEffect().get();
    if (BlendedAway(*effect, spec))
        return;

    TVec2 corners[4];
    TVec2 uv[2];
    GetRenderVerts(spec, corners, uv);
    TTransformedLitVert verts[4];
    CreateVertsFromRect(verts, corners, uv[0], uv[1], spec.mAlpha, spec.mTint);
    if (oxTextureSwitches::SoftwareCulling() && CulledByClip(*renderer, verts))
        return;

    // Sprites of one page follow each other: only a change of texture takes a reference.
    if (effect->GetTexture().get() != this)
        effect->SetTexture(GetRef());
    const int32_t savedBlend = effect->GetBlendMode();
    const bool changeBlend = spec.mBlendMode != TDrawSpec::kInheritBlend;
    if (changeBlend)
        effect->SetBlendMode(spec.mBlendMode);
    oxDrawWatch::QuadDrawn();
    renderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(verts, 4), visiblePart);
    if (changeBlend)
        effect->SetBlendMode(savedBlend);
}

} // namespace VT51
