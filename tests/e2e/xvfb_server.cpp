#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

namespace VT51::Testing {

namespace {

// A loaded machine may take a while to start the server.
constexpr int kStartTimeoutMs = 30000;

} // namespace

TXvfbServer::TXvfbServer(int width, int height)
{
    // The server writes the display number it took, once it accepts clients, to the pipe.
    // "-noreset": by default the server resets when its last client leaves, and refuses
    // connections while it does; the test's window grabs come and go before the program
    // connects, so a reset could refuse the program's display.
    int ready[2];
    if (pipe(ready) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string readyFd = std::to_string(ready[1]);
    mPid = fork();
    if (mPid == 0)
    {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (mPid > 0 && poll(&wait, 1, kStartTimeoutMs) == 1 && read(ready[0], &c, 1) == 1 &&
           std::isdigit(static_cast<unsigned char>(c)))
        number += c;
    close(ready[0]);
    if (!number.empty() && c == '\n')
        mDisplay = ":" + number;
}

void EndChildProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

TXvfbServer::~TXvfbServer()
{
    EndChildProcess(mPid);
}

} // namespace VT51::Testing
