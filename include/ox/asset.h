// TAsset: the base of every loadable, shared, named resource (textures, atlases, animations,
// scripts, sounds, models). This class is extended by the asset module (names and flags, the
// asset manager, the background loader); the renderer relies on the members below.
#pragma once

#include "ox/classid.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace VT51 {

class TAsset : public TOxObject, public std::enable_shared_from_this<TAsset> {
    OX_CLASS(TAsset, TOxObject)

    // Load status.
    enum EStatus : int32_t {
        eNotLoaded = 0,
        eLoaded = 1,
        eFailed = 2,
    };

    TAsset() = default;
    ~TAsset() override = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    // Gives up what the asset holds on the graphics device, and rebuilds it.
    virtual void Release() {}
    virtual void Restore() {}
    // Performs the actual load and reports success; an asset kind that does not load fails.
    virtual bool Process() { return false; }

    // The load status; written by the loading thread and read by the drawing thread.
    int32_t GetStatus() const { return mStatus.load(std::memory_order_acquire); }
    void SetStatus(int32_t status) { mStatus.store(status, std::memory_order_release); }

    // Loads the asset at once on the calling thread: status 0, then Process, then status 1 on
    // success or 2 on failure. Accessors that need loaded content call it while the status is 0.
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

private:
    std::atomic<int32_t> mStatus{eNotLoaded};
};

} // namespace VT51
