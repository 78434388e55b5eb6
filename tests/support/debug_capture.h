// Captures the debug lines (oxWriteDbg, written to the error stream) of every thread for the
// life of one object, so a test can check which lines were written.
#pragma once

#include <string>
#include <vector>

namespace VT51::Testing {

class TDebugCapture
{
public:
    TDebugCapture();
    ~TDebugCapture();
    TDebugCapture(const TDebugCapture&) = delete;
    TDebugCapture& operator=(const TDebugCapture&) = delete;

    // Everything written to the error stream since the capture began (or since the last Clear).
    std::string Text() const;
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& fragment) const { return Text().find(fragment) != std::string::npos; }
    void Clear();

private:
    int mSavedFd;
    int mCaptureFd;
};

} // namespace VT51::Testing
