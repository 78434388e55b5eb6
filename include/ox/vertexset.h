// Vertex layouts read by the device renderer, and TVertexSet, the typed view of a caller's vertex
// array that every draw call receives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ox/color.h"
#include "ox/matrix.h"
#include "ox/vectors.h"

namespace VT51 {

// Plain vertex, drawn with lighting.
struct TVert
{
    TVec3 position;
    TVec3 normal;
    TVec2 uv;
};

// Vertex with a colour, placed by the world, view and projection matrices.
struct TLitVert
{
    TVec3 position;
    TColor32 color;
    TVec2 uv;
};

// Vertex already in screen pixels (z is depth), with a colour.
struct TTransformedLitVert
{
    TVec3 position;
    TColor32 color;
    TVec2 uv;
};

// Vertex in pixels of the whole target, drawn under a full-screen viewport and an orthographic
// projection; `extra` is the one further float of the layout.
struct TPreScaledTransformedLitVert
{
    TVec3 position;
    float extra;
    TColor32 color;
    TVec2 uv;
};

// The device renderer reads the layouts with these strides and offsets.
static_assert(sizeof(TVert) == 32 && sizeof(TLitVert) == 24 && sizeof(TTransformedLitVert) == 24 &&
                  sizeof(TPreScaledTransformedLitVert) == 28,
              "vertex strides");
static_assert(offsetof(TVert, normal) == 12 && offsetof(TVert, uv) == 24);
static_assert(offsetof(TLitVert, color) == 12 && offsetof(TLitVert, uv) == 16);
static_assert(offsetof(TTransformedLitVert, color) == 12 && offsetof(TTransformedLitVert, uv) == 16);
static_assert(offsetof(TPreScaledTransformedLitVert, color) == 16 && offsetof(TPreScaledTransformedLitVert, uv) == 20);

// Typed view of a caller-owned vertex array and its count. The set never owns or copies the
// vertices: the caller keeps them alive while the set is in use. It holds no heap memory, so
// building one per draw call costs nothing.
class TVertexSet
{
public:
    enum EVertexType : std::int32_t
    {
        kVert = 0,
        kLitVert = 1,
        kTransformedLitVert = 2,
        kPreScaledTransformedLitVert = 3,
        kNoType = 4, // a set not yet given a layout (e.g. an empty batch)
    };

    TVertexSet(const TVert* vertices, std::uint32_t count) : TVertexSet(kVert, vertices, count) {}
    TVertexSet(const TLitVert* vertices, std::uint32_t count) : TVertexSet(kLitVert, vertices, count) {}
    TVertexSet(const TTransformedLitVert* vertices, std::uint32_t count)
        : TVertexSet(kTransformedLitVert, vertices, count)
    {
    }
    TVertexSet(const TPreScaledTransformedLitVert* vertices, std::uint32_t count)
        : TVertexSet(kPreScaledTransformedLitVert, vertices, count)
    {
    }
    // An untyped array of the given layout (a batch buffer, a placeholder).
    TVertexSet(EVertexType type, const void* vertices, std::uint32_t count)
        : mType(type), mVertices(vertices), mCount(count)
    {
    }
    // Same type and count as another set, over other vertices.
    TVertexSet(const TVertexSet& other, const void* vertices)
        : mType(other.mType), mVertices(vertices), mCount(other.mCount)
    {
    }

    EVertexType GetType() const { return mType; }
    void SetType(EVertexType type) { mType = type; }
    const void* GetVertices() const { return mVertices; }
    std::uint32_t GetCount() const { return mCount; }
    void SetCount(std::uint32_t count) { mCount = count; }

    // Bytes per vertex of the set's layout (0 for kNoType or an unknown type).
    std::uint32_t GetStride() const { return StrideOf(mType); }
    static constexpr std::uint32_t StrideOf(EVertexType type)
    {
        switch (type)
        {
        case kVert: return sizeof(TVert);
        case kLitVert: return sizeof(TLitVert);
        case kTransformedLitVert: return sizeof(TTransformedLitVert);
        case kPreScaledTransformedLitVert: return sizeof(TPreScaledTransformedLitVert);
        default: return 0;
        }
    }

private:
    EVertexType mType;
    const void* mVertices;
    std::uint32_t mCount;
};

// Fills the four screen-space vertices of a textured quad (a one-quad triangle fan).
// corners: the four positions in order around the quad; uvMin / uvMax: the texture corners with
// the smaller and the larger coordinates. Vertex i gets corner i, depth 0.1 and the texture
// corners (min u, min v), (max u, min v), (max u, max v), (min u, max v) in that order. The
// colour is the tint's red, green and blue with the given alpha (the tint's own alpha is not
// used), each saturated to 0..255.
void CreateVertsFromRect(TTransformedLitVert verts[4], const TVec2 corners[4], const TVec2& uvMin, const TVec2& uvMax,
                         float alpha, const TColor& tint);
// As above, but each corner is first transformed by the matrix (row vector times matrix) and
// written back into corners (so the caller has the transformed quad), then moved by offset.
void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert verts[4], TVec2 corners[4], const TVec2& uvMin,
                         const TVec2& uvMax, const TMat3& transform, float alpha, const TColor& tint);

} // namespace VT51
