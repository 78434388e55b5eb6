/* Preloaded (LD_PRELOAD) into the real program by the window-closing tests, which look at what
 * the program writes and saves, never at its pixels. On the program's main thread, the draw
 * calls and clears that land in the window's own framebuffer are dropped for three frames in
 * four, so the software GL driver does not fill frames nobody looks at; everything else (render
 * targets, the loader thread's context, every state call) reaches the driver unchanged. A clear
 * of the window's framebuffer starts a frame.
 *
 * The program takes the core GL functions' addresses from the GL library by symbol, so the
 * definitions here come first and pass on to the library's own (RTLD_NEXT). Built without
 * sanitizers: `timeout`, which starts the program, loads it too. */
#define _GNU_SOURCE
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <dlfcn.h>
#include <unistd.h>

enum { kRasterEvery = 4 };

typedef void(GL_APIENTRY* TGetIntegerv)(GLenum, GLint*);
typedef void(GL_APIENTRY* TClear)(GLbitfield);
typedef void(GL_APIENTRY* TDrawArrays)(GLenum, GLint, GLsizei);
typedef void(GL_APIENTRY* TDrawElements)(GLenum, GLsizei, GLenum, const GLvoid*);

/* The library's own functions, looked up once the program and its libraries are loaded. */
static TGetIntegerv sGetIntegerv;
static TClear sClear;
static TDrawArrays sDrawArrays;
static TDrawElements sDrawElements;

/* The frames the main thread has started, and whether the current one is dropped. */
static int sFrame;
static int sDropping;

__attribute__((constructor)) static void LookUpTheLibrarysFunctions(void)
{
    sGetIntegerv = (TGetIntegerv)dlsym(RTLD_NEXT, "glGetIntegerv");
    sClear = (TClear)dlsym(RTLD_NEXT, "glClear");
    sDrawArrays = (TDrawArrays)dlsym(RTLD_NEXT, "glDrawArrays");
    sDrawElements = (TDrawElements)dlsym(RTLD_NEXT, "glDrawElements");
}

static int OnTheWindowsFramebuffer(void)
{
    if (gettid() != getpid()) return 0;
    GLint bound = -1;
    sGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    return bound == 0;
}

GL_API void GL_APIENTRY glClear(GLbitfield mask)
{
    if (OnTheWindowsFramebuffer())
    {
        sDropping = sFrame++ % kRasterEvery != 0;
        if (sDropping) return;
    }
    sClear(mask);
}

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (sDropping && OnTheWindowsFramebuffer()) return;
    sDrawArrays(mode, first, count);
}

GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    if (sDropping && OnTheWindowsFramebuffer()) return;
    sDrawElements(mode, count, type, indices);
}
