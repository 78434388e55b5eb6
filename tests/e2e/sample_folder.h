// A resource folder of the repository (the sample's, or the game's) copied into a scratch
// folder, so a test may break files of its own copy; and the program of that folder run
// headless on such a copy.
#pragma once

#include <filesystem>
#include <string>

namespace VT51::Testing {

// <root>/assets: a copy of the source folder (relative to the repository), run by the program
// built beside the test folders under that name. The root is removed by the destructor.
class TSampleFolder
{
public:
    explicit TSampleFolder(const std::string& source = "samples/assets", const std::string& program = "vellop_sample");
    ~TSampleFolder();
    TSampleFolder(const TSampleFolder&) = delete;
    TSampleFolder& operator=(const TSampleFolder&) = delete;

    std::filesystem::path Root() const { return mRoot; }
    std::filesystem::path Assets() const { return mRoot / "assets"; }
    const std::string& Program() const { return mProgram; }
    // Damages the copy: keeps the first bytes of a file, replaces or removes it.
    void Truncate(const std::string& name, double keepFraction) const;
    void Replace(const std::string& name, const std::string& text) const;
    void Remove(const std::string& name) const;

private:
    std::filesystem::path mRoot;
    std::string mProgram;
};

// A program built beside the test folders: <build>/<name> (tests are <build>/tests/test_*).
std::string ProgramPath(const std::string& name = "vellop_sample");

struct TProgramRun
{
    int status = -1000; // the exit status; -1000 when it did not exit normally
    std::string output; // standard output and error together
};

// Where the program starts and what its command line names: by default inside the folder's
// assets (as `make run` starts it), with no argument.
struct TStartPlace
{
    std::string workingFolder; // empty: the folder's assets
    std::string arguments;     // shell words after the program's path
};

// The shell command that runs the folder's program from the start place, headless and silent,
// with the extra environment assignments ("NAME=value ...", later ones win), its user data in
// the folder and a time limit; its output goes to standard output. The shell becomes the timer,
// which hands a termination signal on to the program.
std::string ProgramCommand(const TSampleFolder& folder, const std::string& environment, int seconds,
                           const TStartPlace& place = TStartPlace());

// The environment assignments of a run nobody watches (the test reads its output and files, not
// its pixels): its window's frames are left unfilled (unseen_frames.c), and, as they then come
// much faster than a display shows them, the program's clock counts each as a 60 Hz display's
// refresh, so that the frame counts of its scripted input mean the time they mean on a display.
std::string UnwatchedRun();

// Runs the program command and waits for it.
TProgramRun RunProgram(const TSampleFolder& folder, const std::string& environment, int seconds = 120,
                       const TStartPlace& place = TStartPlace());

// True when the output holds a sanitizer's report.
bool HasSanitizerReport(const std::string& output);

} // namespace VT51::Testing
