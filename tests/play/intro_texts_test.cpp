// The level intros of every world, story and expert: an intro names only what the level holds.
// A level holds what its pack element and the elements before it in its world give (the level's
// equipment is raised level by level and never taken back within a world), and cars come only
// where the level has a car line ("line7"). Each word an intro may use for an object stands in
// the table below with what the level must hold for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "support/asset_names.h"

using namespace VT51;

namespace restaurant_test {
namespace {

// A word of an intro and what the level must hold for it: a pack attribute at least at that
// value, or (attribute null) a car line.
struct TNamed
{
    const char* words;
    const char* attribute;
    int least;
};

const TNamed kNamed[] = {
    {"chrome coffee", "is_coffee", 2}, {"coffee", "is_coffee", 1},      {"better jukebox", "is_jukebox", 2},
    {"jukebox", "is_jukebox", 1},      {"hotter chili", "is_chili", 2}, {"chili", "is_chili", 1},
    {"second holder", "is_heater", 2}, {"holder", "is_heater", 1},      {"heater", "is_heater", 1},
    {"dessert", "is_dessert", 1},      {"drive-up", nullptr, 0},        {"cars", nullptr, 0},
    {"hearses", nullptr, 0},
};

// Parses the file of the game's asset folder; false when it cannot be read or parsed.
bool LoadAsset(TiXmlDocument& document, const std::string& path)
{
    std::ifstream in(Testing::AssetsFolder() / path);
    std::stringstream text;
    text << in.rdbuf();
    return in && document.Parse(text.str().c_str()) && document.RootElement();
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The string table's texts by label, their markup left in (the words are looked for in it).
std::map<std::string, std::string> LoadStrings()
{
    std::map<std::string, std::string> texts;
    TiXmlDocument document;
    EXPECT_TRUE(LoadAsset(document, "strings.xml"));
    // Workbook > Worksheet > Table > Row > Cell > Data: the first cell the label, the second the text.
    std::vector<const TiXmlElement*> pending{document.RootElement()};
    while (!pending.empty())
    {
        const TiXmlElement* element = pending.back();
        pending.pop_back();
        if (!element)
            continue;
        if (std::string(element->Value()) == "Row")
        {
            const TiXmlElement* label = element->FirstChildElement("Cell");
            const TiXmlElement* text = label ? label->NextSiblingElement("Cell") : nullptr;
            const TiXmlElement* labelData = label ? label->FirstChildElement("Data") : nullptr;
            const TiXmlElement* textData = text ? text->FirstChildElement("Data") : nullptr;
            if (labelData && textData && labelData->GetText() && textData->GetText())
                texts[labelData->GetText()] = textData->GetText();
            continue;
        }
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            pending.push_back(child);
    }
    return texts;
}

std::string PackPath(int world, bool expert)
{
    return std::string("config/levels/") + (world <= 3 ? "version1/" : "version2/") +
           (expert ? "pack_expert" : "pack") + std::to_string(world) + ".xml";
}

TEST(IntroTexts, EachIntroNamesOnlyWhatItsLevelHolds)
{
    const std::map<std::string, std::string> texts = LoadStrings();
    ASSERT_FALSE(texts.empty());
    for (int world = 1; world <= 5; ++world)
        for (bool expert : {false, true})
        {
            TiXmlDocument pack;
            const std::string path = PackPath(world, expert);
            ASSERT_TRUE(LoadAsset(pack, path)) << path;
            std::map<std::string, int> held;
            for (int level = 1; level <= 10; ++level)
            {
                const TiXmlElement* element =
                    pack.RootElement()->FirstChildElement(("level" + std::to_string(level)).c_str());
                ASSERT_NE(nullptr, element) << path << " level" << level;
                for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
                     attribute = attribute->Next())
                    held[attribute->Name()] = std::max(held[attribute->Name()], attribute->IntValue());
                const bool cars = element->FirstChildElement("line7") != nullptr;
                const int number = 10 * (world - 1) + level;
                const std::string label =
                    std::string(expert ? "expert_" : "story_") + std::to_string(number) + "_intro";
                const auto intro = texts.find(label);
                ASSERT_NE(texts.end(), intro) << label;
                std::string rest = Lower(intro->second);
                for (const TNamed& named : kNamed)
                    for (size_t at = rest.find(named.words); at != std::string::npos; at = rest.find(named.words))
                    {
                        if (named.attribute)
                            EXPECT_GE(held[named.attribute], named.least)
                                << label << " names \"" << named.words << "\": " << intro->second;
                        else
                            EXPECT_TRUE(cars) << label << " names \"" << named.words << "\": " << intro->second;
                        // Named once: a longer phrase ("chrome coffee") hides its shorter word.
                        rest.replace(at, std::string(named.words).size(), std::string(named.words).size(), '#');
                    }
            }
        }
}

// The hints that greet an object a level brings (the pirate ship's "objects" lesson frames, the
// other worlds' context hints), as a new player meets them through the story: each shows once per
// player, in the first level whose object rose above the level before's. A hint names only what
// its level holds, and calls an object new only when the level before lacked it and upgraded only
// when the level before had it.
TEST(IntroTexts, ObjectHintsNameOnlyWhatTheLevelHoldsAndCallNewOnlyWhatIsNew)
{
    const std::map<std::string, std::string> texts = LoadStrings();
    // The objects in hint order, with the pirate ship's lesson frame of each.
    const struct
    {
        const char* attribute;
        const char* hint;
        int frame;
    } kObjects[] = {{"is_coffee", "coffee_hint", 1},
                    {"is_jukebox", "jukebox_hint", 2},
                    {"is_chili", "chili_hint", 3},
                    {"is_heater", "holder_hint", 4}};
    std::set<std::string> shown;
    int hints = 0;
    for (int world = 1; world <= 5; ++world)
    {
        TiXmlDocument pack;
        const std::string path = PackPath(world, false);
        ASSERT_TRUE(LoadAsset(pack, path)) << path;
        std::map<std::string, int> held, before;
        for (int level = 1; level <= 10; ++level)
        {
            before = held;
            const TiXmlElement* element =
                pack.RootElement()->FirstChildElement(("level" + std::to_string(level)).c_str());
            ASSERT_NE(nullptr, element) << path << " level" << level;
            for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
                held[attribute->Name()] = std::max(held[attribute->Name()], attribute->IntValue());
            if (level == 1)
                continue;
            for (const auto& object : kObjects)
            {
                if (held[object.attribute] <= before[object.attribute] || shown.count(object.attribute))
                    continue;
                shown.insert(object.attribute);
                ++hints;
                const bool isNew = before[object.attribute] <= 0;
                const std::string label = world == 1 ? "ps_tutorial_objects_" + std::to_string(object.frame)
                                                     : std::string("tutorial_") + object.hint + (isNew ? "_new" : "");
                const auto text = texts.find(label);
                ASSERT_NE(texts.end(), text) << label;
                const std::string said = Lower(text->second);
                const std::string where = "level " + std::to_string(10 * (world - 1) + level) + ", " + label + ": ";
                EXPECT_EQ(isNew, said.find("new") != std::string::npos) << where << text->second;
                EXPECT_EQ(!isNew, said.find("upgraded") != std::string::npos) << where << text->second;
                for (const TNamed& named : kNamed)
                    if (named.attribute && said.find(named.words) != std::string::npos)
                        EXPECT_GE(held[named.attribute], named.least)
                            << where << "names \"" << named.words << "\": " << text->second;
            }
        }
    }
    EXPECT_EQ(4, hints) << "each object is greeted once";
}

// A lesson's box carries one button, labelled as the string table's "lr_skip_step_label" says; the
// button that ends a whole lesson sits apart. A lesson text that tells the player to press a
// button names the box's own.
TEST(IntroTexts, LessonTextsNameTheButtonOfTheirBox)
{
    const std::map<std::string, std::string> texts = LoadStrings();
    const auto next = texts.find("lr_skip_step_label");
    const auto skip = texts.find("lr_skip_label");
    ASSERT_NE(texts.end(), next);
    ASSERT_NE(texts.end(), skip);
    const auto plain = [](std::string text) {
        for (size_t open = text.find("&lt;"); open != std::string::npos; open = text.find("&lt;"))
            text.erase(open, text.find("&gt;", open) + 4 - open);
        for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<'))
            text.erase(open, text.find('>', open) + 1 - open);
        return text;
    };
    const std::string boxButton = "press " + Lower(plain(next->second));
    const std::string lessonButton = "press " + Lower(plain(skip->second));
    int lessons = 0;
    for (const auto& [label, text] : texts)
    {
        const bool lesson = label.rfind("tutorial_", 0) == 0 || label.rfind("ps_tutorial_", 0) == 0 ||
                            label.find("_tut_") != std::string::npos;
        if (!lesson)
            continue;
        ++lessons;
        const std::string said = Lower(plain(text));
        EXPECT_EQ(std::string::npos, said.find(lessonButton))
            << label << " sends the player to the lesson's own skip button; its box says \"" << boxButton
            << "\": " << said;
    }
    EXPECT_GT(lessons, 50);
}

} // namespace
} // namespace restaurant_test
