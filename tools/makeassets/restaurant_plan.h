// The level builder of the restaurant worlds after the pirate ship (the log ride, the haunted
// house, the submarine and the tree tops). Their levels grow the same way: each level's kitchen
// adds to the one before, more guests come closer together, from the third level on more cars
// with more orders, and the goal comes nearer to what serving everybody brings. Each world
// describes what is its own in an sRestaurantWorld table; RestaurantLevel builds a level from it.
#pragma once

#include <span>

#include "level_steps.h"
#include "log_ride_plan.h"

namespace makeassets {

// Each table below holds what most of the restaurants' scores files and kitchens have; a world
// names only what is its own.

// A world's prices and points from its scores file, and which orders are priced as what.
struct sOrderPrices
{
    int deliver = 5; // every order served
    int dish = 25, drink = 10, snack = 15;
    int firstDrink = 2, lastDrink = 3; // the order ids priced as drinks (the colas)
    int snackOrder = 4;                // 0: no snack is sold
};

// How a world's guest lines fill. Guests take the menu's dishes in turns of five (a step of 5
// walks through every dish: no menu has a length divisible by 5).
struct sGuestRules
{
    int firstSingles = 6; // level n has firstSingles + n single parties
    int colourTurn = 1;   // how far the guests' colours turn from one level to the next
    // Of every three guests, the one (0 to 2) offered the dish of the day; of every four, the one
    // (0 to 3) who wishes a dessert.
    int dishOfTheDayGuest = 1, dessertGuest = 3;
    // Of every three guests, the one (0 to 2) who orders a drink while the others order dishes;
    // -1: every guest orders from the whole menu.
    int drinkGuest = -1;
    // From this level on every seventh single is a generous guest who orders twice; 0: never.
    int generousLevel = 0;
    // The world's phone guests (line type phoneType): from phoneLevel on every fourth single, and
    // the first party of phoneLevel itself, whom that level's guest hint presents; 0: none.
    int phoneLevel = 0, phoneType = 0;
    // Before this level the singles are all of the ordinary type 2: a world whose type 1 is a big
    // eater, asking after the meal for drinks its first kitchens cannot pour, brings him from the
    // level that can (he comes first there, as its guest hint says).
    int bigEaterLevel = 1;
};

// How a world's drive-up line fills: car orders walk the menu from level + dishStart in steps.
struct sCarRules
{
    int first = 25; // seconds after the line opens
    int dishStart = 0, dishStep = 3;
};

// A level's shift and goals.
struct sShiftRules
{
    int fourSeatLevels = 3; // levels 1 to this seat four guests, later ones six
    int baseTime = 0;       // a story level n lasts baseTime + 10 n seconds
    // The last guest arrives this many seconds before a story shift ends (expert shifts are
    // 20 s shorter, so guests still come 20 s less before theirs: 50 s by default).
    int lastArrivalBeforeEnd = 70;
    // The goal's share of the serving points on the first level (it grows by 4.5 % a level and
    // 5 % in expert mode), and how far above the goal's share the expert goal's lies in expert
    // mode (in story mode 15 %).
    double firstShare = 0.0, expertGoalShare = 0.13;
};

// The story's first level teaches the kitchen: the tutorial's guests come one by one, at these
// seconds, each ordering one dish, in a short shift whose goal serving all of them reaches.
struct sTutorialGuests
{
    int time = 0;
    std::span<const int> arrivals, orders; // as many of each
    // The "is_" attributes, each with a leading blank, of what the lesson needs beyond what the
    // first level's step brings.
    const char* equipment = "";
    // The line type of every lesson guest; 0 alternates the ordinary types 1 and 2. A world whose
    // type 1 asks for more after the meal names an ordinary type here, so that no lesson guest
    // wants what the first kitchen cannot make yet.
    int guestType = 0;
};

struct sRestaurantWorld
{
    std::span<const sLevelStep> steps;
    int dessertOrder = 1; // a wish, never an order of its own
    // The orders a dish of the day can be, in the order of its types.
    std::span<const int> dishOfTheDayOrders;
    sOrderPrices prices = {};
    sGuestRules guests = {};
    sCarRules cars = {};
    sShiftRules shift = {};
    sTutorialGuests tutorial = {}; // no arrivals: the first story level is played like the others
};

// Level 1 to 10 of the world in story or expert mode.
sLogRideLevel RestaurantLevel(const sRestaurantWorld& world, int level, bool expert);

} // namespace makeassets
