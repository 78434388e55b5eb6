/*
 * Builds the outline of a mesh as screen-space bands for the current view. Each vertex gets a
 * value telling whether its surface faces the eye; in every triangle where that sign changes, the
 * two edge points where it reaches zero are joined, projected to the viewport and widened into two
 * triangles. The work buffers are static and shared by all silhouettes, so a result lasts only
 * until the next Build or ReleaseStaticBuffers, and concurrent builds would overwrite each other.
 */
#include "ox/effect3d.h"

#include "ox/oxos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VT51 {

float* TSilhouette::msFacing = nullptr;
uint32_t TSilhouette::msFacingCapacity = 0;
TTransformedLitVert* TSilhouette::msOutput = nullptr;
uint32_t TSilhouette::msOutputCapacity = 0;

namespace {

constexpr uint32_t kFirstOutputCapacity = 50;
constexpr uint32_t kVerticesPerBand = 6;

// Room for half as much again as asked, so that growing meshes do not reallocate every frame.
uint32_t GrownCapacity(uint32_t count)
{
    // 54 gives 81. The product is formed in 64 bits because tripling a count above 1431655765
    // would wrap in 32.
    return uint32_t((uint64_t(count) * 3) / 2);
}

TMat4 CurrentWorldView()
{
    TRenderer* renderer = TRenderer::GetInstance();
    TMat4 world, view;
    renderer->GetWorldMatrix(world);
    renderer->GetViewMatrix(view);
    return world * view;
}

TMat4 CurrentProjection()
{
    TMat4 projection;
    TRenderer::GetInstance()->GetProjectionMatrix(projection);
    return projection;
}

} // namespace

// Matrices and viewport are taken from the renderer now, so the mesh's world matrix must be set
// before construction; later changes do not reach this object.
TSilhouette::TSilhouette(float width, const TColor& color)
    : TSilhouette(width, color, CurrentWorldView(), CurrentProjection(), TRenderer::GetInstance()->GetViewport())
{
}

TSilhouette::TSilhouette(float width, const TColor& color, const TMat4& worldView, const TMat4& projection,
                         const TRect& viewport)
    : mWidth(width), mColor(color), mWorldView(worldView), mTransform(worldView * projection),
      mViewportWidth(float(viewport.right - viewport.left)), mViewportHeight(float(viewport.bottom - viewport.top))
{
}

// Returns the shared buffer with outCount vertices in it, six per band. With no vertices outCount
// is 0 and the pointer may be null, so callers must go by the count.
const TTransformedLitVert* TSilhouette::Build(const TVert* vertices, uint32_t vertexCount, const uint16_t* indices,
                                              uint32_t indexCount, uint32_t& outCount)
{
    AllocVerts(vertexCount);
    outCount = 0;
    if (vertexCount == 0 || !vertices)
        return msOutput;

    TMat4 modelFromEye;
    mWorldView.Inverse(modelFromEye);
    // The eye is the origin of view space; the inverse brings it into model space, where it can be
    // compared with untransformed vertices and normals.
    const TVec3 eye = TVec3(0.0f, 0.0f, 0.0f) * modelFromEye;
    // Negative: the surface faces the eye; zero or more: it faces away.
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const TVec3 fromEye = vertices[i].position - eye;
        const TVec3& normal = vertices[i].normal;
        const float distance = fromEye.Length();
        const float along = fromEye.x * normal.x + fromEye.y * normal.y + fromEye.z * normal.z;
        // For a unit normal this is the cosine of the angle to the view ray. With the eye at the
        // origin, a vertex at (0, 0, 5) with normal (0, 0, -1) gives -5 / 5 = -1, facing the eye.
        // A vertex exactly at the eye gets 0, which avoids dividing by zero.
        msFacing[i] = distance > 0.0f ? along / distance : 0.0f;
    }
    outCount = ProcessTris(vertices, vertexCount, indices, indexCount);
    // Read only after ProcessTris, which may have moved the buffer while growing it.
    return msOutput;
}

uint32_t TSilhouette::ProcessTris(const TVert* vertices, uint32_t vertexCount, const uint16_t* indices,
                                  uint32_t indexCount)
{
    uint32_t out = 0;
    bool badIndex = false;
    // Without indices the vertices are taken in order, three to a triangle.
    const uint32_t count = indices ? indexCount : vertexCount;
    // Whole triangles only: a trailing index or two start no triangle.
    for (uint32_t start = 0; start + 3 <= count; start += 3)
    {
        uint32_t corner[3];
        for (uint32_t k = 0; k < 3; ++k)
            corner[k] = indices ? indices[start + k] : start + k;
        if (std::max({corner[0], corner[1], corner[2]}) >= vertexCount)
        {
            badIndex = true;
            continue;
        }
        TVec3 crossing[3];
        int crossings = 0;
        for (uint32_t k = 0; k < 3; ++k)
        {
            const uint32_t a = corner[k], b = corner[(k + 1) % 3];
            const float fa = msFacing[a], fb = msFacing[b];
            // Zero counts as facing away. An edge that passes has one strictly negative end, so
            // the sum of magnitudes used as divisor below cannot be zero.
            if ((fa < 0.0f) == (fb < 0.0f))
                continue;
            // Where the facing value, linear along the edge, is zero.
            const float weightA = std::fabs(fb) / (std::fabs(fa) + std::fabs(fb));
            // With fa = -0.25 and fb = 0.75, weightA is 0.75, which puts the point a quarter of
            // the way from a to b.
            crossing[crossings++] = vertices[a].position * weightA + vertices[b].position * (1.0f - weightA);
        }
        // Going round three corners the sign changes either twice or not at all, so a triangle
        // gives one band or none.
        if (crossings == 2)
        {
            MakeEdge(out, crossing[0], crossing[1]);
            out += kVerticesPerBand;
        }
    }
    if (badIndex)
        oxWriteDbg(str::getFormatted("TSilhouette::Build: triangles with an index past the %u vertices skipped",
                                     unsigned(vertexCount)));
    return out;
}

TVec3 TSilhouette::ToViewport(const TVec3& p) const
{
    const TVec4 clip = TVec4(p.x, p.y, p.z, 1.0f) * mTransform;
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const float x = clip.x / w, y = clip.y / w;
    // Maps -1..1 to pixels and flips y, which points down on screen: in a viewport 800 wide, x = 0
    // lands at 400, and y = 1 lands at 0.
    return TVec3((x + 1.0f) * 0.5f * mViewportWidth, (1.0f - y) * 0.5f * mViewportHeight, clip.z / w);
}

void TSilhouette::MakeEdge(uint32_t index, const TVec3& p0, const TVec3& p1)
{
    AllocTransformedVerts(index + kVerticesPerBand);
    const TVec3 s0 = ToViewport(p0), s1 = ToViewport(p1);
    TVec3 along = s1 - s0;
    // The direction is measured on screen only; leaving depth in would shorten the sideways offset
    // and thin the band.
    along.z = 0.0f;
    along.Normalize();
    // Perpendicular to the line, half the width to each side: a width of 4 puts the edges 2 pixels
    // from the centre line.
    const TVec3 across = TVec3(-along.y, along.x, 0.0f) * (mWidth * 0.5f);
    // Two triangles that share the diagonal from s0 - across to s1 + across.
    const TVec3 corners[kVerticesPerBand] = {s0 - across, s0 + across, s1 + across,
                                             s1 + across, s1 - across, s0 - across};
    TTransformedLitVert* band = msOutput + index;
    for (uint32_t i = 0; i < kVerticesPerBand; ++i)
    {
        band[i].position = corners[i];
        // The shared vertices may hold another silhouette's colour.
        band[i].color = mColor;
    }
}

void TSilhouette::AllocVerts(uint32_t count)
{
    if (msFacingCapacity >= count)
        return;
    // The old values are not copied, because Build rewrites the entry of every vertex before any
    // is read.
    delete[] msFacing;
    msFacingCapacity = GrownCapacity(count);
    msFacing = new float[msFacingCapacity];
}

void TSilhouette::AllocTransformedVerts(uint32_t count)
{
    if (!msOutput)
    {
        msOutputCapacity = kFirstOutputCapacity;
        msOutput = new TTransformedLitVert[msOutputCapacity];
        ClearVerts(msOutput, msOutputCapacity);
    }
    // Eight bands need 48 vertices and fit the first 50; the ninth asks for 54 and grows the
    // buffer to 81.
    if (count < msOutputCapacity)
        return;
    const uint32_t capacity = GrownCapacity(count);
    auto* grown = new TTransformedLitVert[capacity];
    // Bands already written in this Build must survive the move, since the buffer grows in the
    // middle of the triangle loop.
    std::copy(msOutput, msOutput + msOutputCapacity, grown);
    ClearVerts(grown + msOutputCapacity, capacity - msOutputCapacity);
    delete[] msOutput;
    msOutput = grown;
    msOutputCapacity = capacity;
}

void TSilhouette::ClearVerts(TTransformedLitVert* vertices, uint32_t count) const
{
    for (uint32_t i = 0; i < count; ++i)
        vertices[i] = TTransformedLitVert{TVec3(0.0f, 0.0f, 0.0f), mColor, TVec2(0.0f, 0.0f)};
}

void TSilhouette::ReleaseStaticBuffers()
{
    delete[] msFacing;
    // Null pointers and zero capacities return the buffers to their starting state, so a later
    // Build allocates afresh and a second release does nothing.
    msFacing = nullptr;
    msFacingCapacity = 0;
    delete[] msOutput;
    msOutput = nullptr;
    msOutputCapacity = 0;
}

} // namespace VT51
