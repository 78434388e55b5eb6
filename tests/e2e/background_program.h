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
    // Its output goes to a file of the folder's root, by default "program-output.txt" (two
    // programs running at once need a file each).
    TBackgroundProgram(const TSampleFolder& folder, const std::string& environment, int seconds = 120,
                       const TStartPlace& place = TStartPlace(), const std::string& outputName = "program-output.txt");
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
    // Ends the program at once (a kill signal to it and its timer), as a crash or a power cut
    // ends it, and waits for it.
    TProgramRun Kill();
    // Stops the program's processes where they are, as a machine too busy to run them does, or
    // lets them go on; what the window system sends meanwhile waits for them.
    void Stall(bool stalled);
    // The process the command runs in (`timeout`, whose child is the program); -1 once it ended.
    pid_t Pid() const { return mPid; }

private:
    TProgramRun End(int signal);

    std::string mOutputPath;
    pid_t mPid = -1;
    int mStatus = -1000;
};

} // namespace VT51::Testing
