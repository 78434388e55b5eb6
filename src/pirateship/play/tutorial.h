// TPSTutorial: the base of the pirate ship's tutorials. A tutorial is a small step machine that
// moves through numbered frames while it watches the level; every frame it reaches has a hint
// text, a hint-box position, an optional skip button and up to two arrows, read from its element
// of "config/levels/version1/tutorial.xml":
//
//   <general framescount="3">
//     <frame1 text="tut_general_1" skip="1" panel_x="300" panel_y="200">
//       <arrow1 end_x="512" end_y="400" direction="UP"/>
//     </frame1> ...
//   </general>
//
// Frame 0 is a silent start step without an element; frames count from 1 to "framescount", and a
// tutorial whose frame passes that number is over. The tutorial panel drives it: once per game
// frame FrameChanged runs Process and tells whether a frame not yet shown is reached; the panel
// then reads the frame's texts and arrows and calls DataRetrieved.
//
// Derived tutorials test their current frame in Process (after calling the base's, which counts
// the frame's time): a frame either waits for a condition of the level or counts mStepTime down,
// and ends with NextFrame (or goes back with PrevFrame). OnStart and OnEnd are called first by
// the derived ones, which then lock or release the level.
#pragma once

#include "shell/utils.h"

#include <array>
#include <bitset>

#include "levelui/tutorialarrow.h"
#include "ox/str.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
}

class TPSLevel;

class TPSTutorial
{
public:
    struct TArrow
    {
        bool present = false;
        VT51::TVec2 end; // the screen point the arrow's tip touches
        // The file's "LEFT", "RIGHT", "UP" or "DOWN"; any other text: none, the arrow is not drawn.
        levelui::eArrowDirection direction = levelui::kArrowNone;
    };
    // The frame's "arrow1" and "arrow2".
    using TArrows = std::array<TArrow, 2>;

    TPSTutorial() = default;
    virtual ~TPSTutorial() = default;
    TPSTutorial(const TPSTutorial&) = delete;
    TPSTutorial& operator=(const TPSTutorial&) = delete;

    // Takes the tutorial's element (not owned; null when the file has none) and goes back to
    // frame 0, nothing shown.
    void Init(const VT51::TiXmlElement* element);
    void SetLevel(TPSLevel* level) { mLevel = level; }

    // The game window counts the player's taps into "wrong_clicks" while the tutorial runs.
    virtual void OnStart();
    virtual void OnEnd();
    // One game frame: the current frame's time grows by the game timer's step.
    virtual void Process();

    void NextFrame();
    void PrevFrame();
    // Runs Process and lets the bin take what no order wants from her hands, however the step
    // locks it; then answers whether the current frame differs from the one last shown.
    bool FrameChanged();
    // The current frame counts as shown.
    void DataRetrieved() { mShownFrame = mFrame; }
    // Ends the step timer at once: a timed frame is over at this Process; a frame that waits
    // for the level goes on waiting.
    void SkipFrame();
    // Back to frame 0, nothing shown, no frame's record written (the level restarts).
    void Rewind();

    bool HasData() const { return mElement != nullptr; }
    int GetFrame() const { return mFrame; }
    int GetShownFrame() const { return mShownFrame; }
    int GetFramesCount() const { return mFramesCount; }
    // The frame has passed the last one.
    bool IsOver() const { return mFrame > mFramesCount; }
    float GetFrameTime() const { return mFrameTime; }

    // The current frame's hint: its text from the string table, whether it may be skipped,
    // where the hint box goes and its arrows. A frame without an element has an empty text,
    // no skip button, position (0, 0) and no arrows.
    VT51::str GetFrameText() const;
    bool AllowSkipFrame() const;
    int GetX() const;
    int GetY() const;
    TArrows GetArrows() const;

protected:
    // How a timed frame ends: when its step timer reaches 0, or only once it is under 0.
    enum class eTimeUp
    {
        kAtZero,
        kBelowZero
    };

    // The step timer loses the step of a scene clock (the feature tutorials count on the menu
    // clock, the lessons played with the game running on the game clock); true when the frame's
    // time is up.
    bool CountDown(eTimeUp end = eTimeUp::kAtZero, int clock = TUtils::kMenuClock);
    // The tutorial-text record of the hint that ends now: its step number, the time it was shown
    // and the player's taps beside it ("wrong_clicks" less the taps that ended it). Each frame
    // writes it once a run: a frame the player undid (a party dropped back into the line) and
    // plays again has already told its hint's end.
    void WriteRecord(int step, int wrongClicksOffset = 1);
    // The waiting line opens for count more guests and locks again.
    void BringGuests(int count);
    // Seated and waiting guests keep their mood (true) or lose it again (false).
    void ProtectGuests(bool protect);

    // The element "frame<current frame>", or null.
    const VT51::TiXmlElement* FrameElement() const;

    float mStepTime = 0.0f; // seconds left of a timed frame; -1 after a skip
    TPSLevel* mLevel = nullptr;
    float mFrameTime = 0.0f; // seconds spent in the current frame
    const VT51::TiXmlElement* mElement = nullptr;
    int mFrame = 0;
    int mShownFrame = 0;
    int mFramesCount = 0;

private:
    // The frames whose record this run has written.
    static constexpr size_t kRecordedFrames = 64;
    std::bitset<kRecordedFrames> mRecorded;
};
