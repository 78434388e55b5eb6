// The pirate-ship tutorials' ground: the pirate-ship test ground with the scene utilities (the
// game timer the tutorials count on), a data container over a fresh preferences database, a
// window manager with its screen and window script and the tutorial panel's window type, and the
// fixture tutorial file (tests/ps_play/fixtures/tutorial.xml) as the game's tutorial file.
//
// TFixtureTutorial is a tutorial class of the tests: frame 0 steps on by itself, a frame with a
// "time" attribute counts that many seconds of the game timer down, any other frame waits until
// the test calls Go. It counts its starts, ends and steps.
//
//   TPSPanelTutorial* panel = MakePanel();      // the world's classes replaced by the fixture's
//   panel->Setup(str("general"), nullptr);
//   Steps(1, panel);                            // 100 ms: frame 1 shows
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ox/prefsdb.h"
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "support/ps_fixture.h"
#include "support/ps_level_fixture.h"
#include "toolkit/memory_files.h"

namespace ps_test {

// The fixture tutorial file, served as the game's tutorial file.
constexpr const char* kFixtureFile = OX_TEST_SOURCE_DIR "/tests/ps_play/fixtures/tutorial.xml";

class TFixtureTutorial : public TPSTutorial
{
public:
    void OnStart() override;
    void OnEnd() override;
    void Process() override;

    // The waiting frame's condition is met: it ends at the next step.
    void Go() { mGo = true; }
    float GetStepTime() const { return mStepTime; }

    int starts = 0;
    int ends = 0;
    int steps = 0;

private:
    // The next frame, its step timer set from its "time".
    void Advance();

    bool mGo = false;
};

// The fixture's tutorial classes under the names the fixture file uses.
std::span<const TPSTutorialCollection::TTutorialClass> FixtureTutorialClasses();

class TutorialTest : public PSInterfaceClockTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The panel a layout script makes (hint box, text, skip-frame button), its collection
    // making the fixture's classes.
    TPSPanelTutorial* MakePanel();
    // The layout without any child.
    TPSPanelTutorial* MakeBarePanel();
    // Frames of 100 ms: the scene clocks move on, then the panel's frame step.
    void Steps(int count, TPSPanelTutorial* panel);

    VT51::TWindow* Child(const char* name) const;
    bool Visible(const char* name) const;
    std::string Text(const char* name) const;
    static std::string Local(const char* label);
    int ContainerInt(const char* key) const;
    int TutorialState() const;
    // Runs a line of Lua on the window script.
    void Run(const char* command);
    // The window script has a function of that name.
    bool Published(const char* name) const;
    // Closes the top modal window (the panel's layout) as the window manager's pass does.
    void CloseTop();

private:
    TPSPanelTutorial* MakeLayout(const std::string& layout, const char* name);

    toolkit_test::TMemoryFiles mFiles;
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
    std::unique_ptr<VT51::TWindowManager> mWindows;
    VT51::TScreen* mScreen = nullptr;
    VT51::TWindowScript* mScript = nullptr;
    int mLayouts = 0;
};

// A feature tutorial on a real level, played as a player plays it: 100 ms game frames (the scene
// clocks, the level, then the tutorial's step), taps on the level's objects, the first party of
// the line dragged to a table, and the tutorial-text records read back from the game-state
// writes. The ground holds the scene utilities, a data container over a fresh preferences
// database and the game state's recorder.
//
//   TPSLevel& level = Build(WithChildren(ThreePlaces(), GuestLine(1, {{.orders = {2}}})));
//   Start(std::make_unique<TPSTutorial_Cola>());
//   ASSERT_TRUE(StepUntil([&] { return Tutorial().GetFrame() == 1; }, 5.0f));
//   Tap(*level.GetColaLeft());
class PSTutorialLevelTest : public PSLevelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The tutorial on the level built last, started; its element (frames count, texts) is the
    // one of that name in the asset pack's tutorial file, or none.
    TPSTutorial& Start(std::unique_ptr<TPSTutorial> tutorial, const char* packElement = nullptr);
    TPSTutorial& Tutorial() { return *mTutorial; }

    // One game frame of 100 ms.
    void Step();
    // Steps until the test holds (checked before each step), for at most that many seconds of
    // game time; whether it came true.
    bool StepUntil(const std::function<bool()>& done, float seconds);
    // A tap on the object where the level's touch reaches it, and the finger lifted; false
    // (nothing tapped) when no point of it takes a touch, as when it is locked.
    bool Tap(TPSGameObject& object);
    // The first member of the line's first party once it stands in the line (null when none
    // comes within 20 s).
    TPSCustomer* WaitingGuest();
    // Drags the line's first party onto the table (from 1).
    void DragFirstParty(int table);

    // The step numbers of the tutorial-text records written so far.
    std::vector<int> RecordedSteps() const;
    // After the tutorial's end: every object free, the waiting parties, the car guest and the
    // seated guests losing mood again, the level clock running. Answers how many guests were
    // found in a state that loses mood (and so were checked).
    int ExpectReleased();

    std::vector<std::string> mWrites;

private:
    std::unique_ptr<VT51::TPrefsDB> mPrefs;
    std::unique_ptr<TPSTutorial> mTutorial;
};

} // namespace ps_test
