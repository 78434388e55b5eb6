// Curve lookups made every frame (an effect's "posX", a car's absent "scale_x", a pulse's
// "scale" given as a literal) find their curve or their default without touching the heap.
#include <gtest/gtest.h>

#include <functional>

#include "support/alloc_counter.h"
#include "toolkit/bezierset.h"
#include "toolkit/bezierunion.h"
#include "toolkit/curve_fixture.h"

namespace {

using VT51::test::TAllocationCount;

// A curve file with the names as the editor saves them: "posX" stored lower case, "scale" and a
// folder's "hud.alpha".
constexpr const char* kCurves =
    "<Curves folder_count='1' count='2'>"
    "<Folder1 name='Hud' count='1'><Curve1 name='Alpha' point_count='2'>"
    "<Point1 position='0 1'/><Point2 position='2 0'/></Curve1></Folder1>"
    "<Curve1 name='posX' point_count='2'><Point1 position='0 0'/><Point2 position='1 100'/></Curve1>"
    "<Curve2 name='scale' point_count='2'><Point1 position='0 1'/><Point2 position='1 3'/></Curve2>"
    "</Curves>";

TEST(CurveLookupAllocations, NamesInAnyCaseAndAbsentNamesAllocateNothing)
{
    const toolkit_test::TParsedXml xml(kCurves);
    const TBezierFunctionSet set("fx.xml", xml.Root());
    TBezierFunctionUnion player(&set);
    player.Start(false);
    player.Advance(0.5f);
    const VT51::str posX("posX"), absent("scale_x"), folder("HUD.Alpha");

    const struct
    {
        const char* what;
        std::function<float()> lookup;
        float expected;
    } kCases[] = {
        {"a stored name in mixed case", [&] { return set.getValue(posX, 0.5f, -1.0f); }, 50.0f},
        {"an absent name: the default", [&] { return set.getValue(absent, 0.5f, -1.0f); }, -1.0f},
        {"a folder name in mixed case", [&] { return set.getValue(folder, 1.0f, -1.0f); }, 0.5f},
        {"a literal name", [&] { return set.getValue("scale", 0.5f, -1.0f); }, 2.0f},
        {"a literal in mixed case", [&] { return set.getValue("PosX", 0.5f, -1.0f); }, 50.0f},
        {"the last argument of a mixed-case name", [&] { return set.getMaxArgDefined(folder); }, 2.0f},
        {"the last argument of an absent name", [&] { return set.getMaxArgDefined("none"); }, 2.0f},
        {"a player read by a literal", [&] { return player.getValue("scale", 0.0f); }, 2.0f},
        {"a player read by an absent literal", [&] { return player.getValue("scale_y", 7.0f); }, 7.0f},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.lookup(), c.expected, 0.05f);
        size_t allocations = 0;
        {
            TAllocationCount count;
            for (int i = 0; i < 1000; ++i)
                c.lookup();
            allocations = count.Count();
        }
        EXPECT_EQ(allocations, 0u);
    }
}

} // namespace
