// Damaged content of the pirate ship in the whole game, headless: each case damages its own copy of
// the game's asset folder and plays a level of the first world on it. A level whose object file is
// missing plays without that object; a pack without the level's element sends the game window back
// to the main menu; walk-grid cells off the grid are skipped and the heroine still walks; a
// tutorial that tutorial.xml names but no class runs, or that has no element, leaves the level
// untutored; a piece missing from the interior file leaves its picture out; a scores file without
// its "scores" element makes every award worth 0. Every case writes its debug line, and the program
// ends with status 0 (under the sanitizers, which end it at their first report).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "pirateship/play/level.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/cook.h"
#include "pirateship/sim/scoresys.h"
#include "pirateship/sim/supplyst.h"
#include "progress/userdata.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

const char* const kPack = "config/levels/version1/pack1.xml";
const char* const kTutorials = "config/levels/version1/tutorial.xml";
// The right-hand stations' equipment key in a level element.
const char* const kRightStationKey = "is_main_right_st1";

// The first pirate-ship level (1 to 10) whose element in the copy's pack asks for the equipment
// (0: none does).
unsigned FirstLevelAsking(const fs::path& assets, const std::string& key)
{
    const std::string pack = ReadText(assets / kPack);
    const size_t asked = pack.find(key + "=\"1\"");
    const size_t element = asked == std::string::npos ? std::string::npos : pack.rfind("<level", asked);
    if (element == std::string::npos)
        return 0;
    const unsigned level = unsigned(std::atoi(pack.c_str() + element + 6));
    return level <= 10 ? level : 0;
}

// ---- the damages ----

void RemoveRightStationFile(const fs::path& assets)
{
    ASSERT_TRUE(fs::remove(assets / "config/pirate_ship/o_main_right.xml"));
}

void RemoveLevel1Element(const fs::path& assets)
{
    Cut(assets / kPack, "<level1 ", "</level1>", "");
}

void AddCellsOffThePirateShipGrid(const fs::path& assets)
{
    Cut(assets / "config/levels/version1/path1.xml", "<path>", "",
        "<path>\n<c x=\"70\" y=\"15\"/>\n<c x=\"23\" y=\"-1\"/>\n<c x=\"23\" y=\"48\"/>\n<c y=\"15\"/>");
}

void NameATutorialNoClassRuns(const fs::path& assets)
{
    Cut(assets / kTutorials, "level1=\"general\"", "", "level1=\"sea_shanty\"");
}

void RemoveGeneralTutorialElement(const fs::path& assets)
{
    Cut(assets / kTutorials, "<general ", "</general>", "");
}

void RemoveDishOfTheDaySign(const fs::path& assets)
{
    Cut(assets / "config/pirate_ship/interior.xml", "<dish_of_the_day_on ", "/>", "");
}

void RenameScoresElement(const fs::path& assets)
{
    Cut(assets / "config/pirate_ship/scores.xml", "<scores ", "", "<prices ");
}

// ---- what each case leaves in the level ----

void NoRightStation(const TPSLevel& level)
{
    EXPECT_LT(0, TUserData::GetInstance()->mLevelData.mUpgMeatSt1) << "the level asks for the right station";
    for (int number = 1; number <= 3; ++number)
        EXPECT_EQ(nullptr, level.GetRightSt(number)) << "right station " << number;
}

void NoDishOfTheDaySign(const TPSLevel& level)
{
    const TPSRoom01* room = level.GetRoom();
    ASSERT_NE(nullptr, room);
    EXPECT_EQ(nullptr, room->GetDishOfTheDaySign()->GetTexture()) << "a sign drawn at the corner";
    EXPECT_FALSE(room->GetSignGlow()->IsVisible());
    EXPECT_NE(nullptr, room->GetWall()->GetTexture()) << "the other pieces stay";
}

void EveryAwardWorthNothing(const TPSLevel&)
{
    const TPSScoreSys* scores = TPSScoreSys::GetInstance();
    ASSERT_NE(nullptr, scores);
    for (int index = 0; index < TScoreKeeper::kCostCount; ++index)
        EXPECT_EQ(0, scores->GetCost(index)) << "value " << index;
}

// What the level does with the damage.
enum class ePirateShipOutcome
{
    kTutored,       // the level plays; its lesson shows and the skip button ends it
    kUntutored,     // the level plays with no lesson
    kBackToTheMenu, // no level: the main menu
};

struct TPirateShipDamage
{
    const char* name;
    void (*damage)(const fs::path& assets);
    const char* debugLine;
    ePirateShipOutcome outcome;
    // The level played: the first that asks for this equipment key (null: level 1).
    const char* equipment = nullptr;
    // What the damage leaves in the level, checked once it plays (null: nothing more).
    void (*check)(const TPSLevel& level) = nullptr;
};

void PrintTo(const TPirateShipDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

const TPirateShipDamage kPirateShipDamages[] = {
    {"NoRightStationFile", RemoveRightStationFile,
     "Warning: pirate-ship level: no config/pirate_ship/o_main_right.xml: the objects it describes are left out",
     ePirateShipOutcome::kTutored, kRightStationKey, NoRightStation},
    {"NoLevelElement", RemoveLevel1Element, "Warning: PS_GameLoop: level 1 has no level element: back to the main menu",
     ePirateShipOutcome::kBackToTheMenu},
    {"WalkGridCellsOffTheGrid", AddCellsOffThePirateShipGrid,
     "Warning: walk grid: 4 cells without x and y inside 70 x 48 skipped", ePirateShipOutcome::kTutored},
    {"TutorialNoClassRuns", NameATutorialNoClassRuns, "TPSTutorialCollection: no tutorial is named \"sea_shanty\"",
     ePirateShipOutcome::kUntutored},
    {"TutorialWithoutElement", RemoveGeneralTutorialElement,
     "TPSTutorialCollection: config/levels/version1/tutorial.xml has no tutorial \"general\"",
     ePirateShipOutcome::kUntutored},
    {"InteriorPieceMissing", RemoveDishOfTheDaySign, "TPSRoom01: the interior file has no \"dish_of_the_day_on\"",
     ePirateShipOutcome::kTutored, nullptr, NoDishOfTheDaySign},
    {"NoScoresElement", RenameScoresElement,
     "Score system: no \"scores\" element in config/pirate_ship/scores.xml; every value is 0",
     ePirateShipOutcome::kTutored, nullptr, EveryAwardWorthNothing},
};

// Whether the lesson's hint with its skip button is on the screen (the panel waits off it).
bool HintShown()
{
    return Find("ps_skip") && CentreOf("ps_skip").x > 0;
}

// Taps the centre supply and answers whether the heroine brings its food to the cook, who cooks it.
bool CookCooksFromTheCentreSupply(TLevelRun& run, TPSLevel& level)
{
    TPSSupplySt* supply = level.GetRawCenter(1);
    if (!supply)
        return false;
    const TPoint tap = Inside(*supply);
    if (tap.x < 0)
        return false;
    run.App().Click(tap.x, tap.y);
    TPSCook* cook = level.GetCook();
    return run.FramesUntil([cook] { return cook->GetState() == TPSCook::kStateCooking; }, 900);
}

using PirateShipMalformedContent = ::testing::TestWithParam<TPirateShipDamage>;

TEST_P(PirateShipMalformedContent, WritesItsDebugLineAndTheGameGoesOn)
{
    const TPirateShipDamage& damage = GetParam();
    TScratchResources resources;
    TDebugCapture debug;
    const fs::path assets = CopyGameAssets(resources);
    const unsigned levelNumber = damage.equipment ? FirstLevelAsking(assets, damage.equipment) : 1;
    ASSERT_NE(0u, levelNumber) << "no pirate-ship level asks for " << damage.equipment;
    ASSERT_NO_FATAL_FAILURE(damage.damage(assets));

    // The program starts on the damaged copy.
    TLevelRun run;

    ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
    run.OpenLevelScreen(levelNumber);
    if (damage.outcome == ePirateShipOutcome::kBackToTheMenu)
    {
        ASSERT_TRUE(run.FramesUntil([] { return Find("mainmenu") != nullptr; }, 300)) << debug.Text();
        EXPECT_EQ(nullptr, Find("ps_gameloop"));
        EXPECT_EQ(nullptr, PSLevel());
    }
    else
    {
        ASSERT_TRUE(StartPSLevelFromThePanel(run)) << debug.Text();
        TPSLevel& level = *PSLevel();
        if (damage.check)
            damage.check(level);
        if (damage.outcome == ePirateShipOutcome::kTutored)
        {
            ASSERT_TRUE(run.FramesUntil(HintShown, 300)) << "the lesson's hint never showed";
            ASSERT_TRUE(run.Tap("ps_skip"));
            ASSERT_TRUE(run.FramesUntil([] { return !HintShown(); }, 60)) << "the skipped lesson stays on screen";
        }
        else
        {
            run.Frames(60);
            EXPECT_FALSE(HintShown()) << "a lesson on an untutored level";
            EXPECT_EQ(-1, TUserData::GetInstance()->Mode().mTutorialState) << "no lesson to skip or finish";
        }
        EXPECT_TRUE(CookCooksFromTheCentreSupply(run, level)) << debug.Text();
        run.App().SaveFrame(std::string("ps_malformed_") + damage.name + ".png");
    }
    ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
}

INSTANTIATE_TEST_SUITE_P(Damages, PirateShipMalformedContent, ::testing::ValuesIn(kPirateShipDamages),
                         DamageName<TPirateShipDamage>);

} // namespace
} // namespace VT51::Testing
