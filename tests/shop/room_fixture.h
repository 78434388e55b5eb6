// The shop room's ground: the restaurant ground on a chosen world with the catalogue of that
// world copied, the story at a chosen level, the next level (the one the shop leads to) whose
// seats the test writes, and the previous level whose seats and start record it writes. Worlds the asset pack has no folder for (3 to 6) read the files of
// tests/shop/fixtures instead.
//
//   class Preview : public shop_test::ShopRoomTest { Preview() : ShopRoomTest(2) {} };
//   NextLevel(3);                // three seats of types 1, 2, 3
//   StartRecord().mUpgDonut = 1;
#pragma once

#include <memory>
#include <string>

#include "ox/color.h"
#include "progress/leveldata.h"
#include "support/restaurant_fixture.h"

namespace VT51 {
class TiXmlDocument;
}

namespace shop_test {

// The tint of a room piece or shop object shown at half brightness.
inline const VT51::TColor kHalf(0.5f, 0.5f, 0.5f, 1.0f);

class ShopRoomTest : public restaurant_test::RestaurantTest
{
protected:
    explicit ShopRoomTest(int world);
    ~ShopRoomTest() override;
    void SetUp() override;
    void TearDown() override;

    // The element of the level the shop leads to: "places" with that many seats of types 1, 2,
    // 3, ... (no "places" at all for a negative count).
    void NextLevel(int seats);
    // The same from the text of a level element.
    void NextLevelXml(const std::string& xml);
    // The previous level's element, the same way.
    void PreviousLevel(int seats);
    // The record of the level just played, which the shop starts from.
    TLevelData& StartRecord();
    // The current level of the story.
    void CurrentLevel(unsigned level);

    // Draws the overlay and answers the pixel's red, green and blue as 0xRRGGBB.
    uint32_t ColourAt(int x, int y);

    int mWorld;

private:
    std::unique_ptr<VT51::TiXmlDocument> mPrevious;
    std::unique_ptr<VT51::TiXmlDocument> mNext;
    VT51::TiXmlElement* mGroundsLevelElement = nullptr;
};

} // namespace shop_test
