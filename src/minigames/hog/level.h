// TVLHogLevel: the rules of one hidden-object game. The scene is a picture of layered objects
// (TVLHogObject), some of them hidden objects to find. The status panel shows a few orders, one
// per object label, and only objects whose label is a shown order can be picked: the screen
// window subscribes the panel's order check to the level's pick filter. A tap on such an object
// finds it: its picture flies to the panel, and every "points_for_sub" arrived objects make a
// dish (one set) that flies on to the panel's set count. A dish made quickly earns bonus time,
// carried to the time bar by a heart. Play opens with a 3-2-1-go countdown and ends when the
// time is up or every hidden object has been found; finding them all brings a bonus dish, one
// more set. The set count becomes the next restaurant level's first dish of the day; the dish
// type is stored as soon as the level loads.
//
// The screen window builds the level when play starts, hands it taps, advances it once a frame
// and deletes it. The level talks with the status panel, the flights, the tutorial and the
// panels through data-container values ("hog_mg_*", "hog_msg_*", see datakeys.h).
//
// The level file is "config/minigame_hog/level%d%02d.xml" (world, level within the world
// minus 1), else "level_default.xml"; its first element is the level, each child an object:
//
//   <minigame time="90" points_for_sub="3" bonus_time="10" combo_time="6"
//             dish_texture="minigame_hog/dishes/..." need_object_type_game="2"
//             msg_start="..." msg_end="..." msg_end_fail="...">
//     <object .../>          <!-- see object.h -->
//   </minigame>
//
// Data that cannot be played (no level document, no time) ends play at once with a debug line;
// HasLevelFile tells the screen that there is no level document at all, so it skips the game.
// A "points_for_sub" below 1 counts as 1.
#pragma once

#include <map>
#include <memory>

#include "ox/rect.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "toolkit/event.h"

class TVLHogObject;
class TVLMgTimeBar;
class TVLMgTimerWarning;

namespace VT51 {
class TiXmlDocument;
class TiXmlElement;
} // namespace VT51

class TVLHogLevel
{
public:
    enum eState
    {
        kCountdown = 0,
        kPlay = 1,
        kEnding = 2,
        kFinished = 3,
    };

    // Objects by layer: iteration runs in ascending layer order, equal layers in file order.
    using TObjectMap = std::multimap<int, TVLHogObject*>;
    // Asked with an object's label before that object may be picked; no subscriber answers no.
    using TPickFilter = TEvent1<bool, VT51::str>;

    // Builds the level of the current world and level.
    TVLHogLevel();
    virtual ~TVLHogLevel();
    TVLHogLevel(const TVLHogLevel&) = delete;
    TVLHogLevel& operator=(const TVLHogLevel&) = delete;

    // The level document of the current world and level, else "level_default.xml"; null when
    // neither can be read. The status panel reads its orders from it too.
    static VT51::TiXmlDocument* GetLevelXml();
    // The path of the level file for the world (1 to 6) and the level within it (1 to 10).
    static VT51::str LevelFilePath(int world, int levelInWorld);

    TPickFilter& GetPickFilter() { return mPickFilter; }

    // One frame of dt seconds; 0 (the game clock stands still) changes nothing at all.
    void Update(float dt);
    // A tap: finds the hovered object while playing. Each answers true.
    bool OnMouseDown(const VT51::TPoint& point);
    bool OnMouseMove(const VT51::TPoint& point);
    bool OnMouseUp(const VT51::TPoint& point);
    // Play is over and every effect the level runs has gone.
    bool Finished() const;
    // Ends play at once (the developer key); stores no count.
    void CheatContinue();
    // Destroys every live effect of the pools the level runs.
    static void DestroyFX();

    // False when neither the level's own file nor "level_default.xml" could be read: there is
    // nothing to play.
    bool HasLevelFile() const { return mHasLevelFile; }

    // ---- state, for the screen, the status panel and tests ----
    int GetState() const { return mState; }
    float GetTimeLeft() const { return mTimeLeft; }
    float GetTotalTime() const { return mTotalTime; }
    float GetBonusTime() const { return mBonusTime; }
    int GetPointsForSub() const { return mPointsForSub; }
    const TObjectMap& GetObjects() const { return mObjects; }
    const TObjectMap& GetWantedObjects() const { return mWantedObjects; }
    TVLHogObject* GetHoveredObject() const { return mHovered; }
    TVLHogObject* GetTutorialObject() const { return mTutorialObject; }
    const VT51::TSpritePtr& GetTimeBar() const;
    const VT51::TSpritePtr& GetTimeBarBack() const;
    const TVLMgTimerWarning* GetTimeWarning() const { return mTimeWarning.get(); }

private:
    void InitLevelData();
    void BuildObjects(const VT51::TiXmlElement* level);
    // Ends play without playing: no time, the ending state, a debug line with the reason.
    void EndPlay(const VT51::str& reason);

    void UpdateCountdown();
    void UpdatePlay(float dt);
    void UpdateEnding();
    void GrantComboBonus();
    void UpdateTime();
    void UpdateTutorialStep();
    // Chooses the hovered object: the first pickable wanted object, by ascending layer, under
    // the point.
    void HitObjects(const VT51::TPoint& point);
    bool MayPick(TVLHogObject* object);
    void Find(TVLHogObject* object);
    static void UpdateEffects();
    static bool EffectsGone();

    TPickFilter mPickFilter;
    std::unique_ptr<TVLMgTimeBar> mTimeBar;
    std::unique_ptr<TVLMgTimerWarning> mTimeWarning;
    TObjectMap mObjects;       // owned
    TObjectMap mWantedObjects; // the enabled objects not found yet
    TVLHogObject* mHovered = nullptr;
    TVLHogObject* mTutorialObject = nullptr;
    float mTimeLeft = 0.0f;
    // How long the clock has run, for the game's end record.
    float mPlayedTime = 0.0f;
    float mTotalTime = 0.0f;
    int mState = kCountdown;
    int mCountdown = 3;
    float mBonusTime = 0.0f;
    int mPointsForSub = 1;
    bool mHasLevelFile = false;
};
