#include "gles/glestexturedata.h"

#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"
#include "gles/gl_utils.h"
#include "ox/oxos.h"
#include "ox/str.h"

#include <EGL/egl.h>

namespace VT51 {

TGLESTextureData* TGLESTextureData::msOldestTexture = nullptr;
TGLESTextureData* TGLESTextureData::msMostRecentTexture = nullptr;

namespace {

int32_t GlTexParamToIdx(GLenum name)
{
    switch (name) {
    case GL_TEXTURE_MAG_FILTER: return TGLESTextureData::kMagFilter;
    case GL_TEXTURE_MIN_FILTER: return TGLESTextureData::kMinFilter;
    case GL_TEXTURE_WRAP_S: return TGLESTextureData::kWrapS;
    case GL_TEXTURE_WRAP_T: return TGLESTextureData::kWrapT;
    default:
        oxWriteDbg(str::getFormatted("Illegal enum %d requested in GlTexParamToIdx", int(name)));
        return -1;
    }
}

constexpr GLenum kParamNames[TGLESTextureData::kTexParamCount] = {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER,
                                                                  GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T};

// GL wrap value of an effect map mode, or 0 for a mode that changes nothing.
GLint WrapOfMapMode(int mode)
{
    switch (mode) {
    case 0: return GL_CLAMP_TO_EDGE;
    case 1: return GL_REPEAT;
    case 2: return GL_MIRRORED_REPEAT_OES;
    default: return 0;
    }
}

} // namespace

TGLESTextureData::TGLESTextureData()
{
    for (int i = 0; i < kTexParamCount; ++i)
        mWanted[i] = mApplied[i] = kUnknownParam;
}

TGLESTextureData::~TGLESTextureData()
{
    RemoveFromLRUCache();
    // Only a thread with a current context can reach the device; without one the context that
    // owned the texture is gone and took the texture with it.
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        if (TGlStateCache* cache = TGlStateCache::GetExistingInstance())
            cache->ForgetTexture(this);
        if (mGLName != 0)
            gGl.DeleteTextures(1, &mGLName);
    }
    mGLName = 0;
}

void TGLESTextureData::SetTexParameter(GLenum name, GLint value)
{
    const int32_t index = GlTexParamToIdx(name);
    if (index >= 0)
        mWanted[index] = value;
}

void TGLESTextureData::SetFilteringMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    const GLint filter = mode == 0 ? GL_NEAREST : GL_LINEAR;
    SetTexParameter(GL_TEXTURE_MIN_FILTER, filter);
    SetTexParameter(GL_TEXTURE_MAG_FILTER, filter);
}

void TGLESTextureData::SetTextureMapMode(int modeU, int modeV)
{
    if (const GLint wrap = WrapOfMapMode(modeU))
        SetTexParameter(GL_TEXTURE_WRAP_S, wrap);
    if (const GLint wrap = WrapOfMapMode(modeV))
        SetTexParameter(GL_TEXTURE_WRAP_T, wrap);
}

void TGLESTextureData::UpdateTextureSettings()
{
    for (int i = 0; i < kTexParamCount; ++i) {
        if (mWanted[i] != mApplied[i] && mWanted[i] != kUnknownParam) {
            gGl.TexParameteri(GL_TEXTURE_2D, kParamNames[i], mWanted[i]);
            mApplied[i] = mWanted[i];
        }
    }
}

void TGLESTextureData::ActivateTexture(bool enableTexturing)
{
    if (enableTexturing)
        gGl.Enable(GL_TEXTURE_2D);
    gGl.BindTexture(GL_TEXTURE_2D, mGLName);
}

void TGLESTextureData::DeactivateTexture()
{
    gGl.BindTexture(GL_TEXTURE_2D, 0);
    gGl.Disable(GL_TEXTURE_2D);
}

void TGLESTextureData::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, const TColor& color)
{
    TRect rect;
    rect.Intersect(TRect(left, top, right, bottom), TRect(0, 0, int32_t(mWidth), int32_t(mHeight)));
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    TColor fill = color;
    if (!HasAlpha())
        fill.a = 1.0f;
    if (IsSlow()) {
        if (!mSlowPixels)
            return;
        const TColor32 word(fill);
        for (int32_t y = rect.top; y < rect.bottom; ++y)
            for (int32_t x = rect.left; x < rect.right; ++x)
                mSlowPixels[size_t(y) * mInternalWidth + size_t(x)] = word;
        return;
    }
    FillRectWithColor(rect, fill);
}

void TGLESTextureData::FillRectWithColor(const TRect& rect, const TColor& color)
{
    TGlStateCache& cache = TGlStateCache::GetInstance();
    const TRect whole(0, 0, int32_t(mInternalWidth), int32_t(mInternalHeight));
    cache.mRenderTargetStack.push_back(this);
    cache.mViewportStack.push_back(whole);
    cache.mScissorStack.push_back(whole);
    cache.PushOrtho(0.0f, float(mInternalWidth), 0.0f, float(mInternalHeight), -1.0f, 1.0f);
    cache.mModelviewStack.push_back(TMat4());
    const bool colorWrite = cache.mWantedColorWrite, alphaWrite = cache.mWantedAlphaWrite;
    cache.mWantedColorWrite = cache.mWantedAlphaWrite = true;
    const TColor32 savedColor = cache.mWantedColor;
    cache.mWantedColor = TColor32(color);
    TGLESTextureData* savedTexture = cache.mWantedTexture;
    cache.mWantedTexture = nullptr;

    GL::DrawRect(int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom));

    cache.mWantedTexture = savedTexture;
    cache.mWantedColor = savedColor;
    cache.mWantedColorWrite = colorWrite;
    cache.mWantedAlphaWrite = alphaWrite;
    cache.mModelviewStack.pop_back();
    cache.mProjectionStack.pop_back();
    cache.mScissorStack.pop_back();
    cache.mViewportStack.pop_back();
    cache.mRenderTargetStack.pop_back();
}

void TGLESTextureData::SetMostRecentTexture()
{
    if (msMostRecentTexture == this)
        return;
    RemoveFromLRUCache();
    mNextOlder = msMostRecentTexture;
    mNextMoreRecent = nullptr;
    if (msMostRecentTexture)
        msMostRecentTexture->mNextMoreRecent = this;
    msMostRecentTexture = this;
    if (!msOldestTexture)
        msOldestTexture = this;
    mInLRU = true;
}

void TGLESTextureData::RemoveFromLRUCache()
{
    if (!mInLRU)
        return;
    if (msOldestTexture == this)
        msOldestTexture = mNextMoreRecent;
    if (msMostRecentTexture == this)
        msMostRecentTexture = mNextOlder;
    if (mNextMoreRecent)
        mNextMoreRecent->mNextOlder = mNextOlder;
    if (mNextOlder)
        mNextOlder->mNextMoreRecent = mNextMoreRecent;
    mNextMoreRecent = mNextOlder = nullptr;
    mInLRU = false;
}

} // namespace VT51
