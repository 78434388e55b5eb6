// The log ride's room as the player sees it, in the whole game on a copy of the game's asset
// folder: level 11, level 14 in expert mode and level 20 in expert mode with every upgrade of the
// room and the drinks raised. Every object the level builds stands between the window wall and
// the status bar, none on another or on a seat, and its control point is a walkable cell the
// heroine reaches from where she starts. Each level leaves a screenshot for the eye.
#include <gtest/gtest.h>

#include <string>

#include "ox/platform.h"
#include "progress/userdata.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/ketta.h"
#include "restaurant/play/level.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "support/app_session.h"
#include "level_run.h"

namespace VT51::Testing {
namespace {

// Below the window wall, above the status bar.
constexpr float kWallBottom = 170, kStatusBarTop = 668;

// The panels' scripts are recorded instead of run, so the level stands still on its first frame.
constexpr const char* kSkipPanels =
    "local open = DoModal "
    "DoModal = function(path) if not string.find(path, 'lr_panel_') then open(path) end end";

// The objects a player taps in the room: everything but the room itself, the walkers, the line,
// the seats and the drive-up window (which have their own places), and the small buttons and
// triggers that sit on their owners on purpose.
bool IsRoomObject(const TLRObject& object)
{
    for (const eObjectID kind : {kObjRoom, kObjKetta, kObjApprentice, kObjCustomerQueue, kObjCustomerPlace,
                                 kObjCarPlace, kObjTrigger, kObjButton})
        if (object.IsObjectID(kind))
            return false;
    return true;
}

// The object's touch box on the screen.
TFRect ScreenBox(const TLRObject& object)
{
    TFRect box = object.GetTouchPolygon().GetBoundingBox();
    const TVec2 at = object.GetPosition();
    return TFRect{box.left + at.x, box.top + at.y, box.right + at.x, box.bottom + at.y};
}

bool Overlap(const TFRect& a, const TFRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A granny cook's table holds her own burners.
bool OwnerAndPart(const TLRObject& a, const TLRObject& b)
{
    const auto granny = [](const TLRObject& o) { return o.IsObjectID(kObjGranny) || o.IsObjectID(kObjSimpleGranny); };
    return (granny(a) && b.IsObjectID(kObjGrannyPrimus)) || (granny(b) && a.IsObjectID(kObjGrannyPrimus));
}

std::string Name(const TLRObject& object)
{
    const TFRect box = ScreenBox(object);
    return "kind " + std::to_string(int(object.GetObjectID())) + " at (" + std::to_string(int(box.left)) + ", " +
           std::to_string(int(box.top)) + ")-(" + std::to_string(int(box.right)) + ", " +
           std::to_string(int(box.bottom)) + ")";
}

struct TLayoutCase
{
    unsigned level;
    bool expert;
    bool everyUpgrade;
    const char* shot;
};

class LogRideLayoutRun : public TGameCopyTest, public ::testing::WithParamInterface<TLayoutCase>
{
};

TEST_P(LogRideLayoutRun, EveryObjectStandsClearOnTheFloorAndIsReachable)
{
    const TLayoutCase& c = GetParam();
    TAppSession run;
    TPlatform::LoadConfigFile("::assets/settings.xml");
    ASSERT_TRUE(run.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(run.FramesUntil(MainMenuReady)) << mDebug.Text();

    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = progress->mModeIndex = c.expert ? 1 : 0;
    progress->SetCurrLevelNum(c.level);
    if (c.everyUpgrade)
    {
        TLevelData& record = progress->mLevelData;
        record.mUpgCola = 2;
        record.mUpgVegetPlace = 1;
        record.mUpgInterior01 = record.mUpgInterior02 = record.mUpgInterior03 = 2;
        record.mUpgFloorKitchen = record.mUpgFloorDecor = record.mUpgFloor = record.mUpgWall = 2;
    }
    RunScriptCommand(kSkipPanels);
    RunScriptCommand("SwapToModal('scripts/log_ride/lr_game_loop.lua')");
    ASSERT_TRUE(run.FramesUntil([] { return GameWindow() && GameWindow()->GetLevel(); }, 60)) << mDebug.Text();
    TLRGameLoop* window = GameWindow();
    ASSERT_TRUE(run.FramesUntil([window] { return !window->IsShowing(); }, 90)) << mDebug.Text();
    run.Frames(2);
    run.SaveFrame(c.shot);

    TLRLevel* level = window->GetLevel();
    TLRKetta* ketta = level->GetKetta();
    const TPoint start = TWalkGrid::CalcScreenToNet(ketta->GetPosition());
    std::vector<const TLRObject*> objects;
    for (const TLRObject* object : level->GetObjects())
        if (IsRoomObject(*object))
            objects.push_back(object);
    EXPECT_GE(objects.size(), 8u);

    for (size_t i = 0; i < objects.size(); ++i)
    {
        const TLRObject& object = *objects[i];
        const TFRect box = ScreenBox(object);
        EXPECT_GE(box.top, kWallBottom) << Name(object) << " reaches into the window wall";
        EXPECT_LE(box.bottom, kStatusBarTop) << Name(object) << " hides under the status bar";
        EXPECT_GE(box.left, 0.0f) << Name(object);
        EXPECT_LE(box.right, float(TAppSession::kWidth)) << Name(object);
        for (size_t j = i + 1; j < objects.size(); ++j)
            if (!OwnerAndPart(object, *objects[j]))
            {
                EXPECT_FALSE(Overlap(box, ScreenBox(*objects[j]))) << Name(object) << " on " << Name(*objects[j]);
            }
        // No seat answers a touch anywhere on the object.
        for (TLRCustomerPlace* seat : level->GetPlaces())
            for (float y = box.top + 1; y < box.bottom; y += 4)
                for (float x = box.left + 1; x < box.right; x += 4)
                    if (seat->HitTest(TPoint(int(x), int(y))))
                    {
                        ADD_FAILURE() << Name(object) << " lies on seat " << seat->GetNumber();
                        y = x = 1e9f;
                    }
        // Her way there.
        TWalkPath path;
        EXPECT_TRUE(ketta->WalkGrid().FindPath(start, object.GetControlPoint(), path))
            << Name(object) << ": control point (" << object.GetControlPoint().x << ", " << object.GetControlPoint().y
            << ") out of reach";
    }
    for (TLRCustomerPlace* seat : level->GetPlaces())
    {
        TWalkPath path;
        EXPECT_TRUE(ketta->WalkGrid().FindPath(start, seat->GetControlPoint(), path)) << "seat " << seat->GetNumber();
    }

    run.Close();
    EXPECT_TRUE(run.FramesUntil([&run] { return run.Application().IsTerminated(); }, 120)) << mDebug.Text();
}

INSTANTIATE_TEST_SUITE_P(Levels, LogRideLayoutRun,
                         ::testing::Values(TLayoutCase{11, false, false, "log_ride_layout_level11.png"},
                                           TLayoutCase{14, true, false, "log_ride_layout_level14_expert.png"},
                                           TLayoutCase{20, true, true, "log_ride_layout_level20_every_upgrade.png"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace VT51::Testing
