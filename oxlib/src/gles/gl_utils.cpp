/*
 * Sends draws and read-backs to the device once the calling thread's state cache has brought it up
 * to the wanted state. DrawTexturedRect supplies only the texture coordinates and leaves the
 * corners and the draw itself to DrawRect. Both turn their client array off in the cache
 * afterwards, so later draws don't inherit it. The read-back merely synchronizes, as it draws
 * nothing.
 */
#include "gles/gl_utils.h"

#include "gles/gl_api.h"
#include "gles/gl_state_cache.h"

#include <cstring>
#include <vector>

namespace VT51::oxGL {

void DrawMesh(GLenum primitive, const void*, int vertexCount, const TTexturePtr&, const uint16_t* indices,
              int indexCount)
{
    TGlStateCache::GetInstance().PrepareDraw();
    if (indices)
        gGl.DrawElements(primitive, indexCount, GL_UNSIGNED_SHORT, indices);
    else
        gGl.DrawArrays(primitive, 0, vertexCount);
}

void DrawOutline(GLenum, const void*, int, const TColor&, float, const uint16_t*, int) {}

void DrawRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    // Zigzag order, as a strip needs: the two corners at y0, then the two at y1, give two
    // triangles sharing a diagonal.
    const GLshort corners[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SetAttribute(GL_VERTEX_ARRAY, true);
    // The device keeps only the pointer to this local array, so the draw must be issued before the
    // function returns.
    gGl.VertexPointer(2, GL_SHORT, 0, corners);
    cache.PrepareDraw();
    gGl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    cache.SetAttribute(GL_VERTEX_ARRAY, false);
}

void DrawTexturedRect(int16_t x0, int16_t y0, int16_t x1, int16_t y1, float s0, float t0, float s1, float t1)
{
    const GLfloat uv[8] = {s0, t0, s1, t0, s0, t1, s1, t1};
    TGlStateCache& cache = TGlStateCache::GetInstance();
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, true);
    gGl.TexCoordPointer(2, GL_FLOAT, 0, uv);
    DrawRect(x0, y0, x1, y1);
    cache.SetAttribute(GL_TEXTURE_COORD_ARRAY, false);
}

void ReadPixelsIntoSubImage(int x, int y, int width, int height, int destWidth, uint32_t, uint8_t* dest)
{
    // Rows narrower than the region would overlap in the destination, so such a request is
    // refused.
    if (!dest || width <= 0 || height <= 0 || destWidth < width)
        return;
    TGlStateCache::GetInstance().SynchronizeVtAndGlStates();
    gGl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // With equal widths the rows are contiguous and can be read straight into the destination.
    if (destWidth == width)
    {
        gGl.ReadPixels(x, y, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, dest);
        return;
    }
    // One block per thread, grown as needed and kept: read-backs are not per-frame work, but
    // they repeat while a texture is copied piece by piece.
    thread_local std::vector<uint8_t> sScratch;
    const size_t rowBytes = size_t(width) * 4;
    sScratch.resize(rowBytes * size_t(height));
    gGl.ReadPixels(x, y, width, height, GL_BGRA_EXT, GL_UNSIGNED_BYTE, sScratch.data());
    for (int row = 0; row < height; ++row)
        std::memcpy(dest + size_t(row) * destWidth * 4, sScratch.data() + row * rowBytes, rowBytes);
}

} // namespace VT51::oxGL
