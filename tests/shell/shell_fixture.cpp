/*
 * Runs the application inside a test, with recording routines standing in for the game's, and
 * turns what they record into text to compare. Launch registers the routines and builds the
 * application; Tick then moves the test's clock and runs one pass of it. The push helpers queue an
 * SDL event and tick once, so its effects can be checked when they return. The routines write to
 * the global gLog, which SetUp empties before each test.
 */
#include "shell/shell_fixture.h"

#include <SDL2/SDL.h>

#include "ox/handheld.h"
#include "ox/loader.h"
#include "ox/oxentry.h"
#include "ox/platform.h"
#include "ox/touch.h"
#include "sdl/app_delegate.h"
#include "sdl/application.h"
#include "sdl/gl_view.h"
#include "sdl/gl_view_controller.h"

namespace VT51::Testing {

TGameLog gLog;

// Only a match at the very start counts: "shutdown" finds "shutdown with platform". Calls stay in
// the order they were made, and no match gives an empty list.
std::vector<std::string> TGameLog::Matching(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}

namespace {

bool RecordInit(const str& commandLine)
{
    gLog.calls.push_back(std::string("init ") + commandLine.get_utf8());
    return gLog.initResult;
}

bool RecordEvent(const TEvent& event)
{
    // Logged before the touches are converted, so a touch list stands ahead of the mouse events it
    // gives rise to.
    gLog.events.push_back(event);
    std::string text = "event " + std::to_string(event.type) + ":" + std::to_string(event.message);
    gLog.calls.push_back(text);
    if (event.type == TEvent::kTouches && gLog.touchesToMouse && event.touches)
        return TTouchToMouse::GetInstance()->ProcessTouches(*event.touches);
    return true;
}

void RecordDraw()
{
    gLog.calls.push_back("draw");
    if (gLog.drawing)
        gLog.drawing();
}

void RecordUpdate(float seconds)
{
    gLog.calls.push_back("update");
    gLog.steps.push_back(seconds);
    // The step just added makes the size this update's number, counted from 1: with exitFromUpdate
    // 2 the second update asks for the exit. Zero never does.
    if (gLog.exitFromUpdate > 0 && int(gLog.steps.size()) == gLog.exitFromUpdate)
        TPlatform::GetInstance()->Exit(gLog.exitStatus);
}

void RecordShutdown()
{
    // The engine is still whole while the game saves its progress.
    gLog.calls.push_back(TPlatform::GetInstance() ? "shutdown with platform" : "shutdown without platform");
    const TLoader* loader = TLoader::GetInstance();
    // Without a loader this is false, so true proves both that one existed and that it had been
    // asked to stop.
    gLog.loaderStoppingAtExit = loader && loader->ExitRequested();
}

} // namespace

void ShellTest::SetUp()
{
    gLog = TGameLog();
    ResetTouchClock();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void ShellTest::TearDown()
{
    if (mApplication && !mApplication->IsTerminated())
        mApplication->Terminate(0);
    // The application holds a plain pointer to the delegate, so it goes first.
    mApplication.reset();
    mDelegate.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The adapter is process-wide: a finger a test left down must not leak into the next.
    TOxVectorList<TEvent::TTouchInfo> none;
    TTouchToMouse::GetInstance()->ProcessTouches(none);
}

void ShellTest::Launch(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    oxSetGameRoutines(int(argv.size()), argv.data(), RecordInit, RecordEvent, RecordDraw, RecordUpdate, RecordShutdown,
                      false);
    mDelegate = std::make_unique<TAppDelegate>();
    mApplication = std::make_unique<TApplication>(mDelegate.get());
    ASSERT_TRUE(mApplication->Launch());
    ASSERT_NE(TGLView::GetInstance(), nullptr) << "no OpenGL ES 1.1 context on this machine";
}

void ShellTest::Tick(uint32_t advanceMs)
{
    // The clock moves before the pass, so a frame run in this tick already measures the advance.
    mTime.Advance(advanceMs);
    mApplication->Tick();
}

// The first tick creates the platform object; the second calls the init routine and normally runs
// the first frame, so one "update" is already logged afterwards.
void ShellTest::StartUp()
{
    Tick();
    Tick();
}

void ShellTest::StartWithLogicalScreen()
{
    Launch();
    StartUp();
    TPlatform::TDisplayMode mode;
    mode.width = 1024;
    mode.height = 768;
    mode.fullscreen = false; // a window the test sizes
    THandheldPlatform::GetInstance()->SetDisplay(THandheldPlatform::TDisplayMode(
        mode, THandheldPlatform::TDisplayMode::kScaleUniform, THandheldPlatform::TDisplayMode::kLandscape));
}

void ShellTest::Push(SDL_Event event, uint32_t advanceMs)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
    Tick(advanceMs);
}

void ShellTest::PushWindowEvent(uint8_t windowEvent)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    Push(event);
}

void ShellTest::PushMouse(uint32_t type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, and a motion keeps its position in a different member from a button.
    // Motions carry the left button as held, which makes them drags.
    if (type == SDL_MOUSEMOTION)
    {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    }
    else
    {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    Push(event);
}

// Positions are fractions of the window, not pixels: 0.75, 0.5 reaches the game as 768,384 on the
// 1024 x 768 logical screen.
void ShellTest::PushFinger(uint32_t type, int64_t finger, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
}

std::vector<std::string> ShellTest::MouseEvents() const
{
    std::vector<std::string> found;
    for (const TEvent& event : gLog.events)
    {
        const char* name = event.type == TEvent::kMouseDown   ? "down"
                           : event.type == TEvent::kMouseUp   ? "up"
                           : event.type == TEvent::kMouseMove ? "move"
                                                              : nullptr;
        if (name)
            found.push_back(std::string(name) + " " + std::to_string(event.point.x) + "," +
                            std::to_string(event.point.y));
    }
    return found;
}

// Each entry is the event's type number and its message: a typed "a" gives 7:97, 9:97, 8:97 for
// key-down, character and key-up.
std::vector<std::string> ShellTest::KeyEvents() const
{
    std::vector<std::string> found;
    for (const TEvent& event : gLog.events)
        if (event.type == TEvent::kKeyDown || event.type == TEvent::kChar || event.type == TEvent::kKeyUp)
            found.push_back(std::to_string(event.type) + ":" + std::to_string(event.message));
    return found;
}

} // namespace VT51::Testing
