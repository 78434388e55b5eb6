#include "background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace VT51::Testing {

TBackgroundProgram::TBackgroundProgram(const TSampleFolder& folder, const std::string& environment, int seconds)
    : mOutputPath((folder.Root() / "program-output.txt").string())
{
    const std::string command = ProgramCommand(folder, environment, seconds);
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
    if (mPid <= 0) return false;
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) != mPid) return true;
    mPid = -1;
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    return false;
}

TProgramRun TBackgroundProgram::Stop()
{
    if (IsRunning())
    {
        kill(mPid, SIGTERM);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
    TProgramRun run;
    run.status = mStatus;
    std::ifstream output(mOutputPath, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    return run;
}

} // namespace VT51::Testing
