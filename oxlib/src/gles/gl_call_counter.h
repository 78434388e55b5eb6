// Diagnostic layer over the GL function table: while installed, every device call is counted
// per entry point and then passed on to the driver. Tests use it to prove that redundant
// state never reaches the device; the benchmark reports calls per frame with it.
#pragma once

#include "gles/gl_api.h"

#include <array>
#include <cstdint>
#include <vector>

namespace VT51 {

class TGlCallCounter
{
public:
    // Installs the layer (one at a time; a second one installs nothing) and starts from 0.
    TGlCallCounter();
    // Puts the driver's functions back.
    ~TGlCallCounter();
    TGlCallCounter(const TGlCallCounter&) = delete;
    TGlCallCounter& operator=(const TGlCallCounter&) = delete;

    bool Installed() const { return mInstalled; }
    void Reset();
    uint64_t Count(EGlFunction function) const;
    // Calls of every entry point together.
    uint64_t Total() const;
    // Draw calls (glDrawArrays and glDrawElements).
    uint64_t Draws() const { return Count(kGlDrawArrays) + Count(kGlDrawElements); }

    // Each draw call since the last Reset, in order: primitive, vertices (glDrawArrays) or
    // indices (glDrawElements), the texture bound for it (0 for none) and its blending (on or
    // off, and the factors last set), so that what separates two draws can be told. Recorded
    // on the thread that installed the layer only.
    struct TDraw
    {
        GLenum mode;
        int32_t count;
        bool indexed;
        GLuint texture = 0;
        bool blending = false;
        GLenum blendSource = GL_ONE;
        GLenum blendDestination = GL_ZERO;
    };
    const std::vector<TDraw>& DrawLog() const;
    // Each texture upload (glTexSubImage2D) since the last Reset, in order, recorded like the
    // draws: the rectangle of the bound texture it replaced.
    struct TUpload
    {
        int32_t x, y, width, height;
    };
    const std::vector<TUpload>& UploadLog() const;

private:
    bool mInstalled = false;
};

} // namespace VT51
