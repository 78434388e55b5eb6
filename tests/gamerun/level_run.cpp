/*
 * Runs the whole game inside a test and gives the tests the steps and lookups they build on.
 * Control goes from a start method, which waits for the menu, to one of the open methods, then
 * through the start panel and at last to Close. Frames and the waits built on Until go through
 * Step, which moves the fake clock that the session and the feeds share. A start method has to
 * succeed first, because opening a level uses the user data and script calls of a running game.
 * The free functions at the end look up windows, saved values, pixels and level objects without
 * moving the clock.
 */
#include "level_run.h"

#include <cstdlib>

#include "levelui/flyingpanel.h"
#include "menus/mainmenu.h"
#include "menus/scene/menuscene.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/prefsdb.h"
#include "ox/random.h"
#include "ox/windowmanager.h"
#include "pirateship/play/gameloop.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/play/gameloop.h"
#include "restaurant/play/level.h"
#include "sdl/application.h"
#include "shell/scriptcall.h"
#include "shell/settings.h"
#include "toolkit/gamerandom.h"
#include "toolkit/resourcemanager.h"
#include "feed_run.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

// Any start will do; a round one reads well in the logs.
constexpr uint32_t kClockStartMs = 100000;

} // namespace

const TLevelScreens kLogRideScreens{
    "lr_gameloop", "lr_panelstart", "lr_start",    "lr_panelwin",
    "lr_next",     "lr_panelfail",  "lr_tryagain", [] { return GameWindow() && GameWindow()->GetLevel(); }};

const TLevelScreens kPirateShipScreens{
    "ps_gameloop", "ps_panelstart", "ps_start",    "ps_panelwin",
    "ps_next",     "ps_panelfail",  "ps_tryagain", [] { return PSGameWindow() && PSGameWindow()->GetLevel(); }};

TLevelRun::TLevelRun() : mTime(kClockStartMs)
{
    // The lambda holds this object's address, so the run has to stay where it was built for as
    // long as the session may call it.
    mApp.SetFrameStep([this] { Step(kFrameMs); });
}

void TLevelRun::Step(uint32_t ms)
{
    // The clock moves before the frame runs, so the frame already sees the new time. Once the
    // application has terminated, a step moves only the clock, which lets a waiting loop run on
    // without ticking an ended program.
    mTime.Advance(ms);
    // The start loader's thread works on the wall clock: until the menu is up, frames take their
    // time. After it every frame runs on the test's clock alone.
    if (!mStarted)
        mApp.Frames(1);
    else if (!mApp.Application().IsTerminated())
        mApp.Application().Tick();
}

void TLevelRun::Frames(int count)
{
    int frame = 0;
    TAppSession::TLookRule rule(mApp, frame, count);
    for (; frame < count; ++frame)
        Step(kFrameMs);
}

bool TLevelRun::Tap(const char* name)
{
    if (!Find(name))
        return false;
    const TPoint at = CentreOf(name);
    mApp.Click(at.x, at.y);
    return true;
}

bool TLevelRun::StartAtTheMenu()
{
    if (!mApp.Launched())
        return false;
    // The default limit applies here: 900 frames of 16 ms, or 14.4 seconds of game time. The main
    // scene alone is not enough, the start scene must also be gone.
    const bool menu = FramesUntil([] {
        TWindow* window = Find("mainmenu");
        TMainMenu* menu = window ? window->GetCast<TMainMenu>() : nullptr;
        return menu && menu->GetMainScene() && !menu->GetStartScene();
    });
    if (!menu || !TSettings::GetInstance())
        return false;
    mStarted = true;
    TSettings::GetInstance()->CreateNewUser("p1");
    return true;
}

bool TLevelRun::StartAtTheMenuWithoutAProfile(const std::function<void()>& duringTheStartScene)
{
    if (!mApp.Launched())
        return false;
    const auto menu = [] {
        TWindow* window = Find("mainmenu");
        return window ? window->GetCast<TMainMenu>() : nullptr;
    };
    // The start scene a second in, so its pictures have come.
    if (!FramesUntil([&menu] {
            return menu() && menu()->GetStartScene() && !Find("startloader") &&
                   menu()->GetStartScene()->GetTime() > 1.0f;
        }))
        return false;
    // An empty function is skipped. mStarted is still false here, so frames the callback runs
    // through this object are made the same way as during loading.
    if (duringTheStartScene)
        duringTheStartScene();
    if (!FramesUntil([&menu] { return menu() && menu()->GetMainScene() && !menu()->GetStartScene(); }, 600) ||
        !TSettings::GetInstance())
        return false;
    mStarted = true;
    return true;
}

void TLevelRun::SelectLevel(unsigned level)
{
    TUserData* progress = TUserData::GetInstance();
    progress->SetHighLevelNum(level, false, false);
    progress->SetCurrLevelNum(level);
    // Three separate generators are seeded on each opening, before the caller's script command
    // runs, so what an earlier level drew does not change this one.
    TPlatform::GetInstance()->GetPlatformData()->GetRandom().Seed(kSeed);
    TGameRandom::Seed(kSeed);
    std::srand(kSeed);
}

void TLevelRun::OpenLevel(unsigned level)
{
    SelectLevel(level);
    RunScriptCommand("PrepareLoadGame()");
}

void TLevelRun::OpenLevelScreen(unsigned level)
{
    SelectLevel(level);
    // Load part 9 is the current level's own screen, whichever world it is in.
    RunScriptCommand("SetLoadPart(9) LuaLoader()");
}

void TLevelRun::OpenLoadPart(unsigned level, int part)
{
    SelectLevel(level);
    RunScriptCommand(("SetLoadPart(" + std::to_string(part) + ") LuaLoader()").c_str());
}

bool TLevelRun::StartFromThePanel(const TLevelScreens& screens)
{
    // The && chain fixes the order: the button is tapped only after the panel has finished coming
    // in. The waits are at most 120, 600 and 300 frames, about 1.9, 9.6 and 4.8 seconds, and the
    // first one to fail ends the chain with false.
    return FramesUntil(screens.levelBuilt, 120) &&
           FramesUntil([&screens] { return ShownPanel(screens.startPanel) != nullptr; }, 600) && Tap(screens.start) &&
           FramesUntil([&screens] { return Find(screens.gameLoop) != nullptr; }, 300);
}

int TLevelRun::Close()
{
    mApp.Close();
    if (!FramesUntil([this] { return mApp.Application().IsTerminated(); }, 120))
        return -1;
    return mApp.Application().GetExitStatus();
}

std::string TLevelRun::PlayFeed(const std::string& path)
{
    // The feed player is new for each call, so a pace or aim set by PlayFeedAsAPlayer does not
    // carry over to a later feed.
    TFeedRun feed(mTime);
    return feed.Play(mApp, path);
}

std::string TLevelRun::PlayFeedText(const std::string& text, const std::string& name)
{
    TFeedRun feed(mTime);
    return feed.PlayText(mApp, text, name);
}

std::string TLevelRun::PlayFeedAsAPlayer(const std::string& path, float pace, const std::string& endCondition)
{
    TFeedRun feed(mTime);
    feed.SetPace(pace);
    feed.SetAimAtPictures(true);
    feed.SetEndAfterLineWaitingFor(endCondition);
    return feed.Play(mApp, path);
}

std::filesystem::path CopyGameAssets(const TScratchResources& resources)
{
    const std::filesystem::path assets = std::filesystem::path(resources.Root()) / "assets";
    // Without an overwrite option the copy throws when a file is already there, so this can be
    // called once per scratch folder.
    std::filesystem::copy(std::filesystem::path(OX_TEST_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    return assets;
}

bool MainMenuReady()
{
    return Find("mainmenu") && !Find("startloader") && TResourceManager::GetInstance()->IsConfigLoaded();
}

TLRGameLoop* GameWindow()
{
    TWindow* window = InAnyModal("lr_gameloop");
    return window ? window->GetCast<TLRGameLoop>() : nullptr;
}

TPSGameLoop* PSGameWindow()
{
    TWindow* window = InAnyModal("ps_gameloop");
    return window ? window->GetCast<TPSGameLoop>() : nullptr;
}

TFlyingPanel* ShownPanel(const char* name)
{
    TWindow* window = Find(name);
    TFlyingPanel* panel = window ? window->GetCast<TFlyingPanel>() : nullptr;
    return panel && panel->GetState() == TFlyingPanel::kShown ? panel : nullptr;
}

int Saved(const std::string& key)
{
    // Needs the settings to exist, which both start methods check before they answer true.
    return TSettings::GetInstance()->GetPrefsDB()->GetInt(str(key.c_str()), -1);
}

int Lit(const std::vector<uint8_t>& frame, const TVec2& centre, int half)
{
    int lit = 0;
    // Both ends count, so half 2 looks at 5 by 5 pixels and answers 0 to 25. Pixels beyond the
    // frame's edge are skipped, which lowers the highest possible count near a border.
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < TAppSession::kWidth && y < TAppSession::kHeight &&
                TAppSession::Rgb(frame, x, y) != 0)
                ++lit;
    return lit;
}

TLRSource* FirstSource(const TLRLevel& level)
{
    for (TLRObject* object : level.GetObjects())
        if (object->GetObjectID() == kObjSource)
            return static_cast<TLRSource*>(object);
    return nullptr;
}

TPoint Inside(const TLRObject& object)
{
    // The touch polygon is relative to the object's position. At position (100, 200) with a box
    // from -20 to 40 across and -30 to 10 down, the answer is (110, 190).
    const TFRect box = object.GetTouchPolygon().GetBoundingBox();
    return TPoint(int(object.GetPosition().x + (box.left + box.right) / 2),
                  int(object.GetPosition().y + (box.top + box.bottom) / 2));
}

} // namespace VT51::Testing
