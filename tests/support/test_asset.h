// An asset kind for asset-manager and loader tests: it records when and where it is processed,
// released, restored and destroyed, and can run a test's own code inside Process.
// Header-only so benchmarks can use it.
#pragma once

#include "ox/asset.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VT51::test {

// The order in which assets were processed, shared by the assets of one test.
class TLoadLog
{
public:
    void Add(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mNames.push_back(name);
    }
    std::vector<std::string> Names() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mNames;
    }

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mNames;
};

class TTestAsset : public TAsset
{
    OX_CLASS(TTestAsset, TAsset)

    explicit TTestAsset(std::string name = "asset", std::shared_ptr<TLoadLog> log = nullptr, bool succeeds = true)
        : mName(std::move(name)), mLog(std::move(log)), mSucceeds(succeeds)
    {
    }
    ~TTestAsset() override
    {
        if (mOnDestroy)
            mOnDestroy();
    }

    bool Process() override
    {
        mEntered = true;
        mProcessThread = std::this_thread::get_id();
        if (mOnProcess)
            mOnProcess(*this);
        if (mLog)
            mLog->Add(mName);
        ++mProcessCount;
        return mSucceeds;
    }
    void Release() override { ++mReleaseCount; }
    void Restore() override { ++mRestoreCount; }

    const std::string mName;
    std::shared_ptr<TLoadLog> mLog;
    bool mSucceeds;
    // Runs inside Process, on the processing thread, before the result is given.
    std::function<void(TTestAsset&)> mOnProcess;
    // Runs in the destructor, on the destroying thread.
    std::function<void()> mOnDestroy;
    std::atomic<bool> mEntered{false};
    std::atomic<int> mProcessCount{0};
    std::atomic<int> mReleaseCount{0};
    std::atomic<int> mRestoreCount{0};
    std::atomic<std::thread::id> mProcessThread{};
};

} // namespace VT51::test
