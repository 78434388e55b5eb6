// TVLUaLevel: the rules of up in the air. A fixed set of product places (TVLUaObject) waits out
// of view; in waves some of them are thrown up, stay up for a while and fall away. The level names
// one dish, a recipe of up to three products; the player taps the recipe's products among the
// others while they are up. When every product of the recipe has been tapped the set is complete
// and counted, and the same recipe is asked for again. Tapping a product the set does not need
// sends every product in view down (the set keeps its progress). As the time runs down the waves
// throw more products for a shorter time; a set completed while the status panel's combo timer
// runs earns bonus seconds, carried to the time bar by a heart. Play opens with a 3-2-1-go
// countdown and closes with a time-is-up text; the set count becomes the next restaurant level's
// first dish of the day.
//
// The screen window builds the level when play starts (after the status panel has published the
// time bar's place), hands it taps, advances it once a frame and deletes it. Level and status
// panel talk only through data-container values ("ua_mg_*", "ua_msg_*"; see datakeys.h).
//
// Files: the recipes "config/minigame_up_in_the_air/recipes_{world}.xml"
//
//   <recipes_log_ride>
//     <products><bread_for_soup/><soup_clam/> ...</products>      <!-- numbered 1, 2, ... -->
//     <recipes><recipe dish="clam_soup" product1="bread_for_soup" product2="soup_clam" product3=""/>
//     </recipes>
//   </recipes_log_ride>
//
// and the level "config/minigame_up_in_the_air/level%d%02d.xml" (world, level within the world
// minus 1), else "level_default.xml":
//
//   <minigame level_time="60" need_object_type="clam_soup" need_object_type_game="1" ...>
//     <start_points a="112" b="900" .../>   <!-- x, y pairs: where each object waits -->
//     <end_points a="112" b="300" .../>     <!-- where each object stands when up -->
//     <bbox_object .../>                    <!-- the objects' touch outline -->
//   </minigame>
//
// Data that cannot be played (no level file, no objects, no time, a dish without products, no
// products at all) ends play at once with a debug line; waves the objects or the products cannot
// fill are cut short with a debug line instead of drawing for ever. HasLevelFile tells the screen
// that there is no level file at all, so it skips the game.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "toolkit/tagtable.h"

class TVLUaObject;
class TVLMgTimerWarning;
class TVLMgTimeBar;

namespace VT51 {
class TiXmlElement;
}

class TVLUaLevel
{
public:
    enum eState
    {
        kCountdown = 0,
        kPlay = 1,
        kTimeUp = 2,
        kDone = 3,
    };

    static constexpr int kSlots = 3;

    // Builds the level of the current world and level; the status panel has published the time
    // bar's place before.
    TVLUaLevel();
    virtual ~TVLUaLevel();
    TVLUaLevel(const TVLUaLevel&) = delete;
    TVLUaLevel& operator=(const TVLUaLevel&) = delete;

    // One frame of dt seconds; 0 (the game clock stands still) changes nothing.
    void Update(float dt);
    int OnMouseDown(const VT51::TPoint& point);
    int OnMouseMove(const VT51::TPoint& point);
    int OnMouseUp(const VT51::TPoint& point);
    // Play is over and every effect the level runs has gone.
    bool Finished() const;
    // Ends play at once, every effect gone; a count above 0 becomes the set count.
    void CheatContinue(unsigned count = 0);

    // False when neither the level's own file nor "level_default.xml" holds a "minigame"
    // element: there is nothing to play.
    bool HasLevelFile() const { return mHasLevelFile; }
    // How many products a set needs (the recipe's non-empty slots): the status panel shows as
    // many ticket slots.
    unsigned GetNeededProductCount() const { return mNeededCount; }

    // The path of the level file for the world (1 to 6) and the level within it (1 to 10).
    static VT51::str LevelFilePath(int world, int levelInWorld);
    // The "minigame" element of the current level's file, else of "level_default.xml"; null
    // when neither has one. The objects read their touch outline from it.
    static const VT51::TiXmlElement* LevelElement();

    // ---- state, for the screen, the status panel and tests ----
    int GetState() const { return mState; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetLevelTime() const { return mLevelTime; }
    int GetSets() const { return mSets; }
    int GetProductCount() const { return mProductCount; }
    const std::array<int, kSlots>& GetRecipe() const { return mRecipe; }
    const std::set<int>& GetStillNeeded() const { return mStillNeeded; }
    VT51::str GetProductName(int number) const { return mProductTags.getTag(number); }
    float GetQuantity() const { return mQuantity; }
    float GetShowTime() const { return mShowTime; }
    const std::vector<TVLUaObject*>& GetObjects() const { return mObjects; }
    TVLUaObject* GetHoveredObject() const { return mHovered; }
    TVLUaObject* GetTutorialTarget() const { return mTutorialTarget; }
    bool IsSetPending() const { return mSetPending; }
    const VT51::TSpritePtr& GetTimeBar() const;
    const VT51::TSpritePtr& GetTimeBarBack() const;
    const TVLMgTimerWarning* GetTimeWarning() const { return mTimeWarning.get(); }

private:
    void LoadRecipes();
    void InitLevelData();
    void InitNeedProducts();
    bool IsNeeded(int number) const;
    bool NoNeededLeft() const;
    // Why the level cannot be played, or empty.
    VT51::str UnplayableReason() const;
    // Ends play without a wave: no time, the time-up state, a debug line with the reason.
    void EndPlay(const VT51::str& reason);

    void UpdateCountdown();
    void UpdatePlay(float dt);
    void UpdateTimeUp();
    void GiveComboBonus();
    // Updates every object; answers true when a new wave may start.
    bool UpdateObjects(float dt);
    void Swap();
    // An idle object the wave may use, drawn; null when there is none.
    TVLUaObject* PickIdleObject(bool pending);
    size_t GetRandomObject(bool pending);
    // A product number outside the still-needed set, drawn; 0 when there is none.
    int DrawUnneededProduct();
    // Says once per level that a wave placed other than its due products.
    void ReportWaveCut(const char* why);
    void HitObjects(const VT51::TPoint& point);
    void CompleteSet();
    void UpdateTime();
    void UpdateTutorialStep();
    static void UpdateEffects();

    // One time bar a play: it leaves the overlay with its level.
    std::unique_ptr<TVLMgTimeBar> mTimeBar;
    TBasicTagTable<int> mProductTags{0};
    std::map<VT51::str, std::array<int, kSlots>> mRecipes;
    std::vector<TVLUaObject*> mObjects;
    TVLUaObject* mHovered = nullptr;
    bool mPlaced = false;
    TVLUaObject* mTutorialTarget = nullptr;
    std::unique_ptr<TVLMgTimerWarning> mTimeWarning;
    float mTimeLeft = 0.0f;
    // How long the clock has run, for the game's end record.
    float mPlayedTime = 0.0f;
    float mLevelTime = 0.0f;
    int mSets = 0;
    std::set<int> mStillNeeded;
    std::array<int, kSlots> mRecipe{};
    unsigned mNeededCount = 0;
    int mProductCount = 0;
    int mState = kCountdown;
    bool mSetPending = false;
    int mCountdown = 3;
    float mQuantity = 0.0f;
    float mShowTime = 0.0f;
    float mQuantityRange = 0.0f;
    float mShowTimeRange = 0.0f;
    float mQuantityStart = 0.0f;
    float mShowTimeStart = 0.0f;
    float mComboTimeFactor = 1.0f;
    float mComboBonusFactor = 1.0f;
    bool mHasLevelFile = false;
    bool mWaveCutReported = false;
    bool mTutorialCutReported = false;
};
