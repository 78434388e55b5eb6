#include "sdl/application.h"

#include <algorithm>

#include "core/render/device_turn.h"
#include "ox/event.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/str.h"
#include "posix/allocator_tuning.h"
#include "sdl/app_delegate.h"
#include "sdl/gl_driver.h"
#include "sdl/gl_view.h"
#include "sdl/gl_view_controller.h"
#include "sdl/keyboard_controller.h"

namespace VT51 {

TApplication* TApplication::sInstance = nullptr;

TApplication::TApplication(TAppDelegate* delegate) : mDelegate(delegate)
{
    sInstance = this;
}

TApplication::~TApplication()
{
    if (sInstance == this)
        sInstance = nullptr;
}

bool TApplication::Launch()
{
    // Each kind of input arrives once: fingers as fingers, the mouse as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    ChooseEglForEsContexts();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        oxWriteDbg(str::getFormatted("The application cannot start its video: %s", SDL_GetError()));
        return false;
    }
    // The GL driver stays loaded until SDL shuts down, not just while a window exists. It is
    // loaded before the ES attributes are set: EGL makes ES contexts either way, and loading the
    // ES library here made the leak checker's thread tracer crash at exit.
    static const bool sDriverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)sDriverLoaded;
    TInputClock::Enable();
    mLaunched = true;
    mDelegate->ApplicationDidFinishLaunching();
    // A platform activates a launched application; a window system may add focus events later.
    BecomeActive();
    return true;
}

void TApplication::Tick()
{
    // The frame drawn here, its buffer swap included, and everything else this pass does with
    // the device keep the loader thread's context off the driver.
    const TMainThreadTurn turn;
    SDL_Event event;
    mInputClock.LearnFromQueue(SDL_GetTicks());
    while (!mTerminated && SDL_PollEvent(&event))
        HandleEvent(event);
    if (!mTerminated)
        RunDueCalls();
}

int TApplication::Run()
{
    while (!mTerminated)
    {
        Tick();
        if (mTerminated)
            break;
        int waitMs = 100;
        const uint32_t now = oxGetMsSinceStart();
        for (const TDelayedCall& call : mDelayedCalls)
            waitMs = std::min(waitMs, std::max(0, int(int32_t(call.due - now))));
        if (waitMs > 0)
            SDL_WaitEventTimeout(nullptr, waitMs);
    }
    return mExitStatus;
}

int TApplication::Main(int, char**, TAppDelegate* delegate)
{
    KeepFreedMemoryForReuse();
    int status = 1;
    {
        TApplication application(delegate);
        if (application.Launch())
            status = application.Run();
    }
    SDL_Quit();
    return status;
}

void TApplication::PerformAfterDelay(void (*fn)(void*), void* target, double seconds)
{
    const uint32_t delayMs = uint32_t(std::max(0.0, seconds) * 1000.0 + 0.5);
    mDelayedCalls.push_back(TDelayedCall{oxGetMsSinceStart() + std::max<uint32_t>(delayMs, 1), fn, target});
}

void TApplication::CancelDelayedCalls(void* target)
{
    mDelayedCalls.erase(std::remove_if(mDelayedCalls.begin(), mDelayedCalls.end(),
                                       [target](const TDelayedCall& call) { return call.target == target; }),
                        mDelayedCalls.end());
}

void TApplication::RunDueCalls()
{
    // Calls armed while these run wait for a later pass.
    const uint32_t now = oxGetMsSinceStart();
    // Taken out while the calls run: a call that runs the due calls again (a nested loop)
    // starts from an empty list of its own.
    std::vector<TDelayedCall> due;
    due.swap(mDueCalls);
    due.clear();
    for (auto it = mDelayedCalls.begin(); it != mDelayedCalls.end();)
    {
        if (int32_t(it->due - now) <= 0)
        {
            due.push_back(*it);
            it = mDelayedCalls.erase(it);
        }
        else
            ++it;
    }
    for (const TDelayedCall& call : due)
    {
        if (mTerminated)
            break;
        call.fn(call.target);
    }
    due.clear();
    if (due.capacity() > mDueCalls.capacity())
        due.swap(mDueCalls);
}

void TApplication::Terminate(int status)
{
    if (mTerminated)
        return;
    mTerminated = true;
    mExitStatus = status;
    mDelayedCalls.clear();
    mDelegate->ApplicationWillTerminate();
    mDelayedCalls.clear();
}

void TApplication::BecomeActive()
{
    if (mActive)
        return;
    mActive = true;
    mDelegate->ApplicationDidBecomeActive();
}

void TApplication::ResignActive()
{
    if (!mActive)
        return;
    mActive = false;
    // The view loses the touch it followed: the game releases it through the resignation.
    mTouchDown = false;
    mDelegate->ApplicationWillResignActive();
}

namespace {

bool IsMainWindow(uint32_t windowId)
{
    TGLView* view = TGLView::GetInstance();
    return view && windowId == SDL_GetWindowID(view->GetWindow());
}

// The logical point of a window position. A press must land on the logical screen (false in
// its borders); the later positions of a press stay on the screen's edge, where a finger on a
// handheld's screen would be.
bool ToLogical(TPlatformTouch::EPhase phase, float windowX, float windowY, float& x, float& y)
{
    TGLView* view = TGLView::GetInstance();
    if (!view)
        return false;
    if (view->WindowToView(windowX, windowY, x, y))
        return true;
    if (phase == TPlatformTouch::kBegan)
        return false;
    view->ClampToBounds(x, y);
    return true;
}

void Deliver(TPlatformTouch::EPhase phase, uint32_t id, float x, float y, uint32_t timestampMs)
{
    TGLViewController* controller = TGLViewController::GetInstance();
    if (!controller)
        return;
    TPlatformTouch touch;
    touch.id = id;
    touch.phase = phase;
    touch.x = x;
    touch.y = y;
    touch.timestamp = timestampMs / 1000.0;
    const std::vector<TPlatformTouch> touches{touch};
    switch (phase)
    {
    case TPlatformTouch::kBegan: controller->TouchesBegan(touches); break;
    case TPlatformTouch::kMoved:
    case TPlatformTouch::kStationary: controller->TouchesMoved(touches); break;
    case TPlatformTouch::kEnded: controller->TouchesEnded(touches); break;
    case TPlatformTouch::kCancelled: controller->TouchesCancelled(touches); break;
    }
}

// A right-button click is the extended mouse event 1, at the logical point under the pointer;
// one in a border of the logical screen reaches nothing.
void SendRightClick(float windowX, float windowY)
{
    constexpr uint32_t kRightClick = 1;
    TPlatform* platform = TPlatform::GetInstance();
    TPlatformData* data = platform ? platform->GetPlatformData() : nullptr;
    float x = 0, y = 0;
    if (!data || !ToLogical(TPlatformTouch::kBegan, windowX, windowY, x, y))
        return;
    data->SendEvent(MakeTEvent(TEvent::kExtendedMouse, kRightClick, TPoint(int(x), int(y)), 0));
}

} // namespace

void TApplication::HandleEvent(const SDL_Event& event)
{
    mInputClock.Observe(event, SDL_GetTicks());
    switch (event.type)
    {
    case SDL_QUIT:
        oxWriteDbg(kQuitLine);
        Terminate(0);
        break;
    case SDL_APP_LOWMEMORY: mDelegate->ApplicationDidReceiveMemoryWarning(); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: BecomeActive(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: ResignActive(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (TGLView* view = TGLView::GetInstance())
                view->WindowResized();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // The main window's close box (or a window manager's close): SDL turns it into a
            // quit only when no other window is left, and the loader thread keeps a hidden one.
            if (IsMainWindow(event.window.windowID))
            {
                oxWriteDbg(kWindowCloseLine);
                Terminate(0);
            }
            break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: HandleFinger(event); break;
    case SDL_TEXTINPUT:
    case SDL_KEYDOWN: HandleKey(event); break;
    default: break;
    }
}

void TApplication::Track(TPlatformTouch::EPhase phase, float windowX, float windowY, uint32_t timestampMs)
{
    float x = 0, y = 0;
    const bool onScreen = ToLogical(phase, windowX, windowY, x, y);
    if (phase == TPlatformTouch::kEnded)
        mTouchDown = false;
    if (!onScreen)
        return;
    if (phase == TPlatformTouch::kBegan)
        mTouchDown = true;
    Deliver(phase, mTouchId, x, y, timestampMs);
}

void TApplication::HandleMouse(const SDL_Event& event)
{
    if (event.type == SDL_MOUSEMOTION)
    {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mTouchDown || !mTouchIsMouse)
            return;
        Track(TPlatformTouch::kMoved, float(event.motion.x), float(event.motion.y), event.motion.timestamp);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID)
        return;
    if (event.button.button == SDL_BUTTON_RIGHT)
    {
        if (event.type == SDL_MOUSEBUTTONDOWN)
            SendRightClick(float(event.button.x), float(event.button.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT)
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN)
    {
        if (mTouchDown)
            return;
        mTouchIsMouse = true;
        mTouchId = kMouseTouchId;
        Track(TPlatformTouch::kBegan, float(event.button.x), float(event.button.y), mInputClock.ButtonTime(event));
    }
    else if (mTouchDown && mTouchIsMouse)
        Track(TPlatformTouch::kEnded, float(event.button.x), float(event.button.y), mInputClock.ButtonTime(event));
}

void TApplication::HandleFinger(const SDL_Event& event)
{
    // Finger positions are fractions of the window.
    int width = 0, height = 0;
    if (TGLView* view = TGLView::GetInstance())
        SDL_GetWindowSize(view->GetWindow(), &width, &height);
    const float x = event.tfinger.x * float(width);
    const float y = event.tfinger.y * float(height);
    const uint32_t time = event.tfinger.timestamp;

    if (event.type == SDL_FINGERDOWN)
    {
        if (mTouchDown)
            return;
        mTouchIsMouse = false;
        mFinger = event.tfinger.fingerId;
        mTouchId = mNextTouchId;
        Track(TPlatformTouch::kBegan, x, y, time);
        if (!mTouchDown)
            return; // a press in a border
        // 0 means "no finger"; the mouse and the release id are taken.
        if (++mNextTouchId == 0xDADABABA || mNextTouchId < 2)
            mNextTouchId = 2;
        return;
    }
    if (!mTouchDown || mTouchIsMouse || event.tfinger.fingerId != mFinger)
        return;
    Track(event.type == SDL_FINGERMOTION ? TPlatformTouch::kMoved : TPlatformTouch::kEnded, x, y, time);
}

void TApplication::HandleKey(const SDL_Event& event)
{
    TGLView* view = TGLView::GetInstance();
    if (!view)
        return;
    // Escape (pause, back, a dialog's cancel) and Enter (a dialog's default button) reach the
    // game whether text is being typed or not; the other keys edit text. A desktop keyboard has
    // no Done key to put away: Enter leaves a text entry the keyboard, so a name a dialog refused
    // can be typed on.
    if (event.type == SDL_KEYDOWN)
    {
        switch (event.key.keysym.sym)
        {
        case SDLK_ESCAPE: TKeyboardController::SendKey(TEvent::kEscape); return;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: TKeyboardController::SendKey(TEvent::kEnter); return;
        default: break;
        }
    }
    if (!view->GetKeyboard().firstResponder)
        return;
    if (event.type == SDL_TEXTINPUT)
    {
        TKeyboardController::ShouldChangeCharacters(str(event.text.text));
        return;
    }
    if (event.key.keysym.sym == SDLK_BACKSPACE)
        TKeyboardController::ShouldChangeCharacters(str());
}

} // namespace VT51
