// The hidden-object level: its file, the objects it keeps and the ones it lets be picked, finds,
// the countdown, the end of play and the result it stores, the combo bonus and the time bar, the
// tutorial's objects, and the data it cannot play; then played with the real status panel: sets
// of one object with their time bonus, a late find without one, and the bonus dish of a scene
// with nothing to find.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hog_status_ground.h"
#include "minigame_data.h"
#include "minigames/framework/fxbonus.h"
#include "minigames/framework/timerwarning.h"
#include "minigames/framework/tutorial.h"
#include "minigames/hog/datakeys.h"
#include "minigames/hog/fxbonusdish.h"
#include "minigames/hog/fxcollectimage.h"
#include "minigames/hog/fxflyimage.h"
#include "minigames/hog/level.h"
#include "minigames/hog/object.h"
#include "minigames/hog/panelstatus.h"
#include "minigames/hog/tutorialsteps.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/texture.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/bezierset.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;
using minigame_test::Data;

namespace {

constexpr const char* kDefaultFile = "config/minigame_hog/level_default.xml";
constexpr const char* kTutorialFile = "config/minigame_hog/tutorial.xml";
// Frame counts in the tests turn into game time through this: 50 frames are one second, 750 are
// 15.
constexpr uint32_t kFrameMs = 20;
// Story level 7 (world 1, level 7) has no hidden-object file of its own: it plays the default.
constexpr unsigned kDefaultLevel = 7;

std::string Text(const TVLFlyText* text)
{
    return text->GetSprite()->mTextGraphic->GetText().get_utf8();
}

// A point to tap the object at. It works for objects whose outline covers their own position; the
// fractions are cut off.
TPoint At(const TVLHogObject& object)
{
    return TPoint{int(object.GetPosition().x), int(object.GetPosition().y)};
}

// The status panel's answer to the pick filter: the labels of the shown orders.
struct ShownOrders
{
    // Read anew at each question, so a test can change the set without subscribing again. An empty
    // set refuses every object.
    std::set<std::string> labels;
    bool Allow(str label) { return labels.count(label.get_utf8()) != 0; }
};

// Plays the level without a status panel: the tests write the panel's values into the data
// container themselves, and the shown orders are a plain set of labels.
class HogLevelTest : public minigame_test::MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_hog", true);
        // The configuration loads in slices until the queue is empty; the limit of 100 keeps a
        // queue that does not drain from hanging the test.
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        // Level 6 has a level file of its own, so a test that calls neither UseScene nor
        // SetCurrentLevel plays that file.
        SetCurrentLevel(6);
    }
    void TearDown() override
    {
        // The level goes before the tutorial it was built under, and the effects still in their
        // pools go after both, ahead of the base class.
        mLevel.reset();
        mTutorial.reset();
        TVLHogLevel::DestroyFX();
        MinigameTest::TearDown();
    }

    // The default level file becomes this text; the current level plays it.
    void UseScene(const char* text)
    {
        // The document held by the resource manager is rewritten, not the file on disk. It is
        // cleared first because parsing adds to what is already there. The change takes effect
        // with the next Build, which reads the document again.
        TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(kDefaultFile);
        ASSERT_NE(nullptr, document);
        document->Clear();
        document->Parse(text);
        SetCurrentLevel(kDefaultLevel);
    }
    // The level with the shown orders subscribed to its pick filter, as the screen builds it.
    TVLHogLevel& Build()
    {
        // The old level is destroyed first on purpose: a plain assignment would construct the new
        // one while the old one still lived, and the old one's destructor would then run after the
        // new one's set-up of the shared data.
        mLevel.reset();
        mLevel = std::make_unique<TVLHogLevel>();
        // The delegate points into this test object; mOrders is declared before mLevel and so
        // outlives it.
        mLevel->GetPickFilter().Subscribe(MakeDelegate(&mOrders, &ShownOrders::Allow));
        return *mLevel;
    }
    // Every label of the level's hidden objects is a shown order.
    void ShowAllOrders()
    {
        // Needs a built level, and adds to the labels already shown without dropping any.
        for (const auto& [layer, object] : mLevel->GetWantedObjects())
            mOrders.labels.insert(object->GetLabel().get_utf8());
    }
    // Frames of the game clock through the tutorial and the level, as the screen runs them.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ClockFrame(kFrameMs, [&](float dt) {
                if (mTutorial)
                    mTutorial->Update(dt);
                // While the tutorial locks the timer the level is still updated, but with no time
                // passing, so its countdown and clock stand still. The tutorial runs first, so a
                // lock it sets or lifts holds for this very frame.
                mLevel->Update(mTutorial && mTutorial->LockedTimer() ? 0.0f : dt);
            });
    }
    void RunToPlay()
    {
        // Up to 2000 frames, 40 s, for the countdown. Without the opening tutorial step's release
        // the level stays in it, and the assertion below reports that.
        for (int i = 0; i < 2000 && mLevel->GetState() == TVLHogLevel::kCountdown; ++i)
            Frames(1);
        ASSERT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
    }
    void RunWhile(int state, int maxFrames = 3000)
    {
        // Gives up silently at the limit, so callers check the state they expect afterwards.
        for (int i = 0; i < maxFrames && mLevel->GetState() == state; ++i)
            Frames(1);
    }
    TVLHogObject* Wanted(size_t index) const
    {
        // The index follows the layer order and must be below the number of wanted objects, as
        // advance does not check it. A find removes its entry and shifts the later ones, so tests
        // that need several objects fetch them before the first find.
        auto it = mLevel->GetWantedObjects().begin();
        std::advance(it, index);
        return it->second;
    }

    ShownOrders mOrders;
    std::unique_ptr<TVLMgTutorial> mTutorial;
    std::unique_ptr<TVLHogLevel> mLevel;
};

// Three hidden objects lying on one another at (100, 100), in layers 30, 10 and 20, and scenery.
constexpr const char* kStack = R"(
<minigame time="60" points_for_sub="3" bonus_time="10">
  <object layer="30" pos_x="100" pos_y="100" enabled="1" visible="1" label="a" bbox="-20,-20;20,-20;20,20;-20,20"/>
  <object layer="10" pos_x="100" pos_y="100" enabled="1" visible="1" label="b" bbox="-20,-20;20,-20;20,20;-20,20"/>
  <back layer="5" pos_x="100" pos_y="100" enabled="0" visible="1" label="s" bbox="-50,-50;50,-50;50,50;-50,50"/>
  <object layer="20" pos_x="100" pos_y="100" enabled="1" visible="1" label="c" bbox="-20,-20;20,-20;20,20;-20,20"/>
  <object layer="20" pos_x="300" pos_y="300" enabled="1" visible="1" label="d" bbox="-20,-20;20,-20;20,20;-20,20"/>
</minigame>)";

TEST_F(HogLevelTest, ReadsTheFileOfTheWorldAndLevelOrTheDefault)
{
    // The name is the world followed by the level counted from 0 in two digits: world 2, level 10
    // gives 2 and 09.
    EXPECT_EQ(str("config/minigame_hog/level209.xml"), TVLHogLevel::LevelFilePath(2, 10));
    TResourceManager* resources = TResourceManager::GetInstance();
    // A story level splits into worlds of ten: 16 is world 2, level 6, hence level205, and 46 is
    // world 5, level 6, hence level505. Level 13 has no file of its own and falls back to the
    // default.
    const struct
    {
        unsigned level;
        const char* file;
        float time;
        int dishType;
    } cases[] = {
        {6, "config/minigame_hog/level105.xml", 120.0f, 20100},
        {10, "config/minigame_hog/level109.xml", 100.0f, 20100},
        {16, "config/minigame_hog/level205.xml", 110.0f, 1},
        {20, "config/minigame_hog/level209.xml", 90.0f, 4},
        {46, "config/minigame_hog/level505.xml", 110.0f, 1},
        {50, "config/minigame_hog/level509.xml", 90.0f, 4},
        {13, kDefaultFile, 100.0f, 1},
    };
    for (const auto& c : cases)
    {
        SetCurrentLevel(c.level);
        EXPECT_EQ(resources->GetXml(c.file), TVLHogLevel::GetLevelXml()) << c.level;
        TVLHogLevel& level = Build();
        EXPECT_TRUE(level.HasLevelFile());
        EXPECT_FLOAT_EQ(c.time, level.GetTotalTime()) << c.level;
        EXPECT_FLOAT_EQ(c.time, level.GetTimeLeft());
        // Construction also publishes the time in the data container, where the level's partners
        // can read it without knowing the level.
        EXPECT_FLOAT_EQ(c.time, Data().GetFloat(hogkeys::kTime, 0.0f));
        EXPECT_EQ(20u, level.GetWantedObjects().size()) << c.level;
        EXPECT_EQ(c.dishType, TUserData::GetInstance()->GetHighLevelDataForWorld(1)->mDishDay1Type) << c.level;
    }
    // From here on the values are those of the last case, the default file.
    EXPECT_EQ(3, Data().GetInt(hogkeys::kPointsForSub, 0));
    EXPECT_FLOAT_EQ(10.0f, mLevel->GetBonusTime());
    EXPECT_FLOAT_EQ(8.0f, Data().GetFloat(hogkeys::kComboTime, 0.0f));
    EXPECT_EQ(str("mg_hog_msg_start"), Data().GetStr(hogkeys::kMsgStart, str()));
    EXPECT_EQ(str("mg_hog_msg_end"), Data().GetStr(hogkeys::kMsgEnd, str()));
    EXPECT_EQ(str("mg_hog_msg_end_fail"), Data().GetStr(hogkeys::kMsgEndFail, str()));
}

TEST_F(HogLevelTest, ConstructionClearsTheValuesOfTheLastGame)
{
    // Each value is set to something other than its cleared state, so a key that construction
    // forgets shows up below.
    Data().SetInt(hogkeys::kCurrSubs, 4);
    Data().SetInt(hogkeys::kItemCollected, 2);
    Data().SetInt(hogkeys::kDishCollected, 1);
    Data().SetInt(hogkeys::kComboBonus, 1);
    Data().SetStr(hogkeys::kFoundObject, "mg_hog_item_coin");
    Data().SetInt(hogkeys::kCreateBonusDish, 1);
    Data().SetFloat(hogkeys::kCurrTimeBonus, 7.0f);
    Build();
    // The fallback values differ from the expected ones: a key that had merely been removed would
    // answer -1 here, so 0 proves that it was written.
    EXPECT_EQ(0, Data().GetInt(hogkeys::kCurrSubs, -1));
    EXPECT_EQ(0, Data().GetInt(hogkeys::kItemCollected, -1));
    EXPECT_EQ(0, Data().GetInt(hogkeys::kDishCollected, -1));
    EXPECT_EQ(0, Data().GetInt(hogkeys::kComboBonus, -1));
    EXPECT_EQ(str(), Data().GetStr(hogkeys::kFoundObject, "x"));
    EXPECT_EQ(0, Data().GetInt(hogkeys::kCreateBonusDish, -1));
    EXPECT_FLOAT_EQ(0.0f, Data().GetFloat(hogkeys::kCurrTimeBonus, -1.0f));
    EXPECT_EQ(TVLHogLevel::kCountdown, mLevel->GetState());
    EXPECT_EQ(nullptr, mLevel->GetHoveredObject());
    EXPECT_EQ(nullptr, mLevel->GetTutorialObject());
}

TEST_F(HogLevelTest, ObjectsRunByLayerAndOnlyHiddenObjectsAreWanted)
{
    UseScene(kStack);
    TVLHogLevel& level = Build();
    std::vector<std::string> all;
    for (const auto& [layer, object] : level.GetObjects())
        all.push_back(object->GetLabel().get_utf8());
    // The file lists a 30, b 10, s 5, c 20, d 20. By layer that is s, b, c, d, a, with c before d
    // because it comes first in the file.
    EXPECT_EQ((std::vector<std::string>{"s", "b", "c", "d", "a"}), all) << "equal layers keep file order";
    std::vector<std::string> wanted;
    for (const auto& [layer, object] : level.GetWantedObjects())
        wanted.push_back(object->GetLabel().get_utf8());
    // The scenery is part of the scene but not of the search: it is missing here although it is in
    // the list above.
    EXPECT_EQ((std::vector<std::string>{"b", "c", "d", "a"}), wanted);
}

TEST_F(HogLevelTest, OnlyShownOrdersCanBePickedAndTheLowestLayerWins)
{
    UseScene(kStack);
    // With a and s shown the answer is a, although s lies lower and covers the point: scenery
    // cannot be picked even when its label is allowed.
    const struct
    {
        std::set<std::string> shown;
        const char* hovered; // null: nothing
    } cases[] = {
        {{"a", "b", "c"}, "b"}, {{"a", "c"}, "c"}, {{"a", "s"}, "a"}, {{"s"}, nullptr}, {{}, nullptr},
    };
    Build();
    for (const auto& c : cases)
    {
        mOrders.labels = c.shown;
        // The mouse stays at the same point throughout. The hovered object is worked out again on
        // each move, so changing the shown orders is enough to change the answer. The move reports
        // true even when nothing is hovered.
        EXPECT_TRUE(mLevel->OnMouseMove(TPoint{100, 100}));
        const TVLHogObject* hovered = mLevel->GetHoveredObject();
        if (c.hovered)
        {
            ASSERT_NE(nullptr, hovered);
            EXPECT_EQ(str(c.hovered), hovered->GetLabel());
        }
        else
            EXPECT_EQ(nullptr, hovered);
    }
    mOrders.labels = {"a", "b", "c", "d"};
    // The stack reaches to 120, its scenery to 150, and d begins at 280, so (200, 200) lies
    // outside all outlines.
    mLevel->OnMouseMove(TPoint{200, 200});
    EXPECT_EQ(nullptr, mLevel->GetHoveredObject()) << "nothing lies there";

    // Without a subscriber the filter answers no.
    mLevel->GetPickFilter().clear();
    mLevel->OnMouseMove(TPoint{100, 100});
    EXPECT_EQ(nullptr, mLevel->GetHoveredObject());
}

TEST_F(HogLevelTest, AFindSendsThePictureFlyingAndThePickGoesToTheObjectBeneath)
{
    UseScene(kStack);
    Data().SetFloat(hogkeys::kCollectTargetX, 880.0f);
    Data().SetFloat(hogkeys::kCollectTargetY, 300.0f);
    Build();
    ShowAllOrders();
    RunToPlay();
    // The pointer stays good after the find: the object leaves the wanted list but is kept in the
    // scene.
    TVLHogObject* lowest = Wanted(0);
    // No mouse move comes before it, so the tap itself has to look up what lies under the point.
    EXPECT_TRUE(mLevel->OnMouseDown(TPoint{100, 100}));

    EXPECT_EQ(str("b"), Data().GetStr(hogkeys::kFoundObject, str()));
    EXPECT_EQ(1, Played("audio/sfx/minigame_hog/right"));
    EXPECT_FALSE(lowest->IsEnabled());
    EXPECT_FALSE(lowest->IsVisible());
    EXPECT_EQ(3u, mLevel->GetWantedObjects().size());
    EXPECT_EQ(5u, mLevel->GetObjects().size()) << "a found object stays in the scene";
    ASSERT_EQ(1u, TStorage<TVLHogFxCollectImage>::mHolder.size());
    const TVLHogFxCollectImage* flight = *TStorage<TVLHogFxCollectImage>::mHolder.begin();
    // No frame has run since the tap, so the flight still stands where the object was.
    EXPECT_EQ(TVec2(100.0f, 100.0f), flight->GetPosition());
    // The tap renews the hovered object itself, so the next object is ready without a mouse move
    // in between. b is now disabled, and c in layer 20 comes before a in layer 30.
    ASSERT_NE(nullptr, mLevel->GetHoveredObject());
    EXPECT_EQ(str("c"), mLevel->GetHoveredObject()->GetLabel()) << "the pick moves to the object beneath";

    mLevel->OnMouseDown(TPoint{100, 100});
    EXPECT_EQ(str("c"), Data().GetStr(hogkeys::kFoundObject, str()));
    EXPECT_EQ(2, Played("audio/sfx/minigame_hog/right"));
    EXPECT_EQ(2u, TStorage<TVLHogFxCollectImage>::mHolder.size());
}

TEST_F(HogLevelTest, TapsInTheCountdownOrAfterTimeUpFindNothing)
{
    UseScene(kStack);
    Build();
    ShowAllOrders();
    // Picking and finding are separate: in the countdown the tap still sets the hovered object but
    // takes nothing.
    mLevel->OnMouseDown(TPoint{100, 100});
    EXPECT_NE(nullptr, mLevel->GetHoveredObject()) << "hovering works in the countdown";
    EXPECT_EQ(4u, mLevel->GetWantedObjects().size());
    EXPECT_EQ(0, Played("audio/sfx/minigame_hog/right"));

    RunToPlay();
    // 4000 frames are 80 s. The usual 3000 are exactly the scene's 60 s, and time runs out only
    // once it is below zero.
    RunWhile(TVLHogLevel::kPlay, 4000);
    ASSERT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
    mLevel->OnMouseDown(TPoint{100, 100});
    EXPECT_EQ(4u, mLevel->GetWantedObjects().size());
    EXPECT_EQ(str(), Data().GetStr(hogkeys::kFoundObject, str()));
    EXPECT_EQ(0, Played("audio/sfx/minigame_hog/right"));
    EXPECT_TRUE(TStorage<TVLHogFxCollectImage>::mHolder.empty());
}

TEST_F(HogLevelTest, CountdownFliesThreeTwoOneGoAfterTheOpeningTutorialStep)
{
    SetCurrentLevel(6);
    // The tutorial is made before the level and takes part in Frames from the start, so its
    // opening step can hold the countdown back.
    mTutorial = std::make_unique<TVLMgTutorial>(kTutorialFile, kHogStepCount, ParseHogTutorialStep, nullptr);
    Build();
    // Two seconds pass without a text, so the wait is for the step and not merely a late start of
    // the countdown.
    Frames(100);
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty()) << "the countdown waits for the opening step";
    mTutorial->ResumeIf(kHogIntroItems); // the start panel closes
    std::vector<std::string> texts;
    const TVLFlyText* last = nullptr;
    for (int i = 0; i < 3000 && mLevel->GetState() == TVLHogLevel::kCountdown; ++i)
    {
        Frames(1);
        if (mTutorial->GetCurrentStep() == kHogIntroItems)
        {
            ASSERT_TRUE(TStorage<TVLFlyText>::mHolder.empty());
        }
        // The texts follow one another; the next one may not appear while the last is still
        // flying.
        ASSERT_LE(TStorage<TVLFlyText>::mHolder.size(), 1u);
        for (const TVLFlyText* text : TStorage<TVLFlyText>::mHolder)
            if (text != last)
            {
                last = text;
                texts.push_back(Text(text));
            }
    }
    ASSERT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    // The expected words come from the string table, as the level's do, so the test does not
    // depend on their wording.
    const std::vector<std::string> expected = {
        strings->GetString("mg_hog_go_count", "3").get_utf8(), strings->GetString("mg_hog_go_count", "2").get_utf8(),
        strings->GetString("mg_hog_go_count", "1").get_utf8(), LocalString("mg_hog_go").get_utf8()};
    EXPECT_EQ(expected, texts);
}

TEST_F(HogLevelTest, TimeUpComesBelowZeroAndTheEndStoresTheSetCount)
{
    UseScene(R"(<minigame time="0.5" need_object_type_game="3">
                  <object layer="1" enabled="1" visible="1" label="a" bbox="0,0;10,0;10,10"/></minigame>)");
    TUserData* progress = TUserData::GetInstance();
    // Differs from the 2 dishes of this game, so the checks can tell the old count from the new
    // one.
    progress->GetHighLevelDataForWorld(1)->mDishDay1Count = 9; // an earlier visit's
    Build();
    EXPECT_EQ(3, progress->GetHighLevelDataForWorld(1)->mDishDay1Type) << "the type is stored at once";
    EXPECT_EQ(9, progress->GetHighLevelDataForWorld(1)->mDishDay1Count) << "kept until this visit ends";
    RunToPlay();
    Data().SetInt(hogkeys::kCurrSubs, 2); // the status panel counted two dishes
    // The level is stepped directly with quarter seconds, which a float holds exactly: 0.5 - 0.25
    // - 0.25 is exactly 0. Steps of 0.02 s could miss zero by a rounding error and hide the border
    // case.
    mLevel->Update(0.25f);
    EXPECT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
    EXPECT_FALSE(mLevel->GetTimeWarning()->IsStopped());
    mLevel->Update(0.25f);
    EXPECT_EQ(TVLHogLevel::kPlay, mLevel->GetState()) << "exactly 0 left still plays";
    EXPECT_FLOAT_EQ(0.0f, mLevel->GetTimeLeft());
    // 20 ms more takes the clock to -0.02 and ends play; the time left still reads 0 because it is
    // held at zero.
    Frames(1);
    EXPECT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
    EXPECT_FLOAT_EQ(0.0f, mLevel->GetTimeLeft());
    EXPECT_TRUE(mLevel->GetTimeWarning()->IsStopped());
    ASSERT_EQ(1u, TStorage<TVLFlyText>::mHolder.size());
    EXPECT_EQ(LocalString("mg_hog_time_is_up").get_utf8(), Text(*TStorage<TVLFlyText>::mHolder.begin()));
    EXPECT_EQ(9, progress->GetHighLevelDataForWorld(1)->mDishDay1Count) << "no count before the end";
    EXPECT_TRUE(Records("MinigameHiddenObjectsEnd").empty()) << "the game ends with its text";

    RunWhile(TVLHogLevel::kEnding);
    EXPECT_EQ(TVLHogLevel::kFinished, mLevel->GetState());
    EXPECT_TRUE(mLevel->Finished());
    EXPECT_EQ(2, progress->GetHighLevelDataForWorld(1)->mDishDay1Count);
    // The count and type are stored twice, in the world's data and in the record of the level just
    // played, and both must agree.
    EXPECT_EQ(2, progress->Mode().mLevels[kDefaultLevel].mDishDay1Count);
    EXPECT_EQ(3, progress->Mode().mLevels[kDefaultLevel].mDishDay1Type);
    // Further frames in the finished state must not add a second end record.
    Frames(5);
    // The game's end record, once: its dishes and how long its clock ran (0.5 s and the frame
    // that took it below zero).
    const auto end = EndRecord("MinigameHiddenObjectsEnd");
    EXPECT_EQ(1u, end.count);
    EXPECT_EQ(2, end.dishes);
    EXPECT_GE(end.milliseconds, 500);
    EXPECT_LE(end.milliseconds, 600);
}

TEST_F(HogLevelTest, LeavingBeforeTheEndKeepsTheTypeAndStoresNoCount)
{
    TUserData* progress = TUserData::GetInstance();
    progress->GetHighLevelDataForWorld(1)->mDishDay1Count = 0;
    Build();
    ShowAllOrders();
    RunToPlay();
    // Two dishes are already counted during play. They must not be stored, since storing belongs
    // to the end of the game.
    Data().SetInt(hogkeys::kCurrSubs, 2);
    Frames(10);
    // Leaving the screen comes down to this: the level is destroyed while it still plays.
    mLevel.reset();
    EXPECT_EQ(20100, progress->GetHighLevelDataForWorld(1)->mDishDay1Type);
    EXPECT_EQ(0, progress->GetHighLevelDataForWorld(1)->mDishDay1Count);
}

TEST_F(HogLevelTest, NoHiddenObjectsCompleteOnTheFirstPlayingFrame)
{
    UseScene(R"(<minigame time="60"><back layer="1" enabled="0" visible="1"/></minigame>)");
    Build();
    RunToPlay();
    // RunToPlay stops as soon as play begins; the empty search is noticed on the next update.
    Frames(1);
    EXPECT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
    ASSERT_EQ(1u, TStorage<TVLFlyText>::mHolder.size());
    EXPECT_EQ(LocalString("mg_hog_complete").get_utf8(), Text(*TStorage<TVLFlyText>::mHolder.begin()));
    EXPECT_EQ(5900, (*TStorage<TVLFlyText>::mHolder.begin())->GetSprite()->GetLayer());
    // The level only asks for the bonus dish here. No panel runs in this test, so the request
    // stays in the container to be read.
    EXPECT_EQ(1, Data().GetInt(hogkeys::kCreateBonusDish, 0));
    const TBezierFunctionSet* win = TResourceManager::GetInstance()->GetBSet("config/curves/fx_mg_win_text.xml");
    // The dish is due half a second before the win text's curves end. A missing curve set counts
    // as length 0 and gives -0.5.
    EXPECT_FLOAT_EQ((win ? win->getMaxArg() : 0.0f) - 0.5f, Data().GetFloat(hogkeys::kBonusDishDelay, 0.0f));
    EXPECT_TRUE(mLevel->GetTimeWarning()->IsStopped());
}

TEST_F(HogLevelTest, TheLastFindCompletesOnlyOnceItsFlightHasLanded)
{
    UseScene(R"(<minigame time="60"><object layer="1" pos_x="50" pos_y="50" enabled="1" visible="1" label="a"
                                             bbox="-10,-10;10,-10;10,10;-10,10"/></minigame>)");
    Build();
    ShowAllOrders();
    RunToPlay();
    mLevel->OnMouseDown(TPoint{50, 50});
    // Nothing is left to find from here on, yet play has to go on until the picture has landed.
    ASSERT_TRUE(mLevel->GetWantedObjects().empty());
    for (int i = 0; i < 1000 && !TStorage<TVLHogFxCollectImage>::mHolder.empty(); ++i)
    {
        // Looked at before each frame, while a flight is still in the pool. The frame that empties
        // the pool may already end play, so the state is not checked after it.
        EXPECT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
        Frames(1);
    }
    // One more update lets the level see the empty pool in case it looked before the flight was
    // dropped.
    Frames(1);
    EXPECT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
    EXPECT_EQ(1, Data().GetInt(hogkeys::kCreateBonusDish, 0));
}

TEST_F(HogLevelTest, ComboBonusAddsAtMostTheBonusTimeAndNeverBeyondTheTotal)
{
    UseScene(kStack); // 60 s, at most 10 s a bonus
    Data().SetFloat(hogkeys::kBonusBeginX, 880.0f);
    Data().SetFloat(hogkeys::kBonusBeginY, 200.0f);
    // The bonus gives back the time used so far, up to 10 s: 150 frames of 20 ms are 3 s and come
    // back in full, while 1000 frames are 20 s and bring back only 10.
    const struct
    {
        int frames;  // of play before the bonus
        float bonus; // seconds
    } cases[] = {{0, 0.0f}, {150, 3.0f}, {1000, 10.0f}};
    for (const auto& c : cases)
    {
        // Each case starts without the effects of the one before, so the single bonus effect
        // counted below is its own.
        TVLHogLevel::DestroyFX();
        Build();
        RunToPlay();
        Frames(c.frames);
        const float before = mLevel->GetTimeLeft();
        Data().SetInt(hogkeys::kComboBonus, 1); // the status panel: a dish made in time
        Frames(1);
        // The level takes the request back once it has answered it, so one dish earns one bonus.
        EXPECT_EQ(0, Data().GetInt(hogkeys::kComboBonus, -1));
        const float step = kFrameMs / 1000.0f;
        // The frame takes its own 0.02 s off before the bonus is worked out, so that step comes
        // back too: 3 s of play earn 3.02, which fills the clock to exactly 60. In the last case
        // 40 - 0.02 + 10 leaves 49.98.
        const float expected = std::min(c.bonus + step, 10.0f);
        EXPECT_NEAR(before - step + expected, mLevel->GetTimeLeft(), 1e-3f) << c.frames;
        EXPECT_LE(mLevel->GetTimeLeft(), mLevel->GetTotalTime());
        // The seconds granted are also published as being on their way, for the time bar to hold
        // back.
        EXPECT_NEAR(expected, Data().GetFloat(hogkeys::kCurrTimeBonus, 0.0f), 1e-3f);
        ASSERT_EQ(1u, TStorage<TVLMgFxBonus>::mHolder.size());
        TStorage<TVLMgFxBonus>::DestroyAll();
        Data().SetFloat(hogkeys::kCurrTimeBonus, 0.0f);
    }
}

TEST_F(HogLevelTest, TheTimeBarShowsTheTimeLeftWithoutTheBonusInFlight)
{
    // Set before Build, because the bar already stands at this place when construction is over.
    Data().SetFloat(hogkeys::kTimerPosX, 160.0f);
    Data().SetFloat(hogkeys::kTimerPosY, 690.0f);
    UseScene(kStack); // 60 s
    Build();
    const TSpritePtr& back = mLevel->GetTimeBarBack();
    const TSpritePtr& fill = mLevel->GetTimeBar();
    EXPECT_EQ(5000, back->GetLayer());
    EXPECT_EQ(10, fill->GetLayer());
    // The third row of the matrix holds the translation, so this is where the bar is drawn.
    EXPECT_FLOAT_EQ(160.0f, back->mDrawSpec.mMatrix[2].x);
    EXPECT_FLOAT_EQ(690.0f, back->mDrawSpec.mMatrix[2].y);
    EXPECT_TRUE(back->mDrawSpec.mFlags & TDrawSpec::kCenterGiven);
    EXPECT_TRUE(fill->mDrawSpec.mFlags & TDrawSpec::kSourceRect);
    const TTexturePtr texture = fill->GetTexture();
    ASSERT_NE(nullptr, texture);
    const int width = int(texture->GetWidth());
    // The fill is shortened by cutting its source rectangle, not by scaling: the right edge is the
    // texture width times the share of time left.
    EXPECT_EQ(width, fill->mDrawSpec.mSrcRect.right) << "full at the start";

    RunToPlay();
    Frames(750); // 15 s of 60
    // 45 of 60 s are left, so three quarters of the width show. The tolerance of a pixel covers
    // the rounding to whole pixels.
    EXPECT_NEAR(width * 0.75f, fill->mDrawSpec.mSrcRect.right, 1.0f);
    // A bonus flies to the current end of the fill, at half its height, so its target moves left
    // as the time runs down.
    EXPECT_NEAR(160.0f + fill->mDrawSpec.mSrcRect.right, Data().GetFloat(hogkeys::kBonusEndX, 0.0f), 1e-3f);
    EXPECT_NEAR(690.0f + texture->GetHeight() * 0.5f, Data().GetFloat(hogkeys::kBonusEndY, 0.0f), 1e-3f);
    Data().SetFloat(hogkeys::kCurrTimeBonus, 15.0f); // seconds still on their way
    Frames(1);
    // The 15 s in flight do not show yet: (45 - 15) / 60 is half the width. The 20 ms of this
    // frame are far less than a pixel.
    EXPECT_NEAR(width * 0.5f, fill->mDrawSpec.mSrcRect.right, 1.0f);
}

TEST_F(HogLevelTest, AStillGameClockFreezesPlayAndEffects)
{
    UseScene(kStack);
    Build();
    ShowAllOrders();
    RunToPlay();
    mLevel->OnMouseDown(TPoint{100, 100});
    // A few frames first, so the flight is under way when the clock stops.
    Frames(3);
    ASSERT_EQ(1u, TStorage<TVLHogFxCollectImage>::mHolder.size());
    const TVLHogFxCollectImage* flight = *TStorage<TVLHogFxCollectImage>::mHolder.begin();
    const TVec2 where = flight->GetPosition();
    const float left = mLevel->GetTimeLeft();
    // The level is called directly with a step of 0, as often as 50 frames would. Nothing may
    // advance by the mere number of calls.
    for (int i = 0; i < 50; ++i)
        mLevel->Update(0.0f);
    EXPECT_EQ(where, flight->GetPosition());
    EXPECT_FLOAT_EQ(left, mLevel->GetTimeLeft());
    EXPECT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
    Frames(1);
    EXPECT_NE(where, flight->GetPosition()) << "they resume with the next step";
}

TEST_F(HogLevelTest, TheTutorialStepsPointAtTheLowestHiddenObjectAndOnlyItCanBePicked)
{
    mTutorial = std::make_unique<TVLMgTutorial>(kTutorialFile, kHogStepCount, ParseHogTutorialStep, nullptr);
    Build();
    // Every label is allowed, so the refusal of the key below comes from the tutorial and not from
    // the pick filter.
    ShowAllOrders();
    // Both objects are fetched now, as finding the coin would make the key the first wanted
    // object.
    TVLHogObject* coin = Wanted(0);
    TVLHogObject* key = Wanted(1);
    ASSERT_EQ(str("mg_hog_item_coin"), coin->GetLabel());
    ASSERT_EQ(str("mg_hog_item_key"), key->GetLabel());
    mTutorial->ResumeIf(kHogIntroItems);
    RunToPlay(); // the opening step has ended by its timer
    Frames(1);
    ASSERT_EQ(unsigned(kHogCollectItem1), mTutorial->GetCurrentStep());
    EXPECT_TRUE(mTutorial->Active());
    EXPECT_EQ(coin, mLevel->GetTutorialObject());
    // The step does not lock the objects at once; 0.6 s are enough for it to get there.
    Frames(30);
    ASSERT_TRUE(mTutorial->LockedObjects());
    mLevel->OnMouseDown(At(*key));
    EXPECT_TRUE(key->IsEnabled()) << "only the pointed object takes a tap";
    mLevel->OnMouseDown(At(*coin));
    EXPECT_FALSE(coin->IsEnabled());
    // No frame has run since the tap, so it is the find itself that moves the tutorial on, and the
    // pointed object is cleared along with it.
    EXPECT_EQ(unsigned(kHogCollectProgress), mTutorial->GetCurrentStep()) << "the find ends the step";
    EXPECT_EQ(nullptr, mLevel->GetTutorialObject());

    // Until the progress step is over nothing is pointed at, so nothing can be picked.
    mLevel->OnMouseDown(At(*key));
    EXPECT_TRUE(key->IsEnabled());
    mTutorial->ResumeIf(kHogCollectProgress); // the first find has reached the panel
    for (int i = 0; i < 1000 && mTutorial->GetCurrentStep() == kHogCollectProgress; ++i)
        Frames(1);
    // The level takes up the new step on an update, so one more frame makes sure that it points at
    // the key.
    Frames(1);
    ASSERT_EQ(unsigned(kHogCollectItem2), mTutorial->GetCurrentStep());
    EXPECT_EQ(key, mLevel->GetTutorialObject());
    Frames(30);
    mLevel->OnMouseDown(At(*key));
    EXPECT_FALSE(key->IsEnabled());
    EXPECT_EQ(unsigned(kHogCollectComplete), mTutorial->GetCurrentStep());
}

TEST_F(HogLevelTest, CheatContinueEndsAtOnceAndFinishedWaitsForEveryEffect)
{
    TUserData* progress = TUserData::GetInstance();
    progress->GetHighLevelDataForWorld(1)->mDishDay1Count = 0;
    Build();
    ShowAllOrders();
    RunToPlay();
    // Leaves a flight in the air, so the cheat has something to clear away.
    mLevel->OnMouseDown(At(*Wanted(0)));
    Data().SetInt(hogkeys::kCurrSubs, 1);
    // Skips the ending altogether: no text and no wait, and the flights are destroyed instead of
    // landing.
    mLevel->CheatContinue();
    EXPECT_EQ(TVLHogLevel::kFinished, mLevel->GetState());
    EXPECT_FLOAT_EQ(0.0f, mLevel->GetTimeLeft());
    EXPECT_TRUE(TStorage<TVLHogFxCollectImage>::mHolder.empty());
    EXPECT_TRUE(mLevel->Finished());
    EXPECT_EQ(0, progress->GetHighLevelDataForWorld(1)->mDishDay1Count) << "the cheat stores no count";

    // The text enters its pool on construction, so the result is not kept. The state is still
    // finished, but Finished also asks that no effect is left, whoever made it.
    new TVLFlyText(5000, "x", TVec2(), "config/curves/fx_mg_end_text.xml", TVec2(100.0f, 100.0f));
    EXPECT_FALSE(mLevel->Finished());
}

TEST_F(HogLevelTest, DataThatCannotBePlayedEndsPlayWithADebugLine)
{
    {
        // Each block has its own capture, so a line found in one cannot come from the block
        // before.
        Testing::TDebugCapture capture;
        UseScene(
            R"(<minigame time="30" points_for_sub="0"><object layer="1" enabled="1" visible="1" label="a"/></minigame>)");
        Build();
        // A set of 0 objects is raised to 1, both in the level and in the value the panel reads.
        EXPECT_EQ(1, mLevel->GetPointsForSub());
        EXPECT_EQ(1, Data().GetInt(hogkeys::kPointsForSub, 0));
        EXPECT_TRUE(capture.Contains("\"points_for_sub\" 0 is below 1"));
        EXPECT_TRUE(capture.Contains("\"a\"")) << "the object without an outline is named";
        // These two faults are reported, but the level is still played.
        EXPECT_EQ(TVLHogLevel::kCountdown, mLevel->GetState());
    }
    {
        Testing::TDebugCapture capture;
        UseScene(
            R"(<minigame time="0"><object layer="1" enabled="1" visible="1" label="a" bbox="0,0;9,0;9,9"/></minigame>)");
        Build();
        EXPECT_TRUE(capture.Contains("\"time\" is not above 0"));
        // Without time to play, construction goes straight to the ending and skips countdown and
        // play.
        EXPECT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
        EXPECT_EQ(0, mLevel->GetTimeBar()->mDrawSpec.mSrcRect.right) << "an empty bar";
        Frames(2);
        EXPECT_TRUE(mLevel->Finished());
        EXPECT_EQ(0, TUserData::GetInstance()->GetHighLevelDataForWorld(1)->mDishDay1Count);
    }
    {
        Testing::TDebugCapture capture;
        // The current level is still the default one set by UseScene, so emptying this document
        // leaves it nothing to read. The document stays loaded, but an empty one counts as no
        // level file.
        TResourceManager::GetInstance()->GetXml(kDefaultFile)->Clear();
        Build();
        EXPECT_FALSE(mLevel->HasLevelFile());
        EXPECT_EQ(nullptr, TVLHogLevel::GetLevelXml());
        EXPECT_TRUE(capture.Contains("nothing to play"));
        EXPECT_TRUE(mLevel->GetObjects().empty());
        // Even without a level file the updates must run and reach the end, so the screen is not
        // stuck.
        Frames(2);
        EXPECT_TRUE(mLevel->Finished());
    }
}

// The level played with the real status panel, as the screen wires them: the panel answers the
// pick filter and counts what lands.
class HogLevelPlayTest
    : public minigame_test::HogStatusGround<restaurant_test::WindowGround<minigame_test::MinigameTest>>
{
protected:
    void SetUp() override
    {
        HogStatusGround::SetUp();
        // Registers the panel class, so the layout loaded in Play can create it by its type.
        AddWindowType<TVLHogPanelStatus>();
    }
    void TearDown() override
    {
        // The level goes first: its pick filter holds a delegate into the panel, which belongs to
        // the window ground and goes with it.
        mLevel.reset();
        TVLHogLevel::DestroyFX();
        WindowGround::TearDown();
    }

    // The level file of story level 5, then the panel and the level on it.
    void Play(const std::string& attributes, const std::string& objects)
    {
        UseLevel(5, attributes + " dish_texture=\"" + std::string(minigame_test::kHogDish) + "\"", objects);
        // The panel comes before the level because the level's pick filter needs it to subscribe
        // to; both read the level file that UseLevel has just set.
        mPanel = Make<TVLHogPanelStatus>(minigame_test::kHogPanelLayout, "status");
        ASSERT_NE(nullptr, mPanel);
        mLevel = std::make_unique<TVLHogLevel>();
        mLevel->GetPickFilter().Subscribe(MakeDelegate(mPanel, &TVLHogPanelStatus::AllowPickObject));
        for (int i = 0; i < 2000 && mLevel->GetState() == TVLHogLevel::kCountdown; ++i)
            Frames(1);
        ASSERT_EQ(TVLHogLevel::kPlay, mLevel->GetState());
    }
    // Frames of 20 ms: the level, then the panel.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            ClockFrame(kFrameMs, [&](float dt) {
                // The level moves the flights and the panel then reads the counters, so a landing
                // can be counted in the frame it happens.
                mLevel->Update(dt);
                mPanel->OnTaskAnimate();
            });
    }
    // Finds the object at the point, then plays until its set has been counted; answers the
    // seconds a time bonus added meanwhile (0 without one).
    float FindAndCount(const TPoint& point)
    {
        // The number of sets before the find is what the loop waits to see change. The find must
        // therefore complete a set, or the loop runs its 1000 frames, 20 s, and the check after it
        // fails.
        const int sets = Data().GetInt(hogkeys::kCurrSubs, 0);
        const size_t wanted = mLevel->GetWantedObjects().size();
        mLevel->OnMouseDown(point);
        EXPECT_EQ(wanted - 1, mLevel->GetWantedObjects().size());
        float bonus = 0.0f;
        for (int i = 0; i < 1000 && Data().GetInt(hogkeys::kCurrSubs, 0) == sets; ++i)
        {
            const float before = mLevel->GetTimeLeft();
            Frames(1);
            if (mLevel->GetTimeLeft() > before)
            {
                // The time left can rise only through a bonus. That same frame also took its own
                // 0.02 s off, so they are added back: from 57.00 to 60.00 the bonus was 3.02.
                bonus = mLevel->GetTimeLeft() - before + kFrameMs / 1000.0f;
                mLeftAfterBonus = mLevel->GetTimeLeft();
            }
        }
        EXPECT_EQ(sets + 1, Data().GetInt(hogkeys::kCurrSubs, 0));
        return bonus;
    }

    // Not owned here: the window ground made it and takes it down.
    TVLHogPanelStatus* mPanel = nullptr;
    std::unique_ptr<TVLHogLevel> mLevel;
    // Written only when a bonus arrives, so it otherwise keeps the value of an earlier find.
    float mLeftAfterBonus = 0.0f;
};

// Squares of 18 pixels, 200 apart, so a tap on one centre can find only that object.
const std::string kThreeObjects = R"(
  <object layer="1" pos_x="100" pos_y="100" enabled="1" visible="1" label="test_hog_cup" bbox="-9,-9;9,-9;9,9;-9,9"/>
  <object layer="2" pos_x="300" pos_y="100" enabled="1" visible="1" label="test_hog_key" bbox="-9,-9;9,-9;9,9;-9,9"/>
  <object layer="3" pos_x="500" pos_y="100" enabled="1" visible="1" label="test_hog_map" bbox="-9,-9;9,-9;9,9;-9,9"/>)";

TEST_F(HogLevelPlayTest, WithOneObjectASetEachFindIsASetWithABonusOfTheTimeUsedUpToTheBonusTime)
{
    Play(R"(time="60" points_for_sub="1" bonus_time="10" combo_time="5")", kThreeObjects);
    Frames(100); // 2 s used, and about 1 s more while the find flies to the panel
    const float first = FindAndCount(TPoint{100, 100});
    EXPECT_GT(first, 2.0f);
    // Below the limit of 10, so this bonus is set by the time used and not by the cap.
    EXPECT_LT(first, 10.0f);
    EXPECT_NEAR(mLevel->GetTotalTime(), mLeftAfterBonus, 1e-3f) << "all the time used comes back, no more";
    Frames(1000); // 20 s more
    // More than 20 s have been used by now, so the cap decides.
    EXPECT_NEAR(10.0f, FindAndCount(TPoint{300, 100}), 1e-3f) << "at most the bonus time";
    EXPECT_EQ(2, Data().GetInt(hogkeys::kCurrSubs, 0));
}

TEST_F(HogLevelPlayTest, ALateFindBreaksTheComboAndEarnsNoTime)
{
    // Two objects make a set and the combo lasts 1 s, so a second find after 4 s is late.
    Play(R"(time="60" points_for_sub="2" bonus_time="10" combo_time="1")", kThreeObjects);
    mLevel->OnMouseDown(TPoint{100, 100});
    Frames(200); // 4 s: the first object has landed and the combo timer has run out
    EXPECT_TRUE(mPanel->IsComboBroken());
    // The set itself still counts, which FindAndCount checks; only the bonus is lost.
    EXPECT_FLOAT_EQ(0.0f, FindAndCount(TPoint{300, 100}));
}

TEST_F(HogLevelPlayTest, NothingToFindShowsTheCompleteTextAndTheBonusDishMakesOneSet)
{
    TUserData* progress = TUserData::GetInstance();
    progress->GetHighLevelDataForWorld(1)->mDishDay1Count = 0;
    // A set takes three objects here, yet the one bonus dish counts as a whole set by itself.
    Play(R"(time="60" points_for_sub="3" need_object_type_game="20100")",
         R"(<back layer="1" enabled="0" visible="1"/>)");
    Frames(1);
    EXPECT_EQ(TVLHogLevel::kEnding, mLevel->GetState());
    // Up to 60 s for the text, the flash and the flight; the level is finished only when the last
    // effect is gone.
    for (int i = 0; i < 3000 && !mLevel->Finished(); ++i)
        Frames(1);
    EXPECT_TRUE(mLevel->Finished());
    EXPECT_EQ(1, Data().GetInt(hogkeys::kCurrSubs, 0)) << "the bonus dish";
    EXPECT_EQ(1, progress->GetHighLevelDataForWorld(1)->mDishDay1Count);
    EXPECT_EQ(1, progress->Mode().mLevels[5].mDishDay1Count);
}

} // namespace
