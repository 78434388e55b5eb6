// Every start and every level load reads some hundred configuration documents, which repeat their
// element and attribute names (and many values) on every line: the engine's tree makes each node
// once and shares the repeated texts instead of making each again.
#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"
#include "support/alloc_counter.h"

namespace {

using VT51::test::TAllocationCount;

// A level's list of points as the editor writes it: the same names and mostly the same values.
std::string Points(int count)
{
    std::string text = "<Points>";
    for (int i = 0; i < count; ++i)
        text += "<Point name='table' kind='dish' x='" + std::to_string(i % 4) + "' y='2'/>";
    return text + "</Points>";
}

size_t ParseAllocations(int points)
{
    const VT51::str text(Points(points).c_str());
    VT51::TiXmlDocument document;
    TAllocationCount count;
    EXPECT_TRUE(document.Parse(text)) << document.ErrorDesc();
    return count.Count();
}

TEST(XmlLoadAllocations, RepeatedNamesAndValuesAreMadeOnce)
{
    constexpr int kAttributes = 4;
    const size_t fewer = ParseAllocations(100);
    const size_t more = ParseAllocations(200);
    ASSERT_GT(more, fewer);
    // Per point: its element and attribute nodes, once as the parser reads them and once in the
    // engine's tree; the texts, all repeats, take nothing more.
    EXPECT_LE((more - fewer) / 100, 2u * (1 + kAttributes));
}

TEST(XmlLoadAllocations, SharedTextsStayTheirOwn)
{
    VT51::TiXmlDocument document;
    ASSERT_TRUE(document.Parse(VT51::str(Points(3).c_str())));
    VT51::TiXmlElement* first = document.RootElement()->FirstChildElement("Point");
    VT51::TiXmlElement* second = first->NextSiblingElement("Point");
    first->SetAttribute("kind", "soup");
    first->FirstAttribute()->SetName("label");
    EXPECT_STREQ(second->Attribute("kind"), "dish");
    EXPECT_STREQ(second->FirstAttribute()->Name(), "name");
    EXPECT_STREQ(first->Attribute("kind"), "soup");
    EXPECT_STREQ(first->Attribute("label"), "table");
}

TEST(XmlLoadAllocations, ManyDistinctTextsKeepTheirPlaces)
{
    // Each element adds a new name and a new value; the two roots put the table's growth once on
    // a name and once on a value.
    for (const std::string root : {"R", "Cells"})
    {
        SCOPED_TRACE(root);
        constexpr int kCells = 1000;
        std::string text = "<" + root + ">";
        for (int i = 0; i < kCells; ++i)
            text += "<R n" + std::to_string(i) + "='" + std::to_string(i) + "'/>";
        VT51::TiXmlDocument document;
        ASSERT_TRUE(document.Parse(VT51::str((text + "</" + root + ">").c_str())));
        int number = 0;
        for (const VT51::TiXmlElement* cell = document.RootElement()->FirstChildElement(); cell;
             cell = cell->NextSiblingElement(), ++number)
        {
            ASSERT_STREQ(cell->FirstAttribute()->Name(), ("n" + std::to_string(number)).c_str());
            ASSERT_STREQ(cell->FirstAttribute()->Value(), std::to_string(number).c_str());
        }
        EXPECT_EQ(number, kCells);
    }
}

} // namespace
