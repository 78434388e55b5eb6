// Textures for drawing tests and benchmarks: a device texture uploaded from 32-bit pixels
// (0xAARRGGBB words, blue byte first in memory), a proxy standing for a rectangle of another
// texture, and an animated texture showing one frame. Header-only so benchmarks can use it.
// They draw only through the renderer: sprite drawing, copies, locks and saves do nothing.
#pragma once

#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/glestexturedata.h"
#include "ox/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VT51::test {

class TTestTexture : public TTexture
{
    OX_CLASS(TTestTexture, TTexture)

    // A texture of width x height with the given pixels (rows top first; empty: no pixels
    // uploaded, as for a render target), loaded at once.
    static std::shared_ptr<TTestTexture> Create(const str& name, uint32_t width, uint32_t height,
                                                const std::vector<uint32_t>& pixels, bool renderTarget = false,
                                                bool slow = false)
    {
        auto texture = std::make_shared<TTestTexture>();
        TGLESTextureData& data = texture->mData;
        data.mName = name;
        data.mWidth = data.mInternalWidth = width;
        data.mHeight = data.mInternalHeight = height;
        data.mFlags = TTextureData::kHasAlpha | (renderTarget ? TTextureData::kRenderTarget : 0) |
                      (slow ? TTextureData::kSlow : 0);
        if (!slow)
        {
            GLuint glName = 0;
            gGl.GenTextures(1, &glName);
            data.SetGLName(glName);
            data.SetFilteringMode(1);
            data.SetTextureMapMode(0, 0);
            // Bound through the state cache so that its idea of the bound texture stays true.
            TGlStateCache& cache = TGlStateCache::GetInstance();
            TGLESTextureData* saved = cache.mWantedTexture;
            cache.mWantedTexture = &data;
            cache.SynchronizeVtAndGlStates();
            gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                           pixels.empty() ? nullptr : pixels.data());
            cache.mWantedTexture = saved;
        }
        texture->SetStatus(kLoaded);
        return texture;
    }

    // A texture of one colour.
    static std::shared_ptr<TTestTexture> Solid(const str& name, uint32_t width, uint32_t height, uint32_t argb)
    {
        return Create(name, width, height, std::vector<uint32_t>(size_t(width) * height, argb));
    }

    uint32_t GetWidth() override { return mData.mWidth; }
    uint32_t GetHeight() override { return mData.mHeight; }
    str GetName() override { return mData.mName; }
    bool IsSlow() override { return mData.IsSlow(); }
    bool IsRenderTarget() override { return mData.IsRenderTarget(); }
    bool HasAlpha() override { return mData.HasAlpha(); }
    using TTexture::DrawSprite;
    void DrawSprite(const TDrawSpec&) override {}
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    bool GetUV(float[4], bool&) override { return false; }
    TTextureData* GetDeviceData() override { return &mData; }
    TGLESTextureData& Data() { return mData; }

private:
    TGLESTextureData mData;
};

// A rectangle {left, top, right, bottom} of a backing texture.
class TTestProxyTexture : public TTexture
{
    OX_CLASS(TTestProxyTexture, TTexture)

    TTestProxyTexture(const TTexturePtr& backing, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : mBacking(backing), mWidth(uint32_t(right - left)), mHeight(uint32_t(bottom - top))
    {
        const float w = float(backing->GetWidth()), h = float(backing->GetHeight());
        mUV[0] = float(left) / w;
        mUV[1] = float(top) / h;
        mUV[2] = float(right - left) / w;
        mUV[3] = float(bottom - top) / h;
        SetStatus(kLoaded);
    }

    uint32_t GetWidth() override { return mWidth; }
    uint32_t GetHeight() override { return mHeight; }
    str GetName() override { return "proxy"; }
    bool IsSlow() override { return mBacking->IsSlow(); }
    bool IsRenderTarget() override { return mBacking->IsRenderTarget(); }
    bool HasAlpha() override { return mBacking->HasAlpha(); }
    using TTexture::DrawSprite;
    void DrawSprite(const TDrawSpec&) override {}
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    bool GetUV(float uv[4], bool& rotated) override
    {
        for (int i = 0; i < 4; ++i)
            uv[i] = mUV[i];
        rotated = false;
        return true;
    }
    TTextureData* GetDeviceData() override { return mBacking->GetDeviceData(); }
    TTexturePtr GetBackingTexture() override { return mBacking; }

private:
    TTexturePtr mBacking;
    uint32_t mWidth, mHeight;
    float mUV[4];
};

// An animated texture whose frame on show is set by the test.
class TTestAnimatedTexture : public TTexture
{
    OX_CLASS(TTestAnimatedTexture, TTexture)

    TTestAnimatedTexture() { SetStatus(kLoaded); }
    void SetFrame(const TTexturePtr& frame) { mFrame = frame; }

    uint32_t GetWidth() override { return mFrame ? mFrame->GetWidth() : 0; }
    uint32_t GetHeight() override { return mFrame ? mFrame->GetHeight() : 0; }
    str GetName() override { return "animated"; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    using TTexture::DrawSprite;
    void DrawSprite(const TDrawSpec&) override {}
    void CopyPixels(int, int, const TRect*, const TTexturePtr&) override {}
    bool Lock(TColor32**, uint32_t*, ELockModes) override { return false; }
    void Unlock() override {}
    void Clear() override {}
    bool Save(const str&, float) override { return false; }
    bool GetUV(float[4], bool&) override { return false; }
    bool IsAnimated() override { return true; }
    TTexturePtr GetCurrentFrame() override { return mFrame; }

private:
    TTexturePtr mFrame;
};

} // namespace VT51::test
