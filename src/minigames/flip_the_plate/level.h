// TVLFpLevel: the rules of flip the plate. A board of empty plates (TVLFpObject) lies at the
// positions of the level file; each wave flips some of them over to show dish types, one of
// which is the needed type. Right taps lock plates; when the taps of a set are made the locked
// plates fly to the set counter and the set count goes up. A wrong tap ends the wave. As the
// time runs down the waves show more plates for a shorter time; a set completed while the combo
// holds earns bonus seconds, carried to the time bar by a heart. Play opens with a 3-2-1-go
// countdown and closes with a time-is-up text; the set count becomes the next restaurant
// level's first dish of the day.
//
// The minigame screen window builds the level when play starts, hands it taps, advances it once
// a frame and deletes it. The level talks with the status panel, the tutorial and the panels
// through data-container values ("fp_mg_*", "fp_msg_*", "mg_fp_fx_bonus_*").
//
// The level file is "config/minigame_flip_the_plate/level%d%02d.xml" (world, level within the
// world minus 1), else "level_default.xml":
//
//   <minigame level_time="60" points_for_sub="3" max_object_type="4" need_object_type="2" ...>
//     <points p1="212" p2="200" p3="362" p4="200" .../>   <!-- x, y pairs -->
//     <bbox_object .../>                                  <!-- the plates' touch outline -->
//   </minigame>
//
// Data that cannot be played (no file, no plates, fewer taps than a set needs, no time, no
// needed type, a tutorial without its plates 2, 9 and 15) ends play at once with a debug line;
// HasLevelFile tells the screen that there is no level file at all, so it skips the game.
#pragma once

#include <memory>
#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"

class TVLFpObject;
class TVLMgTimeBar;
class TVLMgTimerWarning;

namespace VT51 {
class TiXmlElement;
}

class TVLFpLevel
{
public:
    enum eState
    {
        kCountdown = 0,
        kPlay = 1,
        kTimeUp = 2,
        kDone = 3,
    };

    // The last tap of a wave, as the wave's metrics record reports it.
    enum eTapResult
    {
        kTapRight = 0,
        kTapNothing = 1,
        kTapWrong = 2,
        kTapNone = 3,
    };

    // Builds the level of the current world and level.
    TVLFpLevel();
    virtual ~TVLFpLevel();
    TVLFpLevel(const TVLFpLevel&) = delete;
    TVLFpLevel& operator=(const TVLFpLevel&) = delete;

    // One frame of dt seconds; 0 (the game clock stands still) changes nothing.
    void Update(float dt);
    int OnMouseDown(const VT51::TPoint& point);
    int OnMouseMove(const VT51::TPoint& point);
    int OnMouseUp(const VT51::TPoint& point);
    // Play is over and every effect the level runs has gone.
    bool Finished() const;
    // Ends play at once; a count above 0 becomes the set count.
    void CheatContinue(unsigned count);

    // False when neither the level's own file nor "level_default.xml" holds a "minigame"
    // element: there is nothing to play.
    bool HasLevelFile() const { return mHasLevelFile; }

    // The path of the level file for the world (1 to 6) and the level within it (1 to 10).
    static VT51::str LevelFilePath(int world, int levelInWorld);

    // ---- state, for the screen, the status panel and tests ----
    int GetState() const { return mState; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetLevelTime() const { return mLevelTime; }
    int GetTapsPerSet() const { return mTapsPerSet; }
    int GetRightTaps() const { return mRightTaps; }
    int GetSets() const { return mSets; }
    int GetNeededType() const { return mNeededType; }
    int GetTypeCount() const { return mTypeCount; }
    float GetPlatesPerWave() const { return mPlatesPerWave; }
    float GetShowTime() const { return mShowTime; }
    int GetLastTapResult() const { return mLastTapResult; }
    int GetWaveNumber() const { return mWaveNumber; }
    int GetPlayMilliseconds() const { return mPlayMilliseconds; }
    const std::vector<TVLFpObject*>& GetPlates() const { return mPlates; }
    TVLFpObject* GetHoveredPlate() const { return mHoveredPlate; }
    TVLFpObject* GetTutorialTarget() const { return mTutorialTarget; }
    const VT51::TSpritePtr& GetTimeBar() const;
    const VT51::TSpritePtr& GetTimeBarBack() const;
    const TVLMgTimerWarning* GetTimeWarning() const { return mTimeWarning.get(); }

private:
    void InitLevelData();
    // Why the level cannot be played, or empty.
    VT51::str UnplayableReason() const;
    // Ends play without a wave: no time, the time up state, a debug line with the reason.
    void EndPlay(const VT51::str& reason);

    void UpdateCountdown();
    void UpdatePlay(float dt);
    void UpdateTimeUp();
    // Updates every plate; answers true when every plate is idle or locked.
    bool UpdatePlates(float dt);
    void Swap();
    // A drawn plate index; while the tutorial leads the first three waves, its plate comes first
    // and none of its plates after.
    size_t GetRandomObject(bool first);
    // An idle plate the wave may use, drawn; null when there is none.
    TVLFpObject* PickIdlePlate(bool first);
    bool MayShow(size_t index, bool first) const;
    // Says once per level that a wave showed other than its due plates.
    void ReportWaveCut(const char* why);
    // A type for a plate after the wave's first, or 0 when no type may be shown any more.
    int DrawType(int& neededLeft);
    void HitObjects(const VT51::TPoint& point);
    void CompleteSet();
    void UpdateTime();
    void UpdateTutorialStep();
    static void UpdateEffects();
    static void DestroyEffects();
    static bool EffectsGone();

    std::unique_ptr<TVLMgTimeBar> mTimeBar;
    std::vector<TVLFpObject*> mPlates;
    TVLFpObject* mHoveredPlate = nullptr;
    bool mWavesStarted = false;
    TVLFpObject* mTutorialTarget = nullptr;
    std::unique_ptr<TVLMgTimerWarning> mTimeWarning;
    float mTimeLeft = 0.0f;
    float mLevelTime = 0.0f;
    int mTapsPerSet = 0;
    int mRightTaps = 0;
    int mSets = 0;
    int mNeededType = 0;
    int mTypeCount = 0;
    int mState = kCountdown;
    int mCountdown = 3;
    float mPlatesPerWave = 0.0f;
    float mShowTime = 0.0f;
    float mPlatesPerWaveRange = 0.0f;
    float mShowTimeRange = 0.0f;
    float mPlatesPerWaveStart = 0.0f;
    float mShowTimeStart = 0.0f;
    float mComboTimeFactor = 0.0f;
    float mComboBonusFactor = 0.0f;
    float mNeededPlatesFactor = 0.0f;
    bool mFirstWaveDone = false;
    bool mWaitingForFirstShow = false;
    int mLastTapResult = kTapNone;
    int mPlayMilliseconds = 0;
    int mWaveNumber = 0;
    bool mHasLevelFile = false;
    bool mWaveCutReported = false;
};
