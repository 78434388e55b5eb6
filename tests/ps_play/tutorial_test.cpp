// The pirate ship's tutorial base and collection: a tutorial's frames read from the tutorial
// file (texts, skip flag, hint position, arrows), its frame time and step timer, the tap
// counting it switches on and off, and the collection handing out one object per name.
#include <gtest/gtest.h>

#include <string>

#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "progress/datacontainer.h"
#include "ps_play/tutorial_fixture.h"
#include "shell/utils.h"
#include "support/debug_capture.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace ps_test {
namespace {

// Steps fixture tutorials through their frames and checks what each frame shows, when it ends and
// what the collection answers. Get() fetches a tutorial by name, which puts it back at frame 0,
// and Steps() runs the game timer while asking FrameChanged(), the call through which frames end
// by themselves. NextFrame() moves on regardless of such conditions. Tap counting passes through
// two values of the shared data container, "count_wrong_clicks" and "wrong_clicks".
class Tutorial : public TutorialTest
{
protected:
    // The name must belong to one of the fixture's classes, because the cast to TFixtureTutorial
    // is unchecked. Fetching also restarts the tutorial, so take the reference once and keep it
    // while stepping.
    TFixtureTutorial& Get(const char* name)
    {
        TPSTutorial* tutorial = mTutorials.GetTutorial(str(name));
        EXPECT_NE(nullptr, tutorial) << name;
        return static_cast<TFixtureTutorial&>(*tutorial);
    }
    // Steps of 100 ms of the game timer.
    void Steps(int count, TPSTutorial& tutorial)
    {
        // FrameChanged() is asked once per 100 ms step, so Steps(3) is 0.3 s of game time and
        // three chances for the frame to end.
        for (int i = 0; i < count; ++i)
            ClockFrame(100, [&tutorial](float) { tutorial.FrameChanged(); });
    }

    // Built from the fixture's classes instead of WorldClasses(). gtest makes a new fixture object
    // per test, so each test has its own collection.
    TPSTutorialCollection mTutorials{FixtureTutorialClasses()};
};

TEST_F(Tutorial, ReadsItsFramesFromTheTutorialFile)
{
    TFixtureTutorial& general = Get("general");
    EXPECT_TRUE(general.HasData());
    EXPECT_EQ(3, general.GetFramesCount());
    EXPECT_EQ(0, general.GetFrame());

    // The rows must stay in frame order: the loop takes one NextFrame() per row and never goes
    // back.
    const struct
    {
        int frame;
        // A key of the string table; Local() turns it into the text to compare with.
        const char* label;
        bool skip;
        int x, y;
        bool arrow1, arrow2;
    } kFrames[] = {
        {1, "goal", true, 300, 200, true, false},
        {2, "expert", false, 100, 500, true, true},
        {3, "level", false, 0, 0, false, true},
    };
    for (const auto& f : kFrames)
    {
        general.NextFrame();
        // An assertion that stops, since after a wrong step the remaining rows would be compared
        // with other frames.
        ASSERT_EQ(f.frame, general.GetFrame());
        EXPECT_EQ(Local(f.label), general.GetFrameText().get_utf8()) << f.frame;
        EXPECT_EQ(f.skip, general.AllowSkipFrame()) << f.frame;
        EXPECT_EQ(f.x, general.GetX()) << f.frame;
        EXPECT_EQ(f.y, general.GetY()) << f.frame;
        const TPSTutorial::TArrows arrows = general.GetArrows();
        EXPECT_EQ(f.arrow1, arrows[0].present) << f.frame;
        EXPECT_EQ(f.arrow2, arrows[1].present) << f.frame;
    }
}

TEST_F(Tutorial, ArrowsAnswerTheirEndPointAndDirection)
{
    TFixtureTutorial& general = Get("general");
    // Two steps from frame 0 lead to frame 2, the one with both arrows.
    general.NextFrame();
    general.NextFrame();
    const TPSTutorial::TArrows arrows = general.GetArrows();
    EXPECT_EQ(TVec2(512.0f, 400.0f), arrows[0].end);
    EXPECT_EQ(levelui::kArrowUp, arrows[0].direction);
    EXPECT_EQ(TVec2(300.0f, 300.0f), arrows[1].end);
    EXPECT_EQ(levelui::kArrowRight, arrows[1].direction);
}

TEST_F(Tutorial, AnUnknownDirectionLeavesTheArrowWithoutOneAndSaysSo)
{
    TFixtureTutorial& cola = Get("cola");
    cola.NextFrame();
    // The capture has to be in place before GetArrows(), which writes the line while it reads the
    // direction.
    Testing::TDebugCapture debug;
    const TPSTutorial::TArrows arrows = cola.GetArrows();
    EXPECT_TRUE(arrows[0].present);
    EXPECT_EQ(levelui::kArrowNone, arrows[0].direction);
    EXPECT_TRUE(debug.Contains("NORTH"));
    EXPECT_EQ(levelui::kArrowLeft, arrows[1].direction) << "the other arrow is read as usual";
}

TEST_F(Tutorial, AFrameWithoutItsElementHasNothingToShow)
{
    TFixtureTutorial& cola = Get("cola");
    // Frame 0 is the state before the first frame, and frame 2 has no element in the file; both
    // answer with empty text and zeros.
    for (int frame : {0, 2})
    {
        // Steps forward only, so the frames in the list have to ascend; for 0 it does not step at
        // all.
        while (cola.GetFrame() < frame)
            cola.NextFrame();
        EXPECT_EQ("", std::string(cola.GetFrameText().get_utf8())) << frame;
        EXPECT_FALSE(cola.AllowSkipFrame()) << frame;
        EXPECT_EQ(0, cola.GetX()) << frame;
        EXPECT_EQ(0, cola.GetY()) << frame;
        EXPECT_FALSE(cola.GetArrows()[0].present) << frame;
        EXPECT_FALSE(cola.GetArrows()[1].present) << frame;
    }
}

TEST_F(Tutorial, AMissingFrameCountReadsAsNone)
{
    TFixtureTutorial& car = Get("car");
    EXPECT_TRUE(car.HasData());
    // With a count of 0 the tutorial is still not over at frame 0, only once a step takes it to
    // frame 1, past the count.
    EXPECT_EQ(0, car.GetFramesCount());
    EXPECT_FALSE(car.IsOver());
    car.NextFrame();
    EXPECT_TRUE(car.IsOver());
}

TEST_F(Tutorial, StartAndEndSwitchTheTapCountingOnAndOff)
{
    TFixtureTutorial& general = Get("general");
    general.OnStart();
    EXPECT_EQ(1, ContainerInt("count_wrong_clicks"));
    general.OnEnd();
    EXPECT_EQ(0, ContainerInt("count_wrong_clicks"));
}

TEST_F(Tutorial, TheFrameTimeCountsTheGameTimerAndANewFrameStartsAfresh)
{
    TFixtureTutorial& general = Get("general");
    Steps(1, general); // frame 0 steps on to frame 1
    ASSERT_EQ(1, general.GetFrame());
    // A value other than 0, so that the reset made by the next frame can be seen.
    TDataContainer::GetInstance()->SetInt("wrong_clicks", 4);
    // The step that entered frame 1 does not count towards its time: three further steps of 0.1 s
    // give 0.3 s, not 0.4 s.
    Steps(3, general);
    EXPECT_NEAR(0.3f, general.GetFrameTime(), 1e-4f);

    // The pause is held by the TUtils singleton, outside the tutorial, and is therefore lifted
    // again below.
    TUtils::GetInstance()->SetGamePause(true);
    Steps(2, general);
    EXPECT_NEAR(0.3f, general.GetFrameTime(), 1e-4f) << "the game timer stands still";
    TUtils::GetInstance()->SetGamePause(false);

    general.NextFrame();
    EXPECT_EQ(0.0f, general.GetFrameTime());
    EXPECT_EQ(0, ContainerInt("wrong_clicks"));
    general.PrevFrame();
    EXPECT_EQ(1, general.GetFrame());
}

TEST_F(Tutorial, SkipFrameEndsATimedFrameButNotAWaitingOne)
{
    TFixtureTutorial& general = Get("general");
    Steps(1, general);
    ASSERT_EQ(1, general.GetFrame()) << "frame 1 counts down one second";
    // Frame 1 has run for none of its second, so only the skip can have ended it.
    general.SkipFrame();
    EXPECT_EQ(2, general.GetFrame());
    EXPECT_TRUE(general.FrameChanged()) << "frame 2 is not shown yet";

    // Marks frame 2 as shown. Until then FrameChanged() answers true because of the unshown frame,
    // which would hide whether the frame is still waiting.
    general.DataRetrieved();
    general.SkipFrame();
    EXPECT_EQ(2, general.GetFrame()) << "frame 2 waits for the level";
    EXPECT_FALSE(general.FrameChanged());
    // Go() meets the condition frame 2 waits for, which SkipFrame() could not replace.
    general.Go();
    EXPECT_TRUE(general.FrameChanged());
    EXPECT_EQ(3, general.GetFrame());
}

TEST_F(Tutorial, ATimedFrameEndsWhenItsTimeIsUp)
{
    TFixtureTutorial& general = Get("general");
    Steps(1, general);
    Steps(9, general);
    EXPECT_EQ(1, general.GetFrame()) << "0.9 s of 1 s";
    // Eleven steps make 1.1 s, clear of rounding around 1.0 s. A step left over does no harm,
    // since frame 2 waits for the level.
    Steps(2, general);
    EXPECT_EQ(2, general.GetFrame());
}

TEST_F(Tutorial, TheCollectionAnswersTheSameObjectRestartedAtFrameZero)
{
    TFixtureTutorial& first = Get("general");
    // Moves both the current and the shown frame off 0, so that the restart has something to
    // reset.
    first.NextFrame();
    first.DataRetrieved();
    TFixtureTutorial& again = Get("general");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(0, again.GetFrame());
    EXPECT_EQ(0, again.GetShownFrame());
    EXPECT_NE(static_cast<TPSTutorial*>(&first), mTutorials.GetTutorial(str("cola")));
}

TEST_F(Tutorial, NamesWithoutAClassOrAnElementSaySo)
{
    Testing::TDebugCapture debug;
    // Without a class there is no object at all; with a class but no element, as for "dessert"
    // below, there is an object whose HasData() is false. Both cases write a debug line with the
    // name.
    EXPECT_EQ(nullptr, mTutorials.GetTutorial(str("pinball")));
    EXPECT_TRUE(debug.Contains("pinball"));

    TPSTutorial* dessert = mTutorials.GetTutorial(str("dessert"));
    ASSERT_NE(nullptr, dessert) << "a class of the collection";
    EXPECT_FALSE(dessert->HasData());
    EXPECT_TRUE(debug.Contains("dessert"));
}

TEST_F(Tutorial, TheWorldCollectionHasTheElevenTutorialsAndTheNews)
{
    // The default constructor takes the world's own classes, not the fixture's.
    TPSTutorialCollection world;
    for (const char* name : {"general", "shop", "dessert", "objects", "celebrity", "car", "cola", "day_dish", "sauce",
                             "complex_dish", "senior", "news"})
        EXPECT_NE(nullptr, world.Find(str(name))) << name;
    EXPECT_EQ(12u, TPSTutorialCollection::WorldClasses().size());
    EXPECT_NE(nullptr, world.GetTutorial(str("general"))) << "read from the tutorial file";
    // Find() gives the object that GetTutorial() has just filled, hence the order of these two
    // checks.
    EXPECT_TRUE(world.Find(str("general"))->HasData());
    EXPECT_EQ("general", AttributeText(ChildElement(TPSTutorialCollection::TutorialsElement(), "levels"), "level1"))
        << "the level table beside the tutorials";
}

} // namespace
} // namespace ps_test
