// The real program running beside the test (ProgramCommand), for tests that look at it while
// it runs; stopped as the system stops a program (a termination signal).
#pragma once

#include <sys/types.h>

#include <string>

#include "sample_folder.h"

namespace VT51::Testing {

class TBackgroundProgram
{
public:
    TBackgroundProgram(const TSampleFolder& folder, const std::string& environment, int seconds = 120);
    // Stops the program when it still runs.
    ~TBackgroundProgram();
    TBackgroundProgram(const TBackgroundProgram&) = delete;
    TBackgroundProgram& operator=(const TBackgroundProgram&) = delete;

    bool IsRunning();
    // Sends the termination signal unless the program has ended, waits for it and answers its
    // status and output.
    TProgramRun Stop();

private:
    std::string mOutputPath;
    pid_t mPid = -1;
    int mStatus = -1000;
};

} // namespace VT51::Testing
