#include "level_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "guest_lines.h"
#include "world_plans.h"

namespace makeassets {

namespace {

constexpr int kWorlds = 5;
constexpr int kLevelsPerWorld = 10;

// One world's first level and how much each later level asks for more. Level n of world w
// lasts longer and asks for more than level n - 1; expert goals lie 40 % above the goal.
struct sWorldPlan
{
    int firstTime;  // seconds
    int timeStep;
    int firstGoal;
    int goalStep;
    int apprenticePoints;
};

const sWorldPlan kWorldPlans[kWorlds] = {
    {180, 6, 400, 60, 20},
    {190, 6, 700, 80, 25},
    {200, 7, 1100, 100, 30},
    {210, 7, 1600, 120, 35},
    {220, 8, 2200, 140, 40},
};

// Each world's content, from the world's own file.
sWorldContent Content(int world)
{
    using TContent = sWorldContent (*)();
    static const TContent kContents[kWorlds] = {PirateShipContent, LogRideContent, HauntedHouseContent,
                                                SubmarineContent, TreeTopContent};
    return kContents[world - 1]();
}

// The first count seats of the table as a "places" element.
std::string Places(const std::vector<sSeat>& table, int count)
{
    std::string xml = "    <places>";
    for (size_t seat = 0; seat < std::min(table.size(), size_t(std::max(count, 0))); ++seat)
        xml += "<place x=\"" + std::to_string(table[seat].x) + "\" y=\"" + std::to_string(table[seat].y) +
               "\" type=\"" + std::to_string(table[seat].type) + "\"/>";
    return xml + "</places>\n";
}

using TCells = std::set<std::pair<int, int>>; // (y, x): written row by row

std::string Folder(int world)
{
    return world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
}

// The opening tag's values and what the element holds.
struct sLevelElement
{
    int time, goal, minGoal, expert;
    std::string equipment, inside;
};

sLevelElement PlannedLevel(int world, int level, bool expert)
{
    const sWorldContent content = Content(world);
    if (content.level)
    {
        const sLogRideLevel plan = content.level(level, expert);
        return {plan.time, plan.goal, plan.minGoal, plan.expert, plan.equipment,
                Places(content.seats, plan.seats) + GuestLines(plan)};
    }
    // A world without planned levels: level n lasts longer and asks for more than level n - 1;
    // expert play has less time for the same goals, expert goals lie 40 % above.
    const sWorldPlan& plan = kWorldPlans[world - 1];
    const int time = plan.firstTime + plan.timeStep * (level - 1) - (expert ? 20 : 0);
    const int goal = plan.firstGoal + plan.goalStep * (level - 1);
    return {time, goal, goal * 3 / 4, goal * 7 / 5, std::string(), std::string()};
}

bool WritePack(int world, bool expert)
{
    const int apprenticePoints = kWorldPlans[world - 1].apprenticePoints;
    const std::string path = Folder(world) + (expert ? "pack_expert" : "pack") + std::to_string(world) + ".xml";
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<!-- World " << world << (expert ? ", expert mode" : ", story mode")
        << ": the level elements of its ten levels. -->\n<levels>\n";
    for (int level = 1; level <= kLevelsPerWorld; ++level)
    {
        const sLevelElement e = PlannedLevel(world, level, expert);
        out << "  <level" << level << " level_time=\"" << e.time << "\" goal=\"" << e.goal << "\" min_goal=\""
            << e.minGoal << "\" expert=\"" << e.expert << "\" apprentice_points=\"" << apprenticePoints << "\""
            << e.equipment;
        out << (e.inside.empty() ? "/>\n" : ">\n" + e.inside + "  </level" + std::to_string(level) + ">\n");
    }
    out << "</levels>\n";
    return bool(out);
}

bool WriteWalkGrid(int world)
{
    std::ofstream out(Folder(world) + "path" + std::to_string(world) + ".xml", std::ios::binary);
    TCells cells;
    for (const sFloor& floor : Content(world).floor)
        for (int y = floor.top; y <= floor.bottom; ++y)
            for (int x = floor.left; x <= floor.right; ++x)
                cells.insert({y, x});
    out << "<?xml version=\"1.0\"?>\n<!-- World " << world << ": the walkable cells of the room's floor. -->\n<path>\n";
    for (const auto& [y, x] : cells)
        out << "<c x=\"" << x << "\" y=\"" << y << "\"/>\n";
    out << "</path>\n";
    return bool(out);
}

// The one picture before a level: the second level of the second world.
bool WriteIntroPictures()
{
    std::ofstream out("config/levels/version1/intro.xml", std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<!-- Pictures shown before a level, by overall level number. -->\n"
           "<pictures>\n"
           "  <level12 off_x=\"312\" off_y=\"234\" path=\"images/logo\"/>\n"
           "</pictures>\n";
    return bool(out);
}

} // namespace

bool WriteLevelFiles()
{
    for (const char* folder : {"config/levels/version1", "config/levels/version2"})
        std::filesystem::create_directories(folder);
    for (int world = 1; world <= kWorlds; ++world)
        if (!WritePack(world, false) || !WritePack(world, true) || !WriteWalkGrid(world)) return false;
    return WriteIntroPictures();
}

} // namespace makeassets
