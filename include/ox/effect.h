// Render-state effects: the shared objects that carry the render state of a draw. The
// renderer keeps one current effect; every vertex draw walks the chain that starts there and
// lets each effect commit its state to the device renderer (the vertices then go into the
// draw-batching cache) or draw the vertices itself. All 2D drawing uses the renderer's one
// shared T2dEffect, whose texture and blend mode sprites change. 3D effects derive from these
// (ox/effect3d.h); model files describe effect chains as records that TEffect::Create builds.
#pragma once

#include "ox/classid.h"
#include "ox/renderer.h"
#include "ox/texture.h"

#include <cstdint>
#include <memory>

namespace VT51 {

class TRendererImpl;
class TRendererData;
class TEffect;
using TEffectPtr = std::shared_ptr<TEffect>;

} // namespace VT51

namespace VtProtoBuf {
class Effect;
}

namespace VT51 {

class TEffect : public TOxObject, public std::enable_shared_from_this<TEffect>
{
    OX_DYNAMIC_CLASS(TEffect, TOxObject)

    enum EBlendMode : int32_t
    {
        kBlendAlpha = 0,
        kBlendOpaque = 1,
        kBlendAdditiveAlpha = 2,
        kBlendSubtractive = 3,
        kBlendMultiplicative = 4,
        kBlendCopy = 5,
        kBlendAdditive = 6,
    };
    // The mode of a model-file record that names none (or one this engine lacks).
    static constexpr int32_t kNoMode = -1;
    enum ECullMode : int32_t
    {
        kCullNone = 1,
        kCullCounterClockwise = 2, // culling on, counter-clockwise front faces
        kCullClockwise = 3,        // culling on, clockwise front faces (any other value too)
    };

    TEffect() = default;
    // Copies every field, the dirty flag included; the next effect is shared, not cloned.
    TEffect(const TEffect& other) = default;
    TEffect& operator=(const TEffect&) = delete;
    ~TEffect() override = default;

    virtual std::shared_ptr<TEffect> Clone() const;
    // Applies the state to the device renderer; true: the renderer appends the vertices to the
    // draw cache; false: the renderer calls Draw instead.
    virtual bool Commit(TRendererImpl* device, TRendererData* data);
    // Draws the vertices itself (for effects whose Commit answers false); nothing here.
    virtual void Draw(TRendererData* data, TRenderer::EDrawType type, const TVertexSet& set, const uint16_t* indices,
                      int count);
    // True (clearing the flag) when this effect changed since the last call; otherwise the
    // next effect's answer, false at the end of the chain.
    virtual bool CheckDirty();
    virtual void Set3dDefaults();
    // By reference: the renderer reads it for every draw, and a copy would touch the
    // texture's reference count each time.
    virtual const TTexturePtr& GetTexture() const;
    // Model-file records. The writer fills the record of this class and its bases, and the
    // next effect's as a nested record. The reader assigns every field its class keeps (absent
    // ones take their record defaults, so a record without render states leaves depth and
    // colour writes off and both modes -1) and builds the next effect when the record names
    // one. baseName is the model file's name without extension: textures are looked up
    // beside it.
    virtual void CopyToP3dEffect(VtProtoBuf::Effect& record) const;
    virtual void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record);

    // The effect a record describes, read from it: inking before toon before lit 3D before
    // 2D; a record of only the textured part or of nothing gives none (the first with a
    // debug line), one of only the render states a plain TEffect.
    static TEffectPtr Create(const str& baseName, const VtProtoBuf::Effect& record);

    // Stores the mode; opaque and copy also switch alpha testing off (dirty when that changed).
    // A new blend mode alone is not a dirty change: each batch of the renderer's draw cache
    // keeps the blend mode it was drawn with, as it keeps its texture.
    void SetBlendMode(int32_t mode);
    int32_t GetBlendMode() const { return mBlendMode; }
    // Each setter marks the effect dirty only when the value changes.
    void SetCullMode(int32_t mode) { Update(mCullMode, mode); }
    int32_t GetCullMode() const { return mCullMode; }
    void SetColorWrite(bool on) { Update(mColorWrite, on); }
    bool GetColorWrite() const { return mColorWrite; }
    void SetAlphaWrite(bool on) { Update(mAlphaWrite, on); }
    bool GetAlphaWrite() const { return mAlphaWrite; }
    void SetDepthTest(bool on) { Update(mDepthTest, on); }
    bool GetDepthTest() const { return mDepthTest; }
    void SetDepthWrite(bool on) { Update(mDepthWrite, on); }
    bool GetDepthWrite() const { return mDepthWrite; }
    // 0 switches alpha testing off; t passes fragments whose alpha is at least t / 255.
    void SetAlphaTest(uint8_t threshold) { Update(mAlphaTest, threshold); }
    uint8_t GetAlphaTest() const { return mAlphaTest; }
    void SetNext(const std::shared_ptr<TEffect>& next) { mNext = next; }
    const std::shared_ptr<TEffect>& GetNext() const { return mNext; }
    bool IsDirty() const { return mDirty; }

protected:
    // Takes the value and marks the effect dirty when it differs from the field.
    template <class T>
    void Update(T& field, const T& value)
    {
        if (field != value)
        {
            field = value;
            mDirty = true;
        }
    }

private:
    std::shared_ptr<TEffect> mNext;
    int32_t mBlendMode = kBlendAlpha;
    int32_t mCullMode = kCullNone;
    bool mColorWrite = true;
    bool mAlphaWrite = true;
    bool mDepthTest = false;
    bool mDepthWrite = false;
    uint8_t mAlphaTest = 0;
    // A new effect starts clean: making it current flushes the batch anyway.
    bool mDirty = false;
};

class TBasicEffect : public TEffect
{
    OX_DYNAMIC_CLASS(TBasicEffect, TEffect)

    enum EFilteringMode : int32_t
    {
        kFilterNearest = 0,
        kFilterLinear = 1
    };
    enum ETextureMapMode : int32_t
    {
        kMapClamp = 0,
        kMapRepeat = 1,
        kMapMirror = 2
    };

    TBasicEffect() = default;
    TBasicEffect(const TBasicEffect& other) = default;

    std::shared_ptr<TEffect> Clone() const override;
    bool Commit(TRendererImpl* device, TRendererData* data) override;
    void Set3dDefaults() override;
    const TTexturePtr& GetTexture() const override { return mTexture; }
    void CopyToP3dEffect(VtProtoBuf::Effect& record) const override;
    void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record) override;

    // Not a dirty change: a new texture reaches the batch through the renderer's binding.
    void SetTexture(const TTexturePtr& texture) { mTexture = texture; }
    void SetFilteringMode(int32_t mode) { Update(mFilteringMode, mode); }
    int32_t GetFilteringMode() const { return mFilteringMode; }
    void SetTextureMapMode(int32_t modeU, int32_t modeV)
    {
        Update(mMapModeU, modeU);
        Update(mMapModeV, modeV);
    }
    int32_t GetTextureMapModeU() const { return mMapModeU; }
    int32_t GetTextureMapModeV() const { return mMapModeV; }

private:
    TTexturePtr mTexture;
    int32_t mFilteringMode = kFilterLinear;
    int32_t mMapModeU = kMapClamp;
    int32_t mMapModeV = kMapClamp;
};

class T2dEffect : public TBasicEffect
{
    OX_DYNAMIC_CLASS(T2dEffect, TBasicEffect)

    T2dEffect() = default;
    T2dEffect(const T2dEffect& other) = default;

    static std::shared_ptr<T2dEffect> Create();
    std::shared_ptr<TEffect> Clone() const override;
    void CopyToP3dEffect(VtProtoBuf::Effect& record) const override;
    void SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record) override;
};

} // namespace VT51
