// Nothing new goes untaught on the pirate ship: what each story level of the game's pack brings
// that no earlier level had (its stations and supplies, the dish parts and drinks its guests
// order, its special guests, parties and cars, the apprentice) is introduced on that level by a
// tutorial it runs: its lesson (the tutorial file's "levels" table) or its news frames. A
// tutorial's element and its frames name what their texts introduce in "introduces", so a level
// that brings something new that none of its tutorials names fails here, naming the level and
// the things.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "ox/xml.h"
#include "pirateship/play/tutorialcollection.h"
#include "pirateship/sim/itemcodes.h"
#include "support/ps_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

using tNews = std::set<std::string>;

int NewsInt(const TiXmlElement& element, const char* name)
{
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}

void AddIntroduced(const TiXmlElement* element, tNews& things)
{
    const char* words = element ? element->Attribute("introduces") : nullptr;
    std::istringstream in(words ? words : "");
    for (std::string word; in >> word;)
        things.insert(word);
}

// The parts of an ordered item: a drink or snack, or the plate's left, right, centre and sauce
// parts (the second of a kind numbered 2).
void AddOrderedParts(int code, tNews& things)
{
    switch (code)
    {
    case psitems::kEmpty: return;
    case psitems::kSnack: things.insert("product:snack"); return;
    case psitems::kCola: things.insert("product:cola"); return;
    case psitems::kColaIce: things.insert({"product:cola", "product:ice"}); return;
    case psitems::kCoffee: things.insert("product:coffee"); return;
    case psitems::kDessert: things.insert("product:dessert"); return;
    default: break;
    }
    int rest = code - psitems::kPlate;
    const struct
    {
        int unit;
        const char* name;
    } parts[] = {
        {psitems::kSauceUnit, "sauce"},
        {psitems::kCentreUnit, "centre"},
        {psitems::kRightUnit, "right"},
        {psitems::kLeftUnit, "left"},
    };
    for (const auto& part : parts)
    {
        const int kind = rest / part.unit;
        rest %= part.unit;
        if (kind > 0)
            things.insert(std::string("product:") + part.name +
                          (part.unit == psitems::kLeftUnit ? "" : std::to_string(kind)));
    }
}

// The level keys that only upgrade what the level has anyway (safer stoves, fresher dishes,
// bakeware, the cook's second place): the shop's upgrade hints speak of those.
bool UpgradesOnly(const std::string& key)
{
    for (const char* upgrade : {"is_ml_bakeware", "is_mr_bakeware", "is_mc_freshbox", "is_mc_item_place"})
        if (key == upgrade)
            return true;
    return false;
}

// What a story level holds, in the words of the tutorials' "introduces".
tNews ShipLevelThings(const TiXmlElement& level)
{
    tNews things;
    for (const TiXmlAttribute* key = level.FirstAttribute(); key; key = key->Next())
        if (std::string name = key->Name(); name.rfind("is_", 0) == 0 && key->IntValue() > 0 && !UpgradesOnly(name))
            things.insert("object:" + name);
    if (NewsInt(level, "apprentice_points") > 0)
        things.insert("helper");
    for (int line = 1; line <= 7; ++line)
    {
        const TiXmlElement* guests = level.FirstChildElement(("line" + std::to_string(line)).c_str());
        for (const TiXmlElement* entry = guests ? guests->FirstChildElement() : nullptr; entry;
             entry = entry->NextSiblingElement())
        {
            // Types 1 and 2 are the ordinary guests.
            if (const int type = NewsInt(*entry, "type"); type > 2)
                things.insert("guest:" + std::to_string(type));
            if (line == 7)
                things.insert("car");
            if (const int count = NewsInt(*entry, "count"); count > 1)
                things.insert("party:" + std::to_string(count));
            // The courses the guest orders (the dish of the day comes ready from its counter).
            for (const char* course : {"order_1", "order_2", "order_3"})
                AddOrderedParts(psitems::OrderCode(NewsInt(*entry, course)), things);
            if (NewsInt(*entry, "order_5") == 1)
                things.insert("product:dessert");
        }
    }
    return things;
}

// What the tutorials of the story level introduce: its lesson's element and frames, and its
// news frames.
tNews ShipTaught(const TiXmlElement& tutorials, int level)
{
    tNews taught;
    const TiXmlElement* levels = tutorials.FirstChildElement("levels");
    const char* lesson = levels ? levels->Attribute(("level" + std::to_string(level)).c_str()) : nullptr;
    if (const TiXmlElement* element = lesson ? tutorials.FirstChildElement(lesson) : nullptr)
    {
        AddIntroduced(element, taught);
        for (const TiXmlElement* frame = element->FirstChildElement(); frame; frame = frame->NextSiblingElement())
            AddIntroduced(frame, taught);
    }
    if (const TiXmlElement* news = tutorials.FirstChildElement("news"))
        for (const TiXmlElement* frame = news->FirstChildElement(); frame; frame = frame->NextSiblingElement())
            if (NewsInt(*frame, "level") == level)
                AddIntroduced(frame, taught);
    return taught;
}

class ShipLessonsTeachNews : public PSTest
{
};

TEST_F(ShipLessonsTeachNews, EveryStoryLevelIntroducesWhatNoEarlierLevelHad)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->LoadXml(str("config/levels/version1/pack1.xml"));
    resources->LoadXml(str(TPSTutorialCollection::kTutorialFile));
    const TiXmlDocument* packFile = resources->GetXml(str("config/levels/version1/pack1.xml"));
    const TiXmlElement* pack = packFile ? packFile->FirstChildElement("levels") : nullptr;
    const TiXmlElement* tutorials = TPSTutorialCollection::TutorialsElement();
    ASSERT_NE(nullptr, pack);
    ASSERT_NE(nullptr, tutorials);
    tNews seen;
    for (int number = 1; number <= 10; ++number)
    {
        const TiXmlElement* level = pack->FirstChildElement(("level" + std::to_string(number)).c_str());
        ASSERT_NE(nullptr, level) << number;
        const tNews taught = ShipTaught(*tutorials, number);
        std::string untaught;
        for (const std::string& thing : ShipLevelThings(*level))
            if (seen.insert(thing).second && !taught.count(thing))
                untaught += " " + thing;
        EXPECT_TRUE(untaught.empty()) << "level " << number
                                      << " brings, with no tutorial introducing them:" << untaught;
    }
}

} // namespace
} // namespace ps_test
