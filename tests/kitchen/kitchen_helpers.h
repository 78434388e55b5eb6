// What the kitchen tests share: XML texts parsed on the spot, dishes from lists of products, and
// objects built from the log ride's object files as the level builds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "restaurant/kitchen/order.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "support/restaurant_fixture.h"

namespace kitchen_test {

class TParsedXml
{
public:
    explicit TParsedXml(const std::string& text) { EXPECT_TRUE(mDocument.Parse(text.c_str())) << text; }
    VT51::TiXmlElement* Root() { return mDocument.RootElement(); }

private:
    VT51::TiXmlDocument mDocument;
};

using TProducts = std::vector<eProduct>;

// The products added in this order.
inline TLRDish DishOf(const TProducts& products)
{
    TLRDish dish;
    for (eProduct product : products)
        dish.AddToOrder(product);
    return dish;
}

// Init with the file's "level<n>" element and root, then SetupPos, as the level does.
template <class T>
void Build(T& object, const char* file, int level = 1)
{
    object.Init(restaurant_test::RestaurantTest::ObjectLevel(file, level),
                restaurant_test::RestaurantTest::ObjectRoot(file));
    object.SetupPos(restaurant_test::RestaurantTest::ObjectLevel(file, level));
}

// Where the file's "level<n>" element puts the object ("pos"): the room's layout, which the
// tests ask instead of repeating it.
inline VT51::TVec2 FilePosition(const char* file, int level = 1)
{
    return kitchen::AttributeVec2(restaurant_test::RestaurantTest::ObjectLevel(file, level), "pos");
}

// Whether a pixel read back from the screen (0xAARRGGBB) is within the tolerance of the colour
// on each of red, green and blue.
inline bool Near(uint32_t argb, int r, int g, int b, int tolerance = 24)
{
    return std::abs(int((argb >> 16) & 0xFF) - r) <= tolerance && std::abs(int((argb >> 8) & 0xFF) - g) <= tolerance &&
           std::abs(int(argb & 0xFF) - b) <= tolerance;
}

} // namespace kitchen_test
