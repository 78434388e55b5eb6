// TAnimatedTexture: the load step (file, sheet image, frame textures). Runs on the loader
// thread, or on a thread that waits for the texture.
#include "ox/animatedtexture.h"

#include "ox/assetmanager.h"
#include "ox/proxytexture.h"
#include "ox/surfacetexture.h"

#include <algorithm>

namespace VT51 {

namespace {

// "<base name>[<index>]": the name of a frame texture.
str FrameTextureName(const str& assetName, int index)
{
    return str::getFormatted("%s[%d]", TAsset::BaseName(assetName), index);
}

} // namespace

bool TAnimatedTexture::Process()
{
    if (!ParseAnimation(mImageOverride, str()))
        return false;
    if (!LoadTextures())
        return false;
    if (!HasFlag("proxyload"))
    {
        // Without a sheet the frames are the proxies an atlas made.
        if (mData->mSheet)
            mData->CreateProxyTextures();
        else
            mData->RegisterTextures();
    }
    return true;
}

bool TAnimatedTexture::LoadTextures()
{
    TAnimatedTextureData& data = *mData;
    // Frame textures registered by someone else than this texture come from an atlas: there is
    // no sheet to load. Our own, from an earlier load, are made again from a fresh sheet.
    TAssetManager* manager = TAssetManager::GetInstance();
    if (TAssetPtr first = manager ? manager->GetAsset(FrameTextureName(data.mAssetName, 0)) : nullptr)
    {
        const bool ours = !data.mFrameTextures.empty() && data.mFrameTextures.front() == first;
        if (!ours)
        {
            data.mSheet.reset();
            return true;
        }
    }

    str image = data.mImageName;
    str options;
    const int question = image.find(uint32_t('?'));
    if (question >= 0)
    {
        options = str(",") + image.substr(question + 1);
        image = image.substr(0, question);
    }

    // The sheet (and its mask) beside the animation's file, else under the names as given. The
    // folder is only looked into, so that a sheet found elsewhere is not reported missing.
    TTexturePtr sheet;
    if (data.mMaskName.empty())
    {
        const str beside = data.mFolder + image + "?noqueue" + options;
        const bool isBeside = !TSurfaceTexture::Find(beside).empty();
        sheet = TSurfaceTexture::Get(isBeside ? beside : image + "?noqueue" + options, false);
    }
    else
    {
        const str beside = data.mFolder + image + "?alpha,noqueue" + options;
        const str maskBeside = data.mFolder + data.mMaskName;
        const bool isBeside = !TSurfaceTexture::Find(beside).empty() && !TSurfaceTexture::Find(maskBeside).empty();
        sheet = isBeside ? TSurfaceTexture::GetMerged(beside, maskBeside, false)
                         : TSurfaceTexture::GetMerged(image + "?alpha,noqueue" + options, data.mMaskName, false);
    }
    if (!sheet || !sheet->Process())
        return false;
    sheet->SetStatus(kLoaded);
    data.mHasAlpha = sheet->HasAlpha();
    data.mSheet = sheet;
    return true;
}

void TAnimatedTextureData::CreateProxyTextures()
{
    mFrameTextures.clear();
    mFrameTextures.reserve(mFrames.size());
    for (size_t i = 0; i < mFrames.size(); ++i)
    {
        const TAnimationFrame& frame = mFrames[i];
        const TRect rect(frame.mX, frame.mY, frame.mX + frame.mW, frame.mY + frame.mH);
        mFrameTextures.push_back(TProxyTexture::Create(FrameTextureName(mAssetName, int(i)), rect, mSheet, false));
    }
}

void TAnimatedTextureData::RegisterTextures()
{
    mFrameTextures.clear();
    mFrameTextures.reserve(mFrames.size());
    for (size_t i = 0; i < mFrames.size(); ++i)
        mFrameTextures.push_back(TProxyTexture::Get(FrameTextureName(mAssetName, int(i))));
}

void TAnimatedTexture::Release()
{
    if (mData->mSheet)
        mData->mSheet->Release();
}

void TAnimatedTexture::Restore()
{
    if (mData->mSheet)
        mData->mSheet->Restore();
}

} // namespace VT51
