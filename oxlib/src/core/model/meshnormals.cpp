/*
 * Gives vertices whose normal is exactly zero one computed from the triangles that use them, by
 * summing the triangles' cross products and scaling the sum to unit length; normals already
 * present are left alone.
 */
#include "ox/mesh.h"

#include <algorithm>

namespace VT51 {

namespace {

bool IsTriangleType(TRenderer::EDrawType type)
{
    return type == TRenderer::kTriangleList || type == TRenderer::kTriangleStrip || type == TRenderer::kTriangleFan;
}

} // namespace

void CompleteMissingNormals(TVert* vertices, uint32_t count, const std::vector<uint16_t>& indices,
                            TRenderer::EDrawType type)
{
    if (!IsTriangleType(type))
        return;
    // Noted before any summing, so that a normal still being built up is not mistaken for a
    // supplied one.
    std::vector<bool> hasNormal(count);
    for (uint32_t i = 0; i < count; ++i)
        hasNormal[i] = vertices[i].normal != TVec3::ZERO;
    if (std::all_of(hasNormal.begin(), hasNormal.end(), [](bool has) { return has; }))
        return;

    // Six indices make two triangles in a list. In a fan they make four, each starting from
    // indices[0].
    const size_t step = type == TRenderer::kTriangleList ? 3 : 1;
    for (size_t i = 0; i + 2 < indices.size(); i += step)
    {
        const uint16_t a = type == TRenderer::kTriangleFan ? indices[0] : indices[i];
        const uint16_t b = indices[i + 1], c = indices[i + 2];
        if (a >= count || b >= count || c >= count)
            continue; // an index that names no vertex forms no triangle
        const TVec3& pa = vertices[a].position;
        // Not normalised: a larger triangle weighs more.
        const TVec3 n = CrossProduct(vertices[b].position - pa, vertices[c].position - pa);
        for (uint16_t v : {a, b, c})
            if (!hasNormal[v])
                vertices[v].normal += n;
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!hasNormal[i])
            vertices[i].normal.Normalize();
}

} // namespace VT51
