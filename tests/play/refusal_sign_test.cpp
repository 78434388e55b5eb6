// A refusal a player can read: where a visit is refused, words saying why show at the place of the
// act, over whatever is drawn there (bubbles included), long enough to read (they still show whole
// TRefusalSign::kReadTime - 0.2 s after), and they stand out from what lies behind them: measured
// on the drawn pixels, the words' core (the half of their pixels that differ most from the picture
// without them) has a contrast ratio of at least 4.5 to 1 against what lies behind it (the ratio
// of relative luminances, (L1 + 0.05) / (L2 + 0.05)). Played on the haunted house's dark window
// and on the log ride's light floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/pack_level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/ketta.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace restaurant_test {
namespace {

class RefusalSign : public PackLevelTest
{
protected:
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.05f)
            Frame(50, [&](float dt) { Level().Update(dt); });
    }

    // Plays until the sign shows, then until it has shown almost its whole time.
    void PlayUntilTheSignHasShownAWhile(const std::string& what)
    {
        const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
        for (int frame = 0; frame < 400 && !sign.IsVisible(); ++frame)
            Run(0.05f);
        ASSERT_TRUE(sign.IsVisible()) << what << ": never refused";
        Run(TRefusalSign::kReadTime - 0.2f);
        ASSERT_TRUE(sign.IsVisible()) << what << ": the sign went before it could be read";
    }

    TLRCustomer& SeatGuest(TLRCustomerPlace& seat, const TLROrder& order)
    {
        auto* guest = new TLRCustomer();
        guest->SetCustomerType(1);
        guest->SetOrder(order);
        guest->Init();
        guest->SetState(0);
        seat.SetCustomer(guest); // the seat owns it
        guest->SetState(TLRCustomer::kStateWaitingForDish);
        return *guest;
    }
};

class RefusedDish : public RefusalSign
{
};
class RefusedTake : public RefusalSign
{
};

// The haunted house's dark window: meatballs with green eyes, short of the spaghetti the guest
// ordered, refused at the table.
TEST_P(RefusedDish, SaysWhyInWordsAPlayerCanRead)
{
    BuildRow(PackLevel(GetParam().level));
    Level().UnlockAll();
    TLRCustomerPlace& seat = *Level().GetPlaces().front();
    SeatGuest(seat, TLROrder(kProductSpaghetti, kProductMeatballs, kProductGreenEyes));
    Run(1.0f);
    TLRKetta& heroine = *Level().GetKetta();
    heroine.Hand(TLRKetta::kRight) = TLRDish();
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductMeatballs);
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductGreenEyes);
    heroine.UpdateDishes();
    const TPoint tapped = seat.GetTouchCentre();
    Tap(tapped);
    PlayUntilTheSignHasShownAWhile("the unfinished dish");
    EXPECT_EQ(LocalString("refusal_not_finished", LocalString("food_spaghetti")), heroine.GetRefusalSign().GetNote());
    ExpectReadableWordsNear(tapped, TRefusalSign::kLayer, Where() + "the unfinished dish");
}

// The log ride's stove with a finished cutlet, and the soup's bread in her hand: the cutlet goes
// on sandwich bread first, which the note says where the stove was tapped.
TEST_P(RefusedTake, SaysWhatToTakeFirstInWordsAPlayerCanRead)
{
    Record().mUpgMeatSt1 = 1;
    BuildRow(PackLevel(GetParam().level));
    Level().UnlockAll();
    auto* stove = static_cast<TLRStove*>(Find(kObjStove));
    ASSERT_NE(nullptr, stove);
    stove->Run(kProductCutletRaw);
    for (int frame = 0; frame < 600 && stove->GetState() != TLRHeatStation::kStateCooked; ++frame)
        Run(0.05f);
    ASSERT_EQ(TLRHeatStation::kStateCooked, stove->GetState());
    TLRKetta& heroine = *Level().GetKetta();
    heroine.Hand(TLRKetta::kRight) = TLRDish();
    heroine.Hand(TLRKetta::kRight).AddToOrder(kProductBreadForSoup);
    heroine.UpdateDishes();
    const TPoint tapped = stove->GetTouchCentre();
    Tap(tapped);
    PlayUntilTheSignHasShownAWhile("the cutlet");
    EXPECT_EQ(LocalString("refusal_take_first", LocalString("food_bread_for_meat")),
              heroine.GetRefusalSign().GetNote());
    ExpectReadableWordsNear(tapped, TRefusalSign::kLayer, Where() + "the cutlet");
}

// What a player met in the haunted house: a second tap on the cola machine while it pours, a tap
// on the cook while she still makes the salad, a serve tap with empty hands. Each is refused with
// a note saying why where it was tapped (she is at the object already, so the machine still pours
// and the cook still works when she arrives).
class RefusedWhileBusy : public RefusalSign
{
};

TEST_P(RefusedWhileBusy, EachSaysWhyWhereItWasTapped)
{
    struct TCase
    {
        const char* what;
        eObjectID kind;
        const char* label;
        const char* food;
    };
    const TCase cases[] = {
        {"the cola machine while it pours", kObjCola, "refusal_not_ready", nullptr},
        {"the cook while she makes a salad", kObjSimpleGranny, "refusal_not_ready", nullptr},
        {"a guest waiting for her cola, the hands empty", kObjCustomerPlace, "refusal_bring", "food_cola"},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        BuildRow(PackLevel(GetParam().level));
        Level().UnlockAll();
        TLRObject* object = Find(c.kind);
        ASSERT_NE(nullptr, object);
        if (auto* cola = dynamic_cast<TLRStation*>(object))
            cola->Run(kProductNone);
        else if (auto* cook = dynamic_cast<TLRGrannyCook*>(object))
            cook->OnOrderTrigger(kProductSaladGreen);
        else
            SeatGuest(*static_cast<TLRCustomerPlace*>(object), TLROrder(kProductCola));
        Run(0.1f);
        TLRKetta& heroine = *Level().GetKetta();
        heroine.SetPosition(TWalkGrid::CalcNetToScreen(object->GetControlPoint()));
        const TPoint tapped = object->GetTouchCentre();
        Tap(tapped);
        const TRefusalSign& sign = heroine.GetRefusalSign();
        for (int frame = 0; frame < 100 && !sign.IsVisible(); ++frame)
            Run(0.05f);
        ASSERT_TRUE(sign.IsVisible()) << "not refused";
        EXPECT_EQ(TVec2(float(tapped.x), float(tapped.y)), sign.GetCentre());
        EXPECT_EQ(LocalString(c.label, c.food ? LocalString(c.food) : str()), sign.GetNote());
        DeleteLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(DarkWindow, RefusedDish, ::testing::Values(sPackRow{3, false, 3}), PackRowName);
INSTANTIATE_TEST_SUITE_P(HauntedHouse, RefusedWhileBusy, ::testing::Values(sPackRow{3, false, 3}), PackRowName);
INSTANTIATE_TEST_SUITE_P(LightFloor, RefusedTake, ::testing::Values(sPackRow{2, false, 2}), PackRowName);

} // namespace
} // namespace restaurant_test
