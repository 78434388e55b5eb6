// TAsset: the base of every loadable, shared, named resource (textures, atlases, animations,
// scripts, sounds, models).
//
// An asset is always owned through shared pointers. The asset manager knows it by name (weakly,
// see ox/assetmanager.h); it loads either at once or on the loader thread (ox/loader.h), and it
// can give up and rebuild its device resources when the graphics context goes away and comes
// back (Release / Restore).
//
// Asset names may carry flags after their first "?": the text after it is split at every ","
// and every "?", each piece being one flag ("tree.png?slow,proxyload" has the flags "slow" and
// "proxyload"). AddFlags and RemoveFlags always write the flags sorted and without repeats. What
// a flag means belongs to the asset kind that reads it.
#pragma once

#include "ox/classid.h"
#include "ox/str.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace VT51 {

class TAsset;
using TAssetPtr = std::shared_ptr<TAsset>;
using TAssetWeakPtr = std::weak_ptr<TAsset>;

class TAsset : public TOxObject, public std::enable_shared_from_this<TAsset>
{
    OX_CLASS(TAsset, TOxObject)

    // Load status.
    enum EStatus : int32_t
    {
        kNotLoaded = 0,
        kLoaded = 1,
        kFailed = 2,
    };

    TAsset() = default;
    ~TAsset() override = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    // Gives up what the asset holds on the graphics device, and rebuilds it. The asset manager
    // calls them for every live asset when the context is lost and regained.
    virtual void Release() {}
    virtual void Restore() {}
    // Performs the actual load and reports success; an asset kind that does not load fails.
    // Runs on the loader thread, or on a thread that waits for the asset.
    virtual bool Process() { return false; }

    // The load status; written by the loading thread and read by the drawing thread.
    int32_t GetStatus() const { return mStatus.load(std::memory_order_acquire); }
    void SetStatus(int32_t status) { mStatus.store(status, std::memory_order_release); }

    // Sets the status to 0 (so a failed asset can be tried again) and hands the asset to the
    // loader. With now set the caller returns only when the load has finished: status 1 or 2
    // (when no loader thread serves, the asset is loaded on the calling thread). An asset that
    // no shared pointer owns cannot be queued: with now it is loaded on the calling thread,
    // without now it stays unloaded (with a debug line) and loads on first use.
    void QueueToLoad(bool now);
    // QueueToLoad with now set. Accessors that need loaded content call it while the status is 0.
    void InternalLoadNow();

    // This asset as a shared T, or empty when it is not a T or no shared pointer owns it.
    template <class T>
    std::shared_ptr<T> GetCast()
    {
        T* cast = TOxObject::GetCast<T>();
        if (!cast)
            return nullptr;
        std::shared_ptr<TAsset> self = weak_from_this().lock();
        return self ? std::shared_ptr<T>(self, cast) : nullptr;
    }

    // --- names and flags ---
    // The name up to, not including, its first "?"; the whole name when it has none.
    static str BaseName(const str& name);
    // The name with the flags (a list without the leading "?", such as "slow,alpha") added.
    static str AddFlags(const str& name, const str& flags);
    // The name with the flags taken out; no "?" is left when no flag remains.
    static str RemoveFlags(const str& name, const str& flags);

private:
    std::atomic<int32_t> mStatus{kNotLoaded};
};

// oxClassCast of an asset pointer (and so of a shared asset pointer): TAsset's GetCast answers
// shared pointers, so the raw cast takes TOxObject's test.
template <class T, class U>
requires std::is_base_of_v<TAsset, U> T* oxClassCast(U* p)
{
    return p ? p->TOxObject::template GetCast<T>() : nullptr;
}

} // namespace VT51
