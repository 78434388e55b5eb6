#include "paced_player.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "lesson_hints.h"
#include "level_run.h"
#include "ox/xml.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/play/tutorial.h"
#include "progress/userdata.h"
#include "screen_checks.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// Game time a level may take past its opening hours (its "level_time") to its end panel: the
// last guests eat and pay, the lessons' frozen clock, far more than any level needs.
constexpr float kAfterClosingSeconds = 600.0f;
constexpr float kStepSeconds = TLevelRun::kWaitMs / 1000.0f;
// The restaurant lessons' Next button, and the pirate ship's.
constexpr const char* kRestaurantNext = "lr_button_skip_step";
constexpr const char* kPirateShipNext = "ps_skip_frame";
// Where a dragged party passes on its way from the door to the tables, as a hand does.
constexpr int kWaypointX = 150;
constexpr int kWaypointY = 400;

std::string Point(const TPoint& at)
{
    return std::to_string(at.x) + "," + std::to_string(at.y);
}

// The current level's opening hours in seconds of game time.
float LevelTime()
{
    const TUserData* progress = TUserData::GetInstance();
    float seconds = 0.0f;
    if (progress && progress->mLevelElement)
        progress->mLevelElement->QueryFloatAttribute(VT51::str("level_time"), &seconds);
    return seconds;
}

// The pirate ship's current lesson frame, for the run's log; -1 when none runs.
int ShipLessonFrame()
{
    const TWindow* window = InAnyModal("ps_paneltutorial");
    const auto* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    const TPSTutorial* tutorial = panel ? panel->GetCurrentTutorial() : nullptr;
    return tutorial ? tutorial->GetFrame() : -1;
}

} // namespace

TPacedPlayer::TPacedPlayer(TLevelRun& run, float pace, eStyle style) : mRun(run), mPace(pace), mStyle(style) {}

TPacedPlayer::~TPacedPlayer() = default;

bool TPacedPlayer::NextButton(TPoint& at) const
{
    const char* next = mPirateShip ? kPirateShipNext : kRestaurantNext;
    // The restaurant's button counts only with its hint box up (it stays behind a closed hint).
    if (!Shows(next) || (!mPirateShip && !HintShows()))
        return false;
    at = CentreOf(next);
    // A panel parked off the screen shows nothing a player could tap.
    return at.x >= 0 && at.y >= 0 && at.x < TAppSession::kWidth && at.y < TAppSession::kHeight;
}

void TPacedPlayer::Make(const TPacedMove& move)
{
    ++mActions;
    std::string feed;
    if (move.drag)
        feed = "press " + Point(move.from) + "\nmove " + std::to_string(kWaypointX) + "," + std::to_string(kWaypointY) +
               " after 2\nmove " + Point(move.to) + " after 2\nrelease " + Point(move.to) + " after 2\n";
    else
        feed = "tap " + Point(move.from) + "\n";
    const std::string stopped = mRun.PlayFeedText(feed, move.what);
    if (!stopped.empty())
        std::printf("paced player: %s stopped: %s\n", move.what.c_str(), stopped.c_str());
}

TPacedResult TPacedPlayer::PlayFromTheStartPanel()
{
    TPacedResult result;
    mPirateShip = PSGameWindow() != nullptr;
    const TLevelScreens& screens = mPirateShip ? kPirateShipScreens : kLogRideScreens;
    mBrain = mPirateShip ? MakePirateShipBrain(mStyle == kCareless) : MakeRestaurantBrain(mStyle == kCareless);
    mChecks = std::make_unique<TScreenChecks>(mPirateShip ? MakePirateShipOracle() : MakeRestaurantOracle());
    if (!mBrain)
    {
        result.failure = "no player for this world";
        return result;
    }
    if (!mRun.StartFromThePanel(screens))
    {
        result.failure = "the level did not start from its panel";
        return result;
    }
    const float limit = LevelTime() + kAfterClosingSeconds;
    float played = 0.0f;
    float sinceAction = 0.0f;
    float sinceLook = mPace;
    const auto ended = [&screens] { return ShownPanel(screens.winPanel) || ShownPanel(screens.failPanel); };
    while (!ended() && played < limit)
    {
        // The running score, for a run that ends without a panel: a guest who leaves or a dish
        // thrown away takes points off it.
        if (const TUserData* progress = TUserData::GetInstance())
        {
            // The log shows each change of the score beside the actions: where a level's points go.
            if (std::getenv("OX_PACED_LOG") && progress->GetLevelScore() != result.score)
                std::printf("paced %6.1f s: score %u -> %u\n", double(played), result.score, progress->GetLevelScore());
            result.score = progress->GetLevelScore();
            if (result.closed < 0.0f && progress->GetLevelTime() <= 0.0f)
                result.closed = played;
        }
        // The checks look on the frames the player chooses on, and follow every frame while an
        // act's outcome or a sign is still to be seen.
        const bool choosing = !(sinceAction + kStepSeconds < mPace);
        if (choosing || mChecks->Follows() || mBrain->ReadsTheNextFrame())
            mScene.Record([this] { mRun.Wait(1); });
        else
        {
            mScene.Clear();
            mRun.Wait(1);
        }
        mBrain->Tick(kStepSeconds);
        played += kStepSeconds;
        sinceAction += kStepSeconds;
        sinceLook += kStepSeconds;
        mChecks->Frame(mScene, played);
        if (sinceAction < mPace || ended())
            continue;
        // What is needed must show: looked at as the player looks, once a pace.
        if (sinceLook >= mPace)
        {
            mChecks->Look(mScene, played);
            sinceLook = 0.0f;
        }
        TPoint next;
        TPacedMove move;
        if (NextButton(next))
            move = TPacedMove{false, next, next, "Next"};
        else if (!mBrain->Choose(mScene, move))
        {
            if (std::getenv("OX_PACED_LOG") && int(sinceAction * 10) % 100 == 0)
                std::printf("paced %6.1f s: nothing to do (lesson step %s, hint %d, ship frame %d)\n", double(played),
                            CurrentStep().c_str(), int(HintShows()), ShipLessonFrame());
            continue;
        }
        if (std::getenv("OX_PACED_LOG"))
            std::printf("paced %6.1f s: %s at %d,%d\n", double(played), move.what.c_str(), move.from.x, move.from.y);
        if (std::getenv("OX_SCENE_DUMP"))
            for (const TDrawnThing& t : mScene.Things())
                std::printf("  scene %3d %-55s f%-3d [%s] %d,%d-%d,%d a%.2f %06x\n", t.order, t.picture.c_str(),
                            t.frame, t.text.c_str(), t.box.left, t.box.top, t.box.right, t.box.bottom, double(t.alpha),
                            t.colour);
        mChecks->BeforeAct(mScene, move.from);
        Make(move);
        if (move.what != "Next")
            mChecks->AfterAct(move.drag, move.from, move.to, move.what, played);
        sinceAction = 0.0f;
    }
    mChecks->Finish();
    result.coveredNeeded = mChecks->CoveredNeeded();
    result.silentRefusals = mChecks->SilentRefusals();
    result.matchingRefused = mChecks->MatchingRefused();
    result.checks = mChecks->Line();
    result.seconds = played;
    result.actions = mActions;
    result.panel = ShownPanel(screens.winPanel)    ? screens.winPanel
                   : ShownPanel(screens.failPanel) ? screens.failPanel
                                                   : "";
    if (result.panel.empty())
        result.failure = "no end panel within " + std::to_string(int(limit)) + " s of game time";
    if (const TUserData* progress = TUserData::GetInstance())
    {
        // The score the end panel was decided on: the last action's frames (a drag runs several)
        // may have cost points after the loop last looked, as a guest who leaves then does.
        if (!result.panel.empty())
            result.score = progress->GetLevelScore();
        result.goal = progress->GetLevelGoal();
        result.expert = progress->GetLevelExpert();
    }
    return result;
}

} // namespace VT51::Testing
