#include "ox/assetmanager.h"
#include "ox/texture.h"
#include "support/debug_capture.h"
#include "support/test_asset.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

TEST(Asset, GetCastAnswersTheSameObjectSharedOrNothing)
{
    auto asset = std::make_shared<TTestAsset>();
    const std::shared_ptr<TAsset> base = asset;
    EXPECT_EQ(base->GetCast<TTestAsset>(), asset);
    EXPECT_EQ(base->GetCast<TTexture>(), nullptr);
    // The free casts agree.
    EXPECT_EQ(oxClassCast<TTestAsset>(base), asset);
    EXPECT_EQ(oxClassCast<TTexture>(base), nullptr);
    EXPECT_EQ(oxClassCast<TTestAsset>(base.get()), asset.get());

    // An asset that no shared pointer owns hands out nothing, and does not throw.
    TTestAsset unowned;
    EXPECT_EQ(unowned.GetCast<TTestAsset>(), nullptr);
}

TEST(Asset, AnAssetNobodyOwnsCannotBeQueuedButLoadsWhenAskedToLoadNow)
{
    TAssetManager manager;
    TTestAsset unowned;
    {
        Testing::TDebugCapture capture;
        unowned.QueueToLoad(false);
        EXPECT_TRUE(capture.Contains("cannot be queued"));
    }
    EXPECT_EQ(unowned.GetStatus(), TAsset::kNotLoaded);
    EXPECT_EQ(unowned.mProcessCount, 0);

    unowned.InternalLoadNow();
    EXPECT_EQ(unowned.GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(unowned.mProcessCount, 1);
}

TEST(Asset, QueueToLoadStartsOverFromNotLoaded)
{
    // Without a loader thread an asset asked for now loads on the caller; one not asked for
    // now waits for its first use.
    TAssetManager manager;
    auto asset = std::make_shared<TTestAsset>("a", nullptr, false);
    asset->InternalLoadNow();
    EXPECT_EQ(asset->GetStatus(), TAsset::kFailed);
    asset->QueueToLoad(false);
    EXPECT_EQ(asset->GetStatus(), TAsset::kNotLoaded);
    asset->mSucceeds = true;
    asset->InternalLoadNow();
    EXPECT_EQ(asset->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(asset->mProcessCount, 2);
}

TEST(AssetMap, KeepsItsAssetsAliveUntilReleased)
{
    TAssetMap map;
    map.Release(); // empty: nothing happens
    auto asset = std::make_shared<TTestAsset>();
    std::weak_ptr<TTestAsset> weak = asset;
    map.GetAssets()["a"] = asset;
    asset.reset();
    EXPECT_FALSE(weak.expired());
    map.Release();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(map.GetAssets().empty());
}

} // namespace
} // namespace VT51::test
