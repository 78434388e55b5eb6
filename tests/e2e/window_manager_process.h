// A real window manager (openbox) on a test's X server: it frames the program's window with a
// title bar and carries out a close request sent to the root window (_NET_CLOSE_WINDOW) by
// sending the window WM_DELETE_WINDOW, as a title bar's close button does. Stopped by the
// destructor.
#pragma once

#include <sys/types.h>

#include <string>

namespace VT51::Testing {

class TWindowManagerProcess
{
public:
    // Starts it on the display and waits until it manages the screen; Running() is false when it
    // could not be started (scripts/install-deps installs it).
    explicit TWindowManagerProcess(const std::string& display);
    ~TWindowManagerProcess();
    TWindowManagerProcess(const TWindowManagerProcess&) = delete;
    TWindowManagerProcess& operator=(const TWindowManagerProcess&) = delete;

    bool Running() const { return mRunning; }

private:
    pid_t mPid = -1;
    bool mRunning = false;
};

} // namespace VT51::Testing
