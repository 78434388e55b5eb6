// Taking over a compressed or packed PVR image as the device side of a texture.
#include "gles/gl_state_cache.h"
#include "gles/glestexturedata.h"
#include "gles/pvr_texture.h"

#include <GLES/glext.h>

namespace VT51 {
namespace {

TGLESTextureData::EPixelFormat PixelFormatOf(uint32_t glType, uint32_t glFormat)
{
    switch (glType)
    {
    case GL_UNSIGNED_SHORT_4_4_4_4: return TGLESTextureData::kFormatRGBA4444;
    case GL_UNSIGNED_SHORT_5_5_5_1: return TGLESTextureData::kFormatRGBA5551;
    case GL_UNSIGNED_BYTE: return TGLESTextureData::kFormatRGBA8888;
    case GL_UNSIGNED_SHORT_5_6_5: return TGLESTextureData::kFormatRGB565;
    case 0:
        switch (glFormat)
        {
        case GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG: return TGLESTextureData::kFormatPVRTC2Alpha;
        case GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG: return TGLESTextureData::kFormatPVRTC2;
        case GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG: return TGLESTextureData::kFormatPVRTC4Alpha;
        case GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG: return TGLESTextureData::kFormatPVRTC4;
        default: return TGLESTextureData::kFormatOther;
        }
    default: return TGLESTextureData::kFormatOther;
    }
}

} // namespace

bool TGLESTextureData::PvrLoadImage(const str& fileName, const str& maskName)
{
    // The reader binds its own texture and leaves none bound: the state cache is told first
    // that nothing is bound, so that its idea of the binding stays true afterwards.
    TGlStateCache& cache = TGlStateCache::GetInstance();
    TGLESTextureData* saved = cache.mWantedTexture;
    cache.mWantedTexture = nullptr;
    cache.SynchronizeVtAndGlStates();
    std::unique_ptr<TPVRTexture> pvr =
        TPVRTexture::LoadFromFile(fileName, maskName, IsSlow(), TTexture::GetMaxTextureSize());
    cache.mWantedTexture = saved == this ? nullptr : saved;
    if (!pvr)
        return false;

    DeleteGLTexture();
    FreeSlowPixels();

    mWidth = pvr->GetImageWidth();
    mHeight = pvr->GetImageHeight();
    mInternalWidth = pvr->GetTextureWidth();
    mInternalHeight = pvr->GetTextureHeight();
    SetGLName(pvr->GetGLName());
    SetFlag(kHasAlpha, pvr->HasAlpha());
    mSlowPixels = pvr->TakeMemoryPixels();
    SetFlag(kSlow, mSlowPixels != nullptr);
    mPixelFormat = PixelFormatOf(pvr->GetGLType(), pvr->GetGLFormat());
    // A texture with one level is incomplete under the device's default mip-map filtering:
    // linear filtering and clamping are asked for before its first use.
    SetFilteringMode(1);
    SetTextureMapMode(0, 0);
    return true;
}

} // namespace VT51
