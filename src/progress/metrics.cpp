/*
 * Reports play by writing keys and values to the game state, where a block is a begin key, a run
 * of add keys and an end key, so the order of the writes is part of the record. Switching screens
 * stops the timers and then starts the new one. Most status records first look up the progress and
 * write nothing without it. At a level's end the statistics are dumped into the open record,
 * cleared and marked as recorded, and that mark keeps a later exit from reporting the same try
 * twice.
 */
#include "progress/metrics.h"

#include <algorithm>
#include <cmath>

#include "ox/gamestate.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "progress/datacontainer.h"
#include "progress/statistics.h"
#include "progress/userdata.h"

using VT51::str;
using VT51::TGameState;

const str TMetrics::kStoryModePlayTime("StoryModePlayTime");
const str TMetrics::kMainMenuScreenTime("MainMenuScreenTime");
const str TMetrics::kComicsScreenTime("ComicScreenTime");
const str TMetrics::kUpgradeScreenTime("UpgradeScreenTime");
const str TMetrics::kLevelTime("level%d");
const str TMetrics::kHelpScreenTime("HelpScreenTime");
const str TMetrics::kMiniGameTime("MiniGameTime");
const str TMetrics::kLatestLevelStory("LatestLevelStory");
const str TMetrics::kMusicOff("MusicOff");
const str TMetrics::kNumStoryModeStart("NumStoryModeStart");
const str TMetrics::kDifficultyLevel("DifficultyLevel");

namespace {

// Without a game state the write is silently dropped, so callers need no check of their own.
void Value(const str& key, int value)
{
    if (TGameState* state = TGameState::GetInstance())
        state->SetState(key, value);
}

void Text(const str& key, const str& text)
{
    if (TGameState* state = TGameState::GetInstance())
        state->SetState(key, text);
}

str ComputerId()
{
    return VT51::TPlatform::GetConfig("computerid", str());
}

// Holds addresses, not copies, so the table does not depend on the strings being constructed
// first. Initialize and StopTimers both walk it: a timer added here is both reported and stopped.
const str* const kScreenTimers[] = {&TMetrics::kStoryModePlayTime, &TMetrics::kMainMenuScreenTime,
                                    &TMetrics::kComicsScreenTime,  &TMetrics::kHelpScreenTime,
                                    &TMetrics::kUpgradeScreenTime, &TMetrics::kMiniGameTime};

// The progress that status records report on; null (with a debug line) before it exists.
TUserData* Progress(const char* record)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        oxWriteDbg(str("Metrics record ") + record + " skipped: there is no progress");
    return progress;
}

// The key follows the current level, such as level12 for level 12. A running level timer must
// therefore be stopped before the level changes, as afterwards this names another key.
str LevelTimer(const TUserData& progress)
{
    return str::getFormatted(TMetrics::kLevelTime, progress.GetCurrLevelNum());
}

// Opens a status record: its name, the machine's id and the current level.
void BeginStatus(const char* name, const TUserData& progress)
{
    Text("begin-status", name);
    Text("add-value", ComputerId());
    Value("add-value", int(progress.GetCurrLevelNum()));
}

int WholeSecondsUp(float seconds)
{
    // Times come from game clocks; anything unreadable reports as 0 rather than overflowing.
    return seconds > -2.0e9f && seconds < 2.0e9f ? int(std::ceil(seconds)) : 0;
}

// Stops all six screen timers, the requested one included, so that just one of them holds 1
// afterwards.
void SwitchTo(const str& timer)
{
    TMetrics::StopTimers();
    Value(timer, 1);
}

} // namespace

void TMetrics::Initialize()
{
    // SessionTime is not among the screen timers, so StopTimers leaves it running.
    Value("SessionTime", 1);
    Text("begin-session", "SessionData");
    Text("add-value", ComputerId());
    Text("add-value", VT51::TPlatform::GetConfig("version", str()));
    Text("add-timer", "SessionTime");
    for (const str* timer : kScreenTimers)
        Text("add-timer", *timer);
    for (const str* state : {&kNumStoryModeStart, &kDifficultyLevel, &kMusicOff})
        Text("add-state", *state);
    Text("end-session", "SessionData");
    // Each mark gets its own block: 15 writes begin-elapsed(15) and end-elapsed(15), both with the
    // name Progress-15.
    for (int minutes : {15, 30, 45, 59})
    {
        const str name = str::getFormatted("Progress-%d", minutes);
        Text(str::getFormatted("begin-elapsed(%d)", minutes), name);
        Text("add-value", ComputerId());
        Text("add-state", kLatestLevelStory);
        Text("add-timer", kStoryModePlayTime);
        Text(str::getFormatted("end-elapsed(%d)", minutes), name);
    }
    Value(kNumStoryModeStart, 0);
}

void TMetrics::StopTimers()
{
    for (const str* timer : kScreenTimers)
        Value(*timer, 0);
    // Asks for the instance directly instead of through Progress, so stopping timers before any
    // progress exists logs nothing.
    if (const TUserData* progress = TUserData::GetInstance())
        Value(LevelTimer(*progress), 0);
}

void TMetrics::SwitchToMainMenu()
{
    SwitchTo(kMainMenuScreenTime);
}

void TMetrics::SwitchToComics()
{
    SwitchTo(kComicsScreenTime);
}

void TMetrics::SwitchToHelpScreen()
{
    SwitchTo(kHelpScreenTime);
}

void TMetrics::SwitchToUpgradeScreen()
{
    SwitchTo(kUpgradeScreenTime);
}

void TMetrics::SwitchToMiniGame()
{
    SwitchTo(kMiniGameTime);
}

void TMetrics::SwitchToStory()
{
    StopTimers();
    // Two timers run during a level. The story timer needs no progress, so it starts even when the
    // level's own cannot.
    Value(kStoryModePlayTime, 1);
    if (const TUserData* progress = Progress("level timer"))
        Value(LevelTimer(*progress), 1);
}

void TMetrics::SetMusicState(int state)
{
    Value(kMusicOff, state);
}

void TMetrics::SetLatestLevelStory(int level)
{
    Value(kLatestLevelStory, level);
}

void TMetrics::CustomerExit(int partySize, int flag, int mood, float totalTime, float lineTime, float menuTime,
                            float foodTime, float dessertTime, float payTime, int moodGained)
{
    // Looked up before the block opens, so absent progress skips the whole record instead of
    // leaving it half written. The other writers that use BeginStatus keep this order.
    const TUserData* progress = Progress("CustomerExit");
    if (!progress)
        return;
    BeginStatus("CustomerExit", *progress);
    // The record lists the total, menu, line, food, dessert and pay times.
    for (int value :
         {partySize, flag, mood, WholeSecondsUp(totalTime), WholeSecondsUp(menuTime), WholeSecondsUp(lineTime),
          WholeSecondsUp(foodTime), WholeSecondsUp(dessertTime), WholeSecondsUp(payTime), moodGained})
        Value("add-value", value);
    Text("end-status", "CustomerExit");
}

void TMetrics::PurchaseItem(const str& name, int level, int cash, int cost)
{
    // The purchase record names its own level rather than the current one.
    Text("begin-status", "InventoryChosenStory");
    Text("add-value", ComputerId());
    Value("add-value", level);
    Text("add-value", name);
    // The cost is written before the cash, the reverse of the parameter order.
    Value("add-value", cost);
    Value("add-value", cash);
    Text("end-status", "InventoryChosenStory");
}

void TMetrics::InventoryExit(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8)
{
    const TUserData* progress = Progress("InventoryExit");
    if (!progress)
        return;
    BeginStatus("InventoryExit", *progress);
    for (int value : {a1, a2, a3, a4, a5, a6, a7, a8})
        Value("add-value", value);
    Text("end-status", "InventoryExit");
}

void TMetrics::TutorialTextExit(int tutorial, int flag, int shownMs, int wrongClicks)
{
    const TUserData* progress = Progress("TutorialTextExit");
    if (!progress)
        return;
    BeginStatus("TutorialTextExit", *progress);
    Value("add-value", tutorial);
    Value("add-value", flag);
    // 1 and 1000 ms give 1 second, 1001 gives 2. Subtracting 1 first also avoids the overflow that
    // adding 999 could cause near the int limit.
    Value("add-value", shownMs > 0 ? (shownMs - 1) / 1000 + 1 : shownMs / 1000); // whole seconds, up
    Value("add-value", wrongClicks < 0 ? 0 : wrongClicks);
    Text("end-status", "TutorialTextExit");
}

void TMetrics::MinigamePlateEnd(int a1, int a2, int a3)
{
    const TUserData* progress = Progress("MinigamePlateEnd");
    if (!progress)
        return;
    BeginStatus("MinigamePlateEnd", *progress);
    for (int value : {a1, a2, a3})
        Value("add-value", value);
    Text("end-status", "MinigamePlateEnd");
}

void TMetrics::MinigameEnd(eMinigame minigame, int dishes, int playMilliseconds)
{
    // Indexed by eMinigame, so the names must stay in the enum's order and a new minigame needs
    // its own entry.
    static const char* const kRecords[] = {"MinigameUpInTheAirEnd", "MinigameHiddenObjectsEnd", "MinigameStackerEnd"};
    const char* record = kRecords[minigame];
    const TUserData* progress = Progress(record);
    if (!progress)
        return;
    BeginStatus(record, *progress);
    Value("add-value", dishes);
    Value("add-value", playMilliseconds);
    Text("end-status", record);
}

void TMetrics::ExitStoryLevel(eExitReason reason)
{
    TUserData* progress = Progress("LevelCompleteStory");
    if (!progress)
        return;
    const TLevelData& working = progress->mLevelData;
    BeginStatus("LevelCompleteStory", *progress);
    Text("add-timer", LevelTimer(*progress));
    // The reason is reported only for a score below the expert goal. With an expert goal of 500,
    // reaching the goal with 400 writes 1, while 520 writes 0.
    Value("add-value", working.mLevelScore < progress->mLevelExpert ? int(reason) : 0);
    Value("add-value", progress->Mode().mTutorialState);
    Value("add-value", int(working.mLevelScore));
    // The money the player has now: what she had when the level began (after the shop's
    // purchases) and, for a level won, its best score, which the next shop counts; a try lost,
    // restarted or left earns nothing. (Unsigned: scores wrap as unsigned scores do.)
    const TModeInfo& mode = progress->Mode();
    // The level is checked against the record count before it is used as an index.
    const unsigned best = mode.mCurrLevel <= TModeInfo::kLevelCount ? mode.mLevels[mode.mCurrLevel].mLevelHighScore : 0;
    // Taking the larger score gives the same result whether or not this try has reached the stored
    // record yet: a best of 300 and a new 450 earn 450. With 1000 in cash before the level, 1450
    // is written.
    const unsigned earned = reason == kExitGoalReached ? std::max(working.mLevelScore, best) : 0;
    Value("add-value", int(unsigned(progress->GetCashBeforeLevel()) + earned));
    // Must stay between the money and the minigame value, while the block is open, and before
    // ClearData, which ends this try's statistics.
    TStatistics::GetInstance()->DumpData();
    const TDataContainer* container = TDataContainer::GetInstance();
    Value("add-value", container ? container->GetInt("minigame_skipped", 0) : 0);
    Text("end-status", "LevelCompleteStory");
    TStatistics::GetInstance()->ClearData();
    // Set after the clear, as the last step; LeaveStoryLevel reads this mark.
    TStatistics::GetInstance()->MarkTryRecorded();
}

void TMetrics::LeaveStoryLevel(eExitReason reason)
{
    // If ExitStoryLevel returned early for lack of progress, the mark was not set there, so a
    // later call can still write the record.
    if (!TStatistics::GetInstance()->IsTryRecorded())
        ExitStoryLevel(reason);
}
