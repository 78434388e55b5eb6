/*
 * Holds render state as plain values and writes it to the device only on Commit. A derived Commit
 * sets its own sampling state first, then ends in the base one, whose result it returns.
 */
#include "ox/effect.h"

#include "gles/renderer_impl.h"

namespace VT51 {

// ---- TEffect ----

std::shared_ptr<TEffect> TEffect::Clone() const
{
    // Each class overrides this with its own type; inheriting it would slice the copy down to
    // TEffect.
    return std::make_shared<TEffect>(*this);
}

bool TEffect::Commit(TRendererImpl* device, TRendererData*)
{
    device->SetBlendMode(mBlendMode);
    device->SetColorWrite(mColorWrite);
    device->SetAlphaWrite(mAlphaWrite);
    device->SetAlphaTest(mAlphaTest);
    device->SetCullMode(mCullMode);
    device->SetZBufferTest(mDepthTest);
    device->SetZBufferWrite(mDepthWrite);
    return true;
}

const TTexturePtr& TEffect::GetTexture() const
{
    // Static because a reference is returned: a local null pointer would dangle.
    static const TTexturePtr sNone;
    return sNone;
}

void TEffect::Draw(TRendererData*, TRenderer::EDrawType, const TVertexSet&, const uint16_t*, int) {}

bool TEffect::CheckDirty()
{
    // Stops at the first dirty effect, so later ones keep their flags: with two dirty in a chain,
    // successive calls give true, true, false.
    if (mDirty)
    {
        mDirty = false;
        return true;
    }
    return mNext ? mNext->CheckDirty() : false;
}

void TEffect::Set3dDefaults()
{
    SetCullMode(kCullClockwise);
    SetDepthTest(true);
    SetDepthWrite(true);
}

void TEffect::SetBlendMode(int32_t mode)
{
    mBlendMode = mode;
    // Switching to another mode later does not bring the previous alpha test value back.
    if (mode == kBlendOpaque || mode == kBlendCopy)
        Update(mAlphaTest, uint8_t(0));
}

// ---- TBasicEffect ----

std::shared_ptr<TEffect> TBasicEffect::Clone() const
{
    return std::make_shared<TBasicEffect>(*this);
}

bool TBasicEffect::Commit(TRendererImpl* device, TRendererData* data)
{
    device->SetFilteringMode(mFilteringMode);
    device->SetTextureMapMode(mMapModeU, mMapModeV, 0);
    return TEffect::Commit(device, data);
}

void TBasicEffect::Set3dDefaults()
{
    SetTextureMapMode(kMapRepeat, kMapRepeat);
    TEffect::Set3dDefaults();
}

// ---- T2dEffect ----

std::shared_ptr<T2dEffect> T2dEffect::Create()
{
    return std::make_shared<T2dEffect>();
}

std::shared_ptr<TEffect> T2dEffect::Clone() const
{
    return std::make_shared<T2dEffect>(*this);
}

} // namespace VT51
