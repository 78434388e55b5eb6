#include "support/debug_capture.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// The sanitizers' report stream and last call; absent (null) in a build without them.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace VT51::Testing {
namespace {

// A process that ends from inside while its debug lines are captured would take them, and
// whatever said why it ended (a sanitizer's report, Lua's panic, a library's last message), into
// the unlinked capture file: nothing would show past the test's RUN line but a failing status.
// So while a capture is in force the sanitizers report to the real error stream, and exit, a
// sanitizer's death and the fatal signals no sanitizer reports first copy what was captured
// there. The copy uses only calls that are safe in a signal handler.
constexpr int kMostNested = 8;
int sCaptureFds[kMostNested];
std::atomic<int> sNested{0};
int sRealErrorFd = -1;
// The sanitizers' report stream while a capture is in force.
int sReportFd = -1;
constexpr int kFarDescriptor = 500;
// The fatal signals that end a process without a word; only where nobody handles them already.
constexpr int kLastWordSignals[] = {SIGABRT, SIGPIPE, SIGALRM};
struct sigaction sReplacedActions[sizeof kLastWordSignals / sizeof kLastWordSignals[0]];

void Say(const char* text, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = write(sRealErrorFd, text, size);
        if (n <= 0)
            return;
        text += n;
        size -= size_t(n);
    }
}

void CopyCapturedLines()
{
    const int nested = sNested.exchange(0); // once: a death path may pass here twice
    if (nested <= 0 || sRealErrorFd < 0)
        return;
    static const char kHeader[] = "\n--- the process ends with its debug lines captured; they were: ---\n";
    Say(kHeader, sizeof kHeader - 1);
    char buffer[4096];
    for (int i = 0; i < nested && i < kMostNested; ++i)
        for (off_t offset = 0;;)
        {
            const ssize_t n = pread(sCaptureFds[i], buffer, sizeof buffer, offset);
            if (n <= 0)
                break;
            Say(buffer, size_t(n));
            offset += n;
        }
    static const char kFooter[] = "--- end of the captured debug lines ---\n";
    Say(kFooter, sizeof kFooter - 1);
}

void OnLastWordSignal(int signal)
{
    CopyCapturedLines();
    for (size_t i = 0; i < sizeof kLastWordSignals / sizeof kLastWordSignals[0]; ++i)
        if (kLastWordSignals[i] == signal)
            sigaction(signal, &sReplacedActions[i], nullptr);
    raise(signal);
}

void InstallLastWords()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        std::atexit(&CopyCapturedLines);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(&CopyCapturedLines);
        // The undefined-behaviour checker runs in a library of its own beside the address
        // checker's, with its own death call-backs; its report goes into the capture, which the
        // copy then shows.
        if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD))
        {
            using TSetDeathCallback = void (*)(void (*)());
            if (auto set = reinterpret_cast<TSetDeathCallback>(dlsym(ubsan, "__sanitizer_set_death_callback")))
                set(&CopyCapturedLines);
        }
        struct sigaction action
        {
        };
        action.sa_handler = &OnLastWordSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < sizeof kLastWordSignals / sizeof kLastWordSignals[0]; ++i)
            if (sigaction(kLastWordSignals[i], nullptr, &sReplacedActions[i]) == 0 &&
                !(sReplacedActions[i].sa_flags & SA_SIGINFO) && sReplacedActions[i].sa_handler == SIG_DFL)
                sigaction(kLastWordSignals[i], &action, nullptr);
    });
}

void ReportToFd(int fd)
{
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(intptr_t(fd)));
}

} // namespace

TDebugCapture::TDebugCapture() : mSavedFd(-1), mCaptureFd(-1)
{
    char path[] = "/tmp/ox_debug_capture_XXXXXX";
    mCaptureFd = mkstemp(path);
    if (mCaptureFd < 0)
    {
        std::perror("TDebugCapture: mkstemp");
        std::abort();
    }
    unlink(path);
    std::fflush(stderr);
    mSavedFd = dup(STDERR_FILENO);
    dup2(mCaptureFd, STDERR_FILENO);
    InstallLastWords();
    const int nested = sNested.load();
    if (nested == 0)
    {
        // Copies of their own, far above the files the code under test opens and closes: the
        // sanitizers' symbolizer was seen closing a low descriptor it did not own.
        for (int* copy : {&sRealErrorFd, &sReportFd})
        {
            if (*copy >= 0)
                close(*copy);
            *copy = fcntl(mSavedFd, F_DUPFD_CLOEXEC, kFarDescriptor);
        }
        ReportToFd(sReportFd);
    }
    if (nested < kMostNested)
        sCaptureFds[nested] = mCaptureFd;
    sNested.store(nested + 1);
}

TDebugCapture::~TDebugCapture()
{
    std::fflush(stderr);
    const int nested = sNested.load();
    if (nested > 0)
        sNested.store(nested - 1);
    if (nested == 1)
        ReportToFd(STDERR_FILENO);
    dup2(mSavedFd, STDERR_FILENO);
    close(mSavedFd);
    close(mCaptureFd);
}

std::string TDebugCapture::Text() const
{
    std::fflush(stderr);
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;)
    {
        const ssize_t n = pread(mCaptureFd, buffer, sizeof buffer, offset);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
    return text;
}

std::vector<std::string> TDebugCapture::Lines() const
{
    std::vector<std::string> lines;
    const std::string text = Text();
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void TDebugCapture::Clear()
{
    std::fflush(stderr);
    if (ftruncate(mCaptureFd, 0) != 0)
        std::perror("TDebugCapture: ftruncate");
    lseek(mCaptureFd, 0, SEEK_SET);
}

} // namespace VT51::Testing
