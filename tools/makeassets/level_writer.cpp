#include "level_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cars_pack.h"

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

// The walkable floor of each world's room, in cells of the 70 by 48 walk grid.
struct sFloor
{
    int left, top, right, bottom; // inclusive
};

const sFloor kFloors[kWorlds] = {
    {4, 20, 65, 45}, {3, 19, 66, 45}, {4, 21, 65, 46}, {2, 20, 67, 45}, {5, 22, 64, 46},
};

std::string Folder(int world)
{
    return world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
}

bool WritePack(int world, bool expert)
{
    const sWorldPlan& plan = kWorldPlans[world - 1];
    const std::string path = Folder(world) + (expert ? "pack_expert" : "pack") + std::to_string(world) + ".xml";
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<!-- World " << world << (expert ? ", expert mode" : ", story mode")
        << ": the level elements of its ten levels. -->\n<levels>\n";
    for (int level = 1; level <= kLevelsPerWorld; ++level)
    {
        // Expert play has less time for the same goals.
        const int time = plan.firstTime + plan.timeStep * (level - 1) - (expert ? 20 : 0);
        const int goal = plan.firstGoal + plan.goalStep * (level - 1);
        out << "  <level" << level << " level_time=\"" << time << "\" goal=\"" << goal << "\" min_goal=\""
            << goal * 3 / 4 << "\" expert=\"" << goal * 7 / 5 << "\" apprentice_points=\"" << plan.apprenticePoints
            << "\"";
        const std::string lines = GuestLines(world, level);
        out << (lines.empty() ? "/>\n" : ">\n" + lines + "  </level" + std::to_string(level) + ">\n");
    }
    out << "</levels>\n";
    return bool(out);
}

bool WriteWalkGrid(int world)
{
    const sFloor& floor = kFloors[world - 1];
    std::ofstream out(Folder(world) + "path" + std::to_string(world) + ".xml", std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<!-- World " << world << ": the walkable cells of the room's floor. -->\n<path>\n";
    for (int y = floor.top; y <= floor.bottom; ++y)
        for (int x = floor.left; x <= floor.right; ++x)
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
