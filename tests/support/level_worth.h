// What a level of the game's own packs is worth, and the rules its goals keep. Each world's pack
// test works out, through its own score system, the points each guest and car of a level brings
// when served well (what it ordered, at the highest mood, its table cleared: no combos, colour
// matches or quality marks, which are the player's extra); this helper checks the level's goals
// against their sum, the full-service score, and keeps the level table in docs/levels.md equal to it.
//
//   std::vector<TLevelWorth> world = ...;                 // the ten levels of a world, one mode
//   for (const std::string& fault : ShareFaults(world)) ADD_FAILURE() << fault;
//   for (const std::string& fault : LevelTableFaults(rows)) ADD_FAILURE() << fault;
#pragma once

#include <string>
#include <vector>

namespace level_worth {

struct TLevelWorth
{
    int level = 0; // 1 to 50
    bool expert = false;
    // The points each guest (and each car) brings when served well, in arrival order.
    std::vector<int> guests;
    int goal = 0;
    int expertGoal = 0;
    int seconds = 0; // the opening hours: game time from the start to closing time

    int FullService() const;
    // The most that serving a third of the guests (rounded up) well brings.
    int BestThird() const;
    double GoalShare() const;
    double ExpertShare() const;
    std::string Name() const; // "story level 12"
};

// The goal needs about half to two thirds of the full-service score and the expert goal about
// nine tenths; both shares rise gently from each level to the next, so the first level is the
// easiest; and a third of the guests never reaches the goal. One message per rule a level
// breaks, for the levels of one world in one mode, in level order.
std::vector<std::string> ShareFaults(const std::vector<TLevelWorth>& world);

// One row of the level table: a level in story and in expert mode.
struct TTableRow
{
    TLevelWorth story;
    TLevelWorth expert;
};
std::string TableLine(const TTableRow& row);

// docs/levels.md's table holds these rows as TableLine writes them: one message per row that
// differs, with the line it should be. With OX_UPDATE_LEVEL_TABLE=1 in the environment the rows
// are written into that file instead (each in its place, or after the table's last row).
std::vector<std::string> LevelTableFaults(const std::vector<TTableRow>& rows);

} // namespace level_worth
