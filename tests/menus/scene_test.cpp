// The menu scene player on small scene files: which sections make objects, the placements the
// curves and the picture tree give, the drawing order, the texts' fades, the sounds' passes and
// the holders that carry windows.
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "ox/window.h"
#include "scene_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace menus_test {
namespace {

// Each test writes a small scene file, builds a TMenuScene from it and reads the resulting
// objects. SceneFile() and Curves() must run before the scene is made, because the scene takes its
// data from the loaded configuration cache. Update() advances the time in seconds and returns true
// once the scene is over, UpdateTransforms() works out the placements that GetWorldSpec() gives,
// and Stop() goes back to time 0 for a new pass. The list of pictures holds the numbered sections
// first and the holders after them, so PICTURE_1 is entry 0.
constexpr size_t kHolderCount = 4; // every scene has its four window holders

// A picture section of a still picture.
std::string Picture(int n, const std::string& keys)
{
    return "[PICTURE_" + std::to_string(n) + "]\n" + keys + "\n";
}

TEST_F(SceneTest, PicturesAreReadUpToTheFirstMissingNumber)
{
    // Number 3 is missing, so reading stops after 2 and PICTURE_4 is left out. Its depth of 4
    // serves as its mark: no object in the drawing order may have it.
    SceneFile("[COMMON]\ntime = 1\n" + Picture(1, "deep = 1") + Picture(2, "deep = 2") + Picture(4, "deep = 4"));
    const auto scene = MakeScene();
    EXPECT_EQ(2 + kHolderCount, scene->GetPictures().size());
    EXPECT_EQ(2 + kHolderCount, scene->GetDrawOrder().size());
    for (const TDeepObj* object : scene->GetDrawOrder())
        EXPECT_NE(4.0f, object->GetDeep());
}

TEST_F(SceneTest, TheSceneEndsOnceItsTimeReachesItsLength)
{
    SceneFile("[COMMON]\n" + Picture(1, "deep = 1"));
    EXPECT_TRUE(MakeScene()->Update(0.016f)) << "no length: over at the first advance";

    // A second path is needed, since the cache would keep the first file under the old name.
    SceneFile("[COMMON]\ntime = 0.5\n", "config/menu/half_second.ini");
    TMenuScene timed("config/menu/half_second.ini", nullptr);
    // Quarters are exact in binary, so the two steps add up to exactly 0.5, and reaching the
    // length is already enough to end the scene.
    EXPECT_FALSE(timed.Update(0.25f));
    EXPECT_TRUE(timed.Update(0.25f));
    timed.Stop();
    EXPECT_EQ(0.0f, timed.GetTime());
    EXPECT_FALSE(timed.Update(0.25f)) << "stopped: a new pass";
}

TEST_F(SceneTest, AMissingSceneFileGivesAnEmptySceneThatEndsAtOnce)
{
    // The capture has to exist before the scene, because the message comes while the scene is
    // being built.
    Testing::TDebugCapture debug;
    TMenuScene scene("config/menu/not_there.ini", nullptr);
    EXPECT_TRUE(debug.Contains("config/menu/not_there.ini is not among the loaded configuration files"))
        << debug.Text();
    // The holders are made even without a file, so code that looks for them finds them in an empty
    // scene as well.
    EXPECT_EQ(kHolderCount, scene.GetPictures().size());
    EXPECT_TRUE(scene.GetTexts().empty());
    EXPECT_TRUE(scene.Update(0.016f));
    // Nothing is checked here beyond drawing an empty scene without a crash.
    scene.Draw();
}

// The game's own scene file damaged: cut short, emptied or overwritten, it is taken with one
// line saying it looks damaged; whole, without any.
TEST_F(SceneTest, ADamagedSceneFileIsTakenWithOneLine)
{
    std::ifstream in(std::string(OX_TEST_SOURCE_DIR) + "/assets/config/menu/main_scene.ini", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as an empty string. This stops the test there, before
    // an empty "whole" file can confuse the cases below.
    ASSERT_GT(whole.size(), 1000u);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(57);
    std::string noise(whole.size(), '\0');
    for (char& c : noise)
        c = char(random());
    const struct
    {
        const char* what;
        std::string text;
        bool damaged;
    } files[] = {
        {"whole", whole, false},
        {"cut at a third", whole.substr(0, whole.size() / 3), true},
        {"cut at half", whole.substr(0, whole.size() / 2), true},
        {"emptied", "", true},
        {"random bytes", noise, true},
    };
    int number = 0;
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.what);
        // The cache keeps the first file of a name.
        const std::string path = "config/menu/scene_" + std::to_string(++number) + ".ini";
        SceneFile(file.text, path);
        // Starts after the file was loaded, so only lines written while the scene is built are
        // counted.
        Testing::TDebugCapture debug;
        TMenuScene scene(path.c_str(), nullptr);
        const std::string line = "Menu scene " + path + " looks damaged";
        EXPECT_EQ(debug.Contains(line), file.damaged) << debug.Text();
        // Contains() tells whether the line is there at all; the count adds that a damaged file is
        // reported once, not once for every broken section.
        size_t lines = 0;
        for (const std::string& text : debug.Lines())
            lines += text.find(line) != std::string::npos ? 1 : 0;
        EXPECT_LE(lines, 1u) << debug.Text();
    }
}

TEST_F(SceneTest, BaseValuesAndCurvesGiveThePlacement)
{
    // The first two curves are constant and the third climbs from 0 to 100. The part before the
    // dot is what a picture's folder key selects, so "folder = big" picks up big.scale.
    Curves({{"big.scale", 50, 50}, {"half.alpha", 128, 128}, {"moving.pos_x", 0, 100}});
    SceneFile("[COMMON]\ntime = 1\n" + Picture(1, "alpha = 1\nposition = \"10 20\"") + // no scale
              Picture(2, "scale = \"1 1\"\nposition = \"10 20\"") +                    // no alpha
              Picture(3, "alpha = 1\nscale = \"2 2\"\ncurve = " + std::string(kCurvePath) + "\nfolder = big") +
              Picture(4, "alpha = 0.5\nscale = \"1 1\"\ncurve = " + std::string(kCurvePath) + "\nfolder = half") +
              Picture(5, "alpha = 1\nscale = \"1 1\"\nposition = \"10 20\"\ncurve = " + std::string(kCurvePath) +
                             "\nfolder = moving"));
    const auto scene = MakeScene();
    // The time must move before the transforms are worked out, since the curves are read at the
    // scene's current time. Here that is 0.5, half way along.
    scene->Update(0.5f);
    scene->UpdateTransforms();
    const auto spec = [&](size_t i) { return scene->GetPictures()[i]->GetWorldSpec(); };
    // A curve scale counts in hundredths and a curve alpha in 256ths, both multiplied with the
    // base value: 2 * 50 / 100 = 1 and 0.5 * 128 / 256 = 0.25. A position curve is added instead:
    // 10 + 50 = 60.
    const struct
    {
        const char* what;
        size_t picture;
        float scaleX, scaleY, alpha, x, y;
    } cases[] = {
        {"without a scale: no size", 0, 0, 0, 1, 10, 20},
        {"without an alpha: clear", 1, 1, 1, 0, 10, 20},
        {"scale 2 with a curve scale of 50: natural size", 2, 1, 1, 1, 0, 0},
        {"alpha curve 128 of 256 halves the opacity", 3, 1, 1, 0.25f, 0, 0},
        {"pos_x curve adds to the position (half way at 0.5 s)", 4, 1, 1, 1, 60, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // None of these pictures is turned, so the scales can be read directly from the matrix
        // diagonal.
        EXPECT_NEAR(c.scaleX, spec(c.picture).mMatrix[0].x, 1e-4f);
        EXPECT_NEAR(c.scaleY, spec(c.picture).mMatrix[1].y, 1e-4f);
        EXPECT_NEAR(c.alpha, spec(c.picture).mAlpha, 1e-4f);
        EXPECT_NEAR(c.x, spec(c.picture).mMatrix[2].x, 1e-3f);
        EXPECT_NEAR(c.y, spec(c.picture).mMatrix[2].y, 1e-3f);
    }
}

TEST_F(SceneTest, AChildIsPlacedInItsTurnedAndScaledParentsFrame)
{
    // The child's offset of 100 is doubled by the parent's scale and turned to point down, which
    // takes it from 300, 200 to 300, 400. The opacities multiply to 0.5 * 0.5 = 0.25.
    SceneFile("[COMMON]\ntime = 1\n" + Picture(1, "alpha = 0.5\nscale = \"2 2\"\nangle = 90\nposition = \"300 200\"") +
              Picture(2, "alpha = 0.5\nscale = \"1 1\"\nposition = \"100 0\"\nparent = PICTURE_1") +
              Picture(3, "alpha = 1\nscale = \"1 1\"\nposition = \"50 50\"\nparent = PICTURE_9"));
    Testing::TDebugCapture debug;
    const auto scene = MakeScene();
    scene->UpdateTransforms();
    const TDrawSpec& child = scene->GetPictures()[1]->GetWorldSpec();
    // 200 pixels along the parent's x axis, which points down the screen after a quarter turn.
    EXPECT_NEAR(300.0f, child.mMatrix[2].x, 1e-3f);
    EXPECT_NEAR(400.0f, child.mMatrix[2].y, 1e-3f);
    EXPECT_NEAR(0.25f, child.mAlpha, 1e-6f);
    // The quarter turn moves the scale off the diagonal, so the length of the row is measured
    // instead of its x alone.
    EXPECT_NEAR(2.0f, std::hypot(child.mMatrix[0].x, child.mMatrix[0].y), 1e-4f) << "the parent's scale carries over";

    // A picture whose parent is missing is never placed: origin, natural size, opaque.
    const TCPicture& orphan = *scene->GetPictures()[2];
    // The orphan stays in the list, but its own position of 50, 50 is not applied.
    EXPECT_EQ(nullptr, orphan.GetParent());
    EXPECT_EQ(0.0f, orphan.GetWorldSpec().mMatrix[2].x);
    EXPECT_EQ(1.0f, orphan.GetWorldSpec().mMatrix[0].x);
    EXPECT_EQ(1.0f, orphan.GetWorldSpec().mAlpha);
    EXPECT_TRUE(debug.Contains("no parent PICTURE_9")) << debug.Text();
}

TEST_F(SceneTest, EqualDepthsDrawInTheOrderTheObjectsWereMade)
{
    SceneFile("[COMMON]\ntime = 1\n[TEXT_1]\ndeep = 1\n[TEXT_2]\ndeep = 3\n" + Picture(1, "deep = 1") +
              Picture(2, "deep = 0") + Picture(3, "deep = 1") + "[WELCOME]\ndeep = 1\n");
    for (int run = 0; run < 3; ++run)
    {
        // Made anew each time, at other addresses: the order stays the same.
        const auto scene = MakeScene();
        const auto& texts = scene->GetTexts();
        const auto& pictures = scene->GetPictures();
        // Entries 0 to 2 are the pictures and 3 to 6 the holders, the welcome holder being the
        // last. Four objects share depth 1, and the three holders without a section share depth 0
        // with PICTURE_2, so both ties test the order of making.
        const std::vector<const TDeepObj*> expected = {
            pictures[1].get(),                                       // depth 0
            pictures[3].get(), pictures[4].get(), pictures[5].get(), // holders without a depth
            texts[0].get(),    pictures[0].get(), pictures[2].get(), // depth 1: texts, pictures, holders
            pictures[6].get(),                                       // the welcome holder
            texts[1].get(),                                          // depth 3
        };
        const std::vector<TDeepObj*>& order = scene->GetDrawOrder();
        // The loop below indexes both lists together, so a difference in length has to stop the
        // test first.
        ASSERT_EQ(expected.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(expected[i], order[i]) << "position " << i;
    }
}

TEST_F(SceneTest, ATextWaitsFadesInStaysAndFadesOut)
{
    // A speed of 5 means a fade of 1 / 5 = 0.2 seconds. The text fades in from 1.0 to 1.2, and its
    // 2 visible seconds count from the start time, so it fades out from 3.0 to 3.2.
    SceneFile("[COMMON]\ntime = 10\n[TEXT_1]\nstart_time = 1\nvisible_time = 2\nshow_speed = 5\nhide_speed = 5\n"
              "string = menu_presents\nposition = \"512 300\"\n");
    const auto scene = MakeScene();
    const TCText& text = *scene->GetTexts()[0];
    EXPECT_EQ(0.0f, text.GetOpacity());
    EXPECT_EQ(TVec2(512, 300),
              TVec2(text.GetSprite()->mDrawSpec.mMatrix[2].x, text.GetSprite()->mDrawSpec.mMatrix[2].y));
    EXPECT_EQ(5u, text.GetSprite()->GetFlags()) << "centred both ways";

    // Frames of 1/64 s (exact in binary): the checks fall between frames.
    constexpr float kFrame = 1.0f / 64.0f;
    // Stops at the frame nearest to the wanted time: 0.99 ends on frame 63, at about 0.984, and
    // 1.02 on frame 65, at about 1.016. The half frame in the condition keeps it from running one
    // frame too far.
    const auto runUntil = [&](float time) {
        while (scene->GetTime() + kFrame / 2 < time)
            scene->Update(kFrame);
    };
    runUntil(0.99f);
    EXPECT_EQ(TCText::kWaiting, text.GetState());
    runUntil(1.19f);
    EXPECT_EQ(TCText::kFadingIn, text.GetState());
    EXPECT_GT(text.GetOpacity(), 0.8f);
    EXPECT_LT(text.GetOpacity(), 1.0f);
    runUntil(1.22f);
    EXPECT_EQ(TCText::kShown, text.GetState());
    EXPECT_EQ(1.0f, text.GetOpacity());
    runUntil(2.99f);
    EXPECT_EQ(TCText::kShown, text.GetState());
    runUntil(3.19f);
    EXPECT_EQ(TCText::kFadingOut, text.GetState());
    EXPECT_GT(text.GetOpacity(), 0.0f);
    runUntil(3.23f);
    EXPECT_EQ(TCText::kDone, text.GetState());
    EXPECT_EQ(0.0f, text.GetOpacity());

    // Stopping also sets the scene's time back to 0, which is why runUntil() can count up from the
    // start again.
    scene->Stop();
    EXPECT_EQ(TCText::kWaiting, text.GetState());
    EXPECT_EQ(0.0f, text.GetOpacity());
    runUntil(0.99f);
    EXPECT_EQ(TCText::kWaiting, text.GetState()) << "waits from time 0 again";
    runUntil(1.02f);
    EXPECT_EQ(TCText::kFadingIn, text.GetState());
}

TEST_F(SceneTest, ASoundPlaysOncePerPassEvenAtTimeZero)
{
    SceneFile("[COMMON]\ntime = 1\n[SOUND_1]\nname = " + std::string(kSceneSound) +
              "\ntime = 0\n[SOUND_2]\nname = " + kLaterSound + "\ntime = 0.5\n");
    const auto scene = MakeScene();
    const TCSound& atStart = *scene->GetSounds()[0];
    const TCSound& later = *scene->GetSounds()[1];
    EXPECT_FALSE(atStart.HasPlayed());
    scene->Update(0.1f);
    EXPECT_TRUE(atStart.HasPlayed()) << "a sound at time 0 plays on the first advance";
    EXPECT_FALSE(later.HasPlayed());
    EXPECT_EQ(1u, TMenuSounds::Playing(kSceneSound));
    // Eight more steps bring the time to about 0.9, past the second sound at 0.5 but before the
    // scene's end at 1. The test tones last five seconds, so an extra start would show up as an
    // additional instance.
    for (int frame = 0; frame < 8; ++frame)
        scene->Update(0.1f);
    EXPECT_TRUE(later.HasPlayed());
    EXPECT_EQ(1u, TMenuSounds::Playing(kSceneSound)) << "once, not every frame";
    EXPECT_EQ(1u, TMenuSounds::Playing(kLaterSound));

    scene->Stop();
    EXPECT_FALSE(atStart.HasPlayed());
    scene->Update(0.1f);
    EXPECT_TRUE(atStart.HasPlayed()) << "and once again in the next pass";
    EXPECT_FALSE(later.HasPlayed());
}

TEST_F(SceneTest, HoldersCarryTheirWindowsByWholePixelsAndPutThemBack)
{
    // The menu is declared outside the inner block so that it outlives the scene, which moves the
    // window back when it is destroyed.
    TWindow menu;
    auto* welcome = new TWindow();
    welcome->SetName("welcome_holder");
    welcome->SetWindowPos(200, 30);
    welcome->SetWindowSize(100, 50);
    menu.AdoptChild(welcome, false);
    // The [WELCOME] section drives the window named "welcome_holder". Its offsets have fractions
    // of both signs to show which way they are cut.
    SceneFile("[COMMON]\ntime = 1\n[WELCOME]\nposition = \"10.7 -3.2\"\nscale = \"1 1\"\nalpha = 1\n");
    {
        const auto scene = MakeScene(&menu);
        scene->UpdateTransforms();
        // The offset is cut to whole pixels before it is added: 200 + 10 = 210 and 30 - 3 = 27.
        // Cutting the sum instead would turn 26.8 into 26.
        EXPECT_EQ(210, welcome->GetLeft()) << "10.7 truncates to 10";
        EXPECT_EQ(27, welcome->GetTop()) << "-3.2 truncates to -3";
        EXPECT_EQ(100, welcome->GetWindowWidth());
    }
    EXPECT_EQ(200, welcome->GetLeft()) << "deleting the scene puts the window back";
    EXPECT_EQ(30, welcome->GetTop());
}

} // namespace
} // namespace menus_test
