// The configuration cache on fixture folders served from memory: the resource list, the
// "{world}" placeholder, enqueueing, loading slices with their progress, caches, reloading
// and textures.
#include <gtest/gtest.h>

#include <memory>

#include "memory_files.h"
#include "ox/oxos.h"
#include "progress_recorder.h"
#include "support/debug_capture.h"
#include "support/fake_time.h"
#include "toolkit/bezierunion.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/shelllink.h"

using toolkit_test::TMemoryFiles;
using toolkit_test::TProgressRecorder;
using VT51::str;

namespace {

// These tests drive the configuration cache over files served from memory. A typical test adds its
// files, creates the manager, queues paths, runs LoadConfig and reads the results back through the
// getters, which look only in the cache. The manager is a singleton and the current world sits in
// the shell link, so both are shared state that TearDown puts back. Progress reaches the tests
// through the recorder's window script, and the time source decides how much one load slice gets
// done.
const char* const kCurveFile = "<Curves count='1'><Curve1 name='alpha' point_count='2'>"
                               "<Point1 position='0 0'/><Point2 position='1 1'/></Curve1></Curves>";

class ResourceManagerTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the manager is gone before mFiles. The
    // fresh shell link keeps a world chosen by one test out of the next.
    void TearDown() override
    {
        TResourceManager::Delete();
        GetShellLink() = TShellLink();
    }

    // A manager over the files served so far, nothing queued.
    TResourceManager* Manager()
    {
        // With true the manager starts with a rebuild pending and an empty queue, so each test
        // queues just what it needs. With false it would queue the configuration itself and run a
        // slice.
        TResourceManager::Create(true);
        return TResourceManager::GetInstance();
    }

    // Drops the kind of each entry but keeps the list's own order, so comparing the result checks
    // the order too. The expected lists are in path order, whatever the order of enqueueing.
    static std::vector<std::string> Keys(const TResourceManager::TResourceList& list)
    {
        std::vector<std::string> keys;
        for (const auto& [path, kind] : list)
            keys.push_back(path.get_utf8());
        return keys;
    }

    TMemoryFiles mFiles;
};

TEST_F(ResourceManagerTest, WorldPlaceholder)
{
    // Without a world the path stays untouched, while 0 and 7 have no folder name and put nothing
    // in place of the placeholder, which leaves "config//shop.xml". World 3 shows that every
    // occurrence is replaced, not just the first.
    const struct
    {
        std::optional<int> world;
        const char* path;
        const char* expected;
    } kCases[] = {
        {std::nullopt, "config/{world}/shop.xml", "config/{world}/shop.xml"},
        {2, "config/{world}/shop.xml", "config/log_ride/shop.xml"},
        {3, "config/{world}/{world}.xml", "config/haunted_house/haunted_house.xml"},
        {0, "config/{world}/shop.xml", "config//shop.xml"},
        {7, "config/{world}/shop.xml", "config//shop.xml"},
        {1, "config/{world}/rollercoaster.ini", "config/pirate_ship/rollercoaster.ini"},
        {6, "config/{world}", "config/gold_mine"},
        {4, "no placeholder", "no placeholder"},
    };
    TResourceManager* manager = Manager();
    for (const auto& c : kCases)
    {
        // The manager already exists here, so the world has to be looked up at each call and not
        // remembered from creation.
        GetShellLink().currentWorld = c.world;
        str path(c.path);
        manager->ReplaceWorldName(path);
        EXPECT_EQ(path, c.expected) << c.path << " in world " << c.world.value_or(-1);
    }
}

TEST_F(ResourceManagerTest, ResourceListKnowsXmlIniAndImages)
{
    // The contents are a bare "x", neither valid XML nor an image, so the kinds must come from the
    // file names.
    for (const char* name : {"fx/star.png", "fx/star.xml", "ui/panel.jpg", "config/a.xml", "config/b.ini",
                             "fx/smoke.lua", "sounds/chime.ogg", "ui/back.png"})
        mFiles.Add(name, "x");
    TResourceManager* manager = Manager();
    // Images are listed without their extension, XML and INI files with it. star.png and star.xml
    // therefore fold into the single entry "fx/star", and the .lua and .ogg files do not appear.
    const TResourceManager::TResourceList expected = {
        {"config/a.xml", TResourceManager::kXml},       {"config/b.ini", TResourceManager::kIni},
        {"fx/star", TResourceManager::kTextureWithXml}, {"ui/back", TResourceManager::kTexture},
        {"ui/panel", TResourceManager::kTexture},
    };
    EXPECT_EQ(manager->GetResourceList(), expected);
}

TEST_F(ResourceManagerTest, EnqueueingMatchesFoldersAndPathsInAnyCase)
{
    for (const char* name : {"config/sounds.xml", "config/menus.xml", "config/menu/start_scene.ini",
                             "config/menu/deep/scene.xml", "config/log_ride/o_stove.xml", "config/other.xml"})
        mFiles.Add(name, "<a/>");
    TResourceManager* manager = Manager();
    EXPECT_TRUE(manager->IsRebuildPending());
    EXPECT_TRUE(manager->GetLoadQueue().empty());

    // The queue takes the spelling of the resource list, not that of the caller.
    manager->EnqueueFile("Config/Sounds.XML");
    // A path that is not in the resource list adds nothing and does not raise the total.
    manager->EnqueueFile("config/missing.xml");
    // Without recursion deep/scene.xml stays out. config/menus.xml stays out as well, although its
    // name starts with "config/menu": the match is on whole folders.
    manager->EnqueueDirectory("config/menu", false);
    EXPECT_EQ(Keys(manager->GetLoadQueue()),
              (std::vector<std::string>{"config/menu/start_scene.ini", "config/sounds.xml"}));
    EXPECT_EQ(manager->GetQueuedTotal(), 2u);

    // start_scene.ini is already queued and must not count twice, so this call adds only
    // deep/scene.xml. With o_stove.xml from the world folder the total becomes 2 + 1 + 1 = 4.
    manager->EnqueueDirectory("CONFIG/MENU/", true);
    GetShellLink().currentWorld = 2;
    manager->EnqueueDirectory("config/{world}", true);
    EXPECT_EQ(Keys(manager->GetLoadQueue()),
              (std::vector<std::string>{"config/log_ride/o_stove.xml", "config/menu/deep/scene.xml",
                                        "config/menu/start_scene.ini", "config/sounds.xml"}));
    EXPECT_EQ(manager->GetQueuedTotal(), 4u);

    manager->ClearLoadQueue();
    EXPECT_TRUE(manager->GetLoadQueue().empty());
    EXPECT_EQ(manager->GetQueuedTotal(), 0u);
}

TEST_F(ResourceManagerTest, ThreeEntriesReport33And66Then100)
{
    mFiles.Add("config/menu/a.xml", "<a/>");
    mFiles.Add("config/menu/b.ini", "[S]\nk = 1\n");
    // A texture entry counts towards the progress like the others, which makes three entries: 100
    // / 3 = 33, 200 / 3 = 66, then 100.
    mFiles.Add("config/menu/c.png", "not read");
    TProgressRecorder progress;
    // The clock stands still, so the slice never runs out of time and one LoadConfig empties the
    // queue.
    VT51::Testing::TFakeTime time(1000);
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/menu", true);
    manager->LoadConfig();
    EXPECT_EQ(progress.Take(), (std::vector<int>{33, 66, 100}));
    EXPECT_TRUE(manager->IsConfigLoaded());
    EXPECT_NE(manager->GetXml("config/menu/a.xml"), nullptr);
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(manager->GetIni("config/menu/b.ini"), nullptr);
    EXPECT_EQ(manager->GetIni("config/menu/b.ini")->Get("S", "k"), "1");

    // Nothing queued: 100 again, and the loaded flag stays as it is.
    manager->LoadConfig();
    EXPECT_EQ(progress.Take(), (std::vector<int>{100}));
}

TEST_F(ResourceManagerTest, ProgressIsTruncatedAnd100OnlyWhenDone)
{
    // Starting at 1000 gives every name four digits, so the path order is also the numeric order.
    for (int i = 0; i < 1000; ++i)
        mFiles.Add("config/many/f" + std::to_string(1000 + i) + ".ini", "");
    TProgressRecorder progress;
    VT51::Testing::TFakeTime time;
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/many", true);
    manager->LoadConfig();
    const std::vector<int> reports = progress.Take();
    ASSERT_EQ(reports.size(), 1000u);
    // One of 1000 entries is 0.1 percent, cut to 0. The 996th gives 99.6 and the 999th 99.9;
    // rounding would show 100 while files are still waiting.
    EXPECT_EQ(reports[0], 0);
    EXPECT_EQ(reports[995], 99) << "after the 996th";
    EXPECT_EQ(reports[998], 99);
    EXPECT_EQ(reports[999], 100);
}

// Runs on from call to call and is not reset; only the differences between readings matter.
uint32_t sTickingNow = 0;
// A clock that moves 40 ms each time it is read.
uint32_t TickingClock()
{
    return sTickingNow += 40;
}

TEST_F(ResourceManagerTest, ASliceStopsAfter100MsAndReportsWhereItStands)
{
    for (int i = 0; i < 5; ++i)
        mFiles.Add("config/slow/f" + std::to_string(i) + ".xml", "<a/>");
    TProgressRecorder progress;
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/slow", true);
    // Installed after the queue is filled, so that the ticks are spent on the load itself. The
    // third reading after a slice's first one is already 120 ms on, past the limit of 100.
    VT51::oxSetTimeSource(&TickingClock);
    manager->LoadConfig();
    // Taken off straight after the load, so that no later test runs on this clock.
    VT51::oxSetTimeSource(nullptr);
    // Two of five entries get done, 100 / 5 = 20 and 200 / 5 = 40. The slice then reports its
    // standing once more as it stops, hence the second 40.
    EXPECT_EQ(progress.Take(), (std::vector<int>{20, 40, 40}));
    EXPECT_EQ(manager->GetLoadQueue().size(), 3u);
    EXPECT_FALSE(manager->IsConfigLoaded());
}

TEST_F(ResourceManagerTest, CreateQueuesTheConfigurationAndRunsOneSlice)
{
    mFiles.Add("config/sounds.xml", "<sounds/>");
    mFiles.Add("config/levels/version2/pack4.xml", "<pack/>");
    mFiles.Add("config/gold_mine/o_stove.xml", "<stove/>");
    mFiles.Add("config/curves/fx.xml", kCurveFile);
    // Lies outside the folders and files that Create queues by itself, so four of the five files
    // are counted.
    mFiles.Add("config/unlisted/x.xml", "<x/>");
    VT51::Testing::TFakeTime time;
    TResourceManager::Create(false);
    TResourceManager* manager = TResourceManager::GetInstance();
    EXPECT_FALSE(manager->IsRebuildPending());
    EXPECT_TRUE(manager->IsConfigLoaded());
    EXPECT_EQ(manager->GetQueuedTotal(), 4u);
    for (const char* path : {"config/sounds.xml", "config/levels/version2/pack4.xml", "config/gold_mine/o_stove.xml"})
        EXPECT_NE(manager->GetXml(path), nullptr) << path;
    EXPECT_EQ(manager->GetXml("config/unlisted/x.xml"), nullptr) << "nothing loads on demand";
    // The getters resolve the placeholder too; world 6 is gold_mine.
    GetShellLink().currentWorld = 6;
    EXPECT_NE(manager->GetXml("config/{world}/o_stove.xml"), nullptr);
}

TEST_F(ResourceManagerTest, CurveDocumentsCarryTheirSets)
{
    mFiles.Add("config/curves/fx.xml", kCurveFile);
    mFiles.Add("config/curves/plain.xml", "<Other/>");
    mFiles.Add("config/curves/broken.xml", "<Curves");
    VT51::Testing::TFakeTime time;
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/curves", true);
    VT51::Testing::TDebugCapture debug;
    manager->LoadConfig();
    // The message is checked in two pieces because the parser's own error text stands between the
    // brackets.
    EXPECT_TRUE(debug.Contains("Configuration: config/curves/broken.xml does not parse (")) << debug.Text();
    EXPECT_TRUE(debug.Contains("); it is left out.")) << debug.Text();
    EXPECT_FALSE(debug.Contains("fx.xml")) << debug.Text();

    EXPECT_NE(manager->GetXml("config/curves/fx.xml"), nullptr);
    TBezierFunctionSet* set = manager->GetBSet("config/curves/fx.xml");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getCurveCount(), 1u);
    // A document without curves is cached as XML but has no set, so callers must expect null here
    // even when GetXml succeeds.
    EXPECT_EQ(manager->GetBSet("config/curves/plain.xml"), nullptr);
    EXPECT_EQ(manager->GetXml("config/curves/broken.xml"), nullptr) << "a file that does not parse is absent";

    // The caller owns the returned union, unlike the set, which stays with the manager.
    std::unique_ptr<TBezierFunctionUnion> player(manager->GetBezierUnion("config/curves/fx.xml"));
    player->Start(false);
    player->Advance(0.5f);
    // Halfway between the points (0, 0) and (1, 1) the curve gives 0.5. The fallback of -1 would
    // show up if the name were not found.
    EXPECT_NEAR(player->getValue("alpha", -1.0f), 0.5f, 1e-4f);

    // A reload keeps the set object while the file has curves, and drops it when it has none.
    mFiles.Add("config/curves/fx.xml", kCurveFile);
    manager->ReloadConfig();
    // The address is compared, not the contents: the set is refilled in place, so pointers to it
    // held elsewhere survive this kind of reload.
    EXPECT_EQ(manager->GetBSet("config/curves/fx.xml"), set);
    mFiles.Add("config/curves/fx.xml", "<Other/>");
    manager->ReloadConfig();
    EXPECT_EQ(manager->GetBSet("config/curves/fx.xml"), nullptr);
    EXPECT_NE(manager->GetXml("config/curves/fx.xml"), nullptr);
}

TEST_F(ResourceManagerTest, ReloadRereadsIniFilesAndKeepsAFileThatStoppedParsing)
{
    mFiles.Add("config/menu/scene.ini", "[S]\nk = 1\n");
    mFiles.Add("config/menu/doc.xml", "<doc a='1'/>");
    VT51::Testing::TFakeTime time;
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/menu", true);
    manager->LoadConfig();
    // Replaces the served text only. The cached objects keep their old contents until
    // ReloadConfig.
    mFiles.Add("config/menu/scene.ini", "[S]\nk = 2\n");
    mFiles.Add("config/menu/doc.xml", "<doc");
    VT51::Testing::TDebugCapture debug;
    manager->ReloadConfig();
    EXPECT_TRUE(debug.Contains("Configuration: config/menu/doc.xml does not parse (")) << debug.Text();
    // Differs from a first load, where a broken file is left out and GetXml answers null. After a
    // reload the document object remains but has no root, so code must check RootElement as well.
    EXPECT_TRUE(debug.Contains("it stays empty.")) << debug.Text();
    EXPECT_EQ(manager->GetIni("config/menu/scene.ini")->Get("S", "k"), "2");
    ASSERT_NE(manager->GetXml("config/menu/doc.xml"), nullptr);
    EXPECT_EQ(manager->GetXml("config/menu/doc.xml")->RootElement(), nullptr) << "emptied, still cached";
}

TEST_F(ResourceManagerTest, TexturesByNameAndTheClearFlag)
{
    mFiles.Add("config/menu/a.xml", "<a/>");
    VT51::TAssetManager assets;
    TResourceManager* manager = Manager();
    manager->EnqueueDirectory("config/menu", true);

    // An empty name stands for "ui/empty", and on that path the clear flag has no effect.
    EXPECT_FALSE(manager->GetTexture("", true)) << "no ui/empty here";
    EXPECT_EQ(manager->GetLoadQueue().size(), 1u) << "an empty name does not clear the queue";
    manager->GetTexture("nothing/here", false);
    EXPECT_EQ(manager->GetLoadQueue().size(), 1u);
    // With a real name the flag empties the queue even though the texture does not exist.
    manager->GetTexture("nothing/here", true);
    EXPECT_TRUE(manager->GetLoadQueue().empty());
}

} // namespace
