// The minigame tutorial's step machine on the flip-the-plate steps: steps read from the file by
// name, their stages (waiting, delaying, shown) and the locks each stage holds, the ways a step
// ends and the record each end sends, skipping all, the over state, Reset, the script functions,
// and the files it cannot use.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/tutorial_fixture.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "levelui/tutorialarrow.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "ox/windowscript.h"
#include "progress/datacontainer.h"
#include "support/debug_capture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace minigame_test {
namespace {

using StepList = std::vector<std::vector<long long>>;

// The tests write small tutorial files, build the one live tutorial on them through the fixture,
// and drive it with Resume, Update, AddClick, SkipStep and SkipAll. They then read its step list,
// the hint panel's windows, the records sent and the credited set count. Building another tutorial
// destroys the one before, so a reference from an earlier Tutorial call must not be used after it,
// while the records sent add up within a test. The last two tests load the games' own files
// instead and check by geometry that arrows and hint boxes fit the boards.
std::string File(const std::string& steps)
{
    return "<tutorial string_table_prefix=\"mg_test_\">" + steps + "</tutorial>";
}

// Step 0 starts by itself and shows at once; step 1 waits for Resume, then shows after 1 s.
const std::string kTwoSteps = File(R"(
  <step name="collect_plate_1" auto_start="1" delay="0" skip_button="1" hint_position="300,200"
        arrow_direction="down" arrow_position="512,330" lock_timer="show" lock_objects="wait"/>
  <step name="collect_plate_2" delay="1" hint_position="40,50" lock_timer="delay"/>)");

class MgTutorial : public TutorialGround
{
protected:
    // The default of -1 tells a count that was never written from a written 0.
    int SetCount() { return TDataContainer::GetInstance()->GetInt("fp_mg_curr_subs", -1); }
};

// Where the tip (0, 20) of the step's arrow picture lies: the picture is turned about the point
// inside the tip that lies on the arrow position.
TVec2 TutorialArrowTip(const TVLMgTutorial::TStepInfo& info)
{
    const float radians = levelui::ArrowAngle(info.arrowDirection);
    // The vector from the pivot to the tip in the unturned picture. It is then rotated by the
    // arrow's angle and added to the arrow position, where the pivot lies.
    const TVec2 fromPivot = TVec2(0.0f, 20.0f) - levelui::kTutorialArrowTip;
    return TVec2(float(info.arrowPosition.x) + fromPivot.x * std::cos(radians) - fromPivot.y * std::sin(radians),
                 float(info.arrowPosition.y) + fromPivot.x * std::sin(radians) + fromPivot.y * std::cos(radians));
}

// Whether the point lies in the step's hint box (360 x 150).
bool InHintBox(const TVLMgTutorial::TStepInfo& info, const TVec2& point)
{
    // The edges count as inside: a box at (300, 200) reaches up to and including x 660 and y 350.
    return point.x >= float(info.hintPosition.x) && point.x <= float(info.hintPosition.x + 360) &&
           point.y >= float(info.hintPosition.y) && point.y <= float(info.hintPosition.y + 150);
}

// The step's arrow points at the target from just outside its rim (the target's radius), and
// the hint box hides neither.
void ExpectArrowPointsAt(const TVLMgTutorial::TStepInfo& info, const TVec2& target, float radius)
{
    const TVec2 tip = TutorialArrowTip(info);
    const float radians = levelui::ArrowAngle(info.arrowDirection);
    // The unturned picture has its tip at x 0 and so points left, (-1, 0). Turning that by the
    // angle gives (-cos, -sin): a quarter turn gives (0, -1), which is up on the screen.
    const TVec2 pointing(-std::cos(radians), -std::sin(radians));
    const TVec2 toTarget = target - tip;
    const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
    // Together with the next check this leaves a band of 30 px around the rim: for a radius of 55
    // the tip lies between 45 and 75 px from the target's centre.
    EXPECT_LT(distance, radius + 20.0f);
    EXPECT_GT(distance, radius - 10.0f) << "the tip stays at its rim";
    // The dot product of two unit vectors is the cosine of the angle between them, so above 0.9
    // means the arrow is off by less than about 26 degrees.
    EXPECT_GT((pointing.x * toTarget.x + pointing.y * toTarget.y) / distance, 0.9f) << "it points at it";
    EXPECT_FALSE(InHintBox(info, target));
    EXPECT_FALSE(InHintBox(info, tip));
}

TEST_F(MgTutorial, StepsAreReadByNameWhateverTheirOrder)
{
    // The last step described comes first in the file and one step is described twice, so an
    // element's place in the file cannot serve as its step number.
    const TVLMgTutorial& tutorial = Tutorial(File(R"(
      <step name="collect_timer" skip_timer="2.5" lock_objects="delay"/>
      <note name="collect_plate_1" auto_start="1"/>
      <step name="collect_plate_1" auto_start="1" delay="0.5" skip_button="1" hint_position="300, 200"
            arrow_direction="up" arrow_position="10,20" lock_timer="show" lock_objects="unknown"/>
      <step name="collect_plate_2" arrow_direction="none" arrow_position="10,20" hint_position="7"/>
      <step name="collect_plate_2" skip_button="1"/>)"));
    // The list has an entry for each step, described or not. The check is fatal because the lines
    // below index into the list.
    ASSERT_EQ(size_t(kFpStepCount), tutorial.GetSteps().size());

    const TVLMgTutorial::TStepInfo& first = tutorial.GetSteps()[kFpCollectPlate1];
    EXPECT_TRUE(first.active);
    EXPECT_FLOAT_EQ(0.5f, first.delay);
    EXPECT_TRUE(first.skipButton);
    EXPECT_FALSE(first.timed);
    EXPECT_EQ(TPoint(300, 200), first.hintPosition);
    EXPECT_TRUE(first.arrow);
    EXPECT_EQ(TPoint(10, 20), first.arrowPosition);
    EXPECT_EQ(kDirUp, first.arrowDirection);
    EXPECT_EQ(TVLMgTutorial::kLockShow, first.timerLock);
    EXPECT_EQ(TVLMgTutorial::kLockNever, first.tapLock) << "an unknown lock tag";

    // The second element replaces the first instead of adding to it: it has no arrow or position,
    // so those read as missing even though the first element wrote them.
    const TVLMgTutorial::TStepInfo& second = tutorial.GetSteps()[kFpCollectPlate2];
    EXPECT_TRUE(second.skipButton) << "the later element of a step stands";
    EXPECT_FALSE(second.arrow);
    EXPECT_EQ(TPoint(0, 0), second.hintPosition) << "the later element's missing position";

    const TVLMgTutorial::TStepInfo& timer = tutorial.GetSteps()[kFpCollectTimer];
    EXPECT_TRUE(timer.timed);
    EXPECT_FLOAT_EQ(2.5f, timer.skipTimer);
    EXPECT_FALSE(timer.skipButton) << "a missing skip_button";
    EXPECT_EQ(TVLMgTutorial::kLockDelay, timer.tapLock);

    // There are two defaults for the skip button: an element without skip_button gives none, while
    // a step with no element at all keeps the button.
    const TVLMgTutorial::TStepInfo& undescribed = tutorial.GetSteps()[kFpFinalTryMore];
    EXPECT_FALSE(undescribed.active);
    EXPECT_TRUE(undescribed.skipButton) << "a step the file does not describe keeps the default";
}

TEST_F(MgTutorial, AStepWithoutDelayShowsAtTheFirstUpdateEvenOfNoTime)
{
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    EXPECT_TRUE(tutorial.Active());
    // Active means started, not shown: even with a delay of 0 the panel stays empty until an
    // Update.
    EXPECT_FALSE(Panel().IsShown());
    tutorial.Update(0.0f);
    EXPECT_TRUE(tutorial.GetSteps()[0].shown);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_TRUE(Visible("tut_button_skip_step"));
    // The layout puts the box at (100, 100), so these numbers can come only from the step's
    // hint_position.
    EXPECT_EQ(300, Child("tut_hint")->GetRect().left);
    EXPECT_EQ(200, Child("tut_hint")->GetRect().top);
    // The label is the file's string_table_prefix followed by the step's name.
    EXPECT_EQ(S("mg_test_collect_plate_1"), Text("tut_tutorial_text"));
    EXPECT_TRUE(Panel().GetArrow()->IsVisible());
    EXPECT_FLOAT_EQ(0.0f, tutorial.GetSteps()[0].elapsed) << "the showing frame adds no time";
    tutorial.Update(0.25f);
    EXPECT_FLOAT_EQ(0.25f, tutorial.GetSteps()[0].elapsed);
}

// Which locks hold in each stage of the current step: a lock holds from its own stage on.
TEST_F(MgTutorial, EachLockHoldsFromItsStageOn)
{
    // The order must match the columns of holds below, because the tag's index picks the column.
    const char* const kTags[] = {"never", "show", "delay", "wait"};
    const struct
    {
        const char* stage;
        bool holds[4]; // never, show, delay, wait
    } kStages[] = {
        {"waiting", {false, false, false, true}},
        {"delaying", {false, false, true, true}},
        {"shown", {false, true, true, true}},
        {"over", {false, false, false, false}},
    };
    for (int tag = 0; tag < 4; ++tag)
    {
        const std::string lock = kTags[tag];
        // Timer and objects get the same tag, so one expected value serves both. Without
        // auto_start the step begins in the waiting stage.
        TVLMgTutorial& tutorial = Tutorial(File("<step name=\"collect_plate_1\" delay=\"1\" lock_timer=\"" + lock +
                                                "\" lock_objects=\"" + lock + "\"/>"));
        // The stages build on each other and must run in table order on the same tutorial: waiting
        // needs no call, Resume starts the delay, one second uses it up, and SkipAll ends
        // everything.
        for (const auto& stage : kStages)
        {
            if (std::string(stage.stage) == "delaying")
                tutorial.Resume();
            else if (std::string(stage.stage) == "shown")
                tutorial.Update(1.0f);
            else if (std::string(stage.stage) == "over")
                tutorial.SkipAll(false);
            EXPECT_EQ(stage.holds[tag], tutorial.LockedTimer()) << lock << " while " << stage.stage;
            EXPECT_EQ(stage.holds[tag], tutorial.LockedObjects()) << lock << " while " << stage.stage;
        }
    }
}

TEST_F(MgTutorial, AWaitingStepNeitherRunsNorCountsUntilResumedAsTheCurrentStep)
{
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    tutorial.Update(0.0f);
    tutorial.AddClick();
    // Ends step 0. Step 1 has no auto_start, so it becomes current but waits.
    tutorial.SkipStep(false);
    ASSERT_EQ(unsigned(kFpCollectPlate2), tutorial.GetCurrentStep());
    EXPECT_FALSE(tutorial.Active());

    // Five seconds is far more than the step's delay of 1 s, so the hint would show by now if
    // waiting used up the delay.
    tutorial.Update(5.0f);
    tutorial.AddClick();
    tutorial.ResumeIf(kFpCollectPlate3);
    EXPECT_FALSE(tutorial.Active()) << "ResumeIf names a later step";
    // A reference into the tutorial's list, so the checks further down see later clicks without
    // fetching the step again.
    const TVLMgTutorial::TStepInfo& step = tutorial.GetSteps()[kFpCollectPlate2];
    EXPECT_FLOAT_EQ(1.0f, step.delay);
    EXPECT_EQ(0, step.clicks);
    EXPECT_FALSE(Panel().IsShown());

    tutorial.ResumeIf(kFpCollectPlate2);
    EXPECT_TRUE(tutorial.Active());
    // 0.6 s leaves 0.4 s of the delay, which the second Update uses up exactly. The click in
    // between falls into the delay and is not counted.
    tutorial.Update(0.6f);
    tutorial.AddClick();
    EXPECT_EQ(0, step.clicks) << "delaying";
    EXPECT_FALSE(Panel().IsShown());
    tutorial.Update(0.4f);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_FALSE(Panel().GetArrow()->IsVisible()) << "the step before had an arrow";
    EXPECT_FALSE(Visible("tut_button_skip_step"));
    tutorial.AddClick();
    EXPECT_EQ(1, step.clicks);
}

TEST_F(MgTutorial, EachEndOfAStepSendsItsRecord)
{
    // The recorded step number is one above the index: collect_timer has index 4 and is sent as 5.
    // Half seconds go up, so 1.5 s shown is sent as 2 and 2.5 s as 3.
    const struct
    {
        const char* how;
        long long step, skipped, seconds, clicks;
    } kCases[] = {
        {"timer", 5, 0, 3, 3},  // "skip_timer" 2.5: its clicks in full
        {"tap", 1, 0, 2, 2},    // the completing tap is not counted
        {"script", 1, 1, 2, 3}, // the skip button: its clicks in full
        {"early", 1, 0, 0, 0},  // ended before it was shown: no time, no clicks
    };
    for (const auto& c : kCases)
    {
        const std::string how = c.how;
        TVLMgTutorial& tutorial =
            how == "timer" ? Tutorial(File(R"(<step name="collect_timer" auto_start="1" skip_timer="2.5"/>)"))
                           : Tutorial(File(R"(<step name="collect_plate_1" auto_start="1" delay="0.5"/>)"));
        // The timer step has index 4, so the four steps before it must be ended first.
        if (how == "timer")
            for (int step = 0; step < 4; ++step)
                tutorial.SkipStep(false);
        // Taken after those skips, because each of them sends a record too. Records of earlier
        // cases are also still in the list.
        const StepList before = StepRecords();
        if (how == "early")
            tutorial.SkipStep(false);
        else
        {
            // Uses up the delay of 0.5 s where there is one. The frame that shows the hint adds no
            // time, so the loop below starts from 0 and makes 1.5 s and three clicks.
            tutorial.Update(0.5f); // shown
            for (int frame = 0; frame < 3; ++frame)
            {
                tutorial.AddClick();
                tutorial.Update(0.5f);
            }
            if (how == "timer")
            {
                // 1.5 + 0.75 = 2.25 s is still short of 2.5 s. The next 0.25 s reaches the limit,
                // and the step ends by itself.
                tutorial.Update(0.75f);
                EXPECT_EQ(before.size(), StepRecords().size()) << "2.25 s shown";
                tutorial.Update(0.25f);
            }
            else if (how == "tap")
                tutorial.SkipStep(false);
            else
                Run("MgSkipTutorialStep(true)");
        }
        const StepList after = StepRecords();
        ASSERT_EQ(before.size() + 1, after.size()) << how;
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::vector<long long>{c.step, c.skipped, c.seconds, c.clicks}), after.back()) << how;
        EXPECT_FALSE(Panel().IsShown()) << how;
    }
}

TEST_F(MgTutorial, SkippingAllSendsOneRecordOnlyWhenThePlayerSkips)
{
    TVLMgTutorial& quiet = Tutorial(kTwoSteps);
    quiet.SkipAll(false);
    EXPECT_TRUE(quiet.IsOver());
    EXPECT_TRUE(StepRecords().empty());
    EXPECT_EQ(-1, SetCount()) << "the set count is left alone";
    EXPECT_FALSE(Panel().IsVisible());

    TVLMgTutorial& skipped = Tutorial(kTwoSteps);
    skipped.Update(0.0f);
    // Sends an ordinary record for step 1, so the list below shows that skipping all adds one
    // record for step 2 and none for the steps after it.
    skipped.SkipStep(false);
    Run("MgSkipTutorial(true)");
    EXPECT_TRUE(skipped.IsOver());
    EXPECT_EQ((StepList{{1, 0, 0, 0}, {2, 1, 0, 0}}), StepRecords()) << "one record, for the current step";
    EXPECT_EQ(1, SetCount()) << "skipping credits one set";
    EXPECT_FALSE(Panel().IsVisible());

    // A value unlike the 1 left by the skip above, so that any credit written by the next skip
    // would show.
    TDataContainer::GetInstance()->SetInt("fp_mg_curr_subs", 7);
    // With a null key the player's skip still sends its record but has no count to credit.
    Tutorial(kTwoSteps, nullptr).SkipAll(true);
    EXPECT_EQ(3u, StepRecords().size()) << "another game's skip";
    EXPECT_EQ(7, SetCount()) << "another game's skip credits no flip-the-plate set";
}

TEST_F(MgTutorial, OnlyAHintPanelServesAsThePanel)
{
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    EXPECT_EQ(&Panel(), tutorial.GetPanel());
    // The hint box is a window of another type. Setting it clears the panel rather than keeping
    // the one set before.
    tutorial.SetPanel(Child("tut_hint"));
    EXPECT_EQ(nullptr, tutorial.GetPanel());
    tutorial.Update(0.0f);
    tutorial.SkipStep(false);
    EXPECT_EQ(1u, StepRecords().size()) << "a step runs and ends without a panel";
}

TEST_F(MgTutorial, OnceOverEveryCallDoesNothing)
{
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    // Ending the last step moves the current step to kFpStepCount, which is one past the end of
    // the step list.
    for (unsigned step = 0; step < kFpStepCount; ++step)
        tutorial.SkipStep(false);
    EXPECT_TRUE(tutorial.IsOver());
    EXPECT_FALSE(Panel().IsVisible()) << "the last step hides the panel window";
    const StepList records = StepRecords();
    EXPECT_EQ(size_t(kFpStepCount), records.size());

    tutorial.Resume();
    // This names the very value that GetCurrentStep returns now, so a match with the current step
    // alone must not lead to a step being started.
    tutorial.ResumeIf(kFpStepCount);
    tutorial.Update(1.0f);
    tutorial.AddClick();
    // With true both calls stand for the player's skip, which would send a record and credit a set
    // if the tutorial were still running.
    tutorial.SkipStep(true);
    tutorial.SkipAll(true);
    EXPECT_EQ(unsigned(kFpStepCount), tutorial.GetCurrentStep());
    EXPECT_FALSE(tutorial.Active());
    EXPECT_FALSE(tutorial.LockedTimer());
    EXPECT_FALSE(tutorial.LockedObjects());
    EXPECT_EQ(records, StepRecords());
    EXPECT_EQ(-1, SetCount());
}

TEST_F(MgTutorial, AStepTheFileDoesNotDescribeShowsAnEmptyHintWhenResumed)
{
    // Only the first step is described, so ending it makes a step without an element the current
    // one.
    TVLMgTutorial& tutorial = Tutorial(File(R"(<step name="collect_plate_1" auto_start="1"/>)"));
    tutorial.SkipStep(false);
    EXPECT_FALSE(tutorial.Active());
    EXPECT_TRUE(tutorial.LockedObjects() == false && tutorial.LockedTimer() == false);
    tutorial.Resume();
    // With no description there is no delay either, so an Update of no time already shows the
    // hint.
    tutorial.Update(0.0f);
    EXPECT_TRUE(Panel().IsShown());
    EXPECT_EQ(0, Child("tut_hint")->GetRect().left) << "at 0,0 of the panel";
    EXPECT_EQ(0, Child("tut_hint")->GetRect().top);
    EXPECT_TRUE(Visible("tut_button_skip_step"));
}

TEST_F(MgTutorial, ResetStartsAgainFromTheFile)
{
    // Both steps are changed before the Reset: the first gets a click and 2 s of shown time, the
    // second is resumed. SkipAll then ends the tutorial and hides the panel window.
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    tutorial.Update(0.0f);
    tutorial.AddClick();
    tutorial.Update(2.0f);
    tutorial.SkipStep(false);
    tutorial.Resume();
    tutorial.SkipAll(false);
    ASSERT_FALSE(Panel().IsVisible());

    tutorial.Reset();
    // Reset brings the panel's window back, but the hint itself waits for the next Update as in a
    // new tutorial.
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_EQ(0u, tutorial.GetCurrentStep());
    const TVLMgTutorial::TStepInfo& first = tutorial.GetSteps()[0];
    EXPECT_TRUE(first.active);
    EXPECT_FALSE(first.shown);
    EXPECT_EQ(0, first.clicks);
    EXPECT_FLOAT_EQ(0.0f, first.elapsed);
    EXPECT_FALSE(tutorial.GetSteps()[1].active) << "resumed in the run before";
    EXPECT_FLOAT_EQ(1.0f, tutorial.GetSteps()[1].delay);
}

TEST_F(MgTutorial, TheScriptFunctionsLiveAsLongAsTheTutorial)
{
    TVLMgTutorial& tutorial = Tutorial(kTwoSteps);
    Run("MgSkipTutorialStep(false)");
    EXPECT_EQ(unsigned(kFpCollectPlate2), tutorial.GetCurrentStep());
    Run("MgSkipTutorial(false)");
    EXPECT_TRUE(tutorial.IsOver());

    mTutorial.reset();
    EXPECT_EQ(nullptr, TVLMgTutorial::GetInstance());
    // In Lua, type of an undefined global is the string "nil". The results go into globals so that
    // the C++ side can fetch them.
    Run("gStepFunction = type(MgSkipTutorialStep); gAllFunction = type(MgSkipTutorial)");
    lua_State* L = mScript->GetOwnState();
    lua_getglobal(L, "gStepFunction");
    lua_getglobal(L, "gAllFunction");
    // The first global pushed lies at -2 and the second at -1. Both are popped below, which leaves
    // the script's stack as it was.
    EXPECT_STREQ("nil", lua_tostring(L, -2));
    EXPECT_STREQ("nil", lua_tostring(L, -1));
    lua_pop(L, 2);
}

TEST_F(MgTutorial, AnUnknownStepNameIsSkippedWithADebugLine)
{
    // The capture has to exist before the tutorial, which reads its file and writes the debug
    // lines while it is being built.
    Testing::TDebugCapture debug;
    TVLMgTutorial& tutorial = Tutorial(File(R"(
      <step name="collect_plate_7" auto_start="1" hint_position="1,2"/>
      <step name="" auto_start="1"/>
      <step name="collect_plate_2" auto_start="1"/>)"));
    EXPECT_TRUE(debug.Contains("\"collect_plate_7\""));
    EXPECT_TRUE(debug.Contains("\"\""));
    // An unknown name must not fall back to step 0, although its element asks for auto_start.
    EXPECT_FALSE(tutorial.GetSteps()[kFpCollectPlate1].active);
    EXPECT_TRUE(tutorial.GetSteps()[kFpCollectPlate2].active);
    // The position (1, 2) of the unknown element must not have reached any step.
    for (const TVLMgTutorial::TStepInfo& step : tutorial.GetSteps())
        EXPECT_EQ(TPoint(0, 0), step.hintPosition);
}

TEST_F(MgTutorial, WithoutItsFileTheTutorialIsOverAtOnce)
{
    const char* const kWhat[] = {"no file", "no root element"};
    for (const char* what : kWhat)
    {
        Testing::TDebugCapture debug;
        const bool missing = std::string(what) == "no file";
        // A file holding nothing but a comment can be read but has no root element, which is the
        // second case.
        TVLMgTutorial& tutorial = missing ? TutorialOn("config/minigame_test/missing.xml") : Tutorial("<!-- none -->");
        // The debug line is found by part of the file's path: the fixture names its written files
        // tutorial1.xml, tutorial2.xml and so on.
        EXPECT_TRUE(debug.Contains(missing ? "missing.xml" : "tutorial")) << what;
        EXPECT_TRUE(tutorial.IsOver()) << what;
        EXPECT_FALSE(Panel().IsVisible()) << what;
        EXPECT_FALSE(tutorial.LockedTimer()) << what;
        tutorial.Update(1.0f);
        tutorial.SkipAll(true);
        // On a usable file Reset would show the panel's window again. Here it must stay hidden.
        tutorial.Reset();
        EXPECT_TRUE(tutorial.IsOver()) << what << ": Reset finds no steps either";
        EXPECT_FALSE(Panel().IsVisible()) << what;
        EXPECT_TRUE(StepRecords().empty()) << what;
    }
}

// The game's own file: every step described with its text, and the first three arrows pointing
// at the plates where the level puts the first needed plates (9, 2, 15 of the 4 x 4 board of
// level 103: row by row from (212, 200), 150 px apart across, 130 down; plates 110 px wide).
TEST_F(MgTutorial, TheFlipThePlateTutorialPointsAtItsPlates)
{
    const TVLMgTutorial& tutorial = TutorialOn("config/minigame_flip_the_plate/tutorial.xml");
    ASSERT_FALSE(tutorial.IsOver());
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    for (unsigned step = 0; step < kFpStepCount; ++step)
    {
        const str label = str("mg_fp_tut_") + TTags<eFpTutorialStep>::getTag(eFpTutorialStep(step));
        str text;
        // The lookup is checked by itself, so that a missing string cannot pass by matching an
        // equally missing hint text.
        EXPECT_TRUE(strings->Lookup(label, &text)) << label.get_utf8();
        EXPECT_EQ(text, tutorial.GetSteps()[step].text) << label.get_utf8();
    }
    EXPECT_TRUE(tutorial.GetSteps()[kFpCollectTimer].active) << "nothing else starts the last two steps";
    EXPECT_TRUE(tutorial.GetSteps()[kFpFinalTryMore].active);

    // Indexed by the step number, which works because kFpCollectPlate1 is step 0.
    const int kPlates[] = {9, 2, 15};
    for (unsigned step = kFpCollectPlate1; step <= kFpCollectPlate3; ++step)
    {
        const TVLMgTutorial::TStepInfo& info = tutorial.GetSteps()[step];
        EXPECT_FALSE(info.active) << "the level starts it once its plate is up";
        EXPECT_EQ(TVLMgTutorial::kLockDelay, info.tapLock) << "only the pointed plate takes a tap once the step runs";
        EXPECT_EQ(TVLMgTutorial::kLockDelay, info.timerLock) << step;
        ASSERT_TRUE(info.arrow) << step;
        const int plate = kPlates[step];
        SCOPED_TRACE("plate " + std::to_string(plate));
        // The column is the remainder and the row the quotient by 4: plate 9 is column 1, row 2,
        // at (362, 460), plate 2 is at (512, 200) and plate 15 at (662, 590). The radius of 55 is
        // half a plate's width.
        ExpectArrowPointsAt(info, TVec2(212.0f + 150.0f * float(plate % 4), 200.0f + 130.0f * float(plate / 4)), 55.0f);
    }
}

// The game's own file: steps 1 and 2 point at objects 7 (512, 380) and 4 (874, 560) of level 201,
// where the level throws their products, and no hint box hides the recipe's ticket (its three
// cards at (300, 130), (490, 130) and (680, 130)), so the player sees what to collect.
TEST_F(MgTutorial, TheUpInTheAirTutorialPointsAtItsObjectsAndLeavesTheTicketInSight)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueDirectory("config/minigame_up_in_the_air", true);
    // The queue is worked off over several calls. The limit of 100 keeps a queue that never
    // empties from hanging the test.
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
    mTutorial.reset(); // one instance at a time
    // A local tutorial without a panel is enough, since the test reads the loaded steps and never
    // runs them.
    const TVLMgTutorial tutorial(str("config/minigame_up_in_the_air/tutorial.xml"), kUaStepCount, &ParseUaTutorialStep);
    ASSERT_FALSE(tutorial.IsOver());
    const TVec2 kObjects[] = {TVec2(512.0f, 380.0f), TVec2(874.0f, 560.0f)};
    for (unsigned step = kUaCollectPlate1; step <= kUaCollectPlate2; ++step)
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(tutorial.GetSteps()[step].arrow);
        // Subtracting the first of the two steps turns the step number into index 0 or 1. With a
        // radius of 50 the tip must lie between 40 and 70 px from the object.
        ExpectArrowPointsAt(tutorial.GetSteps()[step], kObjects[step - kUaCollectPlate1], 50.0f);
    }
    for (unsigned step = 0; step < kUaStepCount; ++step)
    {
        const TVLMgTutorial::TStepInfo& info = tutorial.GetSteps()[step];
        // Samples nine points: the centre of each of the three cards and the points 30 px above
        // and below it.
        for (float x : {300.0f, 490.0f, 680.0f})
            for (float y : {100.0f, 130.0f, 160.0f})
                EXPECT_FALSE(InHintBox(info, TVec2(x, y))) << "step " << step << ": the ticket at " << x << "," << y;
    }
}

} // namespace
} // namespace minigame_test
