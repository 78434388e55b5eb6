/*
 * Reads and writes the running game's own singletons, the current level and the user data, so it
 * works only inside the game's process.
 */
#include "ps_level_run.h"

#include <cstdlib>

#include "ox/drawspec.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/gameobject.h"
#include "progress/userdata.h"
#include "level_run.h"
#include "screen_queries.h"

namespace VT51::Testing {

TPSLevel* PSLevel()
{
    return TPSLevel::m_this;
}

TPoint Inside(TPSGameObject& object)
{
    const TDrawSpec neutral(TVec2(), 1.0f, 1.0f, 0);
    const TVec2 centre = object.GetPosition();
    // Square rings grow outward in steps of 4, so the first hit lies on the nearest ring that has
    // one: radius 0 tests the position itself, radius 4 its eight neighbours.
    for (int radius = 0; radius <= 120; radius += 4)
        for (int dy = -radius; dy <= radius; dy += 4)
            for (int dx = -radius; dx <= radius; dx += 4)
                if ((std::abs(dx) == radius || std::abs(dy) == radius) &&
                    object.HitTest(TPoint(int(centre.x) + dx, int(centre.y) + dy), neutral))
                    return TPoint(int(centre.x) + dx, int(centre.y) + dy);
    return TPoint(-1, -1);
}

void LeaveTheDishOfTheDay()
{
    // Changes the live record in place, overwriting the dish and count it held.
    TLevelData& record = TUserData::GetInstance()->mLevelData;
    record.mDishDay1Type = 20100;
    record.mDishDay1Count = 3;
}

bool StartPSLevelFromThePanel(TLevelRun& run)
{
    return run.StartFromThePanel(kPirateShipScreens);
}

} // namespace VT51::Testing
