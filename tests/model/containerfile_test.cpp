// Model files as assets: one read per file, contained-asset names, look-up order, base names
// and the ways a file fails.
#include "core/model/p3dfile.h"
#include "core/platform/subsystem_links.h"
#include "ox/camera.h"
#include "ox/model.h"
#include "p3d_fixtures.h"
#include "support/test_asset.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// A file with one mesh "body" (a lit cube), no more.
VtProtoBuf::P3dFile ChefFile(const char* meshName = "body")
{
    // The mesh name is the only thing that differs between two such files, so a test can swap the
    // content under one path and tell from the name which version was read.
    VtProtoBuf::P3dFile file;
    *file.add_meshes() = MakeLitCube(meshName);
    return file;
}

// TContainerFile::Get is static and is handed no manager, yet what it loads is found through
// mManager. The manager therefore has to exist before the first Get, which being a fixture member
// guarantees.
class ContainerFileTest : public ::testing::Test
{
protected:
    // Another test may have registered a kind of its own for the extension.
    void SetUp() override { TContainerFile::RegisterAssetKinds(); }

    TAssetManager mManager; // no loader thread: queued files wait for their first use
    TMemoryFiles mFiles;
};

TEST_F(ContainerFileTest, GetReadsAFileOnceAndLoadsAQueuedFileWhenAskedToLoadNow)
{
    mFiles.Add("models/chef.p3d", ChefFile());
    const TContainerFilePtr queued = TContainerFile::Get("models/chef.p3d", false);
    ASSERT_TRUE(queued);
    EXPECT_STREQ(queued->GetTypeName(), "TP3dFile");
    EXPECT_EQ(queued->GetStatus(), TAsset::kNotLoaded);
    // Asking again without the load flag must give the same object and must not start the read.
    EXPECT_EQ(TContainerFile::Get("models/chef.p3d", false), queued);
    EXPECT_EQ(queued->GetStatus(), TAsset::kNotLoaded);

    // The load flag makes the queued object itself go from kNotLoaded to kLoaded, so pointers
    // handed out earlier see the contents too.
    EXPECT_EQ(TContainerFile::Get("models/chef.p3d", true), queued);
    EXPECT_EQ(queued->GetStatus(), TAsset::kLoaded);

    // Changing the file afterwards changes nothing: it is not read again.
    mFiles.Add("models/chef.p3d", ChefFile("other"));
    EXPECT_EQ(TContainerFile::Get("models/chef.p3d", true), queued);
    // The two versions differ in their mesh name: a second read would bring "other" in and lose
    // "body".
    EXPECT_TRUE(queued->GetMesh("body"));
    EXPECT_FALSE(queued->GetMesh("other"));
    EXPECT_TRUE(queued->Process()); // a loaded file answers at once
}

TEST_F(ContainerFileTest, ContainedNamesAndTheAssetManagerGiveTheSameMesh)
{
    mFiles.Add("models/chef.p3d", ChefFile());
    const TContainerFilePtr file = TContainerFile::Get("models/chef.p3d", true);
    const TMeshPtr body = file->GetMesh("body");
    ASSERT_TRUE(body);
    // Checked before any LoadAsset call, so the name can only have been registered by the loading
    // of the file. It is the file's base name without ".p3d", followed by the mesh name in
    // brackets.
    EXPECT_EQ(mManager.GetAsset("models/chef<body>"), body);
    // The first spelling comes round again after the second, so a look-up by one spelling that
    // disturbed the other's answer would show in the third pass.
    for (const char* name : {"models/chef.p3d<body>", "models/chef<body>", "models/chef.p3d<body>"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(mManager.LoadAsset(name), body);
        EXPECT_EQ(mManager.LoadAsset(name, true), body);
    }
    // A file takes a contained name with or without its brackets. An opening bracket alone is
    // neither form and finds nothing, rather than being read as "body".
    EXPECT_EQ(file->GetAsset("<body>"), body);
    EXPECT_EQ(file->GetAsset("body"), body);
    EXPECT_FALSE(file->GetAsset("<nobody>"));
    EXPECT_FALSE(file->GetAsset("<body"));
}

TEST_F(ContainerFileTest, AFileUnderFlagsRegistersTheSameNames)
{
    mFiles.Add("models/chef.p3d", ChefFile());
    // The content was added without flags, so "?slow" has to be dropped on the way to the bytes.
    // The asset keeps it in its own name, while the contained names are built from the base name
    // and stay "models/chef<...>".
    const TContainerFilePtr file = TContainerFile::Get("models/chef.p3d?slow", true);
    EXPECT_EQ(file->GetStatus(), TAsset::kLoaded);
    EXPECT_EQ(file->GetName(), str("models/chef.p3d?slow"));
    EXPECT_EQ(mManager.GetAsset("models/chef<body>"), file->GetMesh("body"));
}

TEST_F(ContainerFileTest, LookUpsKeepFileOrderAndTakeCamerasFirst)
{
    // Two meshes and a camera share the name "eye", so every look-up below has to choose between
    // them.
    VtProtoBuf::P3dFile content = ChefFile("eye");
    *content.add_meshes() = MakeLitCube("eye");
    content.add_cameras()->set_cameraname("eye"); // no view matrix
    mFiles.Add("models/chef.p3d", content);
    const TContainerFilePtr file = TContainerFile::Get("models/chef.p3d", true);

    const std::shared_ptr<TCamera> camera = file->GetCamera("eye");
    ASSERT_TRUE(camera);
    // If meshes were searched before cameras, this would give the first mesh instead.
    EXPECT_EQ(file->GetAsset("eye"), camera);
    // Equal mesh names resolve in opposite ways: the file's look-up stops at the first one, while
    // in the manager the later registration replaces the earlier. Both meshes stay in the list.
    EXPECT_EQ(file->GetMesh("eye"), file->GetMeshes().GetFront());
    EXPECT_EQ(file->GetMeshes().Size(), 2);
    // A camera of a file holds what the file says, sixteen zeros when it says nothing, and is
    // found only through its file: the manager knows the later mesh of that name.
    EXPECT_EQ(camera->GetViewMatrix(), TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(mManager.GetAsset("models/chef<eye>"), file->GetMeshes().GetBack());
}

TEST_F(ContainerFileTest, CamerasHoldTheirViewMatrixAsACopy)
{
    const TMat4 view(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1);
    // The camera is made straight from its record, with no file behind it. It is loaded from the
    // start, and its name is the record's alone, without the base name passed beside it.
    const TCameraPtr read = TCameraImpl::Create("models/chef", MakeCamera("eye", view));
    EXPECT_EQ(read->GetName(), str("eye"));
    EXPECT_EQ(read->GetViewMatrix(), view);
    EXPECT_EQ(read->GetStatus(), TAsset::kLoaded);
    EXPECT_FALSE(mManager.GetAsset("models/chef<eye>"));

    const TCameraPtr made = TCamera::Create("free");
    EXPECT_EQ(made->GetViewMatrix(), TMat4::IDENTITY);
    TMat4 changing = view;
    made->SetViewMatrix(changing);
    // This turns the x of the local matrix's last row from 5 into 100. The camera must still
    // answer 5, which it can only do if SetViewMatrix took a copy.
    changing[3].x = 100;
    EXPECT_EQ(made->GetViewMatrix(), view);

    VtProtoBuf::Camera written;
    read->CopyToP3dCamera(written);
    // Comparing the serialized bytes covers the whole record, so a field that was added or lost on
    // the way out would show as well as a wrong matrix.
    EXPECT_EQ(written.SerializeAsString(), MakeCamera("eye", view).SerializeAsString());
}

TEST_F(ContainerFileTest, BaseNamesLoseFlagsContainedPartAndModelExtensions)
{
    // The results fit one pass that drops a trailing ".dae" and then a trailing ".p3d".
    // "a.p3d.dae" becomes "a.p3d" and then "a", whereas "a.dae.p3d" does not end in ".dae" at the
    // first step and only loses ".p3d", leaving "a.dae".
    const struct
    {
        const char* name;
        const char* base;
    } cases[] = {
        {"models/chef.p3d?flag", "models/chef"},
        {"models/chef.p3d<body>", "models/chef"},
        {"a.p3d.dae", "a"},
        {"a.dae.p3d", "a.dae"},
        {"chef.dae", "chef"},
        {"a.x", "a.x"},
        {"chef", "chef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TP3dFile(c.name).GetBaseName(), str(c.base)) << c.name;
}

TEST_F(ContainerFileTest, AMissingFileFailsOnceAndIsNotReadAgain)
{
    // A queued file that does not exist still gives an object, because nothing has looked for it
    // yet.
    const TContainerFilePtr file = TContainerFile::Get("models/none.p3d", false);
    ASSERT_TRUE(file);
    // Asking for the list is the first use, and that is what triggers the read. The status can
    // only be checked after it.
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);

    // The file exists from here on, but failure is final for the object: a look-up, a Get with the
    // load flag and Process all leave it failed.
    mFiles.Add("models/none.p3d", ChefFile());
    EXPECT_FALSE(file->GetMesh("body"));
    EXPECT_EQ(TContainerFile::Get("models/none.p3d", true), file);
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
    EXPECT_FALSE(file->Process());
}

TEST_F(ContainerFileTest, AnEmptyFileLoadsWithEmptyLists)
{
    // Zero bytes are a valid protobuf message with no field set, so this parses, unlike a file
    // that is missing.
    mFiles.Add("models/empty.p3d", std::string());
    const TContainerFilePtr file = TContainerFile::Get("models/empty.p3d", true);
    EXPECT_EQ(file->GetStatus(), TAsset::kLoaded);
    EXPECT_TRUE(file->GetCameras().IsEmpty());
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    EXPECT_TRUE(file->GetModels().IsEmpty());
    EXPECT_TRUE(file->GetAnimations().IsEmpty());
}

TEST_F(ContainerFileTest, ARefusedMeshIsLeftOutAndItsModelLacksIt)
{
    VtProtoBuf::P3dFile content = MakeArmFile(MakeLitEffect());
    *content.add_meshes() = MakeLitCube("screen");
    // Index 0 is "screen" because the arm itself is a skin and is not in this list. The vertex
    // type set here is what gets the mesh refused.
    content.mutable_meshes(0)->set_vertextype(VtProtoBuf::TRANSFORMED_LIT_VERT);
    *content.add_meshes() = MakeLitCube("cube");
    VtProtoBuf::Model& model = *content.mutable_models(0);
    model.add_meshes()->set_meshname("screen");
    model.add_meshes()->set_meshname("cube");
    mFiles.Add("models/arm.p3d", content);

    const TContainerFilePtr file = TContainerFile::Get("models/arm.p3d", true);
    // A refused mesh does not fail the whole file.
    EXPECT_EQ(file->GetStatus(), TAsset::kLoaded);
    EXPECT_FALSE(file->GetMesh("screen"));
    // Static meshes first, then the skin.
    ASSERT_EQ(file->GetMeshes().Size(), 2);
    EXPECT_EQ(file->GetMeshes().GetFront()->GetName(), str("cube"));
    EXPECT_EQ(file->GetMeshes().GetBack()->GetName(), str("arm"));
    const TModelPtr arm = file->GetModel("arm");
    ASSERT_TRUE(arm);
    EXPECT_FALSE(arm->GetMeshData("screen"));
    std::vector<TMeshPtr> drawn;
    arm->GetMeshDataList().ForEach([&](const TModelMeshData& record) { drawn.push_back(record.mesh); });
    // The model keeps the order of its own records, arm before cube, although the file lists the
    // cube first. The record of the refused mesh is dropped, not kept with a null mesh.
    EXPECT_EQ(drawn, (std::vector<TMeshPtr>{file->GetMesh("arm"), file->GetMesh("cube")}));
    EXPECT_TRUE(file->GetAnimation("bend"));
    EXPECT_EQ(mManager.GetAsset("models/arm<arm>"), arm);
    EXPECT_EQ(mManager.GetAsset("models/arm<bend>"), file->GetAnimation("bend"));
}

TEST_F(ContainerFileTest, AFileThatDoesNotParseFailsAndRegistersNothing)
{
    // A whole mesh, then a record whose length runs past the end.
    mFiles.Add("models/bad.p3d", ChefFile().SerializeAsString() + wire::Tag(3, wire::kLength) + wire::Varint(100));
    const TContainerFilePtr file = TContainerFile::Get("models/bad.p3d", true);
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    // The mesh ahead of the bad record was whole, but a parse error discards everything. A COLLADA
    // file differs here: it keeps what was built before the error.
    EXPECT_FALSE(mManager.GetAsset("models/bad<body>"));
}

TEST_F(ContainerFileTest, GetAnswersOnlyModelFiles)
{
    const auto other = std::make_shared<TTestAsset>("not a model");
    mManager.AddAsset("models/thing.p3d", other, false);
    // An asset of another type may sit under a model file's name. Get then answers null, even
    // though the manager has an entry for that name.
    EXPECT_FALSE(TContainerFile::Get("models/thing.p3d", true));
    // Capitals are no model-file extension; a name without one counts when the manager's load
    // finds a model file for it.
    mFiles.Add("models/chef.p3d", ChefFile());
    EXPECT_FALSE(TContainerFile::Get("models/CHEF.P3D", true));
    const TContainerFilePtr found = TContainerFile::Get("models/chef", true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), str("models/chef.p3d"));
    EXPECT_TRUE(found->GetMesh("body"));
}

TEST(ModelFileKindTest, TheStartUpLetsTheAssetManagerLoadModelFiles)
{
    TAssetManager::RegisterAssetKind("p3d", TAssetKind{}); // as if nothing had registered it
    TMemoryFiles files;
    files.Add("models/chef.p3d", ChefFile());
    // The fixture is not used here, since its SetUp would register the kinds. With the blank kind
    // in place, the load below works only if the start-up registers "p3d" itself.
    TAssetManager* manager = oxStartup::CreateAssetManager();
    const TAssetPtr body = manager->LoadAsset("models/chef<body>", true);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKindOf(TMesh::ClassId()));
    // The local pointer still holds the mesh at this point, so the mesh outlives the manager it
    // was loaded through.
    oxStartup::DeleteAssetManager(manager);
}

} // namespace
} // namespace VT51::test
