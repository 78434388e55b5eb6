// A tap the restaurant heroine cannot carry out when she gets there, or one a lesson holds back,
// shows the refusal sign where the tap was made (not where the object's touch area has its
// middle), and drops only itself: the taps queued before and after it are still carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <cstdlib>

#include "play/level_fixture.h"
#include "restaurant/kitchen/grannycook.h"
#include "restaurant/kitchen/helpcaller.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/trashbin.h"
#include "restaurant/play/ketta.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr const char* kOneSeat = R"(<level1 level_time="300" goal="100" expert="200">
  <places><a x="12" y="22" type="2"/></places></level1>)";
// The same with an apprentice, whose phone shows.
constexpr const char* kOneSeatAndAnApprentice = R"(<level1 level_time="300" goal="100" expert="200"
  apprentice_points="10"><places><a x="12" y="22" type="2"/></places></level1>)";
// The same with the cook's clam soup button.
constexpr const char* kOneSeatAndTheCooksSoup = R"(<level1 level_time="300" goal="100" expert="200"
  is_mc_prod1="1"><places><a x="12" y="22" type="2"/></places></level1>)";

// The object of that kind; what the visit needs to fail is done to the level first.
TLRObject* Plain(TLRLevel& level, eObjectID kind)
{
    for (TLRObject* object : level.GetObjects())
        if (object->IsObjectID(kind))
            return object;
    return nullptr;
}

// The cook's soup button, with her order list already full.
TLRObject* OrderButtonOfABusyCook(TLRLevel& level, eObjectID kind)
{
    for (TLRObject* object : level.GetObjects())
        if (object->IsObjectID(kObjGranny))
            for (const TLRGrannyCook::TTrigger& trigger : static_cast<TLRGrannyCook*>(object)->GetOrderButtons())
                if (trigger.button->IsObjectID(kind) && trigger.button->Active())
                {
                    auto* cook = static_cast<TLRGrannyCook*>(object);
                    for (int order = 0; order < 10; ++order)
                        trigger.button->Interact();
                    return cook->GetQueue().empty() ? nullptr : trigger.button;
                }
    return nullptr;
}

class RefusedTaps : public LevelTest
{
protected:
    // A point where a tap reaches the object, at least the distance from the middle of its touch
    // area; (-1, -1) for none.
    TPoint AwayFromItsMiddle(TLRObject& object, int distance = 10)
    {
        const TPoint centre = object.GetTouchCentre();
        for (int dy = -60; dy <= 60; dy += 2)
            for (int dx = -60; dx <= 60; dx += 2)
            {
                const TPoint at(centre.x + dx, centre.y + dy);
                if (std::abs(dx) + std::abs(dy) < distance)
                    continue;
                Level().OnMouseMove(at);
                if (Level().GetHoverObject() == &object)
                    return at;
            }
        return TPoint(-1, -1);
    }

    // The first source a tap reaches that is not an order button (a stove's turn sign, a cook's
    // button), and where; null when none does.
    TLRObject* FirstSource(TPoint& tap)
    {
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjSource) && !object->IsObjectID(kObjTrigger))
                if (tap = AwayFromItsMiddle(*object, 0); tap != TPoint(-1, -1))
                    return object;
        return nullptr;
    }

    bool SignAt(const TPoint& point)
    {
        const TRefusalSign& sign = Level().GetKetta()->GetRefusalSign();
        return sign.IsVisible() && std::abs(sign.GetCentre().x - float(point.x)) < 1.0f &&
               std::abs(sign.GetCentre().y - float(point.y)) < 1.0f;
    }

    // Whether she walks to the object now or later.
    bool Visits(TLRObject* object)
    {
        const TLRKetta& heroine = *Level().GetKetta();
        const std::list<TLRObject*>& queue = heroine.GetQueue();
        return heroine.GetTarget() == object || std::find(queue.begin(), queue.end(), object) != queue.end();
    }
};

// An object whose visit the heroine cannot carry out when she gets there, in a level built for it.
struct TRefusedVisit
{
    const char* what;
    eObjectID kind;
    const char* level; // the phone shows only in a level with an apprentice
    TLRObject* (*find)(TLRLevel&, eObjectID);
};

const TRefusedVisit kRefusedVisits[] = {
    {"the trash bin, her hands empty: nothing to throw away", kObjTrashbin, kOneSeat, Plain},
    {"the phone, not ringing: the apprentice's points not yet collected", kObjHelpCaller, kOneSeatAndAnApprentice,
     Plain},
    {"the cook's order button, her order list full", kObjTrigger, kOneSeatAndTheCooksSoup, OrderButtonOfABusyCook},
};

TEST_F(RefusedTaps, AVisitRefusedOnArrivalShowsTheSignWhereItsTapWasMadeAndTheNextTapIsCarriedOut)
{
    for (const TRefusedVisit& visit : kRefusedVisits)
    {
        SCOPED_TRACE(visit.what);
        Build(visit.level);
        TLRObject* refused = visit.find(Level(), visit.kind);
        ASSERT_NE(nullptr, refused);
        TPoint sourceTap(-1, -1);
        TLRObject* source = FirstSource(sourceTap);
        ASSERT_NE(nullptr, source);
        const TPoint refusedTap = AwayFromItsMiddle(*refused);
        ASSERT_NE(TPoint(-1, -1), refusedTap);
        Tap(refusedTap);
        Tap(sourceTap);

        TLRKetta& heroine = *Level().GetKetta();
        bool signAtTheTap = false;
        for (int frame = 0; frame < 600 && !heroine.GetRefusalSign().IsVisible(); ++frame)
        {
            Frame(50, [&](float dt) { Level().Update(dt); });
            signAtTheTap = SignAt(refusedTap);
        }
        EXPECT_TRUE(signAtTheTap) << "the refusal sign did not show where the object was tapped";
        EXPECT_TRUE(Visits(source)) << "the tap on the source after it was dropped";
        DeleteLevel();
    }
}

// A lesson holding the trash bin back: a tap on it while she goes to the source it leaves usable
// shows the refusal sign where it was made and keeps her walk to the source.
TEST_F(RefusedTaps, ATapTheLessonHoldsBackShowsTheSignWhereItWasMadeAndKeepsTheQueue)
{
    Build(kOneSeat);
    TLRObject* bin = Find(kObjTrashbin);
    ASSERT_NE(nullptr, bin);
    TPoint sourceTap(-1, -1);
    TLRObject* source = FirstSource(sourceTap);
    ASSERT_NE(nullptr, source);
    const TPoint binTap = AwayFromItsMiddle(*bin);
    ASSERT_NE(TPoint(-1, -1), binTap);
    Level().LockAll();
    source->mLocked = false;
    Tap(sourceTap);
    ASSERT_TRUE(Visits(source));
    Tap(binTap);
    EXPECT_TRUE(SignAt(binTap)) << "no refusal sign where the held-back bin was tapped";
    EXPECT_FALSE(Visits(bin));
    EXPECT_TRUE(Visits(source)) << "the tap on the source before it was dropped";
}

} // namespace
} // namespace restaurant_test
