// Model files on the background loader: a queued file is read there, without anybody asking
// for it, and its contents are then found by name.
#include "loader/loader_fixture.h"
#include "ox/model.h"
#include "p3d_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

using ModelFileLoaderTest = LoaderTest;

TEST_F(ModelFileLoaderTest, AQueuedModelFileLoadsOnTheLoaderThread)
{
    TContainerFile::RegisterAssetKinds();
    TMemoryFiles files;
    files.Add("models/arm.p3d", MakeArmFile(MakeLitEffect()));
    TAssetManager manager;
    manager.Idle(); // makes the loader

    const TContainerFilePtr file = TContainerFile::Get("models/arm.p3d", false);
    ASSERT_TRUE(file);
    ASSERT_TRUE(WaitUntil([&] { return file->GetStatus() == TAsset::eLoaded; }));
    const TModelPtr arm = file->GetModel("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(manager.LoadAsset("models/arm<arm>"), arm);
    EXPECT_EQ(manager.LoadAsset("models/arm.p3d<bend>", true), file->GetAnimation("bend"));
    manager.Idle();
}

} // namespace
} // namespace VT51::test
