#include "support/debug_capture.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace VT51::Testing {

TDebugCapture::TDebugCapture() : mSavedFd(-1), mCaptureFd(-1) {
    char path[] = "/tmp/ox_debug_capture_XXXXXX";
    mCaptureFd = mkstemp(path);
    if (mCaptureFd < 0) {
        std::perror("TDebugCapture: mkstemp");
        std::abort();
    }
    unlink(path);
    std::fflush(stderr);
    mSavedFd = dup(STDERR_FILENO);
    dup2(mCaptureFd, STDERR_FILENO);
}

TDebugCapture::~TDebugCapture() {
    std::fflush(stderr);
    dup2(mSavedFd, STDERR_FILENO);
    close(mSavedFd);
    close(mCaptureFd);
}

std::string TDebugCapture::Text() const {
    std::fflush(stderr);
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t n = pread(mCaptureFd, buffer, sizeof buffer, offset);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        offset += n;
    }
    return text;
}

std::vector<std::string> TDebugCapture::Lines() const {
    std::vector<std::string> lines;
    const std::string text = Text();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void TDebugCapture::Clear() {
    std::fflush(stderr);
    if (ftruncate(mCaptureFd, 0) != 0) std::perror("TDebugCapture: ftruncate");
    lseek(mCaptureFd, 0, SEEK_SET);
}

}  // namespace VT51::Testing
