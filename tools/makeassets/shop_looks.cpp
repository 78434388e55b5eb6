#include "shop_looks.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"

namespace makeassets {
namespace {

// One level picture in a look: the picture (without extension), which of its frames, and where
// the frame's middle goes from the look's middle.
struct sPart
{
    std::string picture;
    int frame;
    float dx, dy;
};

struct sLook
{
    std::string name; // without extension
    std::vector<sPart> parts;
};

// The frame of a picture: the box its sequence file gives it, or the whole picture for a still.
bool FrameBox(const sPart& part, const TCanvas& picture, int& x, int& y, int& w, int& h)
{
    x = y = 0;
    w = picture.Width();
    h = picture.Height();
    std::ifstream sequence(part.picture + ".xml");
    if (!sequence)
        return part.frame == 0;
    std::stringstream text;
    text << sequence.rdbuf();
    static const std::regex kFrame(R"re(<frame[^>]*\bx="(\d+)"[^>]*\by="(\d+)"[^>]*\bw="(\d+)"[^>]*\bh="(\d+)")re");
    const std::string content = text.str();
    int index = 0;
    for (auto it = std::sregex_iterator(content.begin(), content.end(), kFrame); it != std::sregex_iterator();
         ++it, ++index)
        if (index == part.frame)
        {
            x = std::stoi((*it)[1]);
            y = std::stoi((*it)[2]);
            w = std::stoi((*it)[3]);
            h = std::stoi((*it)[4]);
            return true;
        }
    return false;
}

struct sPlaced
{
    TCanvas picture;
    int x, y, w, h;
    float dx, dy;
};

// Lays the parts out round the look's middle, which is the middle of the picture written (the
// room draws a look centred on its place).
bool WriteLook(const sLook& look)
{
    std::vector<sPlaced> placed;
    float halfW = 1, halfH = 1;
    for (const sPart& part : look.parts)
    {
        sPlaced p{TCanvas::Load(part.picture + ".png"), 0, 0, 0, 0, part.dx, part.dy};
        if (p.picture.Width() == 0 || !FrameBox(part, p.picture, p.x, p.y, p.w, p.h))
        {
            std::fprintf(stderr, "makeassets: %s needs the level picture %s (frame %d)\n", look.name.c_str(),
                         part.picture.c_str(), part.frame);
            return false;
        }
        halfW = std::max(halfW, std::abs(part.dx) + float(p.w) / 2);
        halfH = std::max(halfH, std::abs(part.dy) + float(p.h) / 2);
        placed.push_back(std::move(p));
    }
    const int width = 2 * int(std::ceil(halfW)), height = 2 * int(std::ceil(halfH));
    TCanvas c(width, height);
    for (const sPlaced& p : placed)
        c.Blit(p.picture, p.x, p.y, p.w, p.h, int(std::lround(float(width) / 2 + p.dx - float(p.w) / 2)),
               int(std::lround(float(height) / 2 + p.dy - float(p.h) / 2)));
    std::filesystem::create_directories(std::filesystem::path(look.name).parent_path());
    return c.Save(look.name + ".png");
}

// The heroine (standing, and running once faster) and the apprentice, shared by every world.
std::vector<sLook> CommonLooks()
{
    return {{"shop/common/objects/ketta/upg01", {{"ketta/stand", 0, 0, 0}}},
            {"shop/common/objects/ketta/upg02", {{"ketta/run_d", 0, 0, 0}}},
            {"shop/common/objects/apprentice/upg01", {{"helper1/stand", 0, 0, 0}}},
            {"shop/common/objects/apprentice/upg02", {{"helper1/run_d", 0, 0, 0}}}};
}

// The pirate ship: its cook, its coffee machine, its cola barrel and taps, the pots of its left
// stations, the fresh box and the heated holders, as its level places them about each look's
// place in the shop file.
std::vector<sLook> PirateShipLooks()
{
    const std::string s = "shop/pirate_ship/objects/", o = "restaurants/pirate_ship/objects/";
    const std::string tap = o + "cola_ice_st/tap", barrel = o + "cola_ice_st/barrel",
                      speed = o + "cola_ice_st/speed_icon";
    // The left stations at 524 and 622 (one station stands at 524), each with its pot.
    const auto stations = [&](const char* suffix, int pot, bool two) {
        std::vector<sPart> parts;
        for (int station = 0; station < (two ? 2 : 1); ++station)
        {
            const std::string picture = two ? (station == 0 ? "station201" : "station202") : "station101";
            parts.push_back({o + "main_left/" + picture + suffix, 0, 98.0f * float(station), 0});
            parts.push_back({o + "main_left/bakeware0" + std::to_string(pot), 0, 98.0f * float(station), -8});
        }
        return parts;
    };
    return {
        {s + "morva/upg01", {{"chef/stand", 0, 0, 0}}},
        {s + "morva/upg02", {{"chef/cut", 0, 0, 0}}},
        {s + "coffee_st/upg02", {{o + "coffee_st/coffee_st01", 0, 0, 0}}},
        {s + "coffee_st/upg03", {{o + "coffee_st/coffee_st02", 0, 0, 0}}},
        // One tap on the barrel at 120; then the barrel at 100 with its tap and a second tap at 210.
        {s + "cola_st/cola01", {{barrel, 0, 0, 0}, {tap, 0, 46, -6}}},
        {s + "cola_st/cola02",
         {{barrel, 0, -20, 0}, {tap, 0, 26, -6}, {tap, 0, 90, -6}, {speed, 0, 26, -64}, {speed, 0, 90, -64}}},
        {s + "cola_st/cola03",
         {{barrel, 0, -20, 0}, {tap, 0, 26, -6}, {tap, 0, 90, -6}, {speed, 0, 26, -64}, {speed, 0, 90, -64}}},
        {s + "fresh_box/fresh_box", {{o + "main_center/fresh_box01", 0, 0, 0}}},
        {s + "main_left/upg01", stations("", 1, false)},
        {s + "main_left/upg02", stations("", 1, true)},
        {s + "main_left/upg03", stations("upg", 1, true)},
        {s + "main_left/upg04", stations("upg", 2, true)},
        // A holder's table under its warmer.
        {s + "food_holder_st/food_holder01",
         {{o + "food_holder_st/food_holder01", 0, 0, 30}, {o + "food_holder_st/warmer01", 0, 0, 8}}},
        {s + "food_holder_st/food_holder02",
         {{o + "food_holder_st/food_holder02", 0, 0, 30}, {o + "food_holder_st/warmer02", 0, 0, 8}}},
    };
}

// A restaurant world (2 to 5): its granny at her table, its kitchen's machines (the haunted house
// cooks with the log ride's), the stoves at 245, 365 and 485 about the stoves' place 365, the
// holders over their tables, the fresh box, the granny's primus and the meat chopper.
std::vector<sLook> KitchenLooks(const std::string& world)
{
    const std::string s = "shop/" + world + "/objects/";
    const std::string k = "restaurants/" + std::string(world == "haunted_house" ? "log_ride" : world) + "/kitchen/";
    const std::string g = "restaurants/" + world + "/kitchen/granny/";
    const std::string stove = k + "stove/stove", flame = k + "stove/safe_flame";
    const auto stoves = [&](std::vector<float> at, int frame, bool flames) {
        std::vector<sPart> parts;
        for (float x : at)
        {
            parts.push_back({stove, frame, x, 0});
            if (flames)
                parts.push_back({flame, 5, x - 52, 14});
        }
        return parts;
    };
    const auto colas = [&](bool second, bool speed) {
        std::vector<sPart> parts = {{k + "cola_machine", 0, 0, 0}};
        if (second)
            parts.push_back({k + "cola_machine", 0, 100, 0});
        if (speed)
            for (float x : {0.0f, 100.0f})
                parts.push_back({k + "cola_speed", 0, x + 28, -40});
        return parts;
    };
    const auto holder = [&](int table) {
        return std::vector<sPart>{
            {"restaurants/" + world + "/objects/food_holder_st/food_holder0" + std::to_string(table), 0, 0, 36},
            {k + "holder", 0, 0, 0}};
    };
    std::vector<sLook> looks = {
        {s + "morva/granny", {{g + "granny", 0, 0, 0}}},
        {s + "morva/upg01", {{g + "granny", 0, 0, 0}, {g + "table", 0, 0, 40}}},
        {s + "morva/upg02", {{g + "granny", 2, 0, 0}, {g + "table", 0, 0, 40}}},
        {s + "coffee_st/upg02", {{k + "coffee_machine", 0, 0, 0}}},
        {s + "coffee_st/upg03", {{k + "coffee_machine_chrome", 0, 0, 0}}},
        {s + "cola_st/cola01", colas(false, false)},
        {s + "cola_st/cola02", colas(true, false)},
        {s + "cola_st/cola03", colas(true, true)},
        {s + "jukebox/jukebox01", {{k + "jukebox", 0, 0, 0}}},
        {s + "jukebox/jukebox02", {{k + "jukebox", 0, 0, 0}}},
        {"restaurants/" + world + "/objects/chili_st/chili_st", {{k + "chili", 0, 0, 0}}},
        {"restaurants/" + world + "/objects/chili_st/chili_st02", {{k + "chili", 0, 0, 0}}},
        {s + "main_right/upg01", stoves({0}, 0, false)},
        {s + "main_right/upg02", stoves({-120, 0}, 0, false)},
        {s + "main_right/upg03", stoves({-120, 0, 120}, 0, false)},
        {s + "main_right/upg04", stoves({-120, 0, 120}, 1, false)},
        {s + "main_right/upg05", stoves({-120, 0, 120}, 1, true)},
        {s + "fresh_box/fresh_box", {{"restaurants/" + world + "/interior/fresh_box", 0, 0, 0}}},
    };
    if (world == "haunted_house" || world == "submarine")
    {
        looks.push_back({s + "food_holder_st/food_holder01", holder(1)});
        looks.push_back({s + "food_holder_st/food_holder02", holder(2)});
    }
    if (world == "log_ride")
    {
        // The granny's burners about her place, where her level puts them: one at her left, then
        // one at each side.
        looks.push_back({s + "primus/primus01", {{g + "primus", 0, -50, -5}}});
        looks.push_back({s + "primus/primus02", {{g + "primus", 0, -50, -5}, {g + "primus", 0, 50, -5}}});
    }
    if (world == "log_ride" || world == "tree_top")
    {
        const std::string meat = k + (world == "tree_top" ? "diced_pork" : "minced_meat");
        // Both show the chopper and its tray before they are upgraded too: every level has them.
        for (const std::string level : {"01", "02"})
        {
            looks.push_back({s + "meat_chopper/chopper_upg" + level, {{k + "meat_chopper", 0, 0, 0}}});
            looks.push_back({s + "meat_chopper/place_upg" + level, {{meat, 0, 0, 0}}});
        }
    }
    return looks;
}

} // namespace

bool ShopLooks()
{
    std::vector<sLook> looks = CommonLooks();
    for (const sLook& look : PirateShipLooks())
        looks.push_back(look);
    for (const char* world : {"log_ride", "haunted_house", "submarine", "tree_top"})
        for (const sLook& look : KitchenLooks(world))
            looks.push_back(look);
    for (const sLook& look : looks)
        if (!WriteLook(look))
            return false;
    return true;
}

} // namespace makeassets
