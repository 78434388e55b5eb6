/*
 * Exercises the asset manager's registry and loading through a fixture of memory files, with the
 * p3d kind replaced by functions that make TTestAsset objects. The manager holds assets weakly, so
 * a test must keep a strong pointer to whatever it expects to find again; for containers and their
 * parts the static collections do that. Kinds and memory files are registered through static calls
 * and outlast a test, so SetUp puts them in place and TearDown takes them out again.
 */
#include "ox/animatedtexture.h"
#include "ox/assetmanager.h"
#include "ox/file.h"
#include "ox/scriptcode.h"
#include "ox/sound.h"
#include "ox/texture.h"
#include "support/debug_capture.h"
#include "support/test_asset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace VT51::test {
namespace {

// An asset kind of this test for model files (".p3d"): the containers hand out one child per
// contained part and, like model files, are kept alive while their parts are in use.
std::map<std::string, std::shared_ptr<TTestAsset>> sChildren;
// Strong pointers that stand in for parts keeping their container alive. The manager's own hold is
// weak, so without them model.p3d would die when LoadAsset returned its part, and looking up model
// afterwards would find nothing.
std::vector<TAssetPtr> sContainersInUse;

TAssetPtr MakeTestAsset(const str& file)
{
    return std::make_shared<TTestAsset>(file.get_utf8());
}
TAssetPtr GetChild(const TAssetPtr& container, const str& part)
{
    // The part comes with its brackets, so the key for <body> in model.p3d is model.p3d<body>.
    // Keeping the child under that key lets a second request answer the same object. The container
    // must be a TTestAsset, since the cast is dereferenced at once.
    auto& child = sChildren[std::string(container->GetCast<TTestAsset>()->mName) + part.get_utf8()];
    if (!child)
        child = std::make_shared<TTestAsset>(part.get_utf8());
    sContainersInUse.push_back(container);
    return child;
}

class AssetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAssetManager::RegisterAssetKind("p3d", TAssetKind{&MakeTestAsset, &GetChild});
        for (const char* name :
             {"hero.png", "both.xml", "both.png", "click.ogg", "init.lua", "thing.mesh", "model.p3d", "ui/button.png"})
            AddFile(name, "not really");
        AddFile("init.lua", "answer = 42");
    }
    void TearDown() override
    {
        TAssetManager::RegisterAssetKind("p3d", TAssetKind{});
        sChildren.clear();
        sContainersInUse.clear();
        // A null pointer with size 0 withdraws a name. This has to happen while mFiles still owns
        // the bytes, as the registration was given pointers into it.
        for (const auto& [name, bytes] : mFiles)
            TFile::AddMemoryFile(name.c_str(), nullptr, 0);
    }

    void AddFile(const std::string& name, const std::string& bytes)
    {
        // The registered pointer refers to the map's copy, so the argument may be a temporary.
        // Adding other names does not move a map element; setting the same name again may move its
        // bytes, and the next line then registers the new address.
        mFiles[name] = bytes;
        TFile::AddMemoryFile(name.c_str(), mFiles[name].data(), unsigned(mFiles[name].size()));
    }

    std::map<std::string, std::string> mFiles;
    TAssetManager mManager;
};

TEST_F(AssetManagerTest, RegistersUnderTheNameAndItsShortNames)
{
    struct Case
    {
        const char* name;
        bool shortNames;
        std::vector<const char*> found;
        std::vector<const char*> notFound;
    };
    // Dropping the flags gives one short name and dropping the extension another:
    // sprites/hero.png?slow is also sprites/hero.png and sprites/hero. A contained name shortens
    // to its container without the extension, so model.p3d<body> answers to model but not to
    // model.p3d.
    const Case cases[] = {
        {"sprites/hero.png?slow", true, {"sprites/hero.png?slow", "sprites/hero.png", "sprites/hero"}, {"sprites"}},
        {"sprites/tree.png?slow", false, {"sprites/tree.png?slow"}, {"sprites/tree.png", "sprites/tree"}},
        {"sprites/bush", true, {"sprites/bush"}, {}},
        // Numbered frame names keep their dots.
        {"anims/walk.xml[3]?a", true, {"anims/walk.xml[3]?a", "anims/walk.xml[3]"}, {"anims/walk", "anims/walk.xml"}},
        {"model.p3d<body>", true, {"model.p3d<body>", "model"}, {"model.p3d"}},
        // A dot in a folder name is no extension.
        {"levels.v2/intro", true, {"levels.v2/intro"}, {"levels"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The only strong pointer, gone at the end of the round, so no row can be answered by an
        // asset of an earlier one.
        auto asset = std::make_shared<TTestAsset>(c.name);
        mManager.AddAsset(c.name, asset, c.shortNames);
        for (const char* name : c.found)
            EXPECT_EQ(mManager.GetAsset(name), asset) << name;
        for (const char* name : c.notFound)
            EXPECT_EQ(mManager.GetAsset(name), nullptr) << name;
    }
}

TEST_F(AssetManagerTest, HoldsAssetsWeakly)
{
    auto asset = std::make_shared<TTestAsset>();
    mManager.AddAsset("a.png", asset, true);
    EXPECT_EQ(mManager.GetAsset("a"), asset);
    asset.reset();
    EXPECT_EQ(mManager.GetAsset("a.png"), nullptr);
    EXPECT_EQ(mManager.GetAsset("a"), nullptr);

    auto other = std::make_shared<TTestAsset>();
    mManager.AddAsset("b.png", other, true);
    mManager.RemoveAsset("b.png");
    EXPECT_EQ(mManager.GetAsset("b.png"), nullptr);
    EXPECT_EQ(mManager.GetAsset("b"), other); // only exactly that name goes
}

TEST_F(AssetManagerTest, ReleasesAndRestoresEveryLiveAssetOnce)
{
    auto live = std::make_shared<TTestAsset>();
    mManager.AddAsset("live.png?slow", live, true); // three names, one asset
    // The temporary dies with this statement, so release and restore meet expired entries and have
    // to pass over them.
    mManager.AddAsset("dead.png", std::make_shared<TTestAsset>(), true);

    mManager.ReleaseAssets();
    EXPECT_EQ(live->mReleaseCount, 1);
    mManager.RestoreAssets();
    EXPECT_EQ(live->mRestoreCount, 1);
    EXPECT_EQ(mManager.GetAsset("live"), live);
}

TEST_F(AssetManagerTest, ListsEveryLiveAssetOnce)
{
    auto live = std::make_shared<TTestAsset>();
    mManager.AddAsset("live.png?slow", live, true); // three names, one asset
    auto other = std::make_shared<TTestAsset>();
    mManager.AddAsset("other.png", other, false);
    mManager.AddAsset("dead.png", std::make_shared<TTestAsset>(), true);

    const std::vector<TAssetPtr> listed = mManager.LiveAssets();
    EXPECT_EQ(listed, (std::vector<TAssetPtr>{live, other}));
}

TEST_F(AssetManagerTest, LoadsByExtension)
{
    struct Case
    {
        const char* name;
        const char* registeredAs; // the live asset is found under this name afterwards
        bool (*isKind)(const TAssetPtr&);
    };
    const Case cases[] = {
        {"hero", "hero", [](const TAssetPtr& a) { return a->GetCast<TTexture>() != nullptr; }},
        {"hero.png?slow", "hero.png", [](const TAssetPtr& a) { return a->GetCast<TTexture>() != nullptr; }},
        // ".xml" comes before ".png" in the probe order.
        {"both", "both", [](const TAssetPtr& a) { return a->GetCast<TAnimatedTexture>() != nullptr; }},
        {"click", "click", [](const TAssetPtr& a) { return a->GetCast<TSound>() != nullptr; }},
        {"init.lua", "init", [](const TAssetPtr& a) { return a->GetCast<TScriptCode>() != nullptr; }},
        {"ui/button.png", "ui/button", [](const TAssetPtr& a) { return a->GetCast<TTexture>() != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The placeholder bytes from SetUp are neither picture nor sound, yet those names give the
        // right class, so the kind comes from the extension and not from the contents.
        TAssetPtr asset = mManager.LoadAsset(c.name, false, false);
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(c.isKind(asset));
        EXPECT_EQ(mManager.GetAsset(c.registeredAs), asset);
        EXPECT_EQ(mManager.LoadAsset(c.name, false, false), asset); // found, not made again
    }
}

TEST_F(AssetManagerTest, MissingFilesAndUnknownExtensionsLoadNothing)
{
    {
        Testing::TDebugCapture capture;
        EXPECT_EQ(mManager.LoadAsset("missing/thing?slow", false, false), nullptr);
        EXPECT_TRUE(capture.Contains(
            "TAssetManager::LoadAsset: Failed to find assetName missing/thing?slow with any standard extension"));
    }
    {
        Testing::TDebugCapture capture;
        EXPECT_EQ(mManager.LoadAsset("missing/thing", false, true), nullptr); // quiet
        // Not quiet, yet nothing may be printed: the message tested above is for a name that no
        // probed extension matches, whereas thing.mesh is found and only lacks a kind.
        EXPECT_EQ(mManager.LoadAsset("thing", false, false), nullptr);        // ".mesh": no kind
        EXPECT_EQ(capture.Text(), "");
    }
}

TEST_F(AssetManagerTest, LoadingNowGivesTheFinalStatus)
{
    // Not a sound at all: the load fails and says so through its status.
    AddFile("broken.ogg", "this is not ogg data");
    TAssetPtr broken = mManager.LoadAsset("broken.ogg", true, false);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetStatus(), TAsset::kFailed);

    // A registered asset that has finished, well or not, is handed back as it is.
    for (int32_t status : {TAsset::kLoaded, TAsset::kFailed})
    {
        auto done = std::make_shared<TTestAsset>();
        // Sets the outcome without processing, so a process count of 0 afterwards proves that
        // LoadAsset did not run the load again, not even for a failed asset.
        done->SetStatus(status);
        mManager.AddAsset("done.p3d", done, true);
        EXPECT_EQ(mManager.LoadAsset("done.p3d", true, false), done);
        EXPECT_EQ(done->mProcessCount, 0);
    }

    TAssetPtr loaded = mManager.LoadAsset("model.p3d", true, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetStatus(), TAsset::kLoaded);
}

TEST_F(AssetManagerTest, AContainedPartAnswersTheContainersAssetEveryTime)
{
    TAssetPtr body = mManager.LoadAsset("model.p3d<body>", false, false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCast<TTestAsset>()->mName, "<body>");
    TAssetPtr container = mManager.GetAsset("model");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetCast<TTestAsset>()->mName, "model.p3d");

    EXPECT_EQ(mManager.LoadAsset("model.p3d<body>", false, false), body);
    EXPECT_NE(mManager.LoadAsset("model.p3d<arm>", false, false), body);
}

// The loader thread registering a file's contents while a game asks for one of them by its
// contained name, before the manager registers the container: the contained asset keeps its
// name (a model being built finds its mesh there), and the game gets it.
std::shared_ptr<TTestAsset> sRegisteredByLoader;
TAssetPtr MakeWhileTheLoaderRegisters(const str& file)
{
    sRegisteredByLoader = std::make_shared<TTestAsset>("body mesh");
    // Runs inside the manager's own LoadAsset call, so AddAsset must work when entered from a
    // kind's make function. GetInstance has to be the fixture's mManager, because the test reads
    // the name back there.
    TAssetManager::GetInstance()->AddAsset("model<body>", sRegisteredByLoader, false);
    return MakeTestAsset(file);
}
TAssetPtr GetRegisteredChild(const TAssetPtr& container, const str& part)
{
    sContainersInUse.push_back(container);
    // Builds model<body>, the name just registered. Had the container taken it over, this lookup
    // would hand the container out as its own part.
    return TAssetManager::GetInstance()->GetAsset(str("model") + part);
}

TEST_F(AssetManagerTest, AContainerNeverTakesTheNameOfALiveContainedAsset)
{
    TAssetManager::RegisterAssetKind("p3d", TAssetKind{&MakeWhileTheLoaderRegisters, &GetRegisteredChild});
    const TAssetPtr body = mManager.LoadAsset("model<body>", false, false);
    EXPECT_EQ(body, sRegisteredByLoader);
    EXPECT_EQ(mManager.GetAsset("model<body>"), sRegisteredByLoader);
    EXPECT_EQ(mManager.LoadAsset("model<body>", false, false), sRegisteredByLoader);
    // TearDown does not clear this static, so the test lets go of the asset itself.
    sRegisteredByLoader.reset();
}

TEST_F(AssetManagerTest, ADeadAssetIsLoadedAfresh)
{
    TAssetPtr first = mManager.LoadAsset("model.p3d", false, false);
    ASSERT_NE(first, nullptr);
    // A request without a part puts nothing in sContainersInUse, so this is the last strong
    // pointer.
    first.reset();
    EXPECT_EQ(mManager.GetAsset("model.p3d"), nullptr);
    TAssetPtr second = mManager.LoadAsset("model.p3d", false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mManager.GetAsset("model.p3d"), second);
    EXPECT_EQ(mManager.GetAsset("model"), second);
}

// FindValidExtension is static and needs no manager, so there is no fixture and the names are
// withdrawn by hand at the end. probe/a exists as png and jpg and jpg is tried first, probe/c has
// no extension and answers itself, and probe/d matches nothing and gives an empty string.
TEST(AssetManagerFindValidExtension, ProbesTheExtensionsInOrder)
{
    static const char bytes[] = "x";
    const char* files[] = {"probe/a.png", "probe/a.jpg", "probe/b.caf", "probe/c"};
    for (const char* file : files)
        TFile::AddMemoryFile(file, bytes, 1);
    EXPECT_STREQ(TAssetManager::FindValidExtension("probe/a").get_utf8(), "probe/a.jpg");
    EXPECT_STREQ(TAssetManager::FindValidExtension("probe/b").get_utf8(), "probe/b.caf");
    EXPECT_STREQ(TAssetManager::FindValidExtension("probe/c").get_utf8(), "probe/c");
    EXPECT_STREQ(TAssetManager::FindValidExtension("probe/d").get_utf8(), "");
    for (const char* file : files)
        TFile::AddMemoryFile(file, nullptr, 0);
}

} // namespace
} // namespace VT51::test
