// Small device-level drawing and read-back helpers; all of them go through the calling
// thread's GL state cache, so the device sees the state the cache wants before each call.
#pragma once

#include "ox/color.h"
#include "ox/texture.h"

#include <GLES/gl.h>

#include <cstdint>

namespace VT51::oxGL {

// Draws the primitive from the arrays already pointed at: indexCount 16-bit indices when
// indices are given, otherwise vertexCount vertices from 0. The texture is the one the caller
// bound; it is not used here.
void DrawMesh(GLenum primitive, const void* vertices, int vertexCount, const TTexturePtr& texture,
              const uint16_t* indices, int indexCount);

// Does nothing: outlines are not drawn on this device.
void DrawOutline(GLenum primitive, const void* vertices, int vertexCount, const TColor& color, float width,
                 const uint16_t* indices, int indexCount);

// A rectangle of device pixels from (x0, y0) to (x1, y1), as a triangle strip, in the current
// colour, texture and projection.
void DrawRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// The same with texture coordinates (s0, t0) at (x0, y0) to (s1, t1) at (x1, y1).
void DrawTexturedRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, float s0, float t0, float s1, float t1);

// Reads width x height pixels at (x, y) of the current target, 4 bytes each in blue, green,
// red, alpha order, into rows of destWidth pixels (the first row is the bottom row of the
// region). Columns of the destination beyond width are left untouched.
void ReadPixelsIntoSubImage(int x, int y, int width, int height, int destWidth, uint32_t unused, uint8_t* dest);

} // namespace VT51::oxGL
