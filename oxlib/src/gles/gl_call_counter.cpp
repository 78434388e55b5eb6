/*
 * Puts counting wrappers into gGl and forwards each call through sDriver, a copy of the table
 * taken at installation. A wrapper raises its counter, notes what the logs need, then calls the
 * driver. Counts include the calls of all threads, while the logs and the mirrored texture and
 * blending belong to the installing thread alone and so need no lock. The state is shared by all
 * TGlCallCounter objects, and the one that installed the layer puts the table back.
 */
#include "gles/gl_call_counter.h"

#include <atomic>
#include <pthread.h>

namespace VT51 {
namespace {

// The driver's table while the layer is in, and the counts. Counting is relaxed-atomic so a
// loader thread drawing at the same time is counted without a data race.
TGlApi sDriver;
std::array<std::atomic<uint64_t>, kGlFunctionCount> sCounts;
std::atomic<bool> sActive{false};
std::vector<TGlCallCounter::TDraw> sDrawLog;
std::vector<TGlCallCounter::TUpload> sUploadLog;
pthread_t sInstaller;
// The installing thread's texture and blending, as it sets them.
GLuint sBoundTexture = 0;
bool sBlending = false;
GLenum sBlendSource = GL_ONE;
GLenum sBlendDestination = GL_ZERO;

// Texture binding and blending belong to a GL context, which is current on one thread, so another
// thread's calls must not alter the mirrored values.
bool OnInstaller()
{
    return pthread_equal(pthread_self(), sInstaller);
}

// Copies the mirrored state as it stands at this draw; a later bind or blend change leaves the
// entry as it was.
void LogDraw(GLenum mode, GLsizei count, bool indexed)
{
    if (OnInstaller())
        sDrawLog.push_back({mode, int32_t(count), indexed, sBoundTexture, sBlending, sBlendSource, sBlendDestination});
}

void GL_APIENTRY LoggingEnable(GLenum cap)
{
    sCounts[kGlEnable].fetch_add(1, std::memory_order_relaxed);
    if (cap == GL_BLEND && OnInstaller())
        sBlending = true;
    sDriver.Enable(cap);
}

void GL_APIENTRY LoggingDisable(GLenum cap)
{
    sCounts[kGlDisable].fetch_add(1, std::memory_order_relaxed);
    if (cap == GL_BLEND && OnInstaller())
        sBlending = false;
    sDriver.Disable(cap);
}

void GL_APIENTRY LoggingBlendFunc(GLenum source, GLenum destination)
{
    sCounts[kGlBlendFunc].fetch_add(1, std::memory_order_relaxed);
    if (OnInstaller())
    {
        sBlendSource = source;
        sBlendDestination = destination;
    }
    sDriver.BlendFunc(source, destination);
}

void GL_APIENTRY LoggingBindTexture(GLenum target, GLuint texture)
{
    sCounts[kGlBindTexture].fetch_add(1, std::memory_order_relaxed);
    if (OnInstaller())
        sBoundTexture = texture;
    sDriver.BindTexture(target, texture);
}

void GL_APIENTRY LoggingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    sCounts[kGlDrawArrays].fetch_add(1, std::memory_order_relaxed);
    LogDraw(mode, count, false);
    sDriver.DrawArrays(mode, first, count);
}

void GL_APIENTRY LoggingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    sCounts[kGlDrawElements].fetch_add(1, std::memory_order_relaxed);
    LogDraw(mode, count, true);
    sDriver.DrawElements(mode, count, type, indices);
}

void GL_APIENTRY LoggingTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                      GLenum format, GLenum type, const void* pixels)
{
    sCounts[kGlTexSubImage2D].fetch_add(1, std::memory_order_relaxed);
    if (OnInstaller())
        sUploadLog.push_back({x, y, width, height});
    sDriver.TexSubImage2D(target, level, x, y, width, height, format, type, pixels);
}

// The row's argument list forwards the parameters by name. Returning the driver's result also
// compiles for the void entries, as C++ allows returning a void expression.
#define OX_GL_COUNTING_(ret, name, params, args)                    \
    ret GL_APIENTRY Counting##name params                           \
    {                                                               \
        sCounts[kGl##name].fetch_add(1, std::memory_order_relaxed); \
        return sDriver.name args;                                   \
    }
OX_GL_FUNCTIONS(OX_GL_COUNTING_)
#undef OX_GL_COUNTING_

} // namespace

TGlCallCounter::TGlCallCounter()
{
    bool expected = false;
    // The exchange lets one counter claim the layer. A later one returns with mInstalled false, so
    // its destructor leaves the table alone.
    if (!sActive.compare_exchange_strong(expected, true))
        return;
    // The extension entries are looked up before the copy is taken: an entry still null here would
    // get no wrapper, and a later lookup would put the driver's function in uncounted.
    GlLoadExtensions();
    sDriver = gGl;
// An entry the driver lacks stays null, so a test for null gives the same answer with the layer
// in.
#define OX_GL_INSTALL_(ret, name, params, args) gGl.name = sDriver.name ? &Counting##name : nullptr;
    OX_GL_FUNCTIONS(OX_GL_INSTALL_)
#undef OX_GL_INSTALL_
    gGl.DrawArrays = &LoggingDrawArrays;
    gGl.DrawElements = &LoggingDrawElements;
    if (sDriver.TexSubImage2D)
        gGl.TexSubImage2D = &LoggingTexSubImage2D;
    if (sDriver.BindTexture)
        gGl.BindTexture = &LoggingBindTexture;
    // The three are replaced together, since the logged blending is right only if switch and
    // factors are both followed.
    if (sDriver.Enable && sDriver.Disable && sDriver.BlendFunc)
    {
        gGl.Enable = &LoggingEnable;
        gGl.Disable = &LoggingDisable;
        gGl.BlendFunc = &LoggingBlendFunc;
    }
    // Texture and blending may have been set before the layer came in, so the mirrored values
    // start from the device's state.
    GLint bound = 0, source = GL_ONE, destination = GL_ZERO;
    if (sDriver.GetIntegerv)
    {
        sDriver.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        sDriver.GetIntegerv(GL_BLEND_SRC, &source);
        sDriver.GetIntegerv(GL_BLEND_DST, &destination);
    }
    sBoundTexture = GLuint(bound);
    sBlending = sDriver.IsEnabled && sDriver.IsEnabled(GL_BLEND);
    sBlendSource = GLenum(source);
    sBlendDestination = GLenum(destination);
    sInstaller = pthread_self();
    mInstalled = true;
    // Clears the logs and counts left by an earlier counter.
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
    // The logs are shared: a second counter (which installs nothing) reads and clears the ones
    // the first fills.
    sDrawLog.clear();
    sUploadLog.clear();
    for (auto& count : sCounts)
        count.store(0, std::memory_order_relaxed);
}

uint64_t TGlCallCounter::Count(EGlFunction function) const
{
    return function >= 0 && function < kGlFunctionCount ? sCounts[function].load(std::memory_order_relaxed) : 0;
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
