// A restaurant world's pack: every picture, animation and sound its object files, tutorial,
// scripts and scenery name, and every picture its room, seats, car and service show, is in the
// game's assets, and every animation holds the timelines (or frames) the game plays on it. The
// room, seats, service and guests are common to every restaurant world; each world's table adds
// the animations of its own kitchen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "support/asset_names.h"

namespace restaurant_test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VT51::Testing::AssetsFolder();

using VT51::Testing::NamedResources;
using VT51::Testing::ReadText;

using TTimelines = std::vector<std::string>;

// One restaurant world: its folder, the files beside its configuration folder that name its
// resources, and its own kitchen's animations with the timelines the game plays on each.
struct TWorldPictures
{
    const char* world;
    std::vector<std::string> files; // under the asset folder: a file, or a folder whose files all count
    std::map<std::string, TTimelines> kitchen;
    std::vector<std::string> pictures; // the world's own still pictures
};

const TTimelines kStation = {"empty", "work", "ready"};
const TTimelines kLoop = {"main"};

const TWorldPictures kLogRidePictures = {
    "log_ride",
    {"config/levels/version1/tutorial2.xml", "scripts/log_ride"},
    {
        {"restaurants/{world}/kitchen/stove/stove", kStation},
        {"restaurants/{world}/kitchen/cola_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine_chrome", kStation},
        {"restaurants/{world}/kitchen/meat_chopper", kStation},
        {"restaurants/{world}/kitchen/granny/primus", kStation},
        {"restaurants/{world}/kitchen/granny/granny", {"idle", "main", "work", "work_fast", "bring_dish", "move_back"}},
        {"restaurants/{world}/kitchen/granny/pot_soup_tomato", {"main", "work", "work1"}},
        {"restaurants/{world}/kitchen/granny/pot_soup_clam", {"main", "work", "work1"}},
        {"restaurants/{world}/kitchen/jukebox", {"close", "ready", "work"}},
        {"restaurants/{world}/kitchen/phone", {"fill", "ready", "work"}},
        {"restaurants/{world}/kitchen/trashbin", kLoop},
        {"restaurants/{world}/kitchen/cola_flow", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_effect", kLoop},
        {"restaurants/{world}/kitchen/stove/safe_flame", kLoop},
        {"restaurants/{world}/kitchen/stove/steam", kLoop},
        {"restaurants/{world}/kitchen/stove/steam_bad", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_progress", kLoop},
        {"restaurants/{world}/kitchen/stove/bad_progress", kLoop},
    },
    {"restaurants/{world}/items/cola01", "restaurants/{world}/items/cola_ice01", "restaurants/{world}/items/dessert01",
     "restaurants/{world}/items/snack_bottom01", "restaurants/rollercoaster_car_red",
     "restaurants/rollercoaster_car_blue"},
};

// The tree tops: stoves, the chopper and its diced-pork tray, the salad cook and her bowls, the
// drinks, the jukebox, the phone; its own foods' bite frames and pan pictures, the rice sack, the
// skewer jar and the birds passing the window.
const TWorldPictures kTreeTopPictures = {
    "tree_top",
    {"config/levels/version1/tutorial2.xml", "config/minigame_hog/level505.xml", "config/minigame_hog/level509.xml"},
    {
        {"restaurants/{world}/kitchen/stove/stove", kStation},
        {"restaurants/{world}/kitchen/cola_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine_chrome", kStation},
        {"restaurants/{world}/kitchen/meat_chopper", kStation},
        {"restaurants/{world}/kitchen/granny/granny", {"idle", "main", "work", "work_fast", "bring_dish", "move_back"}},
        {"restaurants/{world}/kitchen/granny/bowl_salad_green", {"main", "work", "work1"}},
        {"restaurants/{world}/kitchen/granny/bowl_salad_red", {"main", "work", "work1"}},
        {"restaurants/{world}/kitchen/diced_pork", {}},
        {"restaurants/{world}/kitchen/jukebox", {"close", "ready", "work"}},
        {"restaurants/{world}/kitchen/phone", {"fill", "ready", "work"}},
        {"restaurants/{world}/kitchen/trashbin", kLoop},
        {"restaurants/{world}/kitchen/cola_flow", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_effect", kLoop},
        {"restaurants/{world}/kitchen/stove/safe_flame", kLoop},
        {"restaurants/{world}/kitchen/stove/steam", kLoop},
        {"restaurants/{world}/kitchen/stove/steam_bad", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_progress", kLoop},
        {"restaurants/{world}/kitchen/stove/bad_progress", kLoop},
        {"restaurants/{world}/items/rice", {}},
        {"restaurants/{world}/items/diced_pork", {}},
        {"restaurants/{world}/items/kebab", {}},
    },
    {"restaurants/{world}/items/cola01", "restaurants/{world}/items/cola_ice01", "restaurants/{world}/items/dessert01",
     "restaurants/{world}/items/snack_bottom01", "restaurants/{world}/items/skewer",
     "restaurants/{world}/items/kebab_raw", "restaurants/{world}/items/diced_pork_raw",
     "restaurants/{world}/items/rice_raw", "restaurants/{world}/kitchen/stove/kebab",
     "restaurants/{world}/kitchen/stove/rice", "restaurants/{world}/kitchen/stove/diced_pork",
     "restaurants/{world}/kitchen/rice_sack", "restaurants/{world}/kitchen/skewer_jar", "restaurants/{world}/bird_red",
     "restaurants/{world}/bird_blue", "minigame_hog/dishes/tree_top_1", "minigame_hog/dishes/tree_top_4"},
};
// The haunted house's kitchen has the log ride's machines and stoves; its own are the granny's
// figure and salad bowls, its food, sources and the ghosts past its windows.
const TWorldPictures kHauntedHousePictures = {
    "haunted_house",
    {},
    {
        {"restaurants/{world}/kitchen/granny/granny", {"idle", "main", "work", "work_fast", "bring_dish", "move_back"}},
        {"restaurants/{world}/kitchen/granny/bowl_salad_green", {"main", "work", "work1"}},
        {"restaurants/{world}/kitchen/granny/bowl_salad_red", {"main", "work", "work1"}},
    },
    {"restaurants/{world}/items/cola01", "restaurants/{world}/items/cola_ice01", "restaurants/{world}/items/dessert01",
     "restaurants/{world}/items/snack_bottom01", "restaurants/{world}/items/spaghetti",
     "restaurants/{world}/items/meatballs", "restaurants/{world}/items/brown_eyes",
     "restaurants/{world}/items/green_eyes", "restaurants/{world}/kitchen/stove/spaghetti",
     "restaurants/{world}/kitchen/stove/meatballs", "restaurants/{world}/ghost_white",
     "restaurants/{world}/ghost_green"},
};

class WorldPictures : public ::testing::TestWithParam<TWorldPictures>
{
protected:
    std::string InWorld(const std::string& name) const { return VT51::Testing::InWorld(name, GetParam().world); }

    fs::path Resolve(const std::string& name) const { return VT51::Testing::ResolveAsset(name, GetParam().world); }

    // The files that name the world's resources: its configuration and scenery, and the world's
    // own files beside them (tutorial, panel scripts).
    std::vector<fs::path> WorldFiles() const
    {
        std::vector<fs::path> files;
        std::vector<std::string> places = GetParam().files;
        places.push_back(std::string("config/") + GetParam().world);
        for (const std::string& place : places)
        {
            const fs::path path = kAssets / place;
            if (!fs::is_directory(path))
            {
                files.push_back(path);
                continue;
            }
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        return files;
    }
};

TEST_P(WorldPictures, EveryResourceTheWorldFilesNameIsThere)
{
    int named = 0;
    for (const fs::path& file : WorldFiles())
    {
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        for (const std::string& name : NamedResources(ReadText(file)))
        {
            ++named;
            if (name.back() == '/') // a folder the code completes with a number or a state
                EXPECT_TRUE(fs::is_directory(kAssets / InWorld(name))) << name << " named in " << file.filename();
            else
                EXPECT_FALSE(Resolve(name).empty()) << name << " named in " << file.filename();
        }
    }
    // The kitchen, guests, car and scenery files name well over ninety resources.
    EXPECT_GT(named, 90);
}

TEST_P(WorldPictures, EveryPictureTheRoomSeatsCarAndServiceShowIsThere)
{
    std::vector<std::string> pictures = {
        "restaurants/{world}/interior/greenbin01",
        "restaurants/{world}/interior/trashbin_over",
        "restaurants/{world}/interior/dish_of_the_day_on",
        "restaurants/{world}/interior/dish_of_the_day_off",
        "restaurants/{world}/interior/right_table_raw",
        "restaurants/{world}/interior/left_table_raw",
        "restaurants/{world}/interior/closed_rest",
        "restaurants/{world}/interior/counter1",
        "restaurants/{world}/interior/center_table_w1",
        "restaurants/{world}/interior/center_table_w2",
        "restaurants/{world}/interior/fresh_box",
        "restaurants/{world}/interior/bell",
        "restaurants/{world}/chairs/table01",
        "restaurants/{world}/chairs/chair_nums",
        "restaurants/{world}/car",
        "restaurants/{world}/car_back",
        "restaurants/{world}/items/dirty_plate",
        "restaurants/{world}/items/dirty_glass01",
        "restaurants/common/tablet",
        "restaurants/common/tablet_big",
        "restaurants/common/tablet_a",
        "restaurants/common/tablet_big_a",
    };
    pictures.insert(pictures.end(), GetParam().pictures.begin(), GetParam().pictures.end());
    // Every upgrade level of the room's numbered pieces.
    for (const char* piece :
         {"wall01", "wall02", "wall03", "floor01", "floor02", "floor03", "floor_kitchen01", "floor_kitchen02",
          "floor_decor01", "floor_decor02", "decor101", "decor102", "decor201", "decor202", "decor301", "decor302"})
        pictures.push_back(std::string("restaurants/{world}/interior/") + piece);
    for (const char* holder : {"food_holder01", "food_holder02"})
        pictures.push_back(std::string("restaurants/{world}/objects/food_holder_st/") + holder);
    for (const char* colour : {"gray", "red", "green", "blue", "yellow", "purple", "turquoise"})
        pictures.push_back(std::string("restaurants/{world}/chairs/chair_") + colour + "01");
    for (const char* colour : {"grey", "red", "green", "blue", "yellow", "purple", "turquoise"})
        pictures.push_back(std::string("restaurants/{world}/chairs/tray_") + colour + "01");
    for (const std::string& picture : pictures)
        EXPECT_FALSE(Resolve(picture).empty()) << picture;
}

// The timeline names of a sequence file, and its frame count.
struct TSequence
{
    std::set<std::string> timelines;
    int frames = 0;
};

TSequence ReadSequence(const fs::path& file)
{
    TSequence sequence;
    VT51::TiXmlDocument document;
    document.Parse(ReadText(file).c_str());
    const VT51::TiXmlElement* root = document.FirstChildElement("sequence");
    if (!root)
        return sequence;
    for (const VT51::TiXmlElement* timeline = root->FirstChildElement("timeline"); timeline;
         timeline = timeline->NextSiblingElement("timeline"))
        if (const char* name = timeline->Attribute("name"))
            sequence.timelines.insert(name);
    if (const VT51::TiXmlElement* frames = root->FirstChildElement("framelist"))
        for (const VT51::TiXmlElement* frame = frames->FirstChildElement("frame"); frame;
             frame = frame->NextSiblingElement("frame"))
            ++sequence.frames;
    return sequence;
}

TEST_P(WorldPictures, EveryAnimationHoldsTheTimelinesTheGamePlays)
{
    const TTimelines body = {"main", "eat", "eatfast", "exit", "handdown"};
    std::map<std::string, TTimelines> animations = {
        {"restaurants/{world}/interior/bell", kLoop},
        {"restaurants/common/money", kLoop},
        {"restaurants/common/hearts_bonus", kLoop},
        {"restaurants/common/ketta_speed_bonus", kLoop},
    };
    animations.insert(GetParam().kitchen.begin(), GetParam().kitchen.end());
    for (const auto& [name, timelines] : animations)
    {
        const fs::path file = kAssets / (InWorld(name) + ".xml");
        ASSERT_TRUE(fs::is_regular_file(file)) << name;
        const TSequence sequence = ReadSequence(file);
        EXPECT_GT(sequence.frames, 0) << name;
        for (const std::string& timeline : timelines)
            EXPECT_EQ(1u, sequence.timelines.count(timeline)) << name << " lacks the timeline " << timeline;
    }
    // Every guest kind the world configures: each state's body (and, but for the generous guest
    // who keeps his own colours, its tint mask) plays the body timelines; the legs walk.
    const std::string guests = ReadText(kAssets / "config" / GetParam().world / "c_customers.xml");
    int kinds = 0;
    for (int kind = 1; kind <= 9; ++kind)
    {
        const std::string folder = "customers/0" + std::to_string(kind) + "/";
        if (guests.find("<customer0" + std::to_string(kind)) == std::string::npos)
            continue;
        ++kinds;
        std::vector<std::string> pictures = {"stand_happy", "stand_angry",     "stand_very_angry", "stand_hello",
                                             "stand_glad",  "sit_happy",       "sit_angry",        "sit_very_angry",
                                             "sit_glad",    "sit_read_menu",   "sit_eat_donut",    "sit_eat_from_plate",
                                             "sit_drink",   "sit_ready_to_pay"};
        if (kind == 4)
            pictures.push_back("noise"); // the guest with the telephone
        const std::vector<std::string> suffixes =
            kind == 7 ? std::vector<std::string>{""} : std::vector<std::string>{"", "_mask"};
        for (const std::string& picture : pictures)
            for (const std::string& suffix : suffixes)
            {
                const std::string name = folder + picture + suffix;
                const TSequence sequence = ReadSequence(kAssets / (name + ".xml"));
                EXPECT_GT(sequence.frames, 0) << name;
                for (const std::string& timeline : body)
                    EXPECT_EQ(1u, sequence.timelines.count(timeline)) << name << " lacks the timeline " << timeline;
            }
        EXPECT_EQ(1u, ReadSequence(kAssets / (folder + "legs.xml")).timelines.count("main")) << folder;
    }
    EXPECT_EQ(9, kinds);
    // A seat's streak number shows frames 0 to 2 for streaks 2 to 4.
    EXPECT_GE(ReadSequence(kAssets / InWorld("restaurants/{world}/chairs/chair_nums.xml")).frames, 3);
}

void PrintTo(const TWorldPictures& world, std::ostream* out)
{
    *out << world.world;
}

std::string WorldName(const ::testing::TestParamInfo<TWorldPictures>& info)
{
    return info.param.world;
}

INSTANTIATE_TEST_SUITE_P(LogRide, WorldPictures, ::testing::Values(kLogRidePictures), WorldName);
INSTANTIATE_TEST_SUITE_P(TreeTops, WorldPictures, ::testing::Values(kTreeTopPictures), WorldName);

// The submarine: the juice granny's blender and the galley's machines; the juices, sandwiches'
// parts and the guests' table items; the hidden-object scene's pieces of levels 36 and 40; the fish
// that swim past the viewport.
const TWorldPictures kSubmarinePictures = {
    "submarine",
    {"config/minigame_hog/level405.xml", "config/minigame_hog/level409.xml",
     "config/minigame_flip_the_plate/level401.xml", "config/minigame_flip_the_plate/level403.xml"},
    {
        {"restaurants/{world}/objects/granny/blender",
         {"empty", "work_orange_juice", "ready_orange_juice", "work_green_juice", "ready_green_juice"}},
        {"restaurants/{world}/kitchen/stove/stove", kStation},
        {"restaurants/{world}/kitchen/cola_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine", kStation},
        {"restaurants/{world}/kitchen/coffee_machine_chrome", kStation},
        {"restaurants/{world}/kitchen/jukebox", {"close", "ready", "work"}},
        {"restaurants/{world}/kitchen/phone", {"fill", "ready", "work"}},
        {"restaurants/{world}/kitchen/trashbin", kLoop},
        {"restaurants/{world}/kitchen/cola_flow", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_effect", kLoop},
        {"restaurants/{world}/kitchen/stove/safe_flame", kLoop},
        {"restaurants/{world}/kitchen/stove/steam", kLoop},
        {"restaurants/{world}/kitchen/stove/steam_bad", kLoop},
        {"restaurants/{world}/kitchen/stove/cook_progress", kLoop},
        {"restaurants/{world}/kitchen/stove/bad_progress", kLoop},
    },
    {"restaurants/submarine/items/orange_juice", "restaurants/submarine/items/green_juice",
     "restaurants/{world}/items/cola01", "restaurants/{world}/items/cola_ice01", "restaurants/{world}/items/dessert01",
     "restaurants/{world}/items/white_bread", "restaurants/{world}/items/brown_bread", "restaurants/{world}/items/ham",
     "restaurants/{world}/items/lettuce", "restaurants/{world}/items/tomato", "restaurants/{world}/kitchen/greenbin1",
     "restaurants/{world}/kitchen/greenbin2", "restaurants/{world}/kitchen/ham_board",
     "restaurants/{world}/fish_yellow", "restaurants/{world}/fish_red", "minigame_hog/dishes/submarine_2",
     "minigame_hog/dishes/submarine_6", "shop/{world}/objects/morva/granny"},
};
INSTANTIATE_TEST_SUITE_P(Submarine, WorldPictures, ::testing::Values(kSubmarinePictures), WorldName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, WorldPictures, ::testing::Values(kHauntedHousePictures), WorldName);

} // namespace
} // namespace restaurant_test
