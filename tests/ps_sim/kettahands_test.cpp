// The heroine at an object: what the object takes, what she takes into her two hands and how it
// combines, against the orders of the guests at the tables.
#include <gtest/gtest.h>

#include <vector>

#include "ketta_fixture.h"
#include "ox/xml.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/item.h"
#include "pirateship/sim/itemcodes.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"
#include "toolkit/storage.h"

namespace {

using ps_test::PSKettaTest;
using psitems::kColaIce;

constexpr int kSauceAndLeftPart = 1001100; // cooked from raw 12 only

TEST_F(PSKettaTest, TheStationIsOfferedTheRawFoodAnOrderNeeds)
{
    Deck(1);
    Order(1, kSauceAndLeftPart);
    ps_test::TRawStation station;
    Hold(15, 12);
    Visit(station);
    EXPECT_EQ(std::vector<int>{12}, station.taken) << "12 went first though it was in the left hand";
    EXPECT_EQ(15, Right());
    EXPECT_EQ(0, Left());
}

TEST_F(PSKettaTest, ColaMeetsTheEmptyGlassOnlyWhenColaWithIceIsOrdered)
{
    ps_test::TOfferPlace cola;
    cola.SetItem(TPSItemInfo{0, 0, 5, 0, 2});
    Hold(10, 0);
    Visit(cola);
    EXPECT_EQ(10, Right()) << "nothing ordered: the glass stays empty";
    EXPECT_EQ(5, Left());

    Deck(1);
    Order(1, kColaIce);
    Ketta().AddCustomerPlace(&Table(1));
    cola.SetItem(TPSItemInfo{0, 0, 5, 0, 2});
    Hold(10, 0);
    Visit(cola);
    EXPECT_EQ(kColaIce, Right());
    EXPECT_EQ(2, Ketta().GetItem(0).quality) << "the cola's";
    EXPECT_EQ(0, Left());
    EXPECT_EQ(0, cola.GetItem().code) << "taken";
}

// An open order makes only what it wants count as ordered: a guest who wants plain cola gets
// no ice in her glass, and a dessert order asks for no drink at all.
TEST_F(PSKettaTest, OnlyTheItemAnOrderWantsCountsAsOrdered)
{
    struct
    {
        int order;
        int held;
        int offered;
        int right, left; // the hands after the visit
        std::vector<int> ordered, notOrdered;
    } cases[] = {
        // A glass of ice fetched beside the cola stays apart: the guest wants it plain.
        {psitems::kCola,
         psitems::kCola,
         psitems::kEmptyGlass,
         psitems::kCola,
         psitems::kEmptyGlass,
         {psitems::kCola},
         {kColaIce, psitems::kEmptyGlass, psitems::kDessert}},
        {psitems::kDessert,
         psitems::kEmptyGlass,
         psitems::kCola,
         psitems::kEmptyGlass,
         psitems::kCola,
         {psitems::kDessert},
         {psitems::kCola, kColaIce, psitems::kSnack, 1100}},
        {kColaIce,
         psitems::kCola,
         psitems::kEmptyGlass,
         kColaIce,
         0,
         {kColaIce, psitems::kCola, psitems::kEmptyGlass},
         {psitems::kDessert}},
        {1011100, 0, 0, 0, 0, {1100, 11100, 1011100}, {psitems::kLeftRaw, kColaIce, psitems::kDessert, 2100}},
    };
    Deck(1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.order);
        Order(1, c.order); // seats a new guest in the last one's place
        for (int code : c.ordered)
            EXPECT_TRUE(Ketta().ItemIsOrdered(code)) << code;
        for (int code : c.notOrdered)
            EXPECT_FALSE(Ketta().ItemIsOrdered(code)) << code;
        if (c.offered != 0)
        {
            ps_test::TOfferPlace place;
            place.SetItem(TPSItemInfo{0, 0, c.offered, 0, 0});
            Hold(c.held, 0);
            Visit(place);
            EXPECT_EQ(c.right, Right());
            EXPECT_EQ(c.left, Left());
        }
    }
}

TEST_F(PSKettaTest, ACookedPartTakenIntoEmptyHandsLiesOnAPlateInTheRightHand)
{
    ps_test::TOfferPlace counter;
    counter.SetItem(TPSItemInfo{0, 0, 1000, 0, 3});
    Visit(counter);
    EXPECT_EQ(1100, Right());
    EXPECT_EQ(3, Ketta().GetItem(0).quality);
    EXPECT_EQ(0, Left());
}

TEST_F(PSKettaTest, BatterCoatsTheRawFoodInHandAndIsRefusedWithout)
{
    ps_test::TOfferPlace batter;
    batter.SetItem(TPSItemInfo{0, 0, 16, 0, 0});
    Hold(12, 15);
    Visit(batter);
    EXPECT_EQ(12, Right());
    EXPECT_EQ(16, Left());

    Hold(12, 0);
    Visit(batter);
    EXPECT_EQ(12, Right()) << "nothing to coat";
    EXPECT_EQ(0, Left());
}

TEST_F(PSKettaTest, AFullHolderTakesTheRightHandsItemInExchangeUnlessItsDishGrows)
{
    ps_test::THolder holder;
    holder.SetItem(TPSItemInfo{0, 0, 10100, 0, 0});
    Hold(1100, 5);
    Visit(holder);
    EXPECT_EQ(5, Right()) << "nothing fits: the three items rotate";
    EXPECT_EQ(10100, Left());
    EXPECT_EQ(1100, holder.GetItem().code);

    Deck(1);
    Order(1, 11100);
    Ketta().AddCustomerPlace(&Table(1));
    holder.SetItem(TPSItemInfo{0, 0, 10100, 0, 0});
    Hold(1100, 5);
    Visit(holder);
    EXPECT_EQ(11100, Right()) << "the right part completes the ordered dish in hand";
    EXPECT_EQ(5, Left());
    EXPECT_EQ(0, holder.GetItem().code);
}

TEST_F(PSKettaTest, AHolderThatRefusesTheRightHandsItemKeepsItsOwn)
{
    ps_test::THolder holder;
    holder.SetItem(TPSItemInfo{0, 0, 10100, 0, 0});
    Hold(3, 5); // a dirty plate no holder takes
    Visit(holder);
    EXPECT_EQ(3, Right()) << "nothing is lost";
    EXPECT_EQ(5, Left());
    EXPECT_EQ(10100, holder.GetItem().code);
}

TEST_F(PSKettaTest, UpgradeTwoBinsADirtyPlateWithAFlyingPlate)
{
    Level().mUpgKetta = 2;
    ps_test::TBin bin;
    Ketta().SetTrashBin(&bin);
    ASSERT_TRUE(Ketta().IsAutoDishes());
    ps_test::TOfferPlace leftovers;
    leftovers.SetItem(TPSItemInfo{0, 0, 3, 0, 0});
    Hold(1100, 0);
    Visit(leftovers);
    EXPECT_EQ(1100, Right()) << "hands unchanged";
    EXPECT_EQ(0, Left());
    EXPECT_EQ(std::vector<int>{3}, bin.received);
    EXPECT_EQ(1u, TStorage<TFxFlyPlate>::mHolder.size());
    EXPECT_EQ(0, leftovers.GetItem().code);
}

TEST_F(PSKettaTest, WithoutATrashBinTheUpgradedHeroineStillClearsTheDish)
{
    Level().mUpgKetta = 2;
    ps_test::TOfferPlace leftovers;
    leftovers.SetItem(TPSItemInfo{0, 0, 2, 0, 0});
    Visit(leftovers);
    EXPECT_EQ(0, Right());
    EXPECT_EQ(0, leftovers.GetItem().code);
    EXPECT_TRUE(TStorage<TFxFlyPlate>::mHolder.empty());
}

// A visit that cannot be carried out says so with the cross over its object and drops only
// itself: the taps queued after it are still carried out. Full hands say so as well.
TEST_F(PSKettaTest, AFailedVisitShowsItsCrossAndDropsOnlyItself)
{
    ps_test::TOfferPlace nothing, cola, other;
    nothing.SetPosition(VT51::TVec2(300.0f, 400.0f));
    other.SetItem(TPSItemInfo{0, 0, 5, 0, 0});
    Ketta().AddObject(&nothing);
    Visit(other);
    EXPECT_EQ(0, other.GetItem().code) << "the visit queued after the failed one was carried out";
    EXPECT_EQ(5, Right());
    EXPECT_TRUE(Ketta().GetQueue().empty());
    EXPECT_TRUE(Ketta().GetRefusalSign().IsVisible()) << "the failed visit is said";
    EXPECT_EQ(VT51::TVec2(300.0f, 400.0f), Ketta().GetRefusalSign().GetCentre()) << "over the object tapped";
    EXPECT_FALSE(Ketta().GetFullLabel().IsVisible()) << "the hands were empty";
    // The sign goes by itself once it has shown long enough to read.
    for (int frame = 0; frame < int(TRefusalSign::kShowTime * 60.0f) + 2; ++frame)
        Ketta().Update(1.0f / 60.0f);
    EXPECT_FALSE(Ketta().GetRefusalSign().IsVisible());

    cola.SetItem(TPSItemInfo{0, 0, 5, 0, 0});
    other.SetItem(TPSItemInfo{0, 0, 5, 0, 0});
    Hold(1100, 10100);
    Ketta().AddObject(&cola);
    Visit(other);
    EXPECT_EQ(5, cola.GetItem().code);
    EXPECT_EQ(5, other.GetItem().code) << "no hand could take it either";
    EXPECT_TRUE(Ketta().GetQueue().empty());
    EXPECT_TRUE(Ketta().GetFullLabel().IsVisible()) << "both hands and the object were full";
    EXPECT_TRUE(Ketta().GetRefusalSign().IsVisible());
}

// The note a refused visit shows on its sign, or "no sign" when none shows.
VT51::str SaidOnTheSign(const TPSKetta& heroine)
{
    const TRefusalSign& sign = heroine.GetRefusalSign();
    return sign.IsVisible() ? sign.GetNote() : VT51::str("no sign");
}

VT51::str Food(const char* tag)
{
    return LocalString(VT51::str("food_") + tag);
}

VT51::str Both(const char* first, const char* second)
{
    return LocalString("refusal_and", Food(first), Food(second));
}

struct TRefusedCase
{
    int held;
    VT51::str said; // empty: the cross alone
};

// What a guest waiting for a dish says when she brings it something else: a dish on its way to
// the order (or a cola towards a cola with ice) says what it still lacks, anything else what the
// guest wants; empty hands or a leftover ask her to bring the order. Guest: meat with red sauce.
TEST_F(PSKettaTest, ADishATableGuestRefusesSaysWhatItLacks)
{
    Deck(1);
    Order(1, kSauceAndLeftPart);
    const VT51::str order = Both("meat", "souse_red");
    const TRefusedCase cases[] = {
        {1100, LocalString("refusal_not_finished", Food("souse_red"))},
        {10100, LocalString("refusal_not_ordered", order)},
        {5, LocalString("refusal_not_ordered", order)},
        {12, LocalString("refusal_not_ordered", order)},
        {3, LocalString("refusal_bring", order)},
        {0, LocalString("refusal_bring", order)},
    };
    for (const TRefusedCase& c : cases)
    {
        SCOPED_TRACE(c.held);
        Hold(c.held, 0);
        Visit(Table(1));
        EXPECT_EQ(c.held, Right()) << "nothing served";
        EXPECT_EQ(c.said, SaidOnTheSign(Ketta()));
    }
    Order(1, kColaIce);
    for (const TRefusedCase& c : {TRefusedCase{5, LocalString("refusal_not_finished", Food("ice"))},
                                  TRefusedCase{10, LocalString("refusal_not_finished", Food("cola"))}})
    {
        SCOPED_TRACE(c.held);
        Hold(c.held, 0);
        Visit(Table(1));
        EXPECT_EQ(c.said, SaidOnTheSign(Ketta())) << "the cola with ice";
    }
}

// The car orders a dish (rice with red sauce) and a cola: a hand with a dish on its way says
// what it lacks; the sauce alone on rice the car does not want says what the car wants first.
TEST_F(PSKettaTest, ADishTheCarRefusesSaysWhatItLacks)
{
    TPSCarPlace& window = CarWithTwoOrdersAtTheWindow();
    ASSERT_TRUE(window.GetCar());
    const TRefusedCase cases[] = {
        {100100, LocalString("refusal_not_finished", Food("souse_red"))},
        {1100, LocalString("refusal_not_ordered", Both("rice", "souse_red"))},
        {3, LocalString("refusal_bring", Both("rice", "souse_red"))},
    };
    for (const TRefusedCase& c : cases)
    {
        SCOPED_TRACE(c.held);
        Hold(c.held, 0);
        Visit(window);
        EXPECT_EQ(c.held, Right()) << "nothing served";
        EXPECT_EQ(c.said, SaidOnTheSign(Ketta()));
    }
}

TEST_F(PSKettaTest, AHeartsBonusRaisesEverySeatedGuestsMoodByFour)
{
    Deck(2);
    TPSCustomer& first = Order(1, 5);
    TPSCustomer& second = Order(2, kColaIce);
    first.DecreaseMood(6);
    second.DecreaseMood(5);
    const int before[] = {first.GetMood(), second.GetMood()};
    ps_test::TOfferPlace bonus;
    bonus.SetItem(TPSItemInfo{0, 0, 1, 1, 0});
    Visit(bonus);
    EXPECT_EQ(before[0] + 4, first.GetMood());
    EXPECT_EQ(before[1] + 4, second.GetMood());
    EXPECT_EQ(0, Right()) << "a bonus alone fills no hand";
    EXPECT_EQ(1u, TStorage<TVLFlyText>::mHolder.size()) << "the power-up message";
}

TEST_F(PSKettaTest, ASpeedBonusRunsItsFullTime)
{
    ps_test::TOfferPlace bonus;
    bonus.SetItem(TPSItemInfo{0, 0, 1, 2, 0});
    Visit(bonus);
    EXPECT_GT(Ketta().GetBonusLeft(), 0.0f);
    EXPECT_TRUE(Ketta().GetBonusSprite()->IsVisible());
}

TEST_F(PSKettaTest, ABonusLeftWithTheDishesSoundsThePowerUpPickUp)
{
    ps_test::TOfferPlace place;
    place.SetItem(TPSItemInfo{0, 0, 3, 0, 0});
    Visit(place);
    place.SetItem(TPSItemInfo{0, 0, 1000, 1, 0}); // a bonus on a dish sounds as any pick-up
    Visit(place);
    EXPECT_EQ(2, Played("audio/sfx/game/ketta_take"));
    EXPECT_EQ(0, Played("audio/sfx/game/ketta_take_power_up"));

    Hold(0, 0);
    place.SetItem(TPSItemInfo{0, 0, 2, 1, 0});
    Visit(place);
    EXPECT_EQ(1, Played("audio/sfx/game/ketta_take_power_up"));
    EXPECT_EQ(2, Right()) << "the dirty glass is in hand";
}

TEST_F(PSKettaTest, HandQueries)
{
    Hold(3, 1100);
    EXPECT_EQ(1, Ketta().ItemCount(true));
    EXPECT_EQ(2, Ketta().ItemCount(false));
    Hold(1100, 3);
    EXPECT_EQ(1, Ketta().ItemCount(true));
    EXPECT_TRUE(Ketta().HasItem(3));
    EXPECT_FALSE(Ketta().HasItem(12));
    EXPECT_EQ(TPSItemInfo(), Ketta().GetItem(2));

    Hold(2011100, 6);
    std::vector<int> wanted{1000, 10000, 6, 6, 1000, 2000000, 12};
    Ketta().FilterApprenticeList(wanted);
    EXPECT_EQ((std::vector<int>{6, 1000, 12}), wanted) << "each carried part removed once";
}

} // namespace

namespace {

TEST_F(PSKettaTest, TheItemsInHerHandsAreDrawnAtHerHands)
{
    TPSKetta& ketta = Ketta();
    const VT51::TVec2 where(500.0f, 420.0f);
    Hold(1100, 0);
    ketta.SetPosition(where);
    const VT51::TSpritePtr& plate = ketta.GetHand(TPSKetta::kRight)->GetComponent(0);
    ASSERT_TRUE(plate->IsVisible());
    const VT51::TVec2 drawn = restaurant_test::Where(*plate);
    const VT51::TVec2 hand = where + ketta.GetHandOffset(TPSKetta::kStateStand, TPSKetta::kRight);
    EXPECT_NEAR(hand.x, drawn.x, 60.0f) << "the plate's picture lies at her right hand";
    EXPECT_NEAR(hand.y, drawn.y, 60.0f);
    Draw();
    const uint32_t holding = Pixel(int(drawn.x), int(drawn.y));

    Hold(0, 0);
    Draw();
    EXPECT_NE(holding, Pixel(int(drawn.x), int(drawn.y))) << "the plate showed in her hand";
}

} // namespace
