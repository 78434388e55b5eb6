// Crash-safety tests: a child process writes in a loop and reports each completed write
// through a pipe; the test kills it (SIGKILL) at a random moment and then reopens the data.
#pragma once

#include <functional>
#include <random>

struct TKilledWriterRun
{
    bool started = false; // the child reported its first completed write
    bool killed = false;  // the child ended by the kill, not on its own
    int confirmed = 0;    // the highest count the child reported
};

// Forks a child that runs writer(reportFd) (it writes ints to reportFd and never returns; it
// ends with _exit). Waits for its first report, sleeps up to maxDelayMicros, kills it and
// collects every count it reported.
TKilledWriterRun RunAndKillWriter(const std::function<void(int reportFd)>& writer, std::mt19937& random,
                                  int maxDelayMicros);
