/*
 * Turns four corner points into a textured, tinted quad, one vertex per corner in the order given.
 * One overload takes the corners as they are; the other transforms and offsets them first.
 */
#include "ox/vertexset.h"

namespace VT51 {

namespace {

// Texture corner per vertex: which of (uvMin, uvMax) gives u, and which gives v.
constexpr int kUvCorner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void FillQuad(TTransformedLitVert verts[4], const TVec2 positions[4], const TVec2& uvMin, const TVec2& uvMax,
              float alpha, const TColor& tint)
{
    // The tint's own alpha is ignored in favour of the separate argument.
    const TColor32 color(TColor(tint.r, tint.g, tint.b, alpha));
    const TVec2 uv[2] = {uvMin, uvMax};
    for (int i = 0; i < 4; ++i)
    {
        verts[i].position = TVec3(positions[i], 0.1f);
        verts[i].color = color;
        // Vertex 1, for example, takes u from uvMax and v from uvMin.
        verts[i].uv = TVec2(uv[kUvCorner[i][0]].x, uv[kUvCorner[i][1]].y);
    }
}

} // namespace

void CreateVertsFromRect(TTransformedLitVert verts[4], const TVec2 corners[4], const TVec2& uvMin, const TVec2& uvMax,
                         float alpha, const TColor& tint)
{
    FillQuad(verts, corners, uvMin, uvMax, alpha, tint);
}

void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert verts[4], TVec2 corners[4], const TVec2& uvMin,
                         const TVec2& uvMax, const TMat3& transform, float alpha, const TColor& tint)
{
    TVec2 placed[4];
    for (int i = 0; i < 4; ++i)
    {
        // The caller's corners are overwritten with the transformed points, without the offset, so
        // passing them in again applies the transform twice.
        corners[i] = corners[i] * transform;
        placed[i] = corners[i] + offset;
    }
    FillQuad(verts, placed, uvMin, uvMax, alpha, tint);
}

} // namespace VT51
