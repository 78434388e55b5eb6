// The real program running beside the test (ProgramCommand), for tests that look at it while
// it runs. A test waits for what the program writes or for its end, each within a time limit on
// the wall clock that a slow or busy machine stays well inside; a program still running at the
// end is stopped as the system stops a program (a termination signal).
#pragma once

#include <sys/types.h>

#include <string>

#include "sample_folder.h"

namespace VT51::Testing {

class TBackgroundProgram
{
public:
    TBackgroundProgram(const TSampleFolder& folder, const std::string& environment, int seconds = 120,
                       const TStartPlace& place = TStartPlace());
    // Stops the program when it still runs.
    ~TBackgroundProgram();
    TBackgroundProgram(const TBackgroundProgram&) = delete;
    TBackgroundProgram& operator=(const TBackgroundProgram&) = delete;

    bool IsRunning();
    // What the program has written so far (standard output and error).
    std::string Output() const;
    // Waits until the output holds the text; false when the program ended, the output showed
    // `giveUpOn` (when not empty) or the seconds passed first.
    bool WaitForOutput(const std::string& text, int seconds, const std::string& giveUpOn = std::string());
    // Waits until the program has ended; false when the seconds passed first.
    bool WaitForExit(int seconds);
    // Sends the termination signal unless the program has ended, waits for it and answers its
    // status and output.
    TProgramRun Stop();
    // The process the command runs in (`timeout`, whose child is the program); -1 once it ended.
    pid_t Pid() const { return mPid; }

private:
    std::string mOutputPath;
    pid_t mPid = -1;
    int mStatus = -1000;
};

} // namespace VT51::Testing
