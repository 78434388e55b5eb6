// Damaged content in the whole game, headless: each case damages its own copy of the game's
// asset folder and plays level 11 on it through the same run. A missing object file leaves that
// object out of a level that plays; a pack without the level's element sends the game window back
// to the main menu; walk-grid cells off the grid are skipped and the heroine still walks; a
// tutorial step the file does not describe shows no hint panel and leaves only the trash bin
// usable, and the skip-tutorial button ends it. Every case writes its debug line and the program
// ends with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "progress/userdata.h"
#include "restaurant/kitchen/object.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"
#include "content_damage.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

namespace fs = std::filesystem;

void RemoveMeatChopperFile(const fs::path& assets)
{
    ASSERT_TRUE(fs::remove(assets / "config/log_ride/o_meat_chopper.xml"));
}

void RemoveLevel11Element(const fs::path& assets)
{
    Cut(assets / "config/levels/version1/pack2.xml", "<level1 ", "</level1>", "");
}

void AddCellsOffTheLogRideGrid(const fs::path& assets)
{
    Cut(assets / "config/levels/version1/path2.xml", "<path>", "",
        "<path>\n<c x=\"70\" y=\"15\"/>\n<c x=\"23\" y=\"-1\"/>\n<c x=\"23\" y=\"48\"/>\n<c y=\"15\"/>");
}

void RemoveFirstTutorialStep(const fs::path& assets)
{
    Cut(assets / "config/levels/version1/tutorial2.xml", "<step name=\"lr_soup_begin\"", "/>", "");
}

// What the level does with the damage.
enum class eRestaurantOutcome
{
    kPlays,           // the level plays as ever (the tutorial skipped, a source fetched)
    kBackToTheMenu,   // no level: the main menu
    kOnlyTheTrashBin, // no hint panel, all but the trash bin locked until the tutorial is skipped
};

struct TRestaurantDamage
{
    const char* name;
    void (*damage)(const fs::path& assets);
    const char* debugLine;
    eRestaurantOutcome outcome;
    eObjectID missing; // a kind of object the level lacks (0: none)
};

const TRestaurantDamage kRestaurantDamages[] = {
    {"no meat chopper file", RemoveMeatChopperFile,
     "Warning: level: config/{world}/o_meat_chopper.xml has no file or level1: that object is not built",
     eRestaurantOutcome::kPlays, kObjMeatChopper},
    {"no level element", RemoveLevel11Element,
     "Warning: LR_GameLoop: level 11 has no level element or walk grid: back to the main menu",
     eRestaurantOutcome::kBackToTheMenu, eObjectID(0)},
    {"walk-grid cells off the grid", AddCellsOffTheLogRideGrid,
     "Warning: walk grid: 4 cells without x and y inside 70 x 48 skipped", eRestaurantOutcome::kPlays, eObjectID(0)},
    {"first tutorial step not described", RemoveFirstTutorialStep,
     "TLRTutorialManager: step \"lr_soup_begin\" shows nothing and leaves only the trash bin usable; the "
     "skip-tutorial button ends it",
     eRestaurantOutcome::kOnlyTheTrashBin, eObjectID(0)},
};

int CountOf(const TLRLevel& level, eObjectID kind)
{
    int count = 0;
    for (const TLRObject* object : level.GetObjects())
        if (object->GetObjectID() == kind)
            ++count;
    return count;
}

// Taps the level's first source and answers whether the heroine then fetches its product.
bool FetchesFromTheFirstSource(TLevelRun& run, const TLRLevel& level)
{
    TLRSource* source = FirstSource(level);
    if (!source)
        return false;
    const TPoint tap = Inside(*source);
    run.App().Click(tap.x, tap.y);
    TLRKetta* ketta = level.GetKetta();
    return run.FramesUntil([ketta] { return !ketta->GetHand(TLRKetta::kRight).empty(); }, 900);
}

class MalformedContent : public ::testing::Test
{
protected:
    // The whole run of one case on its own copy of the assets.
    void Run(const TRestaurantDamage& damage)
    {
        SCOPED_TRACE(damage.name);
        TScratchResources resources;
        TDebugCapture debug;
        ASSERT_NO_FATAL_FAILURE(damage.damage(CopyGameAssets(resources)));

        TLevelRun run;
        ASSERT_TRUE(run.StartAtTheMenu()) << "no OpenGL ES 1.1 context, or no menu: " << debug.Text();
        run.OpenLevel(11);
        switch (damage.outcome)
        {
        case eRestaurantOutcome::kBackToTheMenu:
            ASSERT_TRUE(run.FramesUntil([] { return Find("mainmenu") != nullptr; }, 300)) << debug.Text();
            EXPECT_EQ(nullptr, GameWindow());
            EXPECT_EQ(nullptr, TLRLevel::m_this);
            break;
        case eRestaurantOutcome::kPlays:
        case eRestaurantOutcome::kOnlyTheTrashBin: {
            ASSERT_TRUE(run.StartFromThePanel()) << debug.Text();
            const TLRLevel& level = *TLRLevel::m_this;
            if (damage.missing)
            {
                EXPECT_EQ(0, CountOf(level, damage.missing));
            }
            if (damage.outcome == eRestaurantOutcome::kOnlyTheTrashBin)
            {
                EXPECT_FALSE(Shows("lr_hint"));
                EXPECT_EQ(kTutorialLrSoupBegin, TLRTutorialManager::m_this->GetCurrentStep());
                EXPECT_GT(CountOf(level, kObjTrashbin), 0);
                for (const TLRObject* object : level.GetObjects())
                    EXPECT_EQ(object->GetObjectID() != kObjTrashbin, object->mLocked) << object->GetObjectID();
                TLRSource* source = FirstSource(level);
                ASSERT_NE(nullptr, source);
                const TPoint tap = Inside(*source);
                run.App().Click(tap.x, tap.y);
                run.Frames(30);
                EXPECT_TRUE(level.GetKetta()->GetHand(TLRKetta::kRight).empty()) << "a locked source";
            }
            ASSERT_TRUE(run.Tap("lr_button_skip"));
            EXPECT_EQ(kTutorialNone, TLRTutorialManager::m_this->GetCurrentStep());
            EXPECT_TRUE(FetchesFromTheFirstSource(run, level)) << debug.Text();
            run.App().SaveFrame(std::string("malformed_") + std::to_string(&damage - kRestaurantDamages) + ".png");
            break;
        }
        }
        ExpectDebugLineAndCleanExit(run, debug, damage.debugLine);
    }
};

TEST_F(MalformedContent, EachDamageGivesItsDebugLineAndTheGameGoesOn)
{
    for (const TRestaurantDamage& damage : kRestaurantDamages)
        ASSERT_NO_FATAL_FAILURE(Run(damage));
}

} // namespace
} // namespace VT51::Testing
