// The effect pack of the game's assets: the stars effect loads and spawns its sparks, and every
// picture, animation and sound the effects, the scenery and the game audio name is there.
#include <gtest/gtest.h>

#include "ox/file.h"
#include "ox/stringtable.h"
#include "support/debug_capture.h"
#include "toolkit/fxsprite.h"

using namespace VT51;

namespace {

// Runs against the real assets folder and not files served from memory, so these tests fail when
// an asset is missing or renamed.
class EffectsAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whatever an earlier test mounted is dropped first; otherwise a file could be found that
        // the assets folder does not have. The path is joined at compile time, so
        // OX_TEST_SOURCE_DIR has to be a string literal.
        TFile::ShutDownFileSystem();
        TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/assets"), str("."));
    }
    void TearDown() override { TFile::ShutDownFileSystem(); }
};

TEST_F(EffectsAssetsTest, StarsLoadAndSpawnSparksBesideThem)
{
    // Started before the effect is created, since loading and spawning are when errors would be
    // reported.
    Testing::TDebugCapture capture;
    auto stars = TFxSprite::Create(0, "fx/fx_stars.lua", nullptr);
    EXPECT_EQ(str("fx/fx_stars.lua"), stars->GetEffectName());
    // Stops the test on a wrong count, because the loop below would pass without checking anything
    // if there were no children.
    ASSERT_EQ(2u, stars->GetChildren().size());
    for (const TSpritePtr& child : stars->GetChildren())
        EXPECT_EQ(str("fx/fx_spark.lua"), child->GetCast<TFxSprite>()->GetEffectName());
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_FALSE(capture.Contains("rror")) << capture.Text();
}

TEST_F(EffectsAssetsTest, EveryNamedFileIsThere)
{
    // The list is kept by hand: a file newly named by an effect, the scenery or the audio is
    // covered only once it is added here. Paths are relative to the assets folder. EXPECT lets the
    // loop go on after a failure, so one run names every missing file.
    for (const char* file : {"restaurants/pointer.png",
                             "restaurants/note.png",
                             "restaurants/cola_particle.png",
                             "common/wave.png",
                             "customers/noise.png",
                             "customers/hippie_heart.png",
                             "customers/quality_heart.png",
                             "customers/quality_circle.png",
                             "customers/heart.xml",
                             "customers/heart.png",
                             "restaurants/rollercoaster_car_red.png",
                             "restaurants/rollercoaster_car_blue.png",
                             "config/sounds.xml",
                             "config/log_ride/rollercoaster.ini",
                             "config/curves/fx_noise.xml",
                             "config/curves/fx_note.xml",
                             "config/curves/fx_note_tt.xml",
                             "config/curves/fx_snowflake.xml",
                             "config/curves/fx_wave.xml",
                             "config/curves/rollercoaster_car.xml",
                             "audio/sfx/game/rollercoaster01.ogg",
                             "audio/sfx/game_interface/prep_mode_on.ogg",
                             "audio/music/mainmenumusic.ogg",
                             "audio/music/mapmusic.ogg",
                             "audio/music/minigames/fliptheplate.ogg",
                             "audio/music/minigames/stacker.ogg",
                             "audio/music/minigames/hog.ogg",
                             "audio/music/minigames/upintheair.ogg",
                             "audio/music/pirate/pirate.ogg",
                             "audio/music/log_ride/log_ride.ogg",
                             "audio/music/haunted_house/haunted_house.ogg",
                             "audio/music/submarine/submarine.ogg",
                             "audio/music/tree_tops/tree_tops.ogg",
                             "fonts/vagrounded.mvec"})
        EXPECT_TRUE(TFile::Exists(str(file))) << file;
}

// The mark's number is drawn in a clear colour, so its string gives the colour.
TEST_F(EffectsAssetsTest, TheQueueMarkShowsItsNumberInTheColourOfItsString)
{
    TStringTable strings;
    // Without the table the text checks below would say nothing useful, so a failed load ends the
    // test.
    ASSERT_TRUE(strings.LoadStringTable("strings.xml"));
    // The "4" is filled into the string's placeholder. Finding it between the bold tags shows both
    // that the number was put in and that the markup around it survived.
    const std::string text = strings.GetString("checkmark", "4").get_utf8();
    EXPECT_NE(std::string::npos, text.find("<b>4</b>")) << text;
    // The match is on the exact text, so the same colour written in capitals or with single quotes
    // would fail here.
    EXPECT_NE(std::string::npos, text.find("color=\"#ffffff\"")) << text;
}

} // namespace
