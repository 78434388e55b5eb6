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

#include <memory>
#include <span>
#include <string>

#include "ox/prefsdb.h"
#include "ox/modalwindow.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "support/ps_fixture.h"
#include "toolkit/memory_files.h"

namespace ps_test {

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
std::span<const TPSTutorialCollection::sTutorialClass> FixtureTutorialClasses();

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

} // namespace ps_test
