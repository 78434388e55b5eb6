// Asset-list scripts: which resource names a list selects (masks, excludes, trees, flag rules,
// nested atlas groups, animation frames), the atlases it builds, and failures of the script.
#include "atlas/atlas_fixture.h"

#include "core/assetlist/assetloader_data.h"
#include "ox/assetloader.h"
#include "ox/file.h"
#include "ox/textureatlas.h"
#include "ox/windowscript.h"
#include "support/debug_capture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace VT51::test {
namespace {

using Testing::TDebugCapture;

// Fixture for tests that need files under chosen names. Whatever is added goes into mFiles, which
// owns the bytes, and TearDown withdraws each name before the base fixture is taken down.
class AssetListTest : public AtlasTest
{
protected:
    void TearDown() override
    {
        for (const auto& file : mFiles)
            TFile::AddMemoryFile(file.first.c_str(), nullptr, 0);
        AtlasTest::TearDown();
    }

    // Registers a resource of that name with the given bytes.
    void AddFile(const std::string& name, const std::string& bytes)
    {
        mFiles[name] = bytes;
        TFile::AddMemoryFile(name.c_str(), mFiles[name].data(), unsigned(mFiles[name].size()));
    }
    // Registers a resource holding a real patterned PNG.
    void AddImage(const std::string& name, int side, uint32_t seed)
    {
        // Numbered by the files registered so far, so nine names before it give img9.png. The
        // image goes to disk only to be read back as bytes; the resource itself lives in memory
        // under the given name.
        const std::string scratch = "img" + std::to_string(mFiles.size()) + ".png";
        WriteImage(scratch, side, side, seed);
        std::ifstream in(Path(scratch), std::ios::binary);
        AddFile(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }

    // The pending names (bare name -> name with flags).
    static std::map<std::string, std::string> Pending(const TAssetLoader& loader)
    {
        std::map<std::string, std::string> names;
        for (const auto& entry : loader.GetData()->mPending)
            names[entry.first.get_utf8()] = entry.second.get_utf8();
        return names;
    }

    std::map<std::string, std::string> mFiles;
};

TEST_F(AssetListTest, AListSelectsByMasksExcludesFlagRulesAndAtlasGroups)
{
    for (const char* name : {"hud/a.png", "hud/big.png", "hud/sub/c.png", "hud/debug.png", "hud/debug/d.png",
                             "anims/walk.xml", "anims/walk_0.png", "anims/walking.png", "other/x.png"})
        AddFile(name, "x");
    AddImage("icons/i1.png", 16, 1);
    AddImage("icons/i2.png", 16, 2);
    AddImage("icons/old/i3.png", 8, 3);
    AddImage("more/m1.png", 8, 4);
    AddFile("lists/game.lua", R"(
        SetFlags("hud/", "slow")
        SetFlags("hud/big", "alpha")
        hud = {
            "hud/*",
            { "-hud/debug" },
            AsAtlas{ name = "hudicons", "icons/", "-icons/old", AsAtlas{ "more/" } },
            "anims/",
        }
    )");

    TAssetLoader loader;
    ASSERT_TRUE(loader.LoadSpec("lists/game.lua", "hud"));
    EXPECT_EQ(Pending(loader), (std::map<std::string, std::string>{
                                   {"anims/walk.xml", "anims/walk.xml"},
                                   {"anims/walk_0.png", "anims/walk_0.png"},
                                   {"anims/walking.png", "anims/walking.png"},
                                   {"hud/a.png", "hud/a.png?slow"},
                                   {"hud/big.png", "hud/big.png?alpha,slow"},
                                   // "hud/big" sorts between the name and "hud/" and ends the rule walk
                                   {"hud/sub/c.png", "hud/sub/c.png"},
                               }))
        << "the flagged hud/debug.png was excluded by its bare name";

    // The animation's frames go with it; a name that merely shares its beginning stays.
    TNameSet pruned = loader.GetData()->mPending;
    // Works on a copy, so the loader still has its full set for StartLoading, which must do its
    // own pruning: walk_0.png is checked again at the end.
    TAssetLoaderData::PruneSet(pruned);
    EXPECT_EQ(pruned.count("anims/walk_0.png"), 0u);
    EXPECT_EQ(pruned.count("anims/walking.png"), 1u);
    EXPECT_EQ(pruned.count("anims/walk.xml"), 1u);

    // The two nested groups made one atlas, named by the outer group.
    ASSERT_EQ(loader.GetAtlases().size(), 1u);
    TTextureAtlasPtr atlas = loader.GetAtlases()[0];
    EXPECT_EQ(atlas->GetName(), str("hudicons"));
    atlas->InternalLoadNow(); // no loader thread here: build on this thread
    ASSERT_EQ(atlas->GetStatus(), TAsset::kLoaded);
    for (const char* name : {"icons/i1.png", "icons/i2.png", "more/m1.png"})
        EXPECT_TRUE(oxClassCast<TProxyTexture>(TTexture::InternalGet(name))) << name;
    EXPECT_FALSE(TTexture::InternalGet("icons/old/i3.png")) << "excluded from the atlas";

    loader.StartLoading();
    EXPECT_TRUE(Pending(loader).empty());
    std::set<std::string> loaded;
    // Texture names carry their flags, such as hud/big.png?alpha,slow, so they are cut to the base
    // name before comparing. The cast skips assets that are not textures.
    for (const TAssetPtr& asset : loader.GetLoadedAssets())
        if (TTexturePtr texture = oxClassCast<TTexture>(asset))
            loaded.insert(TAsset::BaseName(texture->GetName()).get_utf8());
    for (const char* name : {"hud/a.png", "hud/big.png", "hud/sub/c.png", "anims/walking.png"})
        EXPECT_EQ(loaded.count(name), 1u) << name;
    EXPECT_EQ(loaded.count("anims/walk_0.png"), 0u);
}

TEST_F(AssetListTest, LibraryFunctionsAddFoldersOrTreesAndIgnoreATrailingStar)
{
    for (const char* name : {"ui/a.png", "ui/b.png", "ui/deep/c.png", "ui/deep/d.png"})
        AddFile(name, "x");
    struct
    {
        const char* code;
        std::set<std::string> expected;
    } const cases[] = {
        {"Add('ui/')", {"ui/a.png", "ui/b.png"}},
        {"Add('ui/*')", {"ui/a.png", "ui/b.png"}},
        {"AddTree('ui/')", {"ui/a.png", "ui/b.png", "ui/deep/c.png", "ui/deep/d.png"}},
        {"AddTree('ui/') Exclude('ui/')", {"ui/deep/c.png", "ui/deep/d.png"}},
        {"AddTree('ui/') ExcludeTree('ui/deep/*')", {"ui/a.png", "ui/b.png"}},
        {"list = { 'ui/', { '-ui/deep' } }", {"ui/a.png", "ui/b.png"}},
        {"list = { function() Add('ui/a') end }", {"ui/a.png"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].code);
        const std::string file = "lists/case" + std::to_string(i) + ".lua";
        AddFile(file, cases[i].code);
        TAssetLoader loader;
        // Code that starts with the word list defines a table of that name to be loaded; for the
        // others the empty name only runs the script, whose calls do the adding.
        ASSERT_TRUE(loader.LoadSpec(file.c_str(), std::string(cases[i].code).find("list") == 0 ? "list" : ""));
        std::set<std::string> names;
        for (const auto& entry : Pending(loader))
            names.insert(entry.first);
        EXPECT_EQ(names, cases[i].expected);
    }
}

TEST_F(AssetListTest, FlagRulesApplyFromTheLongestPrefixBackWhileTheyMatch)
{
    TAssetLoader loader;
    EXPECT_EQ(loader.AppendFlags("ui/big.png"), str("ui/big.png")) << "no rules";
    loader.SetFlags("ui/", "slow");
    loader.SetFlags("ui/big", "alpha");
    // Rules are walked in sorted order, back from the last one not after the name: ui/big matches
    // and gives alpha, then ui/ gives slow. The first rule that does not match ends the walk, so
    // ui/small.png, which sorts after ui/big, does not get to ui/.
    EXPECT_EQ(loader.AppendFlags("ui/big.png"), str("ui/big.png?alpha,slow"));
    EXPECT_EQ(loader.AppendFlags("ui/a.png"), str("ui/a.png?slow"));
    EXPECT_EQ(loader.AppendFlags("ui/small.png"), str("ui/small.png")) << "the walk stops at ui/big";
    // Flags already in the name come first and the rules' flags follow in walk order; the result
    // is not sorted, unlike that of TAsset::AddFlags.
    EXPECT_EQ(loader.AppendFlags("ui/big.png?mipmap"), str("ui/big.png?mipmap,alpha,slow"));
    loader.SetFlags("ui/a", "noalpha"); // sorts between the two and stops the walk
    EXPECT_EQ(loader.AppendFlags("ui/big.png"), str("ui/big.png?alpha"));
    // Only alpha gives way to mipmap. The rule for ui/a still stands between ui/big and ui/, so
    // slow stays out of reach.
    loader.SetFlags("ui/big", "mipmap");
    EXPECT_EQ(loader.AppendFlags("ui/big.png"), str("ui/big.png?mipmap")) << "a rule is replaced";
}

TEST_F(AssetListTest, AtlasGroupsNestAndCloseOneLevelAtATime)
{
    AddImage("pics/p.png", 8, 1);
    TAssetLoader loader;
    // Three levels are open after these calls. The first name that is not empty counts, so the
    // atlas is called inner, and it is made only when the last level closes.
    loader.StartAtlas("");
    loader.StartAtlas("inner");
    loader.StartAtlas("ignored");
    loader.AddFiles("pics/p.png", false, false);
    EXPECT_TRUE(Pending(loader).empty()) << "inside a group names go to the atlas";
    loader.EndAtlas();
    // EndAtlas closed the third level and this call closes the second, so a group is still open
    // and no atlas exists yet.
    loader.StartLoading(); // closes one more level
    EXPECT_TRUE(loader.GetAtlases().empty());
    loader.EndAtlas();
    ASSERT_EQ(loader.GetAtlases().size(), 1u);
    EXPECT_EQ(loader.GetAtlases()[0]->GetName(), str("inner"));

    TDebugCapture capture;
    loader.EndAtlas(); // nothing open: refused, later names still go to the pending set
    EXPECT_TRUE(capture.Contains("no atlas group is open"));
    // Reaching the pending set shows that the refused EndAtlas left the loader outside any group.
    loader.AddFiles("pics/p.png", false, false);
    EXPECT_EQ(Pending(loader).size(), 1u);

    // An empty group makes no atlas, and its name does not pass to the next group.
    loader.StartAtlas("empty");
    loader.EndAtlas();
    loader.StartAtlas("");
    loader.AddFiles("pics/p.png", false, false);
    loader.EndAtlas();
    ASSERT_EQ(loader.GetAtlases().size(), 2u);
    // With no name given on any level the atlas gets a generated one that starts with "atlas:",
    // and not the name of the empty group before it.
    EXPECT_EQ(loader.GetAtlases()[1]->GetName().find(str("atlas:")), 0);
}

TEST_F(AssetListTest, ScriptFailuresAndMissingLists)
{
    AddFile("lists/ok.lua", "done = true\nnotalist = 5");
    // The missing bracket is a syntax error, so the script fails before any list is looked up. In
    // ok.lua, by contrast, notalist exists but is a number and not a table.
    AddFile("lists/broken.lua", "Add('x'\n");
    TAssetLoader loader;
    EXPECT_TRUE(loader.LoadSpec("lists/ok.lua", "")) << "an empty list name runs the file only";
    EXPECT_FALSE(loader.LoadSpec("lists/ok.lua", "nosuchlist"));
    EXPECT_FALSE(loader.LoadSpec("lists/ok.lua", "notalist"));
    EXPECT_FALSE(loader.LoadSpec("lists/broken.lua", "anything"));
    {
        TDebugCapture missing;
        EXPECT_FALSE(loader.LoadSpec("lists/missing.lua", ""));
        EXPECT_EQ(missing.Text(), "Asset list script lists/missing.lua not found\n");
    }

    TDebugCapture capture;
    AddFile("lists/one.lua", "one = { 'nothing/here.png' }");
    AddFile("nothing/here.png", "x");
    // The name is picked while the file is still registered. The pending set keeps names and not
    // contents, so the loss shows only when StartLoading tries to load it.
    loader.LoadSpec("lists/one.lua", "one");
    mFiles.erase("nothing/here.png");
    TFile::AddMemoryFile("nothing/here.png", nullptr, 0); // gone before it is loaded
    loader.StartLoading();
    EXPECT_TRUE(capture.Contains("TAssetLoader Failed to load nothing/here.png")) << capture.Text();
}

TEST_F(AssetListTest, ADeeplyNestedAnimationOfAListIsRefusedWithALine)
{
    std::string deep = "<sequence>";
    for (int i = 0; i < 10000; ++i)
        deep += "<img>";
    AddFile("anims/deep.xml", deep);
    AddFile("lists/deep.lua", "deep = { 'anims/' }");
    TDebugCapture capture;
    TAssetLoader loader;
    ASSERT_TRUE(loader.LoadSpec("lists/deep.lua", "deep"));
    loader.StartLoading();
    ASSERT_EQ(loader.GetLoadedAssets().size(), 1u);
    const TAssetPtr animation = loader.GetLoadedAssets()[0];
    animation->InternalLoadNow(); // no loader thread here: load on this thread
    EXPECT_EQ(animation->GetStatus(), TAsset::kFailed);
    EXPECT_TRUE(capture.Contains("XML document anims/deep.xml nests elements deeper than 256 (line 1); it is not read"))
        << capture.Text();
}

TEST_F(AssetListTest, TheWindowScriptKeepsOneLoaderPerListUntilUnloaded)
{
    AddImage("win/w.png", 8, 1);
    AddFile("lists/win.lua", "screen = { 'win/' }");
    TWindowScript script(nullptr);
    script.Load("lists/win.lua", "screen");
    // The pointer is borrowed from the script, which finds its loader by file and list name
    // together. It is not used again after Unload.
    TAssetLoader* loader = script.GetLoader("lists/win.lua", "screen");
    ASSERT_NE(loader, nullptr);
    ASSERT_EQ(loader->GetLoadedAssets().size(), 1u);
    script.Load("lists/win.lua", "screen");
    EXPECT_EQ(script.GetLoader("lists/win.lua", "screen"), loader);
    EXPECT_EQ(loader->GetLoadedAssets().size(), 2u) << "each request loads the list again into the same loader";
    // One call is enough although Load ran twice, so requests are not counted.
    script.Unload("lists/win.lua", "screen");
    EXPECT_EQ(script.GetLoader("lists/win.lua", "screen"), nullptr);
}

} // namespace
} // namespace VT51::test
