// The 3D render-state effects of model meshes and the silhouette builder of the inking pass.
//
// T3dEffect is the textured, lit effect: a material, up to four lights of its own (switched off
// until a caller switches them on), an optional ambient colour and a shade mode, committed to
// the device before the renderer draws the vertices. TToonShadingEffect hands the device a base
// texture, a luminance ramp and the toon shade mode instead. TInkingEffect draws no triangles:
// its Commit answers false, and its Draw outlines the mesh by screen-space bands along the
// silhouette that TSilhouette finds. Model files build all three through TEffect::Create.
#pragma once

#include "ox/color.h"
#include "ox/effect.h"
#include "ox/lighting.h"
#include "ox/matrix.h"
#include "ox/rect.h"
#include "ox/vertexset.h"

#include <cstdint>
#include <memory>

namespace VT51 {

class T3dEffect : public TBasicEffect
{
    OX_DYNAMIC_CLASS(T3dEffect, TBasicEffect)

    // -1 (no mode, from a record) draws smooth.
    enum EShadeMode : int32_t
    {
        kShadeFlat = 1,
        kShadeSmooth = 2
    };
    static constexpr int kLightCount = 4;

    // Black material, own lights off, smooth shading, then the 3D render states: repeating
    // texture coordinates, clockwise culling, depth test and write on.
    T3dEffect();
    T3dEffect(const T3dEffect& other) = default;

    static std::shared_ptr<T3dEffect> Create();
    std::shared_ptr<TEffect> Clone() const override;
    // Render states, then material, shade mode, ambient colour (the effect's own when it uses
    // one, else the renderer's global one) and lights: the effect's enabled lights first, then
    // the enabled global ones, four at most. Device light slots above the last set are left.
    bool Commit(TRendererImpl* device, TRendererData* data) override;
    void CopyToP3dEffect(VtProtoBuf::Effect& record) const override;
    void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record) override;

    // Not a dirty change: the mode is sent to the device on every commit anyway.
    void SetShadeMode(int32_t mode) { mShadeMode = mode; }
    int32_t GetShadeMode() const { return mShadeMode; }
    // Dirty only when the material differs.
    void SetMaterial(const TMaterial& material) { Update(mMaterial, material); }
    const TMaterial& GetMaterial() const { return mMaterial; }
    // Makes the colour the effect's own ambient colour and switches it on (dirty when either
    // changes).
    void SetAmbientColor(const TColor& color);
    const TColor& GetAmbientColor() const { return mAmbientColor; }
    bool GetUseAmbientColor() const { return mUseAmbientColor; }
    // Own light 0..3 (ignored outside); it takes part in Commit only when enabled.
    void SetLight(int index, const TLight& light);
    const TLight& GetLight(int index) const { return mLights[index]; }

private:
    TMaterial mMaterial;
    TLight mLights[kLightCount];
    TColor mAmbientColor;
    bool mUseAmbientColor = false;
    int32_t mShadeMode = kShadeSmooth;
};

// Toon shading: no filtering or map modes of its own (it is not a textured basic effect).
class TToonShadingEffect : public TEffect
{
    OX_DYNAMIC_CLASS(TToonShadingEffect, TEffect)

    // The device's shade mode for toon shading (drawn smooth on this device).
    static constexpr int32_t kToonShadeMode = 3;
    static constexpr int kLightCount = 3;

    // No textures, black material, own lights off, no own ambient colour; clockwise culling,
    // depth test and write on.
    TToonShadingEffect();
    TToonShadingEffect(const TToonShadingEffect& other) = default;

    static std::shared_ptr<TToonShadingEffect> Create();
    std::shared_ptr<TEffect> Clone() const override;
    // Ramp and base texture, lights (own enabled ones first, three at most), the own ambient
    // colour only when it uses one (else the device keeps the one it has), material, the toon
    // shade mode, then the render states.
    bool Commit(TRendererImpl* device, TRendererData* data) override;
    const TTexturePtr& GetTexture() const override { return mTexture; }
    void CopyToP3dEffect(VtProtoBuf::Effect& record) const override;
    // Texture names are taken as written: no lookup beside the model file.
    void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record) override;

    void SetTexture(const TTexturePtr& texture) { mTexture = texture; }
    void SetLuminanceTexture(const TTexturePtr& texture) { mLuminanceTexture = texture; }
    const TTexturePtr& GetLuminanceTexture() const { return mLuminanceTexture; }
    void SetMaterial(const TMaterial& material) { Update(mMaterial, material); }
    const TMaterial& GetMaterial() const { return mMaterial; }
    void SetAmbientColor(const TColor& color);
    const TColor& GetAmbientColor() const { return mAmbientColor; }
    bool GetUseAmbientColor() const { return mUseAmbientColor; }
    // Own light 0..2 (ignored outside).
    void SetLight(int index, const TLight& light);
    const TLight& GetLight(int index) const { return mLights[index]; }

private:
    TTexturePtr mTexture;
    TTexturePtr mLuminanceTexture;
    TLight mLights[kLightCount];
    TMaterial mMaterial;
    bool mUseAmbientColor = false;
    TColor mAmbientColor;
};

class TInkingEffect : public T3dEffect
{
    OX_DYNAMIC_CLASS(TInkingEffect, T3dEffect)

    // Opaque black outline, 3 pixels wide.
    TInkingEffect();
    TInkingEffect(const TInkingEffect& other) = default;

    static std::shared_ptr<TInkingEffect> Create();
    std::shared_ptr<TEffect> Clone() const override;
    // The outline colour as material and ambient colour, the lit commit, then flat shading
    // without culling. Answers false: the renderer calls Draw for this pass.
    bool Commit(TRendererImpl* device, TRendererData* data) override;
    // Draws the silhouette bands of a plain vertex set (taken as a triangle list, whatever the
    // draw type) in screen pixels. Other vertex types have no normals: nothing is drawn.
    void Draw(TRendererData* data, TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
              int count) override;
    void CopyToP3dEffect(VtProtoBuf::Effect& record) const override;
    void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record) override;

    void SetOutlineColor(const TColor& color) { mOutlineColor = color; }
    const TColor& GetOutlineColor() const { return mOutlineColor; }
    // The full width of the band, in viewport pixels.
    void SetOutlineWidth(float width) { mOutlineWidth = width; }
    float GetOutlineWidth() const { return mOutlineWidth; }

private:
    TColor mOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float mOutlineWidth = 3.0f;
};

// Finds where a mesh turns from facing the eye to facing away and makes a screen-space band of
// two triangles along every piece of that line. The output lives in buffers shared by all
// silhouettes, which grow by half again when too small and never shrink, so building allocates
// nothing once they are large enough; it stays valid until the next Build or
// ReleaseStaticBuffers.
class TSilhouette
{
public:
    // Takes the renderer's current world, view and projection matrices and viewport.
    TSilhouette(float width, const TColor& color);
    // The same from given values (row-vector matrices; the viewport in pixels).
    TSilhouette(float width, const TColor& color, const TMat4& worldView, const TMat4& projection,
                const TRect& viewport);
    virtual ~TSilhouette() = default;

    // Output vertices (6 for each silhouette segment, in viewport pixels, the silhouette's
    // colour) for the triangle list given by the indices, or by the vertices in order when
    // indices is null. Only whole triangles are read.
    const TTransformedLitVert* Build(const TVert* vertices, uint32_t vertexCount, const uint16_t* indices,
                                     uint32_t indexCount, uint32_t& outCount);

    // Frees the shared buffers (the platform does so when it shuts down).
    static void ReleaseStaticBuffers();

    // Capacities of the shared buffers (facing values, output vertices).
    static uint32_t GetFacingCapacity() { return msFacingCapacity; }
    static uint32_t GetOutputCapacity() { return msOutputCapacity; }

private:
    // Silhouette segments of the triangles over the facing values; answers the number of
    // output vertices.
    uint32_t ProcessTris(const TVert* vertices, uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount);
    // The band between two model-space points, written from output index on.
    void MakeEdge(uint32_t index, const TVec3& p0, const TVec3& p1);
    void AllocVerts(uint32_t count);
    void AllocTransformedVerts(uint32_t count);
    void ClearVerts(TTransformedLitVert* vertices, uint32_t count) const;
    TVec3 ToViewport(const TVec3& p) const;

    float mWidth;
    TColor32 mColor;
    TMat4 mWorldView;
    TMat4 mTransform; // world × view × projection
    float mViewportWidth;
    float mViewportHeight;

    static float* msFacing;
    static uint32_t msFacingCapacity;
    static TTransformedLitVert* msOutput;
    static uint32_t msOutputCapacity;
};

} // namespace VT51
