// COLLADA model files as assets: loading through the asset manager, contained-asset names, the
// documents that fail and what a partly read document still hands over.
#include "core/model/collada/dae_file.h"
#include "dae_fixtures.h"
#include "ox/model.h"
#include "p3d_fixtures.h"
#include "support/debug_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace VT51::test {
namespace {

// The manager and the file store are made anew for each test, so several tests can use the path
// "models/robot.dae" with different documents.
class DaeFileTest : public ::testing::Test
{
protected:
    void SetUp() override { TContainerFile::RegisterAssetKinds(); }

    TAssetManager mManager;
    TMemoryFiles mFiles;
};

TEST_F(DaeFileTest, ADocumentLoadsAsAModelFile)
{
    mFiles.Add("models/robot.dae", ReadDaeData("triangle.dae"));
    const TContainerFilePtr file = TContainerFile::Get("models/robot.dae", false);
    ASSERT_TRUE(file);
    // The name carries no extension and the file is only queued, yet this loads it: the object
    // from the Get above is the one that holds the mesh afterwards.
    const TAssetPtr body = mManager.LoadAsset("models/robot<body>", true);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKindOf(TMesh::ClassId()));

    EXPECT_STREQ(file->GetTypeName(), "TDaeFile");
    EXPECT_EQ(file->GetStatus(), TAsset::kLoaded);
    ASSERT_EQ(file->GetMeshes().Size(), 1);
    EXPECT_EQ(file->GetMesh("body"), body);
    EXPECT_TRUE(file->GetCameras().IsEmpty());
    const TModelPtr scene = file->GetModel("Scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(mManager.GetAsset("models/robot<body>"), body);
    EXPECT_EQ(mManager.GetAsset("models/robot<Scene>"), scene);
    EXPECT_EQ(mManager.LoadAsset("models/robot.dae<Scene>"), scene);
}

TEST_F(DaeFileTest, AMissingFileFailsSilentlyOnce)
{
    // The capture has to start before the load to see its messages. A missing file must leave it
    // empty, whereas a document that is there but cannot be read reports an error.
    Testing::TDebugCapture capture;
    const TContainerFilePtr file = TContainerFile::Get("models/none.dae", true);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    mFiles.Add("models/none.dae", ReadDaeData("triangle.dae"));
    EXPECT_FALSE(file->Process()); // not read again
    EXPECT_TRUE(file->GetMeshes().IsEmpty());
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(DaeFileTest, DocumentsWithoutACOLLADARootFailWithAMessage)
{
    // An empty text and one with only a declaration and a comment both count as having no root.
    // The lower-case root shows that the element's name is compared with case.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "ERROR: Collada File models/robot.dae has no root element."},
        {"<?xml version=\"1.0\"?><!-- nothing -->", "ERROR: Collada File models/robot.dae has no root element."},
        {"<collada><library_geometries/></collada>", "ERROR: Collada File models/robot.dae missing 'COLLADA' element."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        mFiles.Add("models/robot.dae", c.text);
        // Made directly and not through Get, which would answer the later rounds with the failed
        // file of the first one, since the path is the same.
        auto file = std::make_shared<TDaeFile>("models/robot.dae");
        Testing::TDebugCapture capture;
        EXPECT_FALSE(file->Process());
        EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        EXPECT_TRUE(file->GetMeshes().IsEmpty());
    }
}

TEST_F(DaeFileTest, APartlyReadDocumentFailsButRegistersWhatWasBuilt)
{
    // The second geometry's accessor names an array that does not exist.
    const std::string broken = "<source id=\"bad-positions\"><technique_common><accessor source=\"#nowhere\" "
                               "count=\"3\" stride=\"3\"/></technique_common></source>";
    // The scene refers to the good geometry only, so the broken accessor is the one cause of the
    // failure, and the model can still be built.
    mFiles.Add("models/robot.dae", Collada("<library_geometries>" + TriangleGeometry("good") +
                                           Geometry("bad", broken,
                                                    "<triangles count=\"1\">" + Input("VERTEX", "bad-vertices", 0) +
                                                        "<p>0 1 2</p></triangles>") +
                                           "</library_geometries>" + Scene(Node("A", Instance("geometry", "good")))));
    const TContainerFilePtr file = TContainerFile::Get("models/robot.dae", true);
    // A failed status does not mean an empty file here. The good mesh and the scene are kept and
    // registered under their names, so code that needs a complete document has to check the
    // status.
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(file->GetMesh("good"));
    EXPECT_TRUE(mManager.GetAsset("models/robot<good>"));
    EXPECT_TRUE(mManager.GetAsset("models/robot<Scene>"));
}

TEST_F(DaeFileTest, ADocumentCutShortIsReadAsFarAsItGoesAndFails)
{
    const std::string whole = ReadDaeData("strip.dae");
    // The 40 characters are counted from the start of the tag, which is itself 20 long, so the
    // text ends 20 characters into the library's content. The geometry ahead of it is whole, which
    // is why the mesh is still found below.
    mFiles.Add("models/strip.dae", whole.substr(0, whole.find("<library_animations>") + 40));
    Testing::TDebugCapture capture;
    const TContainerFilePtr file = TContainerFile::Get("models/strip.dae", true);
    EXPECT_EQ(file->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(capture.Contains("ERROR: Collada File models/strip.dae is damaged")) << capture.Text();
    EXPECT_TRUE(file->GetMesh("strip"));
    EXPECT_TRUE(mManager.GetAsset("models/strip<strip>"));
}

TEST_F(DaeFileTest, TheUpAxisIsNotApplied)
{
    std::vector<TVec3> positions[2];
    const char* axes[] = {"Y_UP", "Z_UP"};
    for (int i = 0; i < 2; ++i)
    {
        std::string text = ReadDaeData("triangle.dae");
        // Both axis names have four characters, like the text they replace. The second round puts
        // back what the fixture already says, so the comparison is between Y_UP and the document
        // as stored.
        text.replace(text.find("Z_UP"), 4, axes[i]);
        mFiles.Add("models/up.dae", text);
        // A new object for each round, because the manager would hand back the Y_UP file when
        // asked for the same path again.
        auto file = std::make_shared<TDaeFile>("models/up.dae");
        ASSERT_TRUE(file->Process());
        const TMeshPtr mesh = file->GetMesh("body");
        for (uint32_t v = 0; v < mesh->GetNumVerts(); ++v)
            positions[i].push_back(mesh->GetVerts()[v].position);
    }
    // The count is checked first, since the loop below would pass without comparing anything if no
    // vertices had been read. The comparison itself is exact, as the axis must not lead to any
    // arithmetic on the positions.
    EXPECT_EQ(positions[0].size(), 3u);
    for (size_t v = 0; v < positions[0].size(); ++v)
        EXPECT_TRUE(positions[0][v] == positions[1][v]);
}

// The fuzz target's seeds: the fixtures load, each damaged variant fails (status 2) and the
// rest of it is still there.
TEST_F(DaeFileTest, DamagedDocumentsFailAndNeverCrash)
{
    const std::filesystem::path corpus = std::filesystem::path(OX_TEST_SOURCE_DIR) / "fuzz/corpus/dae_reader";
    int broken = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
    {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        mFiles.Add("models/seed.dae",
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        auto file = std::make_shared<TDaeFile>("models/seed.dae");
        Testing::TDebugCapture quiet;
        // Only the file name decides what is expected. Searching backwards from position 0 matches
        // the prefix at the very start, so a seed added to the corpus must be called "broken_..."
        // if it is to fail, and any other name means that it has to load.
        const bool damaged = name.rfind("broken_", 0) == 0;
        EXPECT_EQ(file->Process(), !damaged);
        EXPECT_EQ(file->GetStatus(), damaged ? TAsset::kFailed : TAsset::kLoaded);
        broken += damaged ? 1 : 0;
    }
    // The loop passes without a single check on an empty directory, so this makes sure that the
    // damaged seeds were really there.
    EXPECT_GE(broken, 8);
}

} // namespace
} // namespace VT51::test
