// Models: drawing keeps the caller's world matrix and sets each record's effect, skinned
// models pose private skeletons, and model files build models from their records.
#include "core/render/renderer_data.h"
#include "ox/effect3d.h"
#include "ox/model.h"
#include "p3d_fixtures.h"
#include "render/render_fixture.h"
#include "skeleton_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// Models are drawn and loaded inside an open frame with the renderer already in 3D drawing. The
// drawing tests use recording meshes, which note the world matrix and effect in force when they
// are drawn, so state set by the model can be checked afterwards. The loading tests take a model
// from an in-memory file or straight from a record, then look at its mesh records, effects and
// matrices. The fixture opens the frame and raises the flag, and undoes both in reverse order.
class ModelTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        TContainerFile::RegisterAssetKinds();
        BeginFrame();
        mRenderer->GetData()->mIn3d = true; // the caller of a model draw enters 3D drawing
    }
    void TearDown() override
    {
        mRenderer->GetData()->mIn3d = false;
        EndFrame(false);
        RenderTest::TearDown();
    }

    // Built with the fixture and so before SetUp, which means the manager is there before any test
    // loads a file.
    TAssetManager mManager;
    TMemoryFiles mFiles;
};

TEST_F(ModelTest, DrawingKeepsTheWorldMatrixAndSetsEachRecordsEffect)
{
    const auto lit = std::make_shared<TRecordingMesh>("lit");
    const auto bare = std::make_shared<TRecordingMesh>("bare");
    TModel::TMeshDataList records;
    records.PushBack(TModelMeshData(lit));
    records.GetBack().effect = T3dEffect::Create();
    records.PushBack(TModelMeshData(bare));
    const auto skeleton = std::make_shared<TSkeleton>(MakeTwoBoneSkeleton());
    // The same records go through three paths: a plain model, a skinned one without a skeleton,
    // which must still draw, and one with a skeleton.
    const TModelPtr models[] = {std::make_shared<TModelImpl>("plain", records, TMat4()),
                                std::make_shared<TSkinnedModel>("boneless", nullptr, records, TMat4()),
                                std::make_shared<TSkinnedModel>("skinned", skeleton, records, TMat4())};
    // The two matrices differ in scale and offset, so a model that leaves its own world matrix
    // behind cannot pass for one that restores the caller's.
    const TMat4 before(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1);
    const TMat4 world(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1);
    for (const TModelPtr& model : models)
    {
        SCOPED_TRACE(model->GetName().get_utf8());
        mRenderer->SetWorldMatrix(before);
        // An effect is already set before the draw. The record without one must clear it, or the
        // bare mesh would see this effect or the one of the record before it.
        mRenderer->SetEffect(T3dEffect::Create());
        // All three models share the two meshes, so the counts have to start from zero each time.
        lit->draws = bare->draws = 0;
        model->Draw(model->GetMeshDataList(), {}, world);
        EXPECT_EQ(lit->draws, 1);
        EXPECT_EQ(bare->draws, 1);
        EXPECT_EQ(lit->world, world);
        EXPECT_EQ(lit->effect, records.GetFront().effect);
        EXPECT_EQ(bare->effect, nullptr);
        TMat4 after;
        mRenderer->GetWorldMatrix(after);
        EXPECT_EQ(after, before);
    }
}

TEST_F(ModelTest, SkinnedModelsPosePrivateCopiesOfTheirSkeleton)
{
    const auto skeleton = std::make_shared<TSkeleton>(MakeTwoBoneSkeleton());
    TModel::TMeshDataList records;
    records.PushBack(TModelMeshData(std::make_shared<TRecordingMesh>()));
    TSkinnedModel bent("bent", skeleton, records, TMat4());
    TSkinnedModel still("still", skeleton, records, TMat4());
    // One animation turns bone "b" a quarter turn about Z and gives it the position (1, 0, 0).
    const TInstanceList bend = {MakeInstance(MakePoseAnimation({{"b", QuarterTurnZ(), TVec3(1, 0, 0)}}), 1.0f)};

    bent.Draw(bent.GetMeshDataList(), bend, TMat4());
    EXPECT_NE(bent.GetSkeleton(), skeleton);
    EXPECT_FALSE(bent.GetSkeleton()->GetBone(1).IsInBindState());
    // The pose keeps the offset (1, 0, 0) also found in the bind matrix, so it is the turn that
    // makes the two differ.
    EXPECT_FALSE(MatNear(bent.GetSkeleton()->GetBone(1).GetBoneToSkinMatrix(), Translation(1, 0, 0), 1e-5f));
    // Both models were given the same skeleton; neither the second model nor the original may
    // follow the first one's pose.
    EXPECT_TRUE(still.GetSkeleton()->GetBone(1).IsInBindState());
    EXPECT_TRUE(skeleton->GetBone(1).IsInBindState());

    // An empty instance list puts every bone back in its bind pose.
    bent.Draw(bent.GetMeshDataList(), {}, TMat4());
    EXPECT_TRUE(bent.GetSkeleton()->GetBone(1).IsInBindState());
    EXPECT_TRUE(MatNear(bent.GetSkeleton()->GetBone(1).GetBoneToSkinMatrix(), Translation(1, 0, 0)));
}

TEST_F(ModelTest, FileModelsFindTheirMeshesAndEffectsByName)
{
    // The arm's effect is a chain of two, the lit effect followed by inking, so loading and
    // writing must both follow the next link.
    VtProtoBuf::P3dFile content = MakeArmFile(WithInking(MakeLitEffect(), 0xFFFF00FFu, 3.0f));
    *content.add_meshes() = MakeLitCube("cube");
    VtProtoBuf::Model& arm = *content.mutable_models(0);
    // No mesh in the file has this name. The record is dropped and the model is still made.
    arm.add_meshes()->set_meshname("nowhere");
    VtProtoBuf::Model_MeshData& cube = *arm.add_meshes();
    cube.set_meshname("cube");
    cube.set_meshflag(true);
    cube.set_bonenodeid("upper"); // not read: file models hang no mesh from a bone
    // A model without skeleton makes no model.
    VtProtoBuf::Model& boneless = *content.add_models();
    boneless.set_modelname("boneless");
    boneless.add_meshes()->set_meshname("cube");
    // The file has to be added before Get asks for it by the same path.
    mFiles.Add("models/arm.p3d", content);

    const TContainerFilePtr file = TContainerFile::Get("models/arm.p3d", true);
    // Two model records went in, but only "arm" has a skeleton.
    EXPECT_EQ(file->GetModels().Size(), 1);
    EXPECT_FALSE(file->GetModel("boneless"));
    EXPECT_FALSE(mManager.GetAsset("models/arm<boneless>"));

    const TModelPtr model = file->GetModel("arm");
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->GetTypeName(), "TSkinnedModel");
    EXPECT_EQ(model->GetModelingMatrix(), TMat4());
    const TModelMeshData* skin = model->GetMeshData("arm");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->mesh, file->GetMesh("arm"));
    EXPECT_FALSE(skin->flag);
    ASSERT_TRUE(skin->effect);
    EXPECT_STREQ(skin->effect->GetTypeName(), "T3dEffect");
    ASSERT_TRUE(skin->effect->GetNext());
    EXPECT_STREQ(skin->effect->GetNext()->GetTypeName(), "TInkingEffect");
    const TModelMeshData* plain = model->GetMeshData("cube");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->flag);
    // The cube's record names no effect, and that stays null instead of becoming a default one.
    EXPECT_FALSE(plain->effect);
    EXPECT_TRUE(plain->boneNodeId.empty());
    EXPECT_FALSE(model->GetMeshData("nowhere"));

    // Written back, the model gives the records it was read from, less the missing mesh.
    VtProtoBuf::Model written;
    model->CopyToP3dModel(written);
    EXPECT_EQ(written.modelname(), "arm");
    EXPECT_TRUE(written.has_skeleton());
    // Three mesh records were read and two come back, in their old order, so "cube" moves from
    // place 2 to place 1.
    ASSERT_EQ(written.meshes_size(), 2);
    EXPECT_EQ(written.meshes(0).meshname(), "arm");
    EXPECT_TRUE(written.meshes(0).effect().has_nexteffect());
    EXPECT_EQ(written.meshes(1).meshname(), "cube");
    EXPECT_TRUE(written.meshes(1).meshflag());
    EXPECT_FALSE(written.meshes(1).has_effect());
}

TEST_F(ModelTest, AbsentModellingMatrixReadsAsZeros)
{
    // The record is used by itself and its file is not loaded; the model is made all the same.
    VtProtoBuf::Model record = MakeArmFile(MakeLitEffect()).models(0);
    record.clear_modelingmatrix();
    const TModelPtr model = TSkinnedModel::Create("models/arm", record);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetModelingMatrix(), TMat4(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    // With no instances the bone matrix is the identity. The zero modelling matrix cannot be
    // multiplied in here, or the result would be all zeros.
    EXPECT_EQ(model->GetBoneMatrix("upper", {}), TMat4::IDENTITY);
    // The same record makes a skinned model but no plain one.
    EXPECT_FALSE(TModelImpl::Create("models/arm", record));
}

} // namespace
} // namespace VT51::test
