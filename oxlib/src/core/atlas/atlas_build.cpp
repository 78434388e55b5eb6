// The atlas build on the loader thread: entries from the sources, pages sized and packed,
// pixels copied in (turned where the packer turned them), proxies made, pages saved.
#include "core/atlas/atlas_data.h"

#include "ox/assetmanager.h"
#include "ox/loader.h"
#include "ox/oxos.h"
#include "ox/proxytexture.h"
#include "ox/renderer.h"
#include "ox/strformat.h"
#include "ox/surfacetexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace VT51 {
namespace {

// A page that fails to be made is tried again every millisecond, this many times, before the
// build gives up.
constexpr int kPageAttempts = 500;
// Each growth step of a page side: the twelfth root of 2.
constexpr double kGrowth = 1.0594630943592953;

bool IsPowerOfTwo(uint32_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

// Source textures built off the main thread are handed back so that their last reference
// goes on the main thread.
bool OffMainThread()
{
    if (oxThreadId() != 0)
        return true;
    TLoader* loader = TLoader::GetInstance();
    return loader && loader->IsLoaderThread();
}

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
    while (!mSourceTextures.empty()) {
        TTexturePtr texture = mSourceTextures.front();
        mSourceTextures.pop_front();
        if (texture->GetStatus() == TAsset::eNotLoaded && texture->Process())
            texture->SetStatus(TAsset::eLoaded);
        if (texture->GetStatus() != TAsset::eLoaded) {
            // Its size and pixels are unknown: nothing to place.
            oxWriteDbg(str::getFormatted("TTextureAtlasData::BuildTextures: [%s] did not load; left out", texture->GetName()));
        } else {
            auto entry = std::make_unique<TTextureImageInfo>();
            entry->mRect = TRect(0, 0, int32_t(texture->GetWidth()), int32_t(texture->GetHeight()));
            entry->mSource = texture;
            entry->mName = texture->GetName();
            entry->mNoRotate = texture->IsNoRotate();
            mEntries.push_back(std::move(entry));
        }
        if (Abort()) {
            oxWriteDbg(str::getFormatted("TTextureAtlasData::BuildTextures: Aborting the build!"));
            return false;
        }
    }

    for (const TAnimatedTexturePtr& animation : mSourceAnimations) {
        if (animation->GetStatus() == TAsset::eNotLoaded && animation->Process())
            animation->SetStatus(TAsset::eLoaded);
        TAnimatedTextureData* data = animation->GetData();
        if (animation->GetStatus() == TAsset::eLoaded && data && !data->mSheet) {
            oxWriteDbg(str::getFormatted("TTextureAtlasData::BuildTextures: [%s] has no sheet image; left out",
                                         animation->GetName()));
        } else if (animation->GetStatus() == TAsset::eLoaded && data) {
            const int frames = animation->GetNumFrames();
            mTotalWork += frames - 1;
            // The frames of this animation that got entries of their own.
            std::vector<TTextureImageInfo*> distinct;
            const str base = TAsset::BaseName(animation->GetName());
            for (int j = 0; j < frames; ++j) {
                animation->SetCurrentFrame(j);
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
                if (same == distinct.end()) {
                    distinct.push_back(entry.get());
                    mEntries.push_back(std::move(entry));
                } else {
                    mDuplicates.emplace_back(std::move(entry), *same);
                }
            }
            if (!data->mKeepSurface) {
                if (TAssetManager* manager = TAssetManager::GetInstance())
                    manager->BackgroundRelease(data->mSheet);
                data->mSheet.reset();
            }
        }
        AddDone(1, 2);
        if (Abort()) {
            oxWriteDbg(str::getFormatted("TTextureAtlasData::BuildTextures: Aborting the build (second loop)!"));
            return false;
        }
    }
    return true;
}

void TTextureAtlasData::DropEntry(size_t index, const char* why)
{
    TTextureImageInfo& entry = *mEntries[index];
    oxWriteDbg(str::getFormatted("TTextureAtlasData::FillBackingTexture: [%s] (%d x %d) %s; left out", entry.mName,
                                 entry.mRect.right - entry.mRect.left, entry.mRect.bottom - entry.mRect.top, str(why)));
    mDuplicates.remove_if([&](const auto& pair) { return pair.second == &entry; });
    if (entry.mSource && OffMainThread())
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
    for (size_t i = mEntries.size(); i-- > 0;) {
        const TRect& r = mEntries[i]->mRect;
        if (uint32_t(r.right - r.left) > maxSize || uint32_t(r.bottom - r.top) > maxSize)
            DropEntry(i, "is larger than the largest page");
    }
    if (mEntries.empty())
        return true;

    uint64_t area = 0;
    uint32_t largest = 0;
    for (const auto& entry : mEntries) {
        const uint32_t w = uint32_t(entry->mRect.right - entry->mRect.left);
        const uint32_t h = uint32_t(entry->mRect.bottom - entry->mRect.top);
        area += uint64_t(w) * h;
        largest = std::max({largest, w, h});
    }
    const uint32_t side = std::max(uint32_t(std::sqrt(double(area)) + 0.5), largest);
    uint32_t width = side;
    uint32_t height = side ? uint32_t(area / side) : 0;
    if (!IsPowerOfTwo(side)) {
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
    for (;;) {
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
        for (const auto& entry : mEntries) {
            if (!entry->mRotated)
                continue;
            TRect& r = entry->mRect;
            r = TRect(r.top, r.left, r.bottom, r.right);
            entry->mRotated = false;
        }
    }
    if (placed == 0) {
        // Nothing fits even the tallest page: give up the largest image (the first to fail)
        // so that the next page can take the rest.
        DropEntry(0, "fits no page");
        return true;
    }
    AddDone(1, 2);

    TTexturePtr page;
    for (int attempt = 1;; ++attempt) {
        page = TSurfaceTexture::Create(width, height, true, TTexture::kTexturePlain, true, true, str());
        if (page)
            break;
        if (Abort())
            return false;
        if (attempt >= kPageAttempts) {
            oxWriteDbg(str::getFormatted("TTextureAtlasData::FillBackingTexture: Error! A %d x %d page could not be made; "
                                         "giving up the build",
                                         width, height));
            return false;
        }
        oxSleep(1);
    }
    mPages.push_back(page);
    page->Clear();

    for (int i = 0; i < placed; ++i) {
        TTextureImageInfo& entry = *mEntries[size_t(i)];
        entry.Validate();
        CopyEntryPixels(entry, page);
        MakeProxies(entry, page);
        if (OffMainThread())
            HandBackSourceTexture(entry.mSource);
        mEntries[size_t(i)].reset();
        AddDone(1, 1);
        if (Abort()) {
            mEntries.erase(mEntries.begin(), mEntries.begin() + i + 1);
            return false;
        }
    }
    SavePage(page);
    mEntries.erase(mEntries.begin(), mEntries.begin() + placed);
    return true;
}

void TTextureAtlasData::CopyEntryPixels(TTextureImageInfo& entry, const TTexturePtr& page)
{
    const TRect& placed = entry.mRect;
    TRect source = entry.mSourceRect;
    if (source.right == 0) {
        source = entry.mRotated ? TRect(0, 0, placed.bottom - placed.top, placed.right - placed.left)
                                : TRect(0, 0, placed.right - placed.left, placed.bottom - placed.top);
    }
    if (!entry.mRotated) {
        entry.mSource->CopyPixels(placed.left, placed.top, &source, page);
        return;
    }
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (renderer)
        renderer->GetLock().Lock(-1);
    CopyPixelsRotated(placed.left, placed.top, page, source, entry.mSource);
    if (renderer)
        renderer->GetLock().Unlock();
}

void TTextureAtlasData::MakeProxies(TTextureImageInfo& entry, const TTexturePtr& page)
{
    if (TProxyTexturePtr proxy =
            TProxyTexture::Create(TAsset::RemoveFlags(entry.mName, "slow,proxyload"), entry.mRect, page, entry.mRotated))
        mProxies.push_back(proxy);
    for (auto it = mDuplicates.begin(); it != mDuplicates.end();) {
        if (it->second != &entry) {
            ++it;
            continue;
        }
        if (TProxyTexturePtr proxy = TProxyTexture::Create(TAsset::RemoveFlags(it->first->mName, "slow,proxyload"),
                                                           entry.mRect, page, entry.mRotated))
            mProxies.push_back(proxy);
        it = mDuplicates.erase(it);
    }
}

void TTextureAtlasData::SavePage(const TTexturePtr& page)
{
    const uint32_t width = page->GetWidth(), height = page->GetHeight();
    std::vector<TColor32> saved;
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    if (page->Lock(&pixels, &pitch, TTexture::kLockReadOnly)) {
        saved.resize(size_t(width) * height);
        for (uint32_t y = 0; y < height; ++y)
            std::copy(pixels + size_t(y) * pitch, pixels + size_t(y) * pitch + width, saved.data() + size_t(y) * width);
        page->Unlock();
    } else {
        oxWriteDbg(str::getFormatted("TTextureAtlasData: page %d could not be read; it cannot be restored",
                                     int(mPages.size())));
    }
    mSavedPages.push_back(std::move(saved));
}

void CopyPixelsRotated(int x, int y, const TTexturePtr& page, const TRect& source, const TTexturePtr& texture)
{
    TColor32* from = nullptr;
    uint32_t fromPitch = 0;
    if (!texture->Lock(&from, &fromPitch, TTexture::kLockReadOnly))
        return;
    int w = source.right - source.left;
    int h = source.bottom - source.top;
    if (int(texture->GetWidth()) < source.right) {
        oxWriteDbg(str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", texture->GetName()));
        w = int(texture->GetWidth()) - source.left;
    }
    if (int(texture->GetHeight()) < source.bottom) {
        oxWriteDbg(str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad source rect. [%s]", texture->GetName()));
        h = int(texture->GetHeight()) - source.top;
    }
    if (int(page->GetHeight()) < y + w) {
        oxWriteDbg(str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", texture->GetName()));
        w = int(page->GetHeight()) - y;
    }
    if (int(page->GetWidth()) < x + h) {
        oxWriteDbg(str::getFormatted("TTextureAtlasData::CopyPixelsRotated given bad dest rect. [%s]", texture->GetName()));
        h = int(page->GetWidth()) - x;
    }
    TColor32* to = nullptr;
    uint32_t toPitch = 0;
    if (w > 0 && h > 0 && source.left >= 0 && source.top >= 0 && x >= 0 && y >= 0 &&
        page->Lock(&to, &toPitch, TTexture::kLockReadWrite)) {
        for (int i = 0; i < h; ++i) {
            const TColor32* row = from + size_t(source.top + i) * fromPitch + size_t(source.left);
            for (int j = 0; j < w; ++j)
                to[size_t(y + w - 1 - j) * toPitch + size_t(x + i)] = row[j];
        }
        page->Unlock();
    }
    texture->Unlock();
}

} // namespace VT51
