// Model files on the background loader: a queued file is read there, without anybody asking
// for it, and its contents are then found by name.
#include "loader/loader_fixture.h"
#include "ox/model.h"
#include "dae_fixtures.h"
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
    ASSERT_TRUE(WaitUntil([&] { return file->GetStatus() == TAsset::kLoaded; }));
    const TModelPtr arm = file->GetModel("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(manager.LoadAsset("models/arm<arm>"), arm);
    EXPECT_EQ(manager.LoadAsset("models/arm.p3d<bend>", true), file->GetAnimation("bend"));
    manager.Idle();
}

TEST_F(ModelFileLoaderTest, ACOLLADADocumentAskedForByAContainedNameLoadsOnTheLoaderThread)
{
    TContainerFile::RegisterAssetKinds();
    TMemoryFiles files;
    files.Add("models/strip.dae", ReadDaeData("strip.dae"));
    TAssetManager manager;
    manager.Idle();

    const TAssetPtr model = manager.LoadAsset("models/strip<Scene>", true);
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsKindOf(TModel::ClassId()));
    EXPECT_EQ(manager.LoadAsset("models/strip<animation>"), manager.GetAsset("models/strip<animation>"));
    EXPECT_TRUE(manager.GetAsset("models/strip<strip-skin>"));
    manager.Idle();
}

} // namespace
} // namespace VT51::test
