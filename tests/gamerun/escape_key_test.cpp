// The Escape key on a desktop, through the whole game: in a level or a minigame it opens the
// screen's pause panel and, pressed again, resumes (the panel's "resume"); it never answers for a
// lesson's hint (its Next button), whatever had the focus; on a screen whose only way out is back,
// it goes back. Each key is pressed as the desktop sends it: down, its character, up.
#include <gtest/gtest.h>

#include <string>

#include "ox/event.h"
#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial.h"
#include "progress/userdata.h"
#include "ox/oxentry.h"
#include "shell/utils.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

void PressEscape(TLevelRun& run)
{
    for (const int type : {TEvent::kKeyDown, TEvent::kChar, TEvent::kKeyUp})
        gGameRoutines.mEvent(MakeTEvent(type, uint32_t(TEvent::kEscape), TPoint(0, 0), 0));
    run.Frames(2);
}

const TPSTutorial* PSLesson()
{
    const TWindow* window = InAnyModal("ps_paneltutorial");
    const TPSPanelTutorial* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    return panel ? panel->GetCurrentTutorial() : nullptr;
}

class EscapeKey : public TGameCopyTest
{
protected:
    TLevelRun mRun;
};

// Level 4's first hint has a Next button (the dish-of-the-day sign): Escape pauses the level and
// resumes it, and the hint stays; so does every hint with a Next button after a tap on it gave it
// the focus.
TEST_F(EscapeKey, InAPirateShipLessonItPausesAndResumesAndNeverMovesTheHintOn)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    TUserData::GetInstance()->mLevelData.mDishDay1Type = 20100;
    mRun.OpenLevelScreen(4);
    TUserData::GetInstance()->mLevelData.mDishDay1Type = 20100;
    TUserData::GetInstance()->mLevelData.mDishDay1Count = 3;
    ASSERT_TRUE(StartPSLevelFromThePanel(mRun)) << mDebug.Text();
    ASSERT_TRUE(mRun.FramesUntil([] { return PSLesson() && PSLesson()->GetShownFrame() == 1; }, 600)) << mDebug.Text();
    ASSERT_TRUE(Shows("ps_skip_frame")) << "the first hint has its Next button";
    const TPSTutorial* lesson = PSLesson();
    // The player taps the hint to read it: its panel has the focus.
    const TPoint hint = CentreOf("ps_tutorialtext");
    mRun.App().Click(hint.x, hint.y);
    mRun.Frames(2);
    ASSERT_EQ(1, lesson->GetFrame());

    PressEscape(mRun);
    EXPECT_TRUE(Shows("ps_panel_pause")) << "Escape opens the pause panel";
    // A player reads the pause panel a while: the lesson waits with the game.
    mRun.Frames(600);
    EXPECT_TRUE(Shows("ps_panel_pause"));
    EXPECT_EQ(1, lesson->GetFrame()) << "the lesson went on behind the pause panel";
    PressEscape(mRun);
    EXPECT_FALSE(Shows("ps_panel_pause")) << "a second Escape resumes";
    EXPECT_EQ(1, lesson->GetFrame()) << "Escape moved the lesson on";
    EXPECT_FALSE(TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused()) << "the game runs again";
    EXPECT_EQ(0, mRun.Close());
}

// A minigame, once its start panel has gone: Escape pauses it and resumes it.
TEST_F(EscapeKey, InAMinigameItPausesAndResumes)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLoadPart(4, TUtils::kPartFlipThePlate);
    ASSERT_TRUE(mRun.FramesUntil(
        [] {
            const TWindow* start = Find("start");
            return start && Shows("start") && (start->GetFlags() & TWindow::kEnabled) != 0;
        },
        900))
        << mDebug.Text();
    mRun.Frames(30); // the panel has come to rest
    ASSERT_TRUE(mRun.Tap("start"));
    // The start panel's closing lets the game run and be paused.
    ASSERT_TRUE(mRun.FramesUntil([] { return TUtils::GetInstance()->IsPauseAllowed(); }, 600)) << mDebug.Text();
    mRun.Frames(30);
    PressEscape(mRun);
    EXPECT_TRUE(Shows("fp_panel_pause")) << "Escape opens the minigame's pause panel";
    EXPECT_TRUE(TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused());
    PressEscape(mRun);
    EXPECT_FALSE(Shows("fp_panel_pause")) << "a second Escape resumes";
    EXPECT_FALSE(TUtils::GetInstance()->GetTimer(TUtils::kGameClock).IsPaused());
    EXPECT_EQ(0, mRun.Close());
}

// The map's only way out is back to the main menu: Escape takes it.
TEST_F(EscapeKey, OnTheMapItGoesBackToTheMainMenu)
{
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLoadPart(1, TUtils::kPartMap);
    ASSERT_TRUE(mRun.FramesUntil([] { return Find("map") != nullptr && Shows("back"); }, 900)) << mDebug.Text();
    PressEscape(mRun);
    EXPECT_TRUE(mRun.FramesUntil([] { return Find("map") == nullptr; }, 300)) << "Escape left the map where it was";
    EXPECT_EQ(0, mRun.Close());
}

} // namespace
} // namespace VT51::Testing
