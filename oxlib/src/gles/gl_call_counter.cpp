#include "gles/gl_call_counter.h"

#include <atomic>
#include <pthread.h>

namespace VT51 {
namespace {

// The driver's table while the layer is in, and the counts. Counting is relaxed-atomic so a
// loader thread drawing at the same time is counted without a data race.
TGlApi sDriver;
std::array<std::atomic<uint64_t>, eGlFunctionCount> sCounts;
std::atomic<bool> sActive{false};
std::vector<TGlCallCounter::TDraw> sDrawLog;
std::vector<TGlCallCounter::TUpload> sUploadLog;
pthread_t sInstaller;
GLuint sBoundTexture = 0; // the installing thread's, as it binds them

void LogDraw(GLenum mode, GLsizei count, bool indexed)
{
    if (pthread_equal(pthread_self(), sInstaller))
        sDrawLog.push_back({mode, int32_t(count), indexed, sBoundTexture});
}

void GL_APIENTRY LoggingBindTexture(GLenum target, GLuint texture)
{
    sCounts[eGlBindTexture].fetch_add(1, std::memory_order_relaxed);
    if (pthread_equal(pthread_self(), sInstaller))
        sBoundTexture = texture;
    sDriver.BindTexture(target, texture);
}

void GL_APIENTRY LoggingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    sCounts[eGlDrawArrays].fetch_add(1, std::memory_order_relaxed);
    LogDraw(mode, count, false);
    sDriver.DrawArrays(mode, first, count);
}

void GL_APIENTRY LoggingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    sCounts[eGlDrawElements].fetch_add(1, std::memory_order_relaxed);
    LogDraw(mode, count, true);
    sDriver.DrawElements(mode, count, type, indices);
}

void GL_APIENTRY LoggingTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                      GLenum format, GLenum type, const void* pixels)
{
    sCounts[eGlTexSubImage2D].fetch_add(1, std::memory_order_relaxed);
    if (pthread_equal(pthread_self(), sInstaller))
        sUploadLog.push_back({x, y, width, height});
    sDriver.TexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}

#define OX_GL_COUNTING_(ret, name, params, args)                                   \
    ret GL_APIENTRY Counting##name params                                         \
    {                                                                             \
        sCounts[eGl##name].fetch_add(1, std::memory_order_relaxed);              \
        return sDriver.name args;                                                 \
    }
OX_GL_FUNCTIONS(OX_GL_COUNTING_)
#undef OX_GL_COUNTING_

} // namespace

TGlCallCounter::TGlCallCounter()
{
    bool expected = false;
    if (!sActive.compare_exchange_strong(expected, true))
        return;
    GlLoadExtensions();
    sDriver = gGl;
#define OX_GL_INSTALL_(ret, name, params, args) gGl.name = sDriver.name ? &Counting##name : nullptr;
    OX_GL_FUNCTIONS(OX_GL_INSTALL_)
#undef OX_GL_INSTALL_
    gGl.DrawArrays = &LoggingDrawArrays;
    gGl.DrawElements = &LoggingDrawElements;
    if (sDriver.TexSubImage2D)
        gGl.TexSubImage2D = &LoggingTexSubImage2D;
    if (sDriver.BindTexture)
        gGl.BindTexture = &LoggingBindTexture;
    GLint bound = 0;
    if (sDriver.GetIntegerv)
        sDriver.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    sBoundTexture = GLuint(bound);
    sInstaller = pthread_self();
    mInstalled = true;
    Reset();
}

TGlCallCounter::~TGlCallCounter()
{
    if (!mInstalled)
        return;
    gGl = sDriver;
    sActive.store(false);
}

void TGlCallCounter::Reset()
{
    if (mInstalled) {
        sDrawLog.clear();
        sUploadLog.clear();
    }
    for (auto& count : sCounts)
        count.store(0, std::memory_order_relaxed);
}

uint64_t TGlCallCounter::Count(EGlFunction function) const
{
    return function >= 0 && function < eGlFunctionCount ? sCounts[function].load(std::memory_order_relaxed) : 0;
}

const std::vector<TGlCallCounter::TDraw>& TGlCallCounter::DrawLog() const
{
    return sDrawLog;
}

const std::vector<TGlCallCounter::TUpload>& TGlCallCounter::UploadLog() const
{
    return sUploadLog;
}

uint64_t TGlCallCounter::Total() const
{
    uint64_t total = 0;
    for (const auto& count : sCounts)
        total += count.load(std::memory_order_relaxed);
    return total;
}

} // namespace VT51
