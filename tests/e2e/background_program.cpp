#include "background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace VT51::Testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);

// The process and every process below it (the program runs under the time limit's process).
void SignalTree(pid_t pid, int signal)
{
    kill(pid, signal);
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    while (children >> child)
        SignalTree(child, signal);
}

} // namespace

TBackgroundProgram::TBackgroundProgram(const TSampleFolder& folder, const std::string& environment, int seconds,
                                       const TStartPlace& place, const std::string& outputName)
    : mOutputPath((folder.Root() / outputName).string())
{
    const std::string command = ProgramCommand(folder, environment, seconds, place);
    // Emptied before the program starts: what an earlier run wrote there must not be read as its.
    std::ofstream(mOutputPath, std::ios::trunc);
    mPid = fork();
    if (mPid == 0)
    {
        const int output = open(mOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

TBackgroundProgram::~TBackgroundProgram()
{
    Stop();
}

bool TBackgroundProgram::IsRunning()
{
    if (mPid <= 0)
        return false;
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) != mPid)
        return true;
    mPid = -1;
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    return false;
}

std::string TBackgroundProgram::Output() const
{
    std::ifstream output(mOutputPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
}

bool TBackgroundProgram::WaitForOutput(const std::string& text, int seconds, const std::string& giveUpOn)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;)
    {
        // Read before asking whether it runs: what it wrote just before it ended counts.
        const bool running = IsRunning();
        const std::string output = Output();
        if (output.find(text) != std::string::npos)
            return true;
        if (!giveUpOn.empty() && output.find(giveUpOn) != std::string::npos)
            return false;
        if (!running || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool TBackgroundProgram::WaitForExit(int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (IsRunning())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

TProgramRun TBackgroundProgram::Stop()
{
    return End(SIGTERM);
}

TProgramRun TBackgroundProgram::Kill()
{
    return End(SIGKILL);
}

TProgramRun TBackgroundProgram::End(int signal)
{
    if (IsRunning())
    {
        // The timer the command ends in leads a process group of its own with the program; a
        // kill reaches both (the timer would not hand it on).
        if (signal == SIGKILL)
            kill(-mPid, SIGKILL);
        kill(mPid, signal);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
    TProgramRun run;
    run.status = mStatus;
    run.output = Output();
    return run;
}

void TBackgroundProgram::Stall(bool stalled)
{
    if (IsRunning())
        SignalTree(mPid, stalled ? SIGSTOP : SIGCONT);
}

} // namespace VT51::Testing
