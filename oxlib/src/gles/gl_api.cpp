#include "gles/gl_api.h"

#include <EGL/egl.h>

#include <mutex>

namespace VT51 {

TGlApi gGl = {
#define OX_GL_REAL_(ret, name, params, args) &gl##name,
    OX_GL_CORE_FUNCTIONS(OX_GL_REAL_)
#undef OX_GL_REAL_
#define OX_GL_LATER_(ret, name, params, args) nullptr,
        OX_GL_OES_FUNCTIONS(OX_GL_LATER_)
#undef OX_GL_LATER_
};

bool GlLoadExtensions()
{
    // The main thread and the loader thread each set up their GL state and both come here:
    // under the lock an entry is written once, and a later caller sees what an earlier one wrote.
    static std::mutex sLookup;
    const std::lock_guard lock(sLookup);
    bool complete = true;
#define OX_GL_LOOKUP_(ret, name, params, args)                                                \
    if (!gGl.name)                                                                            \
        gGl.name = reinterpret_cast<ret(GL_APIENTRY*) params>(eglGetProcAddress("gl" #name)); \
    complete = complete && gGl.name != nullptr;
    OX_GL_OES_FUNCTIONS(OX_GL_LOOKUP_)
#undef OX_GL_LOOKUP_
    return complete;
}

const char* GlFunctionName(EGlFunction function)
{
    static const char* const sNames[] = {
#define OX_GL_NAME_(ret, name, params, args) "gl" #name,
        OX_GL_FUNCTIONS(OX_GL_NAME_)
#undef OX_GL_NAME_
    };
    return function >= 0 && function < kGlFunctionCount ? sNames[function] : "";
}

} // namespace VT51
