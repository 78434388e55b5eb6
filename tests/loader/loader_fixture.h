// Fixture for loader tests: a headless GL context with the renderer on the main thread, and a
// second context sharing its objects for every loader thread the test starts (no start-up
// delay).
#pragma once

#include "gles/gl_state_cache.h"
#include "ox/loader.h"
#include "ox/renderer.h"
#include "support/gl_test_context.h"
#include "support/loader_test_context.h"
#include "support/test_asset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace VT51::test {

class LoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mGl = std::make_unique<GlTestContext>(64, 64);
        ASSERT_TRUE(mGl->Valid());
        mShared = mGl->CreateSharedContext();
        ASSERT_NE(mShared, nullptr);
        UseContext(mShared);
        mRenderer = TRenderer::GetInstance();
    }

    void TearDown() override
    {
        mScope.reset();
        mLoaderContext.reset();
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        mGl->DeleteSharedContext(mShared);
        mGl.reset();
    }

    // Loaders made from now on make this context current on their thread (null: they fail).
    void UseContext(void* context)
    {
        mScope.reset();
        mLoaderContext = std::make_unique<TSharedGlLoaderContext>(context);
        mScope = std::make_unique<TLoaderContextScope>(mLoaderContext.get());
    }

    static std::shared_ptr<TTestAsset> MakeAsset(const std::string& name,
                                                 const std::shared_ptr<TLoadLog>& log = nullptr, bool succeeds = true)
    {
        return std::make_shared<TTestAsset>(name, log, succeeds);
    }

    // Polls until the condition holds or a generous time has passed.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::unique_ptr<GlTestContext> mGl;
    void* mShared = nullptr;
    std::unique_ptr<TSharedGlLoaderContext> mLoaderContext;
    std::unique_ptr<TLoaderContextScope> mScope;
    TRenderer* mRenderer = nullptr;
};

} // namespace VT51::test
