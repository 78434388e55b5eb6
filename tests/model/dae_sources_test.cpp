// COLLADA sources: arrays, accessors and the reader's text parsers, and the limits the reader
// checks (counts beyond the text, negative counts, accessors past their arrays).
#include "core/model/collada/dae_sources.h"
#include "dae_fixtures.h"
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace VT51::test {
namespace {

using namespace oxDae;

// The sources of one text, read in order; answers the conjunction of their results.
struct TSourcesRead
{
    OX_STD::TiXmlDocument document;
    TDaeSources sources;
    bool result = true;

    // The text is wrapped in a root element, so one string can hold several sources side by side
    // and still be a well-formed document.
    explicit TSourcesRead(const std::string& text)
    {
        document.Parse(("<root>" + text + "</root>").c_str(), nullptr, TIXML_ENCODING_UTF8);
        // ParseSource stands left of the &&, so it runs for each source even after an earlier one
        // failed. One failure is enough to leave result false.
        for (const TElement* source : Children(document.RootElement(), "source"))
            result = sources.ParseSource(source) && result;
    }
};

// Collects element i component by component. The length comes from NumComponents(), so an accessor
// with no named params gives an empty vector rather than zeros.
std::vector<float> Element(const TFloatAccessor& accessor, uint32_t i)
{
    std::vector<float> values;
    for (uint32_t j = 0; j < accessor.NumComponents(); ++j)
        values.push_back(accessor(i, j));
    return values;
}

// A param without a name still takes its place in the stride but is not exposed as a component.
// With X, unnamed and Z over "10 11 12", the middle value 11 is skipped and element 0 is {10, 12}.
TEST(DaeSourcesTest, AccessorsExposeTheComponentsOfNamedParams)
{
    const struct
    {
        std::vector<std::string> params;
        std::vector<float> firstElement;
    } cases[] = {
        {{"X:float", "Y:float", "Z:float"}, {10, 11, 12}},
        {{"X:float", ":float", "Z:float"}, {10, 12}},
        {{":float", ":float", ":float"}, {}},
    };
    for (const auto& c : cases)
    {
        TSourcesRead read(FloatSource("s", "10 11 12 20 21 22", 2, 3, c.params));
        ASSERT_TRUE(read.result);
        const TFloatAccessor* accessor = read.sources.GetFloatSourceByName(str("s"));
        ASSERT_TRUE(accessor);
        // The count is in elements, not in floats: six values at stride 3 make 2. It holds even
        // when no param has a name.
        EXPECT_EQ(accessor->Count(), 2u);
        EXPECT_EQ(Element(*accessor, 0), c.firstElement);
    }
    TSourcesRead read(FloatSource("s", "10 11 12 20 21 22", 2, 3, {"X:float", ":float", "Z:float"}));
    // Element 1 starts at 1 * 3 = 3 and Z lies 2 further on, so this reads index 5 of the array,
    // 22. An index made from the component number alone would give 21.
    EXPECT_EQ((*read.sources.GetFloatSourceByName(str("s")))(1, 1), 22.0f); // component 1 is Z
}

TEST(DaeSourcesTest, MatrixAccessorsGiveMatricesOnlyFromANamedParam)
{
    const std::string values = "1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1";
    // A single float4x4 param stands for sixteen components, so it fills the whole stride of 16.
    TSourcesRead named(FloatSource("m", values, 1, 16, {"TRANSFORM:float4x4"}));
    const TFloatAccessor& accessor = *named.sources.GetFloatSourceByName(str("m"));
    EXPECT_EQ(accessor.NumComponents(), 16u);
    std::vector<TMat4> matrices;
    // The factor applies to the fourth value of each of the first three rows only: 5, 6 and 7
    // become 2.5, 3 and 3.5, while the rotation part and the last row stay as read.
    ASSERT_TRUE(ReadMat4s(matrices, accessor, 0.5f));
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_EQ(matrices[0], TMat4(1, 0, 0, 2.5f, 0, 1, 0, 3, 0, 0, 1, 3.5f, 0, 0, 0, 1)); // translation scaled

    // No named param means no matrices, which is a success and not an error. The vector still
    // holds the matrix read above, so finding it empty shows that the call drops old contents.
    TSourcesRead unnamed(FloatSource("m", values, 1, 16, {":float4x4"}));
    EXPECT_TRUE(ReadMat4s(matrices, *unnamed.sources.GetFloatSourceByName(str("m")), 1.0f));
    EXPECT_TRUE(matrices.empty());

    // Fewer than sixteen components cannot make a matrix.
    TSourcesRead narrow(FloatSource("m", values, 1, 16, {"TRANSFORM:float4x3", ":float4"}));
    // The named param gives 4 * 3 = 12 components and the unnamed one adds none, although both
    // together fill the stride of 16.
    EXPECT_FALSE(ReadMat4s(matrices, *narrow.sources.GetFloatSourceByName(str("m")), 1.0f));
    EXPECT_TRUE(matrices.empty());
}

TEST(DaeSourcesTest, ArraysAreReadUnscaledAndTheFirstOfAnIdStays)
{
    // Both sources carry the same id and hence the same array id. The repeat is passed over
    // without an error, so neither the array nor the accessor of the first may change.
    TSourcesRead read(FloatSource("s", "1 2 3", 1, 3, {"X:float", "Y:float", "Z:float"}) +
                      FloatSource("s", "7 8 9", 1, 3, {"X:float", "Y:float", "Z:float"}));
    EXPECT_TRUE(read.result);
    EXPECT_EQ(*read.sources.GetFloatArrayById(str("s-array")), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(Element(*read.sources.GetFloatSourceByName(str("s")), 0), (std::vector<float>{1, 2, 3}));
}

TEST(DaeSourcesTest, ASourceNamingItselfTakesTheArrayReadLast)
{
    // The accessor's URL names the enclosing source, while the array's id is "other". No array has
    // the id "joints", so the accessor can only get its names from the array read just before it.
    TSourcesRead read("<source id=\"joints\"><Name_array id=\"other\" count=\"2\">hips spine</Name_array>"
                      "<technique_common><accessor source=\"#joints\" count=\"2\"><param name=\"JOINT\" type=\"name\"/>"
                      "</accessor></technique_common></source>");
    ASSERT_TRUE(read.result);
    const TNameAccessor* names = read.sources.GetStringSourceByName(str("joints"));
    ASSERT_TRUE(names);
    EXPECT_EQ((*names)(1, 0), str("spine"));
}

TEST(DaeSourcesTest, NamesAreKeptWhole)
{
    // Forty characters followed by two spaces: the name must not be cut to a fixed length, and the
    // run of spaces must not produce an empty name between the two.
    const std::string longName(40, 'n');
    TSourcesRead read("<source id=\"j\"><Name_array id=\"a\" count=\"2\">" + longName +
                      "  short</Name_array><technique_common><accessor source=\"#a\" count=\"2\"><param name=\"J\" "
                      "type=\"Name\"/></accessor></technique_common></source>");
    ASSERT_TRUE(read.result);
    EXPECT_EQ((*read.sources.GetStringSourceByName(str("j")))(0, 0), str(longName.c_str()));
    EXPECT_EQ((*read.sources.GetStringSourceByName(str("j")))(1, 0), str("short"));
}

TEST(DaeSourcesTest, DamagedSourcesFailAndKeepNoAccessor)
{
    // Each case breaks one agreement between text, array count, accessor count, stride and params.
    // Three elements at stride 3 need 9 floats where 6 exist, and a fourth param at stride 3
    // reaches index 3 of a three-float array. FloatSource's last argument states an array count
    // that differs from the text.
    const struct
    {
        const char* what;
        std::string source;
    } cases[] = {
        {"text shorter than its count", FloatSource("s", "1 2", 1, 3, {"X:float", "Y:float", "Z:float"}, 3)},
        {"count far beyond the text", FloatSource("s", "1 2 3", 1, 3, {"X:float"}, 2000000000)},
        {"negative array count", FloatSource("s", "1 2 3", 1, 3, {"X:float"}, -3)},
        {"negative accessor count", FloatSource("s", "1 2 3", -1, 3, {"X:float"})},
        {"accessor past its array", FloatSource("s", "1 2 3 4 5 6", 3, 3, {"X:float", "Y:float", "Z:float"})},
        {"params past the array", FloatSource("s", "1 2 3", 1, 3, {"X:float", "Y:float", "Z:float", "W:float"})},
        {"unknown array", "<source id=\"s\"><technique_common><accessor source=\"#none\" count=\"1\"/>"
                          "</technique_common></source>"},
        {"fewer names than counted", "<source id=\"s\"><Name_array id=\"a\" count=\"3\">a b</Name_array>"
                                     "<technique_common><accessor source=\"#a\" count=\"3\"><param name=\"J\" "
                                     "type=\"name\"/></accessor></technique_common></source>"},
        {"int array shorter than its count", "<source id=\"s\"><int_array id=\"a\" count=\"4\">1 2</int_array>"
                                             "<technique_common><accessor source=\"#a\" count=\"2\"><param "
                                             "name=\"I\" type=\"int\"/></accessor></technique_common></source>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TSourcesRead read(c.source);
        EXPECT_FALSE(read.result);
        // The cases mix float, name and int sources under one id, so all three lookups have to
        // come back empty.
        EXPECT_FALSE(read.sources.GetFloatSourceByName(str("s")) || read.sources.GetStringSourceByName(str("s")) ||
                     read.sources.GetIntSourceByName(str("s")));
    }
    // Reading outside an accessor gives the default value.
    TSourcesRead read(Xyz("s", "1 2 3", 1));
    // Element 5 lies past a count of 1, and component 7 below lies past the three of X, Y and Z.
    // Both are answered with 0 instead of a read outside the array.
    EXPECT_EQ((*read.sources.GetFloatSourceByName(str("s")))(5, 0), 0.0f);
    EXPECT_EQ((*read.sources.GetFloatSourceByName(str("s")))(0, 7), 0.0f);
}

TEST(DaeTextTest, IntegerListsFollowTheirTextAndCount)
{
    std::vector<int32_t> list;
    // Without a count the call answers 3 here, yet the list gets four entries, so the answer is
    // not the list's size.
    EXPECT_EQ(ParseIntArray(list, "3 4 5 "), 3u);
    EXPECT_EQ(list, (std::vector<int32_t>{3, 4, 5, 0})); // a trailing space reads one more 0
    EXPECT_TRUE(ParseIntArray(list, "3 4 5 ", 3));
    EXPECT_EQ(list, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_FALSE(ParseIntArray(list, "3 4 5 ", 5)); // short of its count: padded, and said so
    EXPECT_EQ(list, (std::vector<int32_t>{3, 4, 5, 0, 0}));
    // A count this far beyond the text empties the list instead of padding it as the count of 5
    // did. Padding would take 4 bytes for each of four billion entries.
    EXPECT_FALSE(ParseIntArray(list, "1 2", 4000000000u));
    EXPECT_TRUE(list.empty());
    // A newline with a tab, or two spaces, separate numbers just as one space does. With nothing
    // after the 9, no extra 0 is added.
    ParseIntArray(list, "-7\n\t8  9");
    EXPECT_EQ(list, (std::vector<int32_t>{-7, 8, 9}));
}

TEST(DaeTextTest, ParamTypesCountTheirValues)
{
    // Upper and lower case are alike, and rows multiply by columns: float2x3 gives 6. The int2x3
    // case gives 1, so its dimensions are not counted, whereas bool4 does count its 4.
    const std::pair<const char*, uint32_t> cases[] = {
        {"FLOAT3X3", 9}, {"float2x3", 6}, {"float4x4", 16}, {"double", 1}, {"int2x3", 1}, {"name", 1}, {"bool4", 4},
    };
    for (const auto& [type, count] : cases)
        EXPECT_EQ(ParamTypeToNumComponents(str(type)), count) << type;
}

TEST(DaeTextTest, ColoursFloatsAndMatricesReadTheirElements)
{
    OX_STD::TiXmlDocument document;
    document.Parse("<e><shininess><float>20</float></shininess><diffuse><color>0.5 0.5 0.5</color></diffuse>"
                   "<empty/></e>");
    const TElement* root = document.RootElement();
    EXPECT_EQ(ParseFloat(Child(root, "shininess")), 20.0f);
    EXPECT_EQ(ParseFloat(Child(root, "empty")), 0.0f);
    // Three numbers leave the alpha at 0, not 1. A missing element, as in the next check, gives
    // the default colour.
    EXPECT_EQ(ParseColor(Child(root, "diffuse")), TColor(0.5f, 0.5f, 0.5f, 0));
    EXPECT_EQ(ParseColor(nullptr), TColor());

    TMat4 m;
    // The factor scales the translation only: 100, 200 and 300 times 0.01 give 1, 2 and 3.
    EXPECT_TRUE(ScanMatrix(m, "1 0 0 100 0 1 0 200 0 0 1 300 0 0 0 1", 0.01f));
    EXPECT_EQ(m, TMat4(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1));
    // Four numbers are too few. The matrix read above does not survive the failure: m goes back to
    // the default.
    EXPECT_FALSE(ScanMatrix(m, "1 0 0 100", 1.0f));
    EXPECT_EQ(m, TMat4());
}

TEST(DaeTextTest, NumbersReadTheSameInACommaDecimalLocale)
{
    // The results are declared outside the inner block, so they are checked after the locale
    // object is gone.
    float first = 0, second = 0;
    bool read = false;
    {
        const TCommaDecimalLocale comma;
        if (!comma.Active())
            GTEST_SKIP() << "no comma-decimal locale can be made here";
        ASSERT_EQ(std::atof("0.5"), 0.0); // the locale is in force: the C library stops at the point
        const char* text = "0.5 -1.25e2";
        // ReadFloat moves text past the number it has read, so the second call goes on at
        // "-1.25e2", which is -125.
        read = ReadFloat(text, first) && ReadFloat(text, second);
    }
    EXPECT_TRUE(read);
    EXPECT_EQ(first, 0.5f);
    EXPECT_EQ(second, -125.0f);
}

} // namespace
} // namespace VT51::test
