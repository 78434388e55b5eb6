/* Preloaded (LD_PRELOAD) into the real program by the tests that look at what it writes and
 * saves, never at its pixels (sample_folder.h, UnwatchedRun). On the program's main thread, the draw
 * calls and clears that land in the window's own framebuffer reach the driver with the scissor
 * box shrunk to one pixel, so the software GL driver reads every draw's vertices and checks its
 * arguments but does not fill frames nobody looks at. Nor are those frames shown: the swap
 * only flushes the driver's commands, so no frame is copied to the window system (under an X
 * server, copying every frame cost the server several times the program's own CPU). Render
 * targets, the loader thread's context and every other call are left as they are.
 *
 * The program takes the core GL functions' addresses from the GL library by symbol, so the
 * definitions here come first and pass on to the library's own (RTLD_NEXT). Built without
 * sanitizers: `timeout`, which starts the program, loads it too. */
#define _GNU_SOURCE
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <dlfcn.h>
#include <unistd.h>

typedef void(GL_APIENTRY* TGetIntegerv)(GLenum, GLint*);
typedef GLboolean(GL_APIENTRY* TIsEnabled)(GLenum);
typedef void(GL_APIENTRY* TCapability)(GLenum);
typedef void(GL_APIENTRY* TScissor)(GLint, GLint, GLsizei, GLsizei);
typedef void(GL_APIENTRY* TClear)(GLbitfield);
typedef void(GL_APIENTRY* TDrawArrays)(GLenum, GLint, GLsizei);
typedef void(GL_APIENTRY* TDrawElements)(GLenum, GLsizei, GLenum, const GLvoid*);
typedef void(GL_APIENTRY* TFlush)(void);

/* The library's own functions, looked up once the program and its libraries are loaded. */
static TGetIntegerv sGetIntegerv;
static TIsEnabled sIsEnabled;
static TCapability sEnable;
static TCapability sDisable;
static TScissor sScissor;
static TClear sClear;
static TDrawArrays sDrawArrays;
static TDrawElements sDrawElements;
static TFlush sFlush;

__attribute__((constructor)) static void LookUpTheLibrarysFunctions(void)
{
    sGetIntegerv = (TGetIntegerv)dlsym(RTLD_NEXT, "glGetIntegerv");
    sIsEnabled = (TIsEnabled)dlsym(RTLD_NEXT, "glIsEnabled");
    sEnable = (TCapability)dlsym(RTLD_NEXT, "glEnable");
    sDisable = (TCapability)dlsym(RTLD_NEXT, "glDisable");
    sScissor = (TScissor)dlsym(RTLD_NEXT, "glScissor");
    sClear = (TClear)dlsym(RTLD_NEXT, "glClear");
    sDrawArrays = (TDrawArrays)dlsym(RTLD_NEXT, "glDrawArrays");
    sDrawElements = (TDrawElements)dlsym(RTLD_NEXT, "glDrawElements");
    sFlush = (TFlush)dlsym(RTLD_NEXT, "glFlush");
}

static int OnTheWindowsFramebuffer(void)
{
    if (gettid() != getpid())
        return 0;
    GLint bound = -1;
    sGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    return bound == 0;
}

/* The scissor state the program set, while a call into the window runs on one pixel. */
typedef struct
{
    int shrunk;
    GLboolean scissoring;
    GLint box[4];
} TScissorState;

/* On the window's framebuffer, shrinks the scissor box to one pixel and remembers the
 * program's; elsewhere leaves it. */
static TScissorState ShrinkOnTheWindow(void)
{
    TScissorState program = {0, GL_FALSE, {0, 0, 0, 0}};
    if (!OnTheWindowsFramebuffer())
        return program;
    program.shrunk = 1;
    program.scissoring = sIsEnabled(GL_SCISSOR_TEST);
    sGetIntegerv(GL_SCISSOR_BOX, program.box);
    if (!program.scissoring)
        sEnable(GL_SCISSOR_TEST);
    sScissor(0, 0, 1, 1);
    return program;
}

static void Restore(const TScissorState* program)
{
    if (!program->shrunk)
        return;
    sScissor(program->box[0], program->box[1], program->box[2], program->box[3]);
    if (!program->scissoring)
        sDisable(GL_SCISSOR_TEST);
}

GL_API void GL_APIENTRY glClear(GLbitfield mask)
{
    const TScissorState program = ShrinkOnTheWindow();
    sClear(mask);
    Restore(&program);
}

GL_API void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    const TScissorState program = ShrinkOnTheWindow();
    sDrawArrays(mode, first, count);
    Restore(&program);
}

GL_API void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices)
{
    const TScissorState program = ShrinkOnTheWindow();
    sDrawElements(mode, count, type, indices);
    Restore(&program);
}

/* The window library's swap of the window's frame (the program calls it through its dynamic
 * symbol): the frame is not shown, but what was drawn reaches the driver as a swap would send it. */
typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window)
{
    (void)window;
    sFlush();
}
