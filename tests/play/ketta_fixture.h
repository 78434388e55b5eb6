// The heroine on the restaurant ground: a walk grid drawn as text, a cooking manager with a few
// recipes, and frames that update her (and whatever else the test names).
//
//   MakeKetta({"......", "..##.."}, TPoint(20, 15));   // walkable '.' cells, row 0 at cell row 15
//   Step(100);                                         // one frame of 100 ms
//
// The level is not there: the tests place objects, register seats and hand her the trash bin
// as the level does, and call her Update directly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kitchen/kitchen_helpers.h"
#include "ox/rect.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/play/ketta.h"
#include "support/restaurant_fixture.h"

namespace play_test {

// Walkable cells for every '.' of the drawing, its first row and column at the origin cell.
std::string PathXml(const std::vector<std::string>& rows, const VT51::TPoint& origin);

// Products alone and the few dishes the tests combine.
extern const char* const kTestRecipes;

class KettaTest : public restaurant_test::RestaurantTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The walk grid from the drawing (none: every cell blocked), then the heroine.
    void MakeKetta(const std::vector<std::string>& rows = {}, const VT51::TPoint& origin = VT51::TPoint());
    // One frame of the heroine, and of the objects given.
    void Step(uint32_t ms, const std::vector<TLRObject*>& objects = {});
    // Frames until she has no path, target or queue left (at most the count).
    int StepUntilIdle(uint32_t ms, int maxFrames = 2000);

    TLRKetta& Ketta() { return *mKetta; }
    // Her hands, as the tests name them.
    static constexpr int R = TLRKetta::kRight;
    static constexpr int L = TLRKetta::kLeft;
    // Her right and left hands hold these dishes.
    void Hold(const TLRDish& right, const TLRDish& left = TLRDish());

    std::unique_ptr<kitchen_test::TParsedXml> mPath;
    std::unique_ptr<kitchen_test::TParsedXml> mRecipes;
    std::unique_ptr<TLRCookingManager> mCooking;
    std::unique_ptr<TLRKetta> mKetta;
};

} // namespace play_test
