// A scripted player for any level of any world, in either mode, who plays from what a player sees:
// the parties waiting by the door and the guests at the tables, their order bubbles, what the
// stations and the heroine's hands hold. It acts at most once every pace seconds of game time,
// with the mouse at the middle of the picture drawn for what it means (a tap, or a press, moves
// and a release to seat a party), reads every lesson hint to its Next button without Skip, and
// uses no developer key. Headless, on the run's fake clock: the waits between actions are frames
// of 100 ms that nobody looks at.
//
// The careful player works for the goal: it seats a party as soon as a table takes it, cooks what
// the bubbles ask, serves, takes the money and clears the tables. The careless player seats the
// parties and starts cooking, but leaves what is cooked on the stoves and what is in her hands in
// her hands, and lets the guests leave: its run shows that a level ends however it is played.
//
//   TPacedPlayer player(run, 2.5f, TPacedPlayer::kCareful);
//   TPacedResult result = player.PlayFromTheStartPanel();   // the panel, the score and the goal
#pragma once

#include <memory>
#include <string>

#include "ox/rect.h"
#include "support/drawn_scene.h"

namespace VT51::Testing {

class TLevelRun;
class TScreenChecks;

// How a level ended for the player.
struct TPacedResult
{
    std::string panel;   // the won or lost panel shown at the end; empty when none came
    std::string failure; // why the run stopped short of a panel, else empty
    unsigned score = 0;
    unsigned goal = 0;
    unsigned expert = 0;
    unsigned actions = 0; // taps and drags made, Next buttons included
    float seconds = 0.0f; // game time from the start panel to the end panel
    float closed = -1.0f; // game time from the start panel to closing time; -1 when it never came
    // The screen checks' counts (screen_checks.h) and their line.
    int coveredNeeded = 0;
    int silentRefusals = 0;
    int matchingRefused = 0;
    std::string checks;
};

// One action: a tap, or a press at from, moves and a release at to.
struct TPacedMove
{
    bool drag = false;
    TPoint from;
    TPoint to;
    std::string what; // for the run's log
};

// What a world's player looks at and decides; one per world's kind of level screen.
class TPacedBrain
{
public:
    virtual ~TPacedBrain() = default;
    // The next action worth making now, if any, from the frame as drawn.
    virtual bool Choose(const TDrawnScene& scene, TPacedMove& move) = 0;
    // Game time went on by that many seconds.
    virtual void Tick(float /*seconds*/) {}
    // Whether it reads the frame about to be drawn although it does not choose on it: the frame
    // after an action, which shows whether the game took it. Only the frames read (the choosing
    // frames, those the brain asks for here and those the screen checks follow) are recorded: a
    // level draws thousands of frames and a player reads a few.
    virtual bool ReadsTheNextFrame() const { return false; }
};

class TPacedPlayer
{
public:
    enum eStyle
    {
        kCareful,
        kCareless,
    };

    TPacedPlayer(TLevelRun& run, float pace, eStyle style);
    ~TPacedPlayer();

    // From the level's start panel (the level opened) to its won or lost panel, within an hour
    // of game time.
    TPacedResult PlayFromTheStartPanel();

private:
    // A lesson hint's Next button, when one shows; the point to tap.
    bool NextButton(TPoint& at) const;
    void Make(const TPacedMove& move);

    TLevelRun& mRun;
    float mPace;
    eStyle mStyle;
    bool mPirateShip = false;
    std::unique_ptr<TPacedBrain> mBrain;
    // The frames the brain or the checks read, as drawn (empty after a frame neither reads), and
    // the checks made on them.
    TDrawnScene mScene;
    std::unique_ptr<TScreenChecks> mChecks;
    unsigned mActions = 0;
};

// The restaurant worlds' (2 to 5) and the pirate ship's (world 1) players.
std::unique_ptr<TPacedBrain> MakeRestaurantBrain(bool careless);
std::unique_ptr<TPacedBrain> MakePirateShipBrain(bool careless);

} // namespace VT51::Testing
