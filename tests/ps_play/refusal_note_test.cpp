// A dish the pirate ship's guest refuses says why in words a player can read: a note on its own
// plate where the tap was made, saying what the dish lacks (or what the guest wants), over
// whatever is drawn there, still whole TRefusalSign::kReadTime - 0.2 s after, and standing out
// from what lies behind it on the drawn pixels (a contrast of at least 4.5 to 1). Played at a
// table guest by the ship's dark wall and at the car at the drive-up window.
#include <gtest/gtest.h>

#include <string>

#include "pirateship/sim/carplace.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/ketta.h"
#include "ps_play/level_guests.h"
#include "support/ps_level_fixture.h"
#include "toolkit/localstring.h"

using namespace VT51;

namespace ps_test {
namespace {

// Red sauce on the centre part: the rice dish with its sauce.
constexpr int kCentreDishWithSauce = 1100100;

struct TNoteCase
{
    const char* where;
    bool car;     // served at the car (it orders fish), else at the first table's guest
    const char* said; // the note's label, with the food's name
    const char* food;
};

const TNoteCase kNoteCases[] = {
    {"the table guest short of her sauce", false, "refusal_not_finished", "food_souse_red"},
    {"the car that ordered fish", true, "refusal_not_ordered", "food_fish"},
};

class PSRefusalNote : public PSLevelTest, public ::testing::WithParamInterface<TNoteCase>
{
protected:
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    void Tap(const TPoint& point)
    {
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
    }
};

TEST_P(PSRefusalNote, SaysWhatTheDishLacksInWordsAPlayerCanRead)
{
    const TNoteCase& c = GetParam();
    Select(WithChildren(ThreePlaces(), kCarOfThreeOrders), OpenFloor(), 10); // the window is open
    BuildSelected();
    TPSGameObject* place = nullptr;
    if (c.car)
    {
        ASSERT_NE(nullptr, RunUntilACarWaits());
        place = Level().GetCarPlace();
    }
    else
    {
        TPSCustomer& guest = Seat(1, kWaitingForFood, 0, kCentreDishWithSauce);
        for (int frame = 0; frame < 60 && guest.GetItem().code != kCentreDishWithSauce; ++frame)
            Run(0.05f);
        place = Level().GetTables()[0];
    }
    Level().GetItemPlace(1)->SetItem(TPSItemInfo{.code = kCentreDish});
    Tap(Uncovered(*Level().GetItemPlace(1)));
    const TPoint tapped = Uncovered(*place);
    ASSERT_NE(TPoint(-1, -1), tapped);
    Tap(tapped);
    const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
    for (int frame = 0; frame < 600 && !sign.IsVisible(); ++frame)
        Run(0.05f);
    ASSERT_TRUE(sign.IsVisible()) << c.where << ": never refused";
    EXPECT_EQ(LocalString(c.said, LocalString(c.food)), sign.GetNote()) << c.where;
    Run(TRefusalSign::kReadTime - 0.2f);
    ASSERT_TRUE(sign.IsVisible()) << c.where << ": the sign went before it could be read";
    ExpectReadableWordsNear(tapped, TRefusalSign::kLayer, c.where);
}

INSTANTIATE_TEST_SUITE_P(World1, PSRefusalNote, ::testing::ValuesIn(kNoteCases));

} // namespace
} // namespace ps_test
