/*
 * Runs openbox as a child process and polls the X server until the window manager selection has an
 * owner, the child exits or the time runs out. The destructor ends whatever child is left.
 */
#include "window_manager_process.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "xvfb_server.h"

namespace VT51::Testing {

namespace {

// A loaded machine may take a while to start it.
constexpr auto kStartTimeout = std::chrono::seconds(30);

// True once a window manager owns screen 0's manager selection.
bool ScreenIsManaged(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    const bool managed = XGetSelectionOwner(connection, XInternAtom(connection, "WM_S0", False)) != None;
    XCloseDisplay(connection);
    return managed;
}

} // namespace

TWindowManagerProcess::TWindowManagerProcess(const std::string& display)
{
    if (display.empty())
        return;
    mPid = fork();
    if (mPid == 0)
    {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        // Reached only when exec fails; the parent's waitpid then sees the exit and stops waiting
        // early.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // A failed fork leaves -1 here, which skips the wait. On a timeout mPid stays set, so the
    // destructor still stops the child.
    while (mPid > 0 && std::chrono::steady_clock::now() < deadline)
    {
        if (ScreenIsManaged(display))
        {
            mRunning = true;
            return;
        }
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) == mPid)
        {
            // The child is already reaped, so its pid must not be signalled later; EndChildProcess
            // ignores -1.
            mPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TWindowManagerProcess::~TWindowManagerProcess()
{
    EndChildProcess(mPid);
}

} // namespace VT51::Testing
