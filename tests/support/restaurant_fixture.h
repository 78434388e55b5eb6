// The ground every restaurant test stands on: the game's asset pack with the log ride (world 2,
// unless a derived ground names another) as the current world, its configuration and the
// tutorial file loaded into the resource manager, the progress and statistics singletons, the
// overlay, the audio manager with every played sound counted, a game timer on a fake platform
// clock, the platform's random numbers seeded, and a headless drawing context of the game's
// 1024 x 768 screen.
//
//   Frame(100, [&](float dt) { station.Update(dt); });   // time moves, objects update, overlay draws
//   EXPECT_EQ(1, Played("audio/sfx/game/ketta_throw_out"));
//   EXPECT_EQ(0xFFFFFFFFu, Pixel(512, 300));
//
// Animated sprites advance only when drawn, as in the game, so Frame draws the overlay. Frames
// are drawn without their pixels being filled (support/frame_skipper.h); the first read of a
// frame's pixels draws that frame again, filled, time standing still.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "support/fake_time.h"
#include "toolkit/timer.h"

namespace VT51 {
namespace Testing {
class TFrameSkipper;
}
class TAssetManager;
class TSoundManager;
class TiXmlElement;
namespace test {
class GlTestContext;
}
} // namespace VT51

namespace restaurant_test {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A walk-grid path element as text: a walkable cell for every '.' of the drawing, its first row
// and column at the origin cell.
std::string WalkGridXml(const std::vector<std::string>& rows, int originX, int originY);

// Where a sprite is translated to.
inline VT51::TVec2 Where(const VT51::TSprite& sprite)
{
    return VT51::TVec2(sprite.mDrawSpec.mMatrix[2].x, sprite.mDrawSpec.mMatrix[2].y);
}

class RestaurantTest : public ::testing::Test
{
public:
    // What the tests draw and load on (see KeepsGround).
    class TGround;
    // Ends the ground the suite's tests kept (see KeepsGround), after its last test.
    static void TearDownTestSuite();

    // The element of an object file of the log ride: the root's child "level" + number (the
    // root itself for level 0); null when the file or the element is missing.
    static VT51::TiXmlElement* ObjectLevel(const char* file, int level);
    static VT51::TiXmlElement* ObjectRoot(const char* file);

protected:
    // The log ride (world 2) with its customer boxes and tutorial file.
    RestaurantTest();
    // Another world, with files loaded besides its own folder, the curves and the sound table.
    RestaurantTest(int world, std::vector<std::string> extraFiles);
    ~RestaurantTest() override;

    void SetUp() override;
    void TearDown() override;

    // Whether the tests of the fixture's suite stand on one ground, made by the first and ended
    // after the last: the drawing context and the renderer, the platform with its strings and
    // files, the resource manager with the configuration loaded, and the asset and sound managers
    // with every asset a test left loaded (KeepLoadedAssets). A suite that builds one level after
    // another of a world then reads the world's pictures and configuration once. The progress, the
    // statistics, the timer and the clock, the sprite holder, the audio manager and the seed of
    // the random numbers stay fresh for every test.
    virtual bool KeepsGround() const { return false; }
    // Every asset loaded now stays loaded for the rest of the test, and on a kept ground for the
    // suite's next tests: what the test builds again (the next level of a world) reads its
    // pictures once. Called before the test lets go of what it built.
    void KeepLoadedAssets();

    // The platform clock moves on by the milliseconds, the game timer takes its step, the
    // update runs with that step (in seconds) and the overlay draws.
    void Frame(uint32_t ms, const std::function<void(float)>& update = {});
    // The overlay drawn once over a black screen, time standing still, then whatever the
    // extra drawing draws (touch areas, say).
    void Draw(const std::function<void()>& extra = {});
    // The pixel at (x, y) of the last drawing, y from the top, as 0xAARRGGBB.
    uint32_t Pixel(int x, int y) const;
    // The smallest rectangle holding every pixel of the area whose colour the test picks (words
    // of a colour of their own on a sign, say); empty (all 0) when none is.
    VT51::TRect PickedBounds(const VT51::TRect& area, const std::function<bool(uint32_t)>& picked) const;
    // After a drawing: the white words a room shows on a sign of its own (the closed sign) stand
    // in the middle of the sign's board, which hangs from its cords in the upper sixth of the
    // picture.
    void ExpectWhiteWordsInTheMiddleOfTheBoard(const VT51::TSprite& sign) const;
    // Where the visible sprite shows on the screen as the player sees it: the smallest rectangle
    // holding every pixel that the overlay's drawing (time standing still) changes when the
    // sprite is drawn; empty (all 0) when it changes none. Leaves the sprite visible.
    VT51::TRect ChangedBounds(VT51::TSprite& sprite);
    // Words a player can read near the place (within 200 pixels): the visible texts on the layer
    // or above (a refusal note's, say), drawn with everything else, change at least 150 pixels
    // there, and the words' core (the upper quarter of those pixels by contrast) has a contrast
    // ratio of at least 4.5 to 1 against what lies behind it, measured as the ratio of relative
    // luminances, (L1 + 0.05) / (L2 + 0.05), of each pixel drawn with and without the words.
    void ExpectReadableWordsNear(const VT51::TPoint& place, int wordsLayer, const std::string& what);
    // Leaves the last drawing as a picture in the test output folder.
    void SavePicture(const std::string& name) const;

    // How often the sound of the sound table was asked to play since the test began.
    int Played(const char* sound) const;

    TTimer& GameTimer() { return *mTimer; }

private:
    void FrameBegin();
    void FrameEnd();
    // The overlay and the extra drawing between FrameBegin and FrameEnd.
    void DrawFrame(const std::function<void()>& extra);
    // Draws the last frame again with its pixels filled, if they were not.
    void FillTheLastFrame() const;

    int mWorld;
    std::vector<std::string> mExtraFiles;
    VT51::Testing::TFakeTime mTime{1000};
    std::shared_ptr<TGround> mGround;
    // A read of the pixels fills the last frame: its drawing is kept for that, and the skipper
    // is told of the new pass; neither changes what the last frame shows.
    std::unique_ptr<VT51::Testing::TFrameSkipper> mSkipper;
    mutable std::function<void()> mLastExtra;
    std::unique_ptr<TTimer> mTimer;
};

} // namespace restaurant_test
