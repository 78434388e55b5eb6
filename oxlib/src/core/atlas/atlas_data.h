// The build state of a texture atlas: the sources still to load, the entries still to place,
// the pages made with their memory copies, and the proxies handed out.
#pragma once

#include "core/atlas/atlas_pixels.h"
#include "ox/animatedtexture.h"
#include "ox/color.h"
#include "ox/mutex.h"
#include "ox/proxytexture.h"
#include "ox/textureatlas.h"

#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace VT51 {

// Holds a TMutex for a scope.
class TScopedMutex
{
public:
    explicit TScopedMutex(TMutex& mutex) : mMutex(mutex) { mMutex.Lock(-1); }
    ~TScopedMutex() { mMutex.Unlock(); }
    TScopedMutex(const TScopedMutex&) = delete;
    TScopedMutex& operator=(const TScopedMutex&) = delete;

private:
    TMutex& mMutex;
};

class TTextureAtlasData
{
public:
    TTextureAtlasData();
    ~TTextureAtlasData();

    // True when the loader thread has been asked to stop.
    static bool Abort();

    // Loads the sources and makes one entry per image (per distinct frame of an animation).
    // False when the build was aborted.
    bool BuildTextures();
    // Lays out one page from the entries, copies their pixels in and makes their proxies.
    // False when the build must end (aborted, or the page could not be made).
    bool FillBackingTexture();

    // Adds to the work done, keeping it below the total by the margin so that AmountLoaded
    // reaches 1 only at the end of the build.
    void AddDone(int32_t steps, int32_t margin);
    // The frames of an animation of this build as this atlas's own proxies (given by name), by
    // frame index, null for a frame left out. Never looked up in the asset table: another
    // atlas may hold the names meanwhile.
    static std::vector<TTexturePtr> FramesOf(const TAnimatedTexturePtr& animation,
                                             const std::map<str, TTexturePtr>& proxiesByName);

    std::deque<TTexturePtr> mSourceTextures;
    std::deque<TAnimatedTexturePtr> mSourceAnimations;
    std::vector<TAnimatedTexturePtr> mKeptAnimations;
    std::vector<TTexturePtr> mProxies;
    std::vector<std::unique_ptr<TTextureImageInfo>> mEntries;
    // (duplicate frame, the first frame with the same source rectangle)
    std::list<std::pair<std::unique_ptr<TTextureImageInfo>, TTextureImageInfo*>> mDuplicates;
    std::vector<TTexturePtr> mPages;
    std::vector<TPagePixels> mSavedPages; // width x height each, rows packed
    TMutex mLock;
    std::atomic<int32_t> mTotalWork{0};
    std::atomic<int32_t> mDoneWork{0};
    bool mBuilt = false;

private:
    // Leaves an entry (and the duplicates that wait for it) out of the atlas, with a debug line.
    void DropEntry(size_t index, const char* why);
    // Puts the owned entries in the order the packer left their records in.
    void ReorderEntries(const std::vector<TImageInfo*>& order);
    // Makes the page texture, trying again every millisecond while it cannot be made; null
    // when the build must end.
    TTexturePtr MakePage(uint32_t width, uint32_t height);
    void CopyEntryPixels(const TTextureImageInfo& entry, TPageImage& image);
    // The entry's proxy and those of its duplicate frames, not yet published.
    void MakeProxies(TTextureImageInfo& entry, const TTexturePtr& page, std::vector<TProxyTexturePtr>& made);
    // Writes the composed image into the page, with a debug line when it cannot.
    void WritePage(const TTexturePtr& page, const TPageImage& image);
};

// Source textures to drop on the main thread; filled by the loader thread.
void HandBackSourceTexture(const TTexturePtr& texture);
// The frame list an animation is to show from now on; swapped in on the main thread, which
// reads the list at every draw. The list holds its proxies, and so their pages, alive.
void HandOverFrames(const TAnimatedTexturePtr& animation, std::vector<TTexturePtr> frames);

} // namespace VT51
