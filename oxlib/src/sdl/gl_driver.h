// The OpenGL ES 1.1 driver behind every context the shell makes.
#pragma once

namespace VT51 {

// Before SDL's video starts: contexts come from EGL whatever the video driver. X11 otherwise
// asks GLX, which makes no OpenGL ES 1.x context (the window is never made); the other desktop
// drivers use EGL already.
void ChooseEglForEsContexts();

// The attributes of an OpenGL ES 1.1 context with 8-bit RGBA, sharing objects with the current
// context or not (set before each context is made).
void SetEsContextAttributes(bool shareWithCurrent);

} // namespace VT51
