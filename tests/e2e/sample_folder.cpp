/*
 * Gives each end-to-end test a scratch copy of a resource folder and runs a built program on it
 * through the shell. The copy's root also receives the program's user data, so removing the root
 * clears both. RunProgram builds its line with ProgramCommand, reads the merged output to its end
 * and only then collects the exit status.
 */
#include "sample_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "support/sanitizer_options.h"

namespace VT51::Testing {

namespace fs = std::filesystem;

TSampleFolder::TSampleFolder(const std::string& source, const std::string& program) : mProgram(program)
{
    std::string pattern = (fs::temp_directory_path() / "ox-sample-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()))
        mRoot = buffer.data();
    fs::copy(fs::path(OX_TEST_SOURCE_DIR) / source, Assets(), fs::copy_options::recursive);
}

TSampleFolder::~TSampleFolder()
{
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!mRoot.empty())
        fs::remove_all(mRoot, ignored);
}

void TSampleFolder::Truncate(const std::string& name, double keepFraction) const
{
    const fs::path path = Assets() / name;
    // The product is cut to whole bytes: 0.5 of a 1001-byte file keeps 500.
    fs::resize_file(path, uintmax_t(double(fs::file_size(path)) * keepFraction));
}

void TSampleFolder::Replace(const std::string& name, const std::string& text) const
{
    std::ofstream(Assets() / name, std::ios::binary | std::ios::trunc) << text;
}

void TSampleFolder::Remove(const std::string& name) const
{
    fs::remove(Assets() / name);
}

std::string ProgramPath(const std::string& name)
{
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name).string();
}

std::string ProgramCommand(const TSampleFolder& folder, const std::string& environment, int seconds,
                           const TStartPlace& place)
{
    const std::string working = place.workingFolder.empty() ? folder.Assets().string() : place.workingFolder;
    // The leak check is off in the child: the GL driver is unloaded at exit, after which its
    // allocations cannot be told apart from ours. Every other sanitizer check stays on.
    return "cd '" + working + "' && exec env SDL_VIDEODRIVER=offscreen " +
           "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0:" OX_ASAN_MEMORY_OPTIONS " XDG_DATA_HOME='" +
           (folder.Root() / "data").string() + "' " + environment + " timeout " + std::to_string(seconds) + " '" +
           ProgramPath(folder.Program()) + "' " + place.arguments + " 2>&1";
}

std::string UnwatchedRun()
{
    return "OX_REFRESH_HZ=60 LD_PRELOAD='" OX_UNSEEN_FRAMES_LIBRARY "'";
}

TProgramRun RunProgram(const TSampleFolder& folder, const std::string& environment, int seconds,
                       const TStartPlace& place)
{
    const std::string command = ProgramCommand(folder, environment, seconds, place);
    TProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[1024];
    // A line longer than 1023 characters arrives in pieces, which appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    // Exit statuses are 0 to 255, so -1000 cannot be mistaken for one; timeout itself exits with
    // 124 when the limit expires.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    return run;
}

bool HasSanitizerReport(const std::string& output)
{
    // UndefinedBehaviorSanitizer's messages carry no "ERROR:" prefix, hence the separate "runtime
    // error:" search.
    return output.find("ERROR: AddressSanitizer") != std::string::npos ||
           output.find("ERROR: LeakSanitizer") != std::string::npos ||
           output.find("runtime error:") != std::string::npos;
}

} // namespace VT51::Testing
