// Selecting a level on the game's own level packs: world, level within the world, elements,
// records, time and goals; re-selection; intro pictures; missing files.
#include <gtest/gtest.h>

#include "progress_fixture.h"
#include "support/debug_capture.h"
#include "toolkit/memory_files.h"

using progress_test::TLevelFiles;
using VT51::str;
using VT51::TiXmlElement;

namespace {

// Selects levels with SetCurrLevelNum and compares what the progress object then holds with the
// same XML read directly through the resource manager. Expected times and goals are thus taken
// from the level files, and elements are compared as pointers, which works because both sides
// reach the same loaded documents. Other tests follow the split between the stored records in
// Mode().mLevels and the working copy in mLevelData that a selection fills. A second fixture
// serves a single small pack from memory to reach the cases of absent attributes, elements and
// files.
class LevelSelectionTest : public progress_test::ProgressTest
{
protected:
    // Gives null when the document cannot be had or has no such root, so callers can tell a
    // missing file from a wrong element.
    static TiXmlElement* Root(const char* path, const char* name)
    {
        VT51::TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(path);
        return document ? document->FirstChildElement(name) : nullptr;
    }
    // The level name counts within the pack: overall level 14 is "level4" of pack2.
    static TiXmlElement* PackLevel(const char* pack, const char* level)
    {
        TiXmlElement* levels = Root(pack, "levels");
        return levels ? levels->FirstChildElement(level) : nullptr;
    }

    TLevelFiles mFiles;
};

// Worlds hold ten levels each, counted from 1. Level 14 gives world (14 - 1) / 10 + 1 = 2 and
// level (14 - 1) % 10 + 1 = 4, while level 20 is still the tenth of world 2. The rows sit on both
// sides of such borders.
TEST_F(LevelSelectionTest, LevelsPickTheirWorldPackElementsAndGoals)
{
    const struct
    {
        unsigned level;
        // Mode 1 reads the pack_expert file, but the walk grid is the same in both modes, as the
        // two rows for level 31 show.
        int mode;
        int world;
        int levelInWorld;
        const char* pack;
        const char* element;
        const char* previous; // null at a world's first level
        const char* grid;
    } kCases[] = {
        {1, 0, 1, 1, "config/levels/version1/pack1.xml", "level1", nullptr, "config/levels/version1/path1.xml"},
        {11, 0, 2, 1, "config/levels/version1/pack2.xml", "level1", nullptr, "config/levels/version1/path2.xml"},
        {14, 0, 2, 4, "config/levels/version1/pack2.xml", "level4", "level3", "config/levels/version1/path2.xml"},
        {20, 0, 2, 10, "config/levels/version1/pack2.xml", "level10", "level9", "config/levels/version1/path2.xml"},
        {30, 0, 3, 10, "config/levels/version1/pack3.xml", "level10", "level9", "config/levels/version1/path3.xml"},
        {31, 0, 4, 1, "config/levels/version2/pack4.xml", "level1", nullptr, "config/levels/version2/path4.xml"},
        {31, 1, 4, 1, "config/levels/version2/pack_expert4.xml", "level1", nullptr, "config/levels/version2/path4.xml"},
        {50, 1, 5, 10, "config/levels/version2/pack_expert5.xml", "level10", "level9",
         "config/levels/version2/path5.xml"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " in mode " << c.mode);
        // Both are set before the selection, because the mode decides which pack it reads.
        mProgress->mGameMode = mProgress->mModeIndex = c.mode;
        mProgress->SetCurrLevelNum(c.level);
        EXPECT_EQ(mProgress->GetCurrLevelNum(), c.level);
        EXPECT_EQ(mProgress->mWorld, c.world);
        EXPECT_EQ(GetShellLink().currentWorld, c.world);
        EXPECT_EQ(mProgress->mLevelInWorld, c.levelInWorld);
        TiXmlElement* expected = PackLevel(c.pack, c.element);
        // Fatal on failure: the attributes are read through this pointer below, and a null here
        // would also match a null mLevelElement.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(mProgress->mLevelElement, expected);
        // At a world's first level the previous element must be null, not the last level of the
        // world before.
        EXPECT_EQ(mProgress->mPrevLevelElement, c.previous ? PackLevel(c.pack, c.previous) : nullptr);
        EXPECT_EQ(mProgress->mPathElement, Root(c.grid, "path"));
        // Without this, the comparison above would also pass when both sides are null because the
        // grid is missing.
        EXPECT_NE(mProgress->mPathElement, nullptr);
        EXPECT_FLOAT_EQ(mProgress->mLevelTime, str(expected->Attribute("level_time")).to_float());
        EXPECT_GT(mProgress->mLevelTime, 0.0f);
        EXPECT_FLOAT_EQ(mProgress->GetLevelTime(), mProgress->mLevelTime);
        EXPECT_EQ(mProgress->mLevelGoal, unsigned(str(expected->Attribute("goal")).to_int()));
        EXPECT_EQ(mProgress->mLevelMinGoal, unsigned(str(expected->Attribute("min_goal")).to_int()));
        EXPECT_EQ(mProgress->mLevelExpert, unsigned(str(expected->Attribute("expert")).to_int()));
        EXPECT_GT(mProgress->mLevelExpert, 0u);
    }
}

// Selecting a world's first level changes the stored record itself, not just the working copy:
// upgrades and the burn count return to their starting values, while scores, expert mark, dish and
// customers served stay.
TEST_F(LevelSelectionTest, FirstLevelOfAWorldStartsFromDefaultUpgradesAndKeepsItsScores)
{
    // Records are indexed by overall level number, so entry 11 is level 11. Being a reference, it
    // shows what the selection writes into the stored record.
    TLevelData& record = mProgress->Mode().mLevels[11];
    record.mUpgKetta = 3;
    record.mUpgCoffee = 2;
    record.mCounters = 2;
    record.mBurnCount = 4;
    record.mLevelScore = 500;
    record.mLevelHighScore = 900;
    record.mExpertCollected = 1;
    record.mDishDay1Type = 7;
    record.mCustomersServed = 12;

    mProgress->SetCurrLevelNum(11);
    // Some upgrades start at 1 and others at 0, so the reset is not a plain clearing of the
    // record.
    EXPECT_EQ(record.mUpgKetta, 1);
    EXPECT_EQ(record.mUpgMorva, 1);
    EXPECT_EQ(record.mCounters, 1);
    EXPECT_EQ(record.mUpgCoffee, 0);
    EXPECT_EQ(record.mBurnCount, 0);
    EXPECT_EQ(record.mLevelScore, 500u);
    EXPECT_EQ(record.mLevelHighScore, 900u);
    EXPECT_EQ(record.mExpertCollected, 1);
    EXPECT_EQ(record.mDishDay1Type, 7);
    EXPECT_EQ(record.mCustomersServed, 12);
    // The working record starts the play afresh but knows the best score and the dish.
    EXPECT_EQ(mProgress->mLevelData.mUpgKetta, 1);
    EXPECT_EQ(mProgress->mLevelData.mLevelScore, 0u);
    EXPECT_EQ(mProgress->mLevelData.mLevelHighScore, 900u);
    EXPECT_EQ(mProgress->mLevelData.mDishDay1Type, 7);
    EXPECT_EQ(mProgress->mLevelData.mCustomersServed, 0);
}

// Level 20 is selected with records 19 and 20 filled in. Record 19 must arrive in mPrevLevelData,
// and level 20's own upgrade must reach the working copy.
TEST_F(LevelSelectionTest, LaterLevelCarriesThePreviousRecord)
{
    TLevelData& previous = mProgress->Mode().mLevels[19];
    previous.mUpgJukebox = 2;
    previous.mApprenticePoints = 30;
    mProgress->Mode().mLevels[20].mUpgChili = 1;
    mProgress->SetCurrLevelNum(20);
    EXPECT_EQ(mProgress->mPrevLevelData.mUpgJukebox, 2);
    EXPECT_EQ(mProgress->mPrevLevelData.mApprenticePoints, 30);
    EXPECT_EQ(mProgress->mLevelData.mUpgChili, 1) << "not reset: level 20 is not a world's first level";
}

// Levels run from 1 to 50. Numbers outside that range act like choosing the current level again,
// which the last entry, 14 itself, does directly. In each case the working record is filled anew
// from the stored one, so changes not stored before are lost.
TEST_F(LevelSelectionTest, OutOfRangeReselectsTheCurrentLevelAndDiscardsChanges)
{
    mProgress->SetCurrLevelNum(14);
    const TiXmlElement* element = mProgress->mLevelElement;
    for (unsigned level : {0u, 51u, 60u, 14u})
    {
        mProgress->mLevelData.mUpgCoffee = 2; // bought in the shop, not stored
        mProgress->mLevelData.mLevelScore = 77;
        // Neither the running clock nor the medal flag survives a new selection; the time left
        // returns to the full level time.
        mProgress->mLevelTimeLeft = 1.0f;
        mProgress->mNewMedal = true;
        mProgress->SetCurrLevelNum(level);
        EXPECT_EQ(mProgress->GetCurrLevelNum(), 14u) << level;
        EXPECT_EQ(mProgress->mLevelElement, element) << level;
        EXPECT_EQ(mProgress->mLevelData.mUpgCoffee, 0) << level;
        EXPECT_EQ(mProgress->mLevelData.mLevelScore, 0u) << level;
        EXPECT_FLOAT_EQ(mProgress->mLevelTimeLeft, mProgress->mLevelTime) << level;
        EXPECT_FALSE(mProgress->mNewMedal) << level;
    }
}

// The picture file uses overall numbers, unlike the packs: level 12 is "level12" here but "level2"
// in pack2.
TEST_F(LevelSelectionTest, IntroPictureIsLookedUpByOverallLevelNumber)
{
    mProgress->SetCurrLevelNum(2);
    EXPECT_EQ(mProgress->IsIntroPictureRequired(), 0);
    mProgress->SetCurrLevelNum(12);
    // Fatal on failure, as the picture element is dereferenced below.
    ASSERT_EQ(mProgress->IsIntroPictureRequired(), 1);
    const TiXmlElement* picture = Root("config/levels/version1/intro.xml", "pictures")->FirstChildElement("level12");
    EXPECT_EQ(mProgress->GetIntroPictureOffX(), str(picture->Attribute("off_x")).to_int());
    EXPECT_EQ(mProgress->GetIntroPictureOffY(), str(picture->Attribute("off_y")).to_int());
    EXPECT_EQ(mProgress->GetIntroPictureName(), str(picture->Attribute("path")));
    EXPECT_FALSE(mProgress->GetIntroPictureName().empty());
    // A level without a picture keeps the last one's values.
    mProgress->SetCurrLevelNum(13);
    // Callers must therefore ask IsIntroPictureRequired() first; a name that is not empty does not
    // mean that this level has a picture.
    EXPECT_EQ(mProgress->IsIntroPictureRequired(), 0);
    EXPECT_EQ(mProgress->GetIntroPictureName(), str(picture->Attribute("path")));
}

// One level from each of the five worlds is enough, since the grid belongs to the world and its
// levels share it.
TEST_F(LevelSelectionTest, WalkGridCellsLieInsideTheGrid)
{
    for (unsigned level : {1u, 11u, 21u, 31u, 41u})
    {
        mProgress->SetCurrLevelNum(level);
        ASSERT_NE(mProgress->mPathElement, nullptr);
        int cells = 0;
        for (const TiXmlElement* cell = mProgress->mPathElement->FirstChildElement(); cell;
             cell = cell->NextSiblingElement(), ++cells)
        {
            const int x = str(cell->Attribute("x")).to_int();
            const int y = str(cell->Attribute("y")).to_int();
            // The grid is 70 cells wide and 48 high with indices from 0, so 69,47 is the last
            // valid cell.
            ASSERT_TRUE(x >= 0 && x < 70 && y >= 0 && y < 48) << x << "," << y;
        }
        // A floor to walk on, not a handful of cells (the log ride's is made of aisles).
        EXPECT_GT(cells, 300) << "level " << level;
    }
}

// Level files served from memory: a pack whose first level has no time, and nothing else.
class IncompleteLevelFilesTest : public progress_test::ProgressTest
{
protected:
    // The pack is added before the resource manager scans and loads config/levels, so that the
    // load finds it. The base SetUp comes last, as in the other fixtures that make their own
    // resource manager.
    void SetUp() override
    {
        VT51::TFile::ShutDownFileSystem();
        mFiles.Add("config/levels/version1/pack1.xml",
                   "<levels><level1 goal='300'/><level2 level_time='90' goal='400'/></levels>");
        TResourceManager::Create(true);
        TResourceManager::GetInstance()->EnqueueDirectory("config/levels", true);
        TResourceManager::GetInstance()->LoadConfig();
        progress_test::ProgressTest::SetUp();
    }
    // The progress object goes first, because the elements it selected belong to documents that
    // the resource manager holds.
    void TearDown() override
    {
        progress_test::ProgressTest::TearDown();
        TResourceManager::Delete();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the files can be
    // served throughout the test.
    toolkit_test::TMemoryFiles mFiles;
};

TEST_F(IncompleteLevelFilesTest, LevelWithoutTimeHasTimeZeroAndNoElapsedFraction)
{
    mProgress->SetCurrLevelNum(1);
    ASSERT_NE(mProgress->mLevelElement, nullptr);
    EXPECT_EQ(mProgress->mLevelGoal, 300u);
    EXPECT_FLOAT_EQ(mProgress->mLevelTime, 0.0f);
    // With a level time of 0 the fraction would be 0 / 0, so this case must give 0 and not NaN.
    EXPECT_FLOAT_EQ(mProgress->GetLevelTimePerc(), 0.0f);

    mProgress->SetCurrLevelNum(2);
    mProgress->mLevelTimeLeft = 60.0f;
    // The fraction is the part already played: (90 - 60) / 90 = 1/3.
    EXPECT_FLOAT_EQ(mProgress->GetLevelTimePerc(), 1.0f / 3.0f);
}

// Each row names something the selection must report: level 1 has its pack but no grid, level 3 is
// not in pack1, which ends at level2, and level 11 lacks both its files.
TEST_F(IncompleteLevelFilesTest, MissingPackGridAndElementEachWriteOneLine)
{
    const struct
    {
        unsigned level;
        const char* missing;
    } kCases[] = {
        {1, "config/levels/version1/path1.xml"},
        {3, "level3"},
        {11, "config/levels/version1/pack2.xml"},
        {11, "config/levels/version1/path2.xml"},
    };
    for (const auto& c : kCases)
    {
        // A new capture for each row, so a line written for an earlier level cannot satisfy this
        // one.
        VT51::Testing::TDebugCapture capture;
        mProgress->SetCurrLevelNum(c.level);
        EXPECT_TRUE(capture.Contains(c.missing)) << c.level << ": " << capture.Text();
    }
    VT51::Testing::TDebugCapture capture;
    mProgress->SetCurrLevelNum(31);
    EXPECT_EQ(mProgress->mLevelElement, nullptr);
    EXPECT_EQ(mProgress->mPrevLevelElement, nullptr);
    EXPECT_EQ(mProgress->mPathElement, nullptr);
    EXPECT_EQ(mProgress->mLevelGoal, 0u);
    // One line for the pack and one for the grid. The level element that could not be looked up in
    // the absent pack adds no third line, and neither does the absent intro file.
    EXPECT_EQ(capture.Lines().size(), 2u) << capture.Text();
}

} // namespace
