// The levels of the restaurant worlds with everything the shop sells: a visit the
// heroine cannot carry out says why, in words, where it was tapped. Tried in each kitchen are
// every product it gives (its sources and trays, and its stations with their product done) with
// each product it gives in one hand and the other hand empty or holding a dirty plate, as a player
// holding the soup's bread taps a finished cutlet; then every cook given an order and tapped while
// she makes it; then every station tapped while it works, as a second tap on a pouring cola
// machine. The heroine stands at each object, as she does after a first tap on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "play/pack_level_fixture.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/mincedmeat.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/play/ketta.h"
#include "toolkit/gametags.h"
#include "toolkit/walkgrid.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr float kStep = 0.05f;

std::string Tag(eProduct product)
{
    return TTags<eProduct>::getTag(product).get_utf8();
}

class RefusedVisits : public PackLevelTest
{
protected:
    // A point where a tap reaches the object (near its touch area's middle); (-1, -1) for none.
    TPoint Reaching(TLRObject& object)
    {
        const TPoint centre = object.GetTouchCentre();
        for (int distance = 0; distance <= 40; distance += 4)
            for (const TPoint& at : {TPoint(centre.x, centre.y + distance), TPoint(centre.x, centre.y - distance),
                                     TPoint(centre.x + distance, centre.y), TPoint(centre.x - distance, centre.y)})
            {
                Level().OnMouseMove(at);
                if (Level().GetHoverObject() == &object)
                    return at;
            }
        return TPoint(-1, -1);
    }

    // She stands at the object with those hands, the object is tapped, and she visits it. Fails
    // when the visit was refused without words saying why where the object was tapped.
    void Visit(TLRObject& object, const TLRDish& right, const TLRDish& left, const std::string& what)
    {
        const TPoint tapped = Reaching(object);
        if (tapped == TPoint(-1, -1))
            return; // what no tap reaches is the picking check's
        TLRKetta& heroine = *Level().GetKetta();
        heroine.Hand(TLRKetta::kRight) = right;
        heroine.Hand(TLRKetta::kLeft) = left;
        heroine.UpdateDishes();
        heroine.SetPosition(TWalkGrid::CalcNetToScreen(object.GetControlPoint()));
        Level().OnMouseDown(tapped);
        Level().OnMouseUp(tapped);
        float played = 0.0f;
        for (; played < 1.0f && (heroine.GetTarget() || !heroine.GetQueue().empty()); played += kStep)
            Level().Update(kStep);
        ++mVisits;
        const TRefusalSign& sign = heroine.GetRefusalSign();
        const bool refused = sign.IsVisible() && sign.GetShownFor() <= played + 0.001f &&
                             std::abs(sign.GetCentre().x - float(tapped.x)) < 1.0f &&
                             std::abs(sign.GetCentre().y - float(tapped.y)) < 1.0f;
        if (!refused)
            return;
        ++mRefused;
        EXPECT_FALSE(sign.GetNote().empty()) << Where() << what << " (" << object.GetName().get_utf8()
                                             << ", tapped at " << tapped.x << ", " << tapped.y
                                             << ") was refused without a word";
    }

    static TLRDish Holding(eProduct product)
    {
        TLRDish dish;
        if (product != kProductNone)
            dish.AddToOrder(product);
        return dish;
    }

    // A station's first work done: what it gives now.
    static eProduct Done(TLRStation& station)
    {
        if (station.IsEmpty() || station.IsWork())
        {
            station.Run(station.GetWorkTable().front().raw);
            station.Complete();
        }
        return station.GetProductType();
    }

    // What the object gives a visit now (none for what gives nothing or is not a giver).
    static eProduct Gives(TLRObject& object)
    {
        if (auto* station = dynamic_cast<TLRStation*>(&object))
            return station->GetWorkTable().empty() ? kProductNone : Done(*station);
        if (auto* tray = dynamic_cast<TLRMincedMeat*>(&object))
            return tray->GetPortions() > 0 ? tray->GetProductType() : kProductNone;
        if (auto* source = dynamic_cast<TLRSource*>(&object))
            return source->GetProductType();
        return kProductNone;
    }

    void ExpectEveryRefusalToSayWhy();

    int mVisits = 0;
    int mRefused = 0;
};

void RefusedVisits::ExpectEveryRefusalToSayWhy()
{
    BuildRowFullyEquipped(PackLevel(GetParam().level));
    const std::vector<TLRObject*> objects(Level().GetObjects().begin(), Level().GetObjects().end());

    std::set<eProduct> given;
    for (TLRObject* object : objects)
        if (const eProduct product = Gives(*object); product != kProductNone)
            given.insert(product);
    const TLRDish dirtyPlate = Holding(kProductDirtyPlate);
    for (TLRObject* object : objects)
        for (const eProduct held : given)
            for (const TLRDish& other : {TLRDish(), dirtyPlate})
                if (const eProduct product = Gives(*object); product != kProductNone)
                    Visit(*object, Holding(held), other,
                          "a visit for the " + Tag(product) + " holding the " + Tag(held) +
                              (other.empty() ? "" : " and a dirty plate"));

    for (TLRObject* object : objects)
        if (auto* cook = dynamic_cast<TLRGrannyCook*>(object))
            for (const TLRGrannyCook::TTrigger& trigger : cook->GetOrderButtons())
                if (trigger.button->Active())
                {
                    trigger.button->Interact();
                    Visit(*cook, TLRDish(), TLRDish(), "the cook while she makes an order");
                    break;
                }

    for (TLRObject* object : objects)
        if (auto* station = dynamic_cast<TLRStation*>(object); station && !station->GetWorkTable().empty())
        {
            if (!station->IsWork())
            {
                station->Take();
                station->Run(station->GetWorkTable().front().raw);
            }
            Visit(*station, TLRDish(), TLRDish(), "the station while it works");
        }
    EXPECT_GT(mVisits, 0) << Where() << "no visit tried";
    RecordProperty("refused", mRefused);
}

// The two levels where players met silent refusals and the last levels of the other worlds, in
// `make test`; every level of every world under the long_play label.
class RefusedVisitsLong : public RefusedVisits
{
};

TEST_P(RefusedVisits, SayWhyWhereTheyWereTapped)
{
    ExpectEveryRefusalToSayWhy();
}

TEST_P(RefusedVisitsLong, SayWhyWhereTheyWereTapped)
{
    ExpectEveryRefusalToSayWhy();
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, RefusedVisits,
                         ::testing::Values(sPackRow{2, false, 2}, sPackRow{3, false, 3}, sPackRow{4, false, 10},
                                           sPackRow{5, true, 10}),
                         PackRowName);
INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, RefusedVisitsLong, ::testing::ValuesIn(RestaurantRows()), PackRowName);

} // namespace
} // namespace restaurant_test
