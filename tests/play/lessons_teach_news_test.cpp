// Nothing new goes untaught: for every story level of worlds 2 to 5 in the game's pack, what it
// brings that no earlier level of its world had (its objects, the products its guests order, its
// special guests, parties and cars, the helper) is introduced on that level by a hint the level
// shows: a step of its lesson, a context hint due there, or its news hint. Each hint's element
// names what its text introduces in its "introduces" attribute, so a level that brings something
// new that no hint of it names fails here, naming the level and the things.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/guestlines.h"
#include "restaurant/play/tutorialmanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

using tThings = std::set<std::string>;

int IntAttribute(const TiXmlElement& element, const char* name)
{
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

void AddWords(const TiXmlElement* element, tThings& things)
{
    const char* words = element ? element->Attribute("introduces") : nullptr;
    std::istringstream in(words ? words : "");
    for (std::string word; in >> word;)
        things.insert(word);
}

// The level keys that only upgrade objects the level has anyway (safer stoves, fresher dishes, a
// second place at the granny): the shop's upgrade hints speak of those.
bool OnlyUpgrades(const std::string& key)
{
    for (const char* upgrade : {"is_ml_bakeware", "is_mr_bakeware", "is_mc_freshbox", "is_mc_item_place"})
        if (key == upgrade)
            return true;
    return false;
}

// The guests who behave unlike the others; the rest differ only in looks.
bool IsSpecialGuest(int kind)
{
    for (int special : {TLRCustomer::kKindCellGuy, TLRCustomer::kKindBigEater, TLRCustomer::kKindGenerous,
                        TLRCustomer::kKindCelebrity, TLRCustomer::kKindFemaleCelebrity})
        if (kind == special)
            return true;
    return false;
}

// What a story level holds, in the words the hints' "introduces" use.
tThings LevelThings(const TiXmlElement& level, int world)
{
    tThings things;
    for (const TiXmlAttribute* key = level.FirstAttribute(); key; key = key->Next())
        if (std::string name = key->Name(); name.rfind("is_", 0) == 0 && key->IntValue() > 0 && !OnlyUpgrades(name))
            things.insert("object:" + name);
    if (IntAttribute(level, "apprentice_points") > 0)
        things.insert("helper");
    for (int line = 1; line <= 7; ++line)
    {
        const TiXmlElement* guests = level.FirstChildElement(("line" + std::to_string(line)).c_str());
        for (const TiXmlElement* entry = guests ? guests->FirstChildElement() : nullptr; entry;
             entry = entry->NextSiblingElement())
        {
            if (const int kind = ConverCustomerType(world, IntAttribute(*entry, "type")); IsSpecialGuest(kind))
                things.insert("guest:" + std::to_string(kind));
            if (line == 7)
                things.insert("car");
            if (const int count = IntAttribute(*entry, "count"); count > 1)
                things.insert("party:" + std::to_string(count));
            // The courses the guest orders (the dish of the day comes ready from its counter).
            for (const char* course : {"order_1", "order_2", "order_3"})
                for (eProduct product : ConverCustomerOrder(world, IntAttribute(*entry, course)).GetProducts())
                    things.insert(std::string("product:") + TTags<eProduct>::getTag(product).get_utf8());
            if (IntAttribute(*entry, "order_5") == 1)
                things.insert("product:dessert");
        }
    }
    return things;
}

const TiXmlElement* StepElement(const TiXmlElement* parent, const std::string& name)
{
    for (const TiXmlElement* step = parent ? parent->FirstChildElement("step") : nullptr; step;
         step = step->NextSiblingElement("step"))
        if (const char* stepName = step->Attribute("name"); stepName && name == stepName)
            return step;
    return nullptr;
}

// What the hints the story level shows introduce: its lesson's steps, the context hints its
// raised equipment makes due, and its news.
tThings Taught(const TiXmlElement* tutorials, int world, int number, const TiXmlElement& level,
               const TiXmlElement* before)
{
    tThings taught;
    if (eTutorial step = TLRTutorialManager::FirstStepOfLevel(number); step != kTutorialNone)
        for (;; step = eTutorial(step + 1))
        {
            AddWords(StepElement(tutorials, TTags<eTutorial>::getTag(step).get_utf8()), taught);
            if (TLRTutorialManager::EndsSequence(step))
                break;
        }
    const TiXmlElement* section = tutorials->FirstChildElement(("world_" + std::to_string(world)).c_str());
    const struct
    {
        const char* key;
        const char* hint;
    } contextHints[] = {
        {"is_coffee", "coffee_hint"},
        {"is_jukebox", "jukebox_hint"},
        {"is_chili", "chili_hint"},
        {"is_heater", "holder_hint"},
    };
    for (const auto& hint : contextHints)
        if (before && IntAttribute(level, hint.key) > IntAttribute(*before, hint.key))
            AddWords(StepElement(section, hint.hint), taught);
    AddWords(TLRTutorialManager::NewsOfLevel(tutorials, number), taught);
    return taught;
}

class LessonsTeachNews : public LevelTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LessonsTeachNews, EveryStoryLevelIntroducesWhatNoEarlierLevelHad)
{
    const int world = GetParam();
    const std::string number = std::to_string(world);
    const TiXmlElement* pack = PackRoot(PackFolder(world) + "pack" + number + ".xml", "levels");
    const TiXmlElement* tutorials = PackRoot(TLRTutorialManager::kTutorialFile, "tutorial");
    ASSERT_NE(nullptr, pack);
    ASSERT_NE(nullptr, tutorials);
    tThings seen;
    const TiXmlElement* before = nullptr;
    for (int levelInWorld = 1; levelInWorld <= 10; ++levelInWorld)
    {
        const TiXmlElement* level = pack->FirstChildElement(("level" + std::to_string(levelInWorld)).c_str());
        ASSERT_NE(nullptr, level) << levelInWorld;
        const int levelNumber = 10 * (world - 1) + levelInWorld;
        const tThings taught = Taught(tutorials, world, levelNumber, *level, before);
        std::string untaught;
        for (const std::string& thing : LevelThings(*level, world))
            if (seen.insert(thing).second && !taught.count(thing))
                untaught += " " + thing;
        EXPECT_TRUE(untaught.empty()) << "level " << levelNumber
                                      << " brings, with no hint introducing them:" << untaught;
        before = level;
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, LessonsTeachNews, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace restaurant_test
