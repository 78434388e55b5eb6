// A virtual X server of the test's own: started on a display number that is free (the server
// picks it), stopped by the destructor.
#pragma once

#include <sys/types.h>

#include <string>

namespace VT51::Testing {

// Asks a child process to end (SIGTERM) and waits for it.
void EndChildProcess(pid_t pid);

class TXvfbServer
{
public:
    // Starts the server with one screen of the size (24-bit colour) and waits until it accepts
    // clients; Display() is empty when it could not be started.
    TXvfbServer(int width, int height);
    ~TXvfbServer();
    TXvfbServer(const TXvfbServer&) = delete;
    TXvfbServer& operator=(const TXvfbServer&) = delete;

    // ":<number>", or empty.
    const std::string& Display() const { return mDisplay; }

private:
    pid_t mPid = -1;
    std::string mDisplay;
};

} // namespace VT51::Testing
