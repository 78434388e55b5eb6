// The game's own asset pack (assets/ of the source tree): the configuration queues and drains
// in slices, every queued document reads, every curve file holds curves, and the pictures the
// resource manager falls back to are there.
#include <gtest/gtest.h>

#include "ox/assetmanager.h"
#include "ox/file.h"
#include "toolkit/resourcemanager.h"

using VT51::str;
using VT51::TFile;

namespace {

// Each test starts from a file system that holds the scanned asset folder, and makes its own
// resource manager in the mode it needs.
class AssetPackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file system is shared by the whole process, so what an earlier test registered is
        // dropped before the scan.
        TFile::ShutDownFileSystem();
        TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/assets"), str("."));
    }
    void TearDown() override
    {
        // The manager goes before the file system it was reading from.
        TResourceManager::Delete();
        TFile::ShutDownFileSystem();
    }
};

TEST_F(AssetPackTest, ConfigurationDrainsAndEveryFileReads)
{
    TResourceManager::Create(false);
    TResourceManager* manager = TResourceManager::GetInstance();
    // An empty queue would let the loop below finish at once and prove nothing about loading in
    // slices.
    ASSERT_GT(manager->GetQueuedTotal(), 0u);
    int slices = 1;
    // Each LoadConfig call does one slice of the queue. The cap makes a queue that never drains
    // fail the assertion below instead of hanging the run.
    for (; !manager->IsConfigLoaded() && slices < 1000; ++slices)
        manager->LoadConfig();
    ASSERT_TRUE(manager->IsConfigLoaded()) << "after " << slices << " slices";

    int curveFiles = 0;
    for (const auto& [path, kind] : manager->GetResourceList())
    {
        if (!TResourceManager::FileInDirectory(path, "config/", true))
            continue;
        if (kind == TResourceManager::kIni)
        {
            const TIni* ini = manager->GetIni(path);
            EXPECT_TRUE(ini && !ini->IsEmpty()) << path.get_utf8() << " is not loaded or has no section";
        }
        if (kind != TResourceManager::kXml)
            continue;
        const VT51::TiXmlDocument* document = manager->GetXml(path);
        if (!document)
        {
            // A failure is recorded and the loop goes on, so one run names each bad document;
            // skipping the rest of the body also keeps the null pointer from being used.
            ADD_FAILURE() << path.get_utf8() << " is not loaded or does not parse";
            continue;
        }
        // Curve files are recognised by their root element, not by their folder or name.
        if (document->RootElement()->ValueStr() != "Curves")
            continue;
        ++curveFiles;
        const TBezierFunctionSet* set = manager->GetBSet(path);
        EXPECT_TRUE(set && set->getCurveCount() > 0) << path.get_utf8() << " has no curve";
    }
    // Without this the curve check would pass even if no document had a Curves root.
    EXPECT_GT(curveFiles, 0);
}

TEST_F(AssetPackTest, MessageCurvesRiseAndFadeInOneAndAHalfSeconds)
{
    TResourceManager::Create(false);
    TResourceManager* manager = TResourceManager::GetInstance();
    for (int slice = 0; !manager->IsConfigLoaded() && slice < 1000; ++slice)
        manager->LoadConfig();
    // If the capped loop above ran out before the configuration was loaded, a missing set stops
    // the test at the next assertion.
    const TBezierFunctionSet* set = manager->GetBSet("config/curves/fx_message.xml");
    ASSERT_NE(set, nullptr);
    EXPECT_FLOAT_EQ(set->getMinArg(), 0.0f);
    EXPECT_FLOAT_EQ(set->getMaxArg(), 1.5f);
    // The third argument, -1, lies outside the values expected from the curve, so getting it back
    // would fail the check.
    EXPECT_FLOAT_EQ(set->getValue("alpha", 0.0f, -1.0f), 0.0f);
    EXPECT_GT(set->getValue("alpha", 0.75f, -1.0f), 0.9f);
    EXPECT_FLOAT_EQ(set->getValue("alpha", 1.5f, -1.0f), 0.0f);
    // Screen y grows downwards, so a smaller offset at the end means the message has moved up.
    EXPECT_LT(set->getValue("off_y", 1.5f, 0.0f), set->getValue("off_y", 0.0f, 0.0f)) << "the message rises";
    EXPECT_FLOAT_EQ(set->getValue("off_x", 0.7f, -1.0f), 0.0f);
}

TEST_F(AssetPackTest, FallbackPicturesAndTheLogo)
{
    // Declared before the logo pointer, so the logo's reference is released before the asset
    // manager is destroyed.
    VT51::TAssetManager assets;
    TResourceManager::Create(true);
    TResourceManager* manager = TResourceManager::GetInstance();
    VT51::TTexturePtr logo = manager->GetTexture("mainmenu/logo", false);
    ASSERT_TRUE(logo);
    // The two logo names must lead to the same picture, which is seen by comparing the names of
    // the loaded textures.
    EXPECT_EQ(logo->GetName(), manager->GetTexture("mainmenu/logo_ce", false)->GetName());
    EXPECT_TRUE(manager->GetTexture("", false)) << "ui/empty";
    EXPECT_TRUE(manager->GetAnimTexture("")) << "ui/empty_a";
}

} // namespace
