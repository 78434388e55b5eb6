// Recording stand-ins for the restaurant play classes (level, score system, tutorial manager)
// that the kitchen and guest tests link instead of the play library. Every call is written into
// one record, and the record's settings answer the queries:
//
//   restaurant_test::TPlayDoubles play;      // fresh record, score system and tutorial made
//   play.Record().currentStep = kTutorialLrSandwichTurn;
//   ... EXPECT_EQ(1, play.Record().Count("AddTrashPenalty"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ox/vectors.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "restaurant/play/tutorialmanager.h"

namespace restaurant_test {

struct TScoreCall
{
    std::string operation;
    VT51::TVec2 position;
    int first = 0;  // quality, price, colour or hands, as the operation takes
    int second = 0; // dessert flag, mood or count
};

struct TPlayRecord
{
    // Tutorial manager: the step it is at and its no-cooking flag. Complete with the current
    // step ends the tutorial (the current step becomes kTutorialNone).
    eTutorial currentStep = kTutorialNone;
    bool noCooking = false;
    std::vector<eTutorial> completeCalls; // every step objects reported, in order
    std::vector<eTutorial> completed;     // those that were current

    // Score system: GetCost answers costs[index] for 0 to 17.
    int costs[18] = {};
    std::vector<TScoreCall> scoreCalls;
    int Count(const std::string& operation) const;
    // The calls of that operation, in order.
    std::vector<TScoreCall> Calls(const std::string& operation) const;

    // Level: portions of the dish of the day left to reserve, and the bonuses activated.
    int dishOfTheDayLeft = 0;
    TLROrder dishOfTheDay; // what the counter holds
    int dishOfTheDayReserved = 0;
    std::vector<eBonus> bonuses;
    // Where the level was asked to show the refusal sign, in order.
    std::vector<VT51::TVec2> refusals;
};

// The record of the running test.
TPlayRecord& PlayRecord();

// For the life of the object: a fresh record, and the score system and tutorial manager made
// (the level too when asked). Without it the kitchen sees no instance, as in the shop's previews.
class TPlayDoubles
{
public:
    explicit TPlayDoubles(bool withLevel = false);
    ~TPlayDoubles();
    TPlayDoubles(const TPlayDoubles&) = delete;
    TPlayDoubles& operator=(const TPlayDoubles&) = delete;

    TPlayRecord& Record() { return PlayRecord(); }

private:
    std::unique_ptr<TLRTutorialManager> mTutorial;
    std::unique_ptr<TLRLevel> mLevel;
};

} // namespace restaurant_test
