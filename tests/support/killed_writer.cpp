/*
 * Forks a child that reports its progress counts through a pipe, kills it after a random delay and
 * drains the pipe to find the highest count reported.
 */
#include "support/killed_writer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

TKilledWriterRun RunAndKillWriter(const std::function<void(int reportFd)>& writer, std::mt19937& random,
                                  int maxDelayMicros)
{
    TKilledWriterRun run;
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (child == 0)
    {
        close(fds[0]);
        writer(fds[1]);
        _exit(3); // a writer that returns is a broken test, not a crash
    }
    // While the parent still held this write end, the draining loop below would never see end of
    // file and would block.
    close(fds[1]);

    int reported = 0;
    run.started = read(fds[0], &reported, sizeof(reported)) == ssize_t(sizeof(reported));
    // maxDelayMicros must be above 0, as it is the divisor; the delay stays below it.
    if (run.started)
        std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelayMicros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.confirmed = run.started ? reported : 0;
    while (read(fds[0], &reported, sizeof(reported)) == ssize_t(sizeof(reported)))
        run.confirmed = std::max(run.confirmed, reported);
    close(fds[0]);
    return run;
}
