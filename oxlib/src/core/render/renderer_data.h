// TRendererData: the renderer front end's state: frame statistics, the texture binding, the
// viewport and clip stacks, the mode flags, the current effect, the draw cache and the
// renderer lock. Effects that draw by themselves resolve their texture through SetTexture.
#pragma once

#include "ox/color.h"
#include "ox/effect.h"
#include "ox/lighting.h"
#include "ox/mutex.h"
#include "ox/rect.h"
#include "ox/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VT51 {

class TDrawCache;
class TRendererImpl;

class TRendererData
{
public:
    static constexpr int kRingSize = 60;

    TRendererData();
    ~TRendererData();
    TRendererData(const TRendererData&) = delete;
    TRendererData& operator=(const TRendererData&) = delete;

    // The texture to bind for a draw of t: t loaded when it was not; null for a slow texture;
    // an animated texture's current frame (null when it has none). A change of the device texture behind it (the atlas
    // page of a proxy, or any plain texture) flushes the batch first.
    // The answer is the data's own record of it, valid until the next call.
    const TTexturePtr& SetTexture(const TTexturePtr& requested);

    // Frame statistics.
    uint32_t mThrashRing[kRingSize] = {};
    int32_t mRingIndex = 0;
    float mFramesPerSecond = 0.0f;
    float mAverageThrash = 0.0f;
    uint32_t mMaxThrash = 0;
    uint32_t mLastFrameDuration = 0;
    uint32_t mFrameTimeRing[kRingSize] = {};

    TTexturePtr mLastTexture;
    TTexturePtr mCaptureTexture;
    std::vector<TURect> mClipStack;
    std::vector<TRect> mViewportStack;
    // Whether the stacks were empty (no viewport set, no clipping rectangle pushed) when the
    // render target began: they are emptied again when it ends.
    bool mTargetFromNoViewport = false;
    bool mTargetFromNoClip = false;
    int32_t mWidth = 0;
    int32_t mHeight = 0;

    bool mIn2d = false;
    bool mIn3d = false; // no operation sets it; the draw and 2D operations test it
    bool mInDraw = false;
    bool mInRenderTarget = false;
    bool mReportFrameRate = false;
    bool mTraceTextureSwitches = false;
    bool mViewIsIdentity = false;
    bool mWorldIsIdentity = false;
    bool m2dProjectionSet = false;
    bool mDeviceIn2d = false;

    // Of the render state the renderer reads only the ambient colour.
    TColor mAmbientColor{0.0f, 0.0f, 0.0f, -1.0f};
    // The global lights: lit effects hand the enabled ones to the device after their own.
    std::vector<TLight> mLights;

    TDrawCache* mDrawCache = nullptr;
    TMutex mLock;
    std::shared_ptr<TEffect> mCurrentEffect;
    std::shared_ptr<T2dEffect> mDefault2dEffect;
};

} // namespace VT51
