// The atlas build on the loader thread: entries from the sources, pages sized and packed,
// pixels composed in memory (turned where the packer turned them), proxies made, pages written
// and their images kept.
#include "core/atlas/atlas_data.h"

#include "core/render/device_turn.h"
#include "core/texture/texturedata.h"
#include "ox/assetmanager.h"
#include "ox/loader.h"
#include "ox/oxos.h"
#include "ox/proxytexture.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace VT51 {
namespace {

// A page that fails to be made is tried again every millisecond, this many times, before the
// build gives up.
constexpr int kPageAttempts = 500;
// Each growth step of a page side: the twelfth root of 2.
constexpr double kGrowth = 1.0594630943592953;

uint32_t Grown(uint32_t side, uint32_t maxSize)
{
    return std::min(uint32_t(double(side) * kGrowth + 0.5), maxSize);
}

} // namespace

void TTextureImageInfo::Validate()
{
    const int32_t width = mSource ? int32_t(mSource->GetWidth()) : 0;
    const int32_t height = mSource ? int32_t(mSource->GetHeight()) : 0;
    TRect& r = mSourceRect;
    if (r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height)
        return;
    oxWriteDbg(str::getFormatted("Bad TTextureInfo [%s] sourceRect[%d,%d][%d,%d] sourceTexture %d,%d", mName, r.left,
                                 r.top, r.right, r.bottom, width, height));
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width);
    r.bottom = std::min(r.bottom, height);
}

TTextureAtlasData::TTextureAtlasData() = default;

TTextureAtlasData::~TTextureAtlasData()
{
    TScopedMutex guard(mLock);
    mDuplicates.clear();
    mEntries.clear();
    mSavedPages.clear();
}

bool TTextureAtlasData::Abort()
{
    TLoader* loader = TLoader::GetInstance();
    return loader && loader->ExitRequested();
}

void TTextureAtlasData::AddDone(int32_t steps, int32_t margin)
{
    if (mDoneWork.load() < mTotalWork.load() - margin)
        mDoneWork += steps;
}

bool TTextureAtlasData::BuildTextures()
{
    while (!mSourceTextures.empty())
    {
        TTexturePtr texture = mSourceTextures.front();
        mSourceTextures.pop_front();
        if (texture->GetStatus() == TAsset::kNotLoaded && texture->Process())
            texture->SetStatus(TAsset::kLoaded);
        if (texture->GetStatus() != TAsset::kLoaded)
        {
            // Its size and pixels are unknown: nothing to place.
            oxWriteDbg(
                str::getFormatted("TTextureAtlasData::BuildTextures: [%s] did not load; left out", texture->GetName()));
        }
        else
        {
            auto entry = std::make_unique<TTextureImageInfo>();
            entry->mRect = TRect(0, 0, int32_t(texture->GetWidth()), int32_t(texture->GetHeight()));
            entry->mSource = texture;
            entry->mName = texture->GetName();
            entry->mNoRotate = texture->IsNoRotate();
            mEntries.push_back(std::move(entry));
        }
        if (Abort())
            return false;
    }

    for (const TAnimatedTexturePtr& animation : mSourceAnimations)
    {
        if (animation->GetStatus() == TAsset::kNotLoaded && animation->Process())
            animation->SetStatus(TAsset::kLoaded);
        TAnimatedTextureData* data = animation->GetData();
        if (animation->GetStatus() == TAsset::kLoaded && data && !data->mSheet)
        {
            oxWriteDbg(str::getFormatted("TTextureAtlasData::BuildTextures: [%s] has no sheet image; left out",
                                         animation->GetName()));
        }
        else if (animation->GetStatus() == TAsset::kLoaded && data)
        {
            const int frames = animation->GetNumFrames();
            mTotalWork += frames - 1;
            // The frames of this animation that got entries of their own.
            std::vector<TTextureImageInfo*> distinct;
            const str base = TAsset::BaseName(animation->GetName());
            // The frames are read by index: the animation may be on the screen, its current frame
            // the main thread's.
            for (int j = 0; j < frames; ++j)
            {
                const TRect frame = animation->GetFrameRect(j);
                auto entry = std::make_unique<TTextureImageInfo>();
                entry->mRect = TRect(0, 0, frame.right - frame.left, frame.bottom - frame.top);
                entry->mSourceRect = frame;
                entry->mSource = data->mSheet;
                entry->mNoRotate = data->mNoRotate;
                entry->mName = base + str::getFormatted("[%d]", j);
                entry->Validate();
                const auto same = std::find_if(distinct.begin(), distinct.end(), [&](const TTextureImageInfo* e) {
                    return e->mSourceRect == entry->mSourceRect;
                });
                if (same == distinct.end())
                {
                    distinct.push_back(entry.get());
                    mEntries.push_back(std::move(entry));
                }
                else
                {
                    mDuplicates.emplace_back(std::move(entry), *same);
                }
            }
            if (!data->mKeepSurface)
            {
                if (TAssetManager* manager = TAssetManager::GetInstance())
                    manager->BackgroundRelease(data->mSheet);
                data->mSheet.reset();
            }
        }
        AddDone(1, 2);
        if (Abort())
            return false;
    }
    return true;
}

void TTextureAtlasData::DropEntry(size_t index, const char* why)
{
    TTextureImageInfo& entry = *mEntries[index];
    oxWriteDbg(str::getFormatted("TTextureAtlasData::FillBackingTexture: [%s] (%d x %d) %s; left out", entry.mName,
                                 entry.mRect.right - entry.mRect.left, entry.mRect.bottom - entry.mRect.top, str(why)));
    mDuplicates.remove_if([&](const auto& pair) { return pair.second == &entry; });
    if (entry.mSource && !TLoader::IsMainThread())
        HandBackSourceTexture(entry.mSource);
    mEntries.erase(mEntries.begin() + std::ptrdiff_t(index));
}

void TTextureAtlasData::ReorderEntries(const std::vector<TImageInfo*>& order)
{
    // The packer reordered the records; the owning list follows.
    for (auto& entry : mEntries)
        (void)entry.release();
    mEntries.clear();
    for (TImageInfo* info : order)
        mEntries.emplace_back(static_cast<TTextureImageInfo*>(info));
}

bool TTextureAtlasData::FillBackingTexture()
{
    const uint32_t maxSize = uint32_t(std::max(TTexture::GetMaxTextureSize(), 1));
    for (size_t i = mEntries.size(); i-- > 0;)
    {
        const TRect& r = mEntries[i]->mRect;
        if (uint32_t(r.right - r.left) > maxSize || uint32_t(r.bottom - r.top) > maxSize)
            DropEntry(i, "is larger than the largest page");
    }
    if (mEntries.empty())
        return true;

    uint64_t area = 0;
    uint32_t largest = 0;
    for (const auto& entry : mEntries)
    {
        const uint32_t w = uint32_t(entry->mRect.right - entry->mRect.left);
        const uint32_t h = uint32_t(entry->mRect.bottom - entry->mRect.top);
        area += uint64_t(w) * h;
        largest = std::max({largest, w, h});
    }
    const uint32_t side = std::max(uint32_t(std::sqrt(double(area)) + 0.5), largest);
    uint32_t width = side;
    uint32_t height = side ? uint32_t(area / side) : 0;
    if (!std::has_single_bit(side))
    {
        width = 2;
        while (width < side)
            width *= 2;
        height = uint32_t(area / width);
    }
    if (width > maxSize)
        width = height = maxSize;
    width = std::max(width, 32u);
    height = std::max(height, 32u);

    std::vector<TImageInfo*> order;
    int placed = 0;
    for (;;)
    {
        if (Abort())
            return false;
        order.clear();
        for (const auto& entry : mEntries)
            order.push_back(entry.get());
        placed = oxPackRects(TRect(0, 0, int32_t(width), int32_t(height)), &order);
        ReorderEntries(order);
        if (size_t(placed) == mEntries.size() || height >= maxSize)
            break;
        if (width <= height)
            width = Grown(width, maxSize);
        else
            height = Grown(height, maxSize);
        // The next try starts from the images' own sizes.
        for (const auto& entry : mEntries)
        {
            if (!entry->mRotated)
                continue;
            TRect& r = entry->mRect;
            r = TRect(r.top, r.left, r.bottom, r.right);
            entry->mRotated = false;
        }
    }
    if (placed == 0)
    {
        // Nothing fits even the tallest page: give up the largest image (the first to fail)
        // so that the next page can take the rest.
        DropEntry(0, "fits no page");
        return true;
    }
    AddDone(1, 2);

    // The page is composed in memory and written to the device whole before any of its images
    // is registered: until then a look-up of an image's name still answers its own file, so
    // a page is never drawn half-written.
    TPageImage image(width, height);
    if (image.pixels.empty())
    {
        oxWriteDbg(str::getFormatted(
            "TTextureAtlasData::FillBackingTexture: Error! No memory for a %d x %d page; giving up the build", width,
            height));
        return false;
    }
    TTexturePtr page = MakePage(width, height);
    if (!page)
        return false;
    mPages.push_back(page);
    // The main thread draws on while the page's pixels are composed.
    EndDeviceTurn();
    int composed = 0;
    bool aborted = false;
    while (composed < placed && !aborted)
    {
        TTextureImageInfo& entry = *mEntries[size_t(composed)];
        entry.Validate();
        CopyEntryPixels(entry, image);
        if (!TLoader::IsMainThread())
            HandBackSourceTexture(entry.mSource);
        entry.mSource.reset();
        ++composed;
        AddDone(1, 1);
        aborted = Abort();
    }
    WritePage(page, image);
    // The main thread's context draws the page once its images are found: the strips are sent
    // to the device first.
    if (!TLoader::IsMainThread())
        FlushDeviceCommands();
    std::vector<TProxyTexturePtr> made;
    for (int i = 0; i < composed; ++i)
        MakeProxies(*mEntries[size_t(i)], page, made);
    // A proxy is published whole: a draw that finds it batches it by its visible part, which,
    // with the whole page composed, is known now.
    for (const TProxyTexturePtr& proxy : made)
    {
        proxy->SetVisibleRect(VisiblePart(image, proxy->GetRect()));
        proxy->Publish();
        mProxies.push_back(proxy);
    }
    mSavedPages.push_back(std::move(image.pixels));
    mEntries.erase(mEntries.begin(), mEntries.begin() + composed);
    return !aborted;
}

TTexturePtr TTextureAtlasData::MakePage(uint32_t width, uint32_t height)
{
    for (int attempt = 1;; ++attempt)
    {
        // Not cleared: every pixel is written when the page is saved.
        if (TTexturePtr page =
                TSurfaceTexture::Create(width, height, true, TTexture::kTexturePlain, true, false, str()))
            return page;
        if (Abort())
            return nullptr;
        if (attempt >= kPageAttempts)
        {
            oxWriteDbg(
                str::getFormatted("TTextureAtlasData::FillBackingTexture: Error! A %d x %d page could not be made; "
                                  "giving up the build",
                                  width, height));
            return nullptr;
        }
        oxSleep(1);
    }
}

void TTextureAtlasData::CopyEntryPixels(const TTextureImageInfo& entry, TPageImage& image)
{
    const TRect& placed = entry.mRect;
    TRect source = entry.mSourceRect;
    if (source.right == 0)
    {
        source = entry.mRotated ? TRect(0, 0, placed.bottom - placed.top, placed.right - placed.left)
                                : TRect(0, 0, placed.right - placed.left, placed.bottom - placed.top);
    }
    if (entry.mRotated)
        CopyPixelsRotated(placed.left, placed.top, image, source, entry.mSource);
    else
        CopyPixelsUpright(placed.left, placed.top, image, source, entry.mSource);
}

void TTextureAtlasData::MakeProxies(TTextureImageInfo& entry, const TTexturePtr& page,
                                    std::vector<TProxyTexturePtr>& made)
{
    if (TProxyTexturePtr proxy =
            TProxyTexture::Make(TAsset::RemoveFlags(entry.mName, "slow,proxyload"), entry.mRect, page, entry.mRotated))
        made.push_back(proxy);
    for (auto it = mDuplicates.begin(); it != mDuplicates.end();)
    {
        if (it->second != &entry)
        {
            ++it;
            continue;
        }
        if (TProxyTexturePtr proxy = TProxyTexture::Make(TAsset::RemoveFlags(it->first->mName, "slow,proxyload"),
                                                         entry.mRect, page, entry.mRotated))
            made.push_back(proxy);
        it = mDuplicates.erase(it);
    }
}

std::vector<TTexturePtr> TTextureAtlasData::FramesOf(const TAnimatedTexturePtr& animation,
                                                     const std::map<str, TTexturePtr>& proxiesByName)
{
    const TAnimatedTextureData* data = animation->GetData();
    const str base = TAsset::BaseName(animation->GetName());
    std::vector<TTexturePtr> frames(data ? size_t(data->GetFrameCount()) : 0);
    for (size_t j = 0; j < frames.size(); ++j)
    {
        const auto mine = proxiesByName.find(base + str::getFormatted("[%d]", int(j)));
        if (mine != proxiesByName.end())
            frames[j] = mine->second;
    }
    return frames;
}

void TTextureAtlasData::WritePage(const TTexturePtr& page, const TPageImage& image)
{
    if (!WritePagePixels(page, image.pixels))
        oxWriteDbg(str::getFormatted(
            "TTextureAtlasData: page %d could not be written; its saved copy is kept for restoring it",
            int(mPages.size())));
}

} // namespace VT51
