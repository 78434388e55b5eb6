#include "x11_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace VT51::Testing {

namespace {

// A 32-bit client message about the window, of the type and with its first two values, sent to
// the target (the window itself, or the root window for the window manager).
void SendClientMessage(Display* display, Window target, Window window, const char* type, long first, long second,
                       long mask)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, target, False, mask, &event);
    XSync(display, False);
}

constexpr auto kHumanPace = std::chrono::milliseconds(120);
// How long a quick hand holds the button down in each click of a double click.
constexpr auto kQuickHold = std::chrono::milliseconds(40);

bool HasTitle(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

bool IsMapped(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Depth first below the window; a window manager puts the program's window inside a frame.
Window FindBelow(Display* display, Window parent, const std::string& title)
{
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        if (HasTitle(display, children[i], title) && IsMapped(display, children[i]))
            found = children[i];
        else
            found = FindBelow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

TX11Client::TX11Client(const std::string& display) : mDisplay(XOpenDisplay(display.c_str())) {}

TX11Client::~TX11Client()
{
    if (mDisplay)
        XCloseDisplay(mDisplay);
}

TX11Client::TWindowId TX11Client::FindWindow(const std::string& title)
{
    if (!mDisplay)
        return 0;
    return FindBelow(mDisplay, DefaultRootWindow(mDisplay), title);
}

bool TX11Client::Size(TWindowId window, int& width, int& height)
{
    XWindowAttributes attributes{};
    if (!mDisplay || !XGetWindowAttributes(mDisplay, window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

void TX11Client::Place(TWindowId window, int width, int height)
{
    if (!mDisplay)
        return;
    XMoveResizeWindow(mDisplay, window, 0, 0, unsigned(width), unsigned(height));
    XSync(mDisplay, False);
}

void TX11Client::Click(TWindowId window, int x, int y)
{
    if (!mDisplay)
        return;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(kHumanPace);
    XTestFakeButtonEvent(mDisplay, Button1, True, CurrentTime);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(kHumanPace);
    XTestFakeButtonEvent(mDisplay, Button1, False, CurrentTime);
    XSync(mDisplay, False);
}

void TX11Client::DoubleClick(TWindowId window, int x, int y, int pressesApartMs)
{
    if (!mDisplay)
        return;
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(kHumanPace);
    // The server itself spaces the four events (each waits its delay after the one before), and
    // stamps each as it makes it: a test process or server that a busy machine lets run late
    // between them would otherwise stamp a quick double click far apart, as a player's hand
    // never makes it.
    const unsigned long hold = std::min<unsigned long>(kQuickHold.count(), unsigned(pressesApartMs) / 2);
    XTestFakeButtonEvent(mDisplay, Button1, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, Button1, False, hold);
    XTestFakeButtonEvent(mDisplay, Button1, True, unsigned(pressesApartMs) - hold);
    XTestFakeButtonEvent(mDisplay, Button1, False, hold);
    XSync(mDisplay, False);
}

void TX11Client::Key(TWindowId window, const std::string& name)
{
    if (!mDisplay)
        return;
    const KeyCode code = XKeysymToKeycode(mDisplay, XStringToKeysym(name.c_str()));
    if (code == 0)
        return;
    // Without a window manager nothing gives the window the keyboard; a player's click would.
    XSetInputFocus(mDisplay, window, RevertToParent, CurrentTime);
    XSync(mDisplay, False);
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(kHumanPace);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    XSync(mDisplay, False);
    std::this_thread::sleep_for(kHumanPace);
}

void TX11Client::Type(TWindowId window, const std::string& text)
{
    for (const char c : text)
        Key(window, std::string(1, c));
}

void TX11Client::RequestClose(TWindowId window)
{
    if (!mDisplay)
        return;
    SendClientMessage(mDisplay, window, window, "WM_PROTOCOLS", long(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False)),
                      CurrentTime, NoEventMask);
}

void TX11Client::AskWindowManagerToClose(TWindowId window)
{
    if (!mDisplay)
        return;
    // Sent for a user's tool (source 2), as a title bar's button is.
    SendClientMessage(mDisplay, DefaultRootWindow(mDisplay), window, "_NET_CLOSE_WINDOW", CurrentTime, 2,
                      SubstructureRedirectMask | SubstructureNotifyMask);
}

std::string OnXServer(const std::string& display)
{
    return "SDL_VIDEODRIVER=x11 DISPLAY=" + display;
}

TClosedRun CloseByTheWindow(TBackgroundProgram& program, const std::string& display, const std::string& title,
                            int seconds)
{
    TClosedRun closed;
    TX11Client client(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!closed.windowFound && program.IsRunning() && std::chrono::steady_clock::now() < deadline)
    {
        if (const TX11Client::TWindowId window = client.FindWindow(title))
        {
            client.RequestClose(window);
            closed.windowFound = true;
        }
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    closed.endedInTime = closed.windowFound && program.WaitForExit(int(std::max<long>(1, left.count())));
    closed.run = program.Stop();
    return closed;
}

} // namespace VT51::Testing
