// The OpenGL ES 1.1 entry points the device side calls, gathered in one table of function
// pointers. Every device call of the renderer, the state cache, the frame buffer, the GL
// utilities and the device textures goes through gGl, so a diagnostic layer (TGlCallCounter)
// can stand between the engine and the driver without the engine knowing.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdint>

namespace VT51 {

// X(return type, name without the gl prefix, parameter list, argument list)
#define OX_GL_CORE_FUNCTIONS(X)                                                                                      \
    X(void, Enable, (GLenum cap), (cap))                                                                             \
    X(void, Disable, (GLenum cap), (cap))                                                                            \
    X(void, EnableClientState, (GLenum array), (array))                                                              \
    X(void, DisableClientState, (GLenum array), (array))                                                             \
    X(GLboolean, IsEnabled, (GLenum cap), (cap))                                                                     \
    X(void, GetIntegerv, (GLenum pname, GLint * params), (pname, params))                                            \
    X(void, GetFloatv, (GLenum pname, GLfloat * params), (pname, params))                                            \
    X(void, GetBooleanv, (GLenum pname, GLboolean * params), (pname, params))                                        \
    X(GLenum, GetError, (), ())                                                                                      \
    X(void, Color4ub, (GLubyte r, GLubyte g, GLubyte b, GLubyte a), (r, g, b, a))                                    \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))                           \
    X(void, AlphaFunc, (GLenum func, GLclampf ref), (func, ref))                                                     \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                         \
    X(void, MatrixMode, (GLenum mode), (mode))                                                                       \
    X(void, LoadMatrixf, (const GLfloat* m), (m))                                                                    \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                        \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))                                         \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                     \
    X(void, FrontFace, (GLenum mode), (mode))                                                                        \
    X(void, ShadeModel, (GLenum mode), (mode))                                                                       \
    X(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params))                    \
    X(void, Lightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))                              \
    X(void, LightModelfv, (GLenum pname, const GLfloat* params), (pname, params))                                    \
    X(void, Materialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))                   \
    X(void, Materialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))                             \
    X(void, Clear, (GLbitfield mask), (mask))                                                                        \
    X(void, ClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))                              \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                         \
    X(void, GenTextures, (GLsizei n, GLuint * textures), (n, textures))                                              \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                      \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                       \
    X(void, TexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))                             \
    X(void, GetTexEnviv, (GLenum target, GLenum pname, GLint * params), (target, pname, params))                     \
    X(void, TexImage2D,                                                                                              \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format, \
       GLenum type, const void* pixels),                                                                             \
      (target, level, internalformat, width, height, border, format, type, pixels))                                  \
    X(void, TexSubImage2D,                                                                                           \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,       \
       GLenum type, const void* pixels),                                                                             \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                        \
    X(void, CopyTexSubImage2D,                                                                                       \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),   \
      (target, level, xoffset, yoffset, x, y, width, height))                                                        \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                                \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels), \
      (x, y, width, height, format, type, pixels))                                                                   \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))        \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))         \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* p), (size, type, stride, p))      \
    X(void, NormalPointer, (GLenum type, GLsizei stride, const void* p), (type, stride, p))                          \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                             \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),                            \
      (mode, count, type, indices))                                                                                  \
    X(void, Flush, (), ())

// The framebuffer-object extension; looked up from the driver once a context exists.
#define OX_GL_OES_FUNCTIONS(X)                                                           \
    X(void, GenFramebuffersOES, (GLsizei n, GLuint * fbs), (n, fbs))                     \
    X(void, DeleteFramebuffersOES, (GLsizei n, const GLuint* fbs), (n, fbs))             \
    X(void, BindFramebufferOES, (GLenum target, GLuint fb), (target, fb))                \
    X(void, FramebufferTexture2DOES,                                                     \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), \
      (target, attachment, textarget, texture, level))                                   \
    X(GLenum, CheckFramebufferStatusOES, (GLenum target), (target))

// Joins the two lists, core entries first and extension entries after them, so that whatever is
// generated from it has one common order. The initialiser of gGl expands the two lists one after
// the other and fills the members by position, so it depends on this order too. If the order
// differed there, neighbours of the same signature, such as Enable and Disable, could change
// places without a compile error. A new entry point needs one row in one of the lists; the index,
// the member, the name and the counting wrapper follow from it.
#define OX_GL_FUNCTIONS(X) OX_GL_CORE_FUNCTIONS(X) OX_GL_OES_FUNCTIONS(X)

// One index per entry point, in table order.
enum EGlFunction : int32_t
{
// Pastes the bare name onto kGl, so the row for Enable gives kGlEnable with the value 0 and the
// row for Disable gives kGlDisable with the value 1. The values are places in the list and not
// numbers known to the device, so a row put in the middle shifts the ones after it. The parameter
// and argument lists of the row are not used here.
#define OX_GL_ENUM_(ret, name, params, args) kGl##name,
    // Each row ends in a comma, so kGlFunctionCount comes right after the last entry and equals
    // the number of rows: 45 core entries take 0 to 44, the 5 extension entries take 45 to 49, and
    // the count is 50. It sizes the array of counters and bounds the lookups by index. The signed
    // underlying type lets GlFunctionName and TGlCallCounter::Count turn down a negative value as
    // well as one that is too large.
    OX_GL_FUNCTIONS(OX_GL_ENUM_)
#undef OX_GL_ENUM_
    kGlFunctionCount
};

// A plain aggregate of function pointers without a constructor: it can be filled by position in
// list order, and copied whole by assignment. The call counter relies on the copying, as it saves
// the table to forward calls through and assigns it back when it leaves. A call through a member
// does not test for null, so the extension members must have been found by GlLoadExtensions before
// they are called.
struct TGlApi
{
// Declares a pointer member from the row's return type, name and parameter list; the row for
// GetError becomes "GLenum(GL_APIENTRY* GetError)();". GL_APIENTRY carries the calling convention
// of the GL headers, which a function put into the table must share. The argument list goes unused
// here: it serves wrappers that pass their parameters on, as the counting ones do.
#define OX_GL_MEMBER_(ret, name, params, args) ret(GL_APIENTRY* name) params;
    // The members carry the names without the gl prefix, so a device call reads gGl.Enable(cap)
    // where the driver's own function would be glEnable(cap). Expanding the joined list puts the
    // extension members last, where the initialiser of gGl has its null entries. The type of a
    // member comes from the same row as its index and its name, so a signature is changed in one
    // place, and a replacement function that does not match it fails to compile.
    OX_GL_FUNCTIONS(OX_GL_MEMBER_)
#undef OX_GL_MEMBER_
};

// The table every device call goes through: the driver's functions, the extension entries
// null until GlLoadExtensions finds them.
extern TGlApi gGl;

// Fills the extension entries the driver offers (a context must be current); entries a
// diagnostic layer has replaced are left alone. Answers true when the framebuffer-object
// functions are all present.
bool GlLoadExtensions();

// The name of an entry point as the driver spells it ("glEnable").
const char* GlFunctionName(EGlFunction function);

} // namespace VT51
