// The ground of the tests that play a world's first level in the whole game (the haunted house's,
// the submarine's, the tree tops'): the game on its own copy of the asset folder, and what a run
// checks at its end. TWorldLevelRun adds one run of the game (level_run.h) reached by the
// developers' console route, and the player's steps on the level's screen: a party seated by a
// drag, a tap on an object, the shift ended by the developers' key with the score saved.
#pragma once

#include <gtest/gtest.h>

#include "level_run.h"
#include "restaurant/play/level.h"
#include "toolkit/gametags.h"

class TLRKetta;

namespace VT51::Testing {

// The level's object of that name, or null.
const TLRObject* Named(const TLRLevel& level, const char* name);
// The level's first object of the class, or null.
template <class TObjectClass>
const TObjectClass* FirstOf(const TLRLevel& level)
{
    for (const TLRObject* object : level.GetObjects())
        if (const auto* found = dynamic_cast<const TObjectClass*>(object))
            return found;
    return nullptr;
}
// The heroine holds the product in either hand.
bool Holds(const TLRKetta& heroine, eProduct product);
// The heroine has nothing to walk to and nothing queued.
bool Idle(const TLRKetta& heroine);

class TWorldLevelTest : public TGameCopyTest
{
protected:
    // The run wrote no script error and no debug line holding the warning given.
    void ExpectNoErrorsAndNo(const char* warning);
};

class TWorldLevelRun : public TWorldLevelTest
{
protected:
    // Later games in this process start without cheat mode again.
    void TearDown() override;

    // The game's settings, the menu and a profile, then the level opened through load part 2 of
    // the scene utilities and started from its panel; false (with the reason reported) when any
    // of it fails. In cheat mode the console reaches levels past the story's end.
    bool OpenFromTheConsole(unsigned level, bool cheatMode = false);
    // Drags the party waiting by the door onto the seat, as a player does, by a feed of three moves.
    void SeatTheNextParty(int seat);
    // A tap where the feed's named points tap: the centre of the object's touch area.
    void TapOn(const TLRObject& object);
    // The developers' key ends the shift with the goal reached: the won panel shows (its picture
    // saved under the name given) and the level's score is the level record's and the profile's.
    void ExpectTheWonPanelToSaveTheScore(unsigned level, const char* picture);
    // The program closes with status 0, its debug lines clean (see ExpectNoErrorsAndNo).
    void ExpectACleanClose(const char* warning);

    TLevelRun mRun;
};

} // namespace VT51::Testing
