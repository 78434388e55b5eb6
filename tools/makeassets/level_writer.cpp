/*
 * Writes each world's walkable floor cells and the list of intro pictures as XML below the working
 * folder. The folders come first, because opening an output file does not create them. The first
 * file that fails ends the run with false, and files written before it stay.
 */
#include "level_writer.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "world_floors.h"

namespace makeassets {

namespace {

constexpr int kWorlds = 5;

using TCells = std::set<std::pair<int, int>>; // (y, x): written row by row

std::string Folder(int world)
{
    return world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
}

bool WriteWalkGrid(int world)
{
    std::ofstream out(Folder(world) + "path" + std::to_string(world) + ".xml", std::ios::binary);
    // The set merges overlapping floors, so a shared cell is written once. Both edges count: left
    // 2 to right 4 gives three cells a row.
    TCells cells;
    for (const sFloor& floor : WorldFloor(world))
        for (int y = floor.top; y <= floor.bottom; ++y)
            for (int x = floor.left; x <= floor.right; ++x)
                cells.insert({y, x});
    out << "<?xml version=\"1.0\"?>\n<!-- World " << world << ": the walkable cells of the room's floor. -->\n<path>\n";
    for (const auto& [y, x] : cells)
        out << "<c x=\"" << x << "\" y=\"" << y << "\"/>\n";
    out << "</path>\n";
    // A stream that could not open stays failed through the writes, so that failure also shows
    // here.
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
        if (!WriteWalkGrid(world))
            return false;
    return WriteIntroPictures();
}

} // namespace makeassets
