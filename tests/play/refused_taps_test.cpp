// A tap the restaurant heroine cannot carry out when she gets there shows the refusal sign where
// the tap was made (not where the object's touch area has its middle), and the taps queued after
// it are still carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <cstdlib>

#include "play/level_fixture.h"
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

class RefusedTaps : public LevelTest
{
protected:
    void Tap(const TPoint& point)
    {
        Level().OnMouseMove(point);
        Level().OnMouseDown(point);
        Level().OnMouseUp(point);
    }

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
};

// An object whose visit the heroine cannot carry out when she gets there, in a level built for it.
struct TRefusedVisit
{
    const char* what;
    eObjectID kind;
    const char* level; // the phone shows only in a level with an apprentice
};

const TRefusedVisit kRefusedVisits[] = {
    {"the trash bin, her hands empty: nothing to throw away", kObjTrashbin, kOneSeat},
    {"the phone, not ringing: the apprentice's points not yet collected", kObjHelpCaller, kOneSeatAndAnApprentice},
};

TEST_F(RefusedTaps, AVisitRefusedOnArrivalShowsTheSignWhereItsTapWasMadeAndTheNextTapIsCarriedOut)
{
    for (const TRefusedVisit& visit : kRefusedVisits)
    {
        SCOPED_TRACE(visit.what);
        Build(visit.level);
        TLRObject* refused = Find(visit.kind);
        ASSERT_NE(nullptr, refused);
        // The first source a tap reaches (a stove's turn sign is one too, but takes no tap now).
        TLRObject* source = nullptr;
        TPoint sourceTap(-1, -1);
        for (TLRObject* object : Level().GetObjects())
            if (object->IsObjectID(kObjSource) && !source)
                if (sourceTap = AwayFromItsMiddle(*object, 0); sourceTap != TPoint(-1, -1))
                    source = object;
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
            const TRefusalSign& sign = heroine.GetRefusalSign();
            signAtTheTap = sign.IsVisible() && std::abs(sign.GetCentre().x - float(refusedTap.x)) < 1.0f &&
                           std::abs(sign.GetCentre().y - float(refusedTap.y)) < 1.0f;
        }
        EXPECT_TRUE(signAtTheTap) << "the refusal sign did not show where the object was tapped";
        const std::list<TLRObject*>& queue = heroine.GetQueue();
        EXPECT_TRUE(heroine.GetTarget() == source || std::find(queue.begin(), queue.end(), source) != queue.end())
            << "the tap on the source after it was dropped";
        DeleteLevel();
    }
}

} // namespace
} // namespace restaurant_test
