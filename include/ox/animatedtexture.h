// TAnimatedTexture: the texture asset of a frame animation - frames cut from one sheet image
// (each with its rectangle, registration point, optional affine transform, alpha and named
// anchor points) and named key-framed timelines (ox/animation2d.h) that say which frame shows
// when.
//
// An animated texture never draws itself: it holds a current frame and hands every draw,
// pixel copy, lock and size query to that frame's texture, a proxy texture over the sheet (or
// over an atlas page). Several sprites may share one animated texture; each sets the current
// frame right before it draws (see ox/animatedsprite.h).
//
// Files: "walk.xml" (XML), "walk.ani" (binary, magic "aniF") and, when the configuration value
// "animreadoldscript" is enabled, the older binary "walk.anm". Get("anims/walk") finds
// "anims/walk.xml", else "anims/walk.ani". Flags after "?": "keepsurface" (keep the sheet after
// an atlas copied the frames), "proxyload" (load only when first needed; the frames come from
// an atlas), "norotate" (atlas: never pack the frames turned), "image=<file>" (use another sheet
// image from the animation's folder), "mask=<file>" (alpha from the red channel of that image).
//
//   TAnimatedTexturePtr walk = TAnimatedTexture::Get("anims/walk", true);
//   int x, y;
//   if (walk->GetAnchorPoint(3, "hand", &x, &y)) ...
#pragma once

#include "ox/animation2d.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VT51 {

struct TAnimationAnchor
{
    str mName;
    int32_t mX = 0;
    int32_t mY = 0;

    bool operator==(const TAnimationAnchor& other) const
    {
        return mName == other.mName && mX == other.mX && mY == other.mY;
    }
};

struct TAnimationFrame
{
    // Value of mXform[0] that marks a frame without a transform of its own.
    static constexpr float kNoTransform = -10000000.0f;

    str mName;
    int32_t mX = 0, mY = 0; // top-left corner in the sheet, pixels
    int32_t mW = 0, mH = 0;
    int32_t mRegX = 0, mRegY = 0; // the frame point placed at the draw origin
    std::vector<TAnimationAnchor> mAnchors;
    float mXform[6] = {kNoTransform, 0, 0, 0, 0, 0}; // a, b, c, d, tx, ty
    float mAlpha = 1.0f;

    bool HasTransform() const { return mXform[0] != kNoTransform; }
    bool operator==(const TAnimationFrame& other) const;
};

// Everything read from an animation file and the textures made for it. Separate from the
// texture so that the atlas builder can read and fill it directly.
class TAnimatedTextureData
{
public:
    explicit TAnimatedTextureData(const str& assetName) : mAssetName(assetName) {}

    int32_t GetFrameCount() const { return int32_t(mFrames.size()); }
    bool IsValidFrame(int index) const { return index >= 0 && index < GetFrameCount(); }
    // Empties the frames and the widest and tallest frame sizes.
    void ClearFrames();
    // Appends a frame, keeping the widest and tallest frame sizes.
    void AddFrame(const TAnimationFrame& frame);

    // One proxy texture per frame cut from the sheet, registered as "<base name>[<index>]".
    void CreateProxyTextures();
    // The frame proxies an atlas registered under "<base name>[<index>]".
    void RegisterTextures();

    str mSequenceName;
    str mSource;
    str mAssetName; // flags included
    str mImageName; // relative to the folder; may carry texture flags after "?"
    str mMaskName;
    str mFolder; // the asset name's folder, with its trailing "/" or "\"
    str mScript; // old animation script text ("animreadoldscript" only)
    int32_t mWidestFrame = 0;
    int32_t mTallestFrame = 0;
    int32_t mCurrentFrame = 0; // -1 draws nothing
    int32_t mImageRegX = 0, mImageRegY = 0;
    int32_t mImageWidth = 0, mImageHeight = 0;
    std::vector<TAnimationFrame> mFrames;
    std::vector<TTexturePtr> mFrameTextures;
    bool mHasAlpha = false;
    bool mNoRotate = false;
    bool mKeepSurface = false;
    TTexturePtr mSheet;
    std::map<str, TKeyFramedAnimationPtr> mTimelines;
};

class TAnimatedTexture : public TTexture
{
    OX_CLASS(TAnimatedTexture, TTexture)

    // Use Get; a texture made directly is neither registered nor loaded.
    explicit TAnimatedTexture(const str& name);
    ~TAnimatedTexture() override;

    // The animated texture of a name (see the file comment); a live one is answered as it is.
    // Empty when the name resolves to no file or a "mask=" image does not exist.
    static TAnimatedTexturePtr Get(const str& name, bool loadNow);
    // The file to read for a name, flags kept ("Walk?slow" -> "walk.xml?slow"), or empty.
    static str Find(const str& name);
    static TAnimatedTexturePtr InternalGet(const str& name);
    static TAnimatedTexturePtr InternalNew(const str& name, bool loadNow);

    // Loads at once when not loaded yet; the accessors that need frames call it.
    void LoadNow();
    // Ignores indices below -1 and not below the frame count; -1 draws nothing.
    void SetCurrentFrame(int index);
    int GetCurrentFrameIndex() const { return mData->mCurrentFrame; }
    int GetNumFrames();
    // {x, y, x + w, y + h} of the frame in the sheet; zeros for an invalid index.
    TRect GetFrameRect(int index);
    // The frame's registration point; (0, 0) for an invalid index.
    TPoint GetRegistrationPoint(int index);
    // The first anchor of exactly that name in the frame; x and y are written when not null.
    bool GetAnchorPoint(int frame, const str& name, int* x, int* y);
    // The timeline of exactly that name, or empty.
    TKeyFramedAnimationPtr Get2dAnimation(const str& name);
    // The texture of the current frame, or empty when the current frame is not a frame.
    TTexturePtr GetCurrentFrameTexture();
    TAnimatedTexturePtr GetRef() { return TAsset::GetCast<TAnimatedTexture>(); }
    // The current frame's own transform and alpha (and whether it has a transform).
    const TAnimationFrame* GetFrame(int index) const;
    TAnimatedTextureData* GetData() const { return mData.get(); }
    // Makes the timeline "main": every frame in turn, 50 ms each.
    void SetDefaultTimeline();

    // --- reading ---
    // Chooses the file for the asset name and reads it; a non-empty image or mask name given
    // here replaces the one the file names.
    bool ParseAnimation(const str& imageName, const str& maskName);
    bool ParseFromXML(const str& fileName);
    bool ParseFromANI(const str& fileName);
    bool ParseFromANM(const str& fileName);
    // Loads the sheet image (or finds the frames an atlas made).
    bool LoadTextures();

    // TAsset
    void Release() override;
    void Restore() override;
    bool Process() override;

    // TTexture
    void DrawSprite(float x, float y, float alpha = 1.0f, float scale = 1.0f, float rotation = 0.0f,
                    unsigned flags = 0) override;
    void DrawSprite(const TDrawSpec& spec) override;
    void CopyPixels(int x, int y, const TRect* source, const TTexturePtr& destination) override;
    bool Lock(TColor32** pixels, uint32_t* pitch, ELockModes mode) override;
    void Unlock() override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    str GetName() override { return mData->mAssetName; }
    bool IsSlow() override;
    bool IsRenderTarget() override;
    bool HasAlpha() override;
    void Clear() override;
    bool Save(const str& fileName, float quality) override;
    bool IsRotated() override;
    bool IsNoRotate() override { return mData->mNoRotate; }
    bool GetUV(float[4], bool&) override { return false; }
    bool IsAnimated() override { return true; }
    TTexturePtr GetCurrentFrame() override { return GetCurrentFrameTexture(); }

private:
    bool HasFlag(const char* flag) const;
    // Where Lock, Unlock, Save and Clear go: the sheet, else the current frame's texture.
    TTexturePtr PixelTarget() const;
    // Stores a parsed timeline under its name, owned by this texture.
    void AddTimeline(const TKeyFramedAnimationPtr& timeline);

    std::unique_ptr<TAnimatedTextureData> mData;
    TTexturePtr mLockedTexture; // the texture a successful Lock went to, until Unlock
    str mImageOverride;         // the flag "image=": a sheet image replacing the file's
};

} // namespace VT51
