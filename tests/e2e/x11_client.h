// A client of a test's X server that acts on the program's window as a window manager and a
// player do: it finds the window by its title, resizes it, clicks and types into it through the
// server's test extension (a real pointer and keyboard) and asks it to close with the
// WM_DELETE_WINDOW message that a title bar's close button or Alt+F4 sends.
#pragma once

#include <string>

#include "background_program.h"

struct _XDisplay;

namespace VT51::Testing {

class TX11Client
{
public:
    using TWindowId = unsigned long;

    explicit TX11Client(const std::string& display);
    ~TX11Client();
    TX11Client(const TX11Client&) = delete;
    TX11Client& operator=(const TX11Client&) = delete;

    bool Connected() const { return mDisplay != nullptr; }

    // The mapped window with the title; 0 while there is none.
    TWindowId FindWindow(const std::string& title);
    // The window's size as the server has it; false when it has no such window.
    bool Size(TWindowId window, int& width, int& height);
    // Moves the window to the display's top left corner, where all of it shows, and sizes it.
    void Place(TWindowId window, int width, int height);
    // A left-button click at a point of the window, pressed and let go at a human pace.
    void Click(TWindowId window, int x, int y);
    // A left-button double click at a point of the window: two clicks whose presses are the
    // milliseconds apart, each button held a little while, as a quick hand makes them.
    void DoubleClick(TWindowId window, int x, int y, int pressesApartMs);
    // A key of the keyboard pressed and let go at a human pace, by its X key name ("Escape",
    // "Return", "KP_Enter", "a"), into the window, which gets the keyboard first.
    void Key(TWindowId window, const std::string& name);
    // Each character of the text (lower-case letters and digits) as a key.
    void Type(TWindowId window, const std::string& text);
    // The window manager's close request.
    void RequestClose(TWindowId window);
    // Asks the window manager running on the server to close the window (_NET_CLOSE_WINDOW to
    // the root window): it sends the window its close request itself.
    void AskWindowManagerToClose(TWindowId window);

private:
    _XDisplay* mDisplay = nullptr;
};

// The environment assignments that show the program on the X server instead of headless.
std::string OnXServer(const std::string& display);

// The end of a program whose window was asked to close.
struct TClosedRun
{
    TProgramRun run;
    bool windowFound = false; // the window showed, and the close request went to it
    bool endedInTime = false; // the program ended by itself within the time given
};

// Waits for the window with the title and sends it the window manager's close request, then
// waits for the program to end; a program still running after the seconds is stopped.
TClosedRun CloseByTheWindow(TBackgroundProgram& program, const std::string& display, const std::string& title,
                            int seconds);

} // namespace VT51::Testing
