// Builders for model-file fixtures: schema messages filled in code and raw wire bytes for the
// malformed cases. Free of the test framework, so benchmarks build their models with them too.
#pragma once

#include "model/proto/p3dfile.pb.h"
#include "ox/matrix.h"
#include "ox/quat.h"
#include "ox/vectors.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace VT51::test {

// Protocol buffers wire-format pieces.
namespace wire {
enum EType : uint32_t
{
    kVarint = 0,
    kFixed64 = 1,
    kLength = 2,
    kStartGroup = 3,
    kEndGroup = 4,
    kFixed32 = 5
};

inline std::string Varint(uint64_t value)
{
    std::string out;
    do
    {
        uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value)
            byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (value);
    return out;
}
inline std::string Tag(uint32_t field, EType type)
{
    return Varint(uint64_t(field) << 3 | type);
}
inline std::string VarintField(uint32_t field, uint64_t value)
{
    return Tag(field, kVarint) + Varint(value);
}
inline std::string LengthField(uint32_t field, const std::string& bytes)
{
    return Tag(field, kLength) + Varint(bytes.size()) + bytes;
}
} // namespace wire

inline void SetVec3(VtProtoBuf::Vec3& v, float x, float y, float z)
{
    v.set_x(x);
    v.set_y(y);
    v.set_z(z);
}

inline void SetQuat(VtProtoBuf::Quat& q, const TQuat& value)
{
    VtProtoBuf::Vec4& rot = *q.mutable_rot();
    rot.set_x(value.x);
    rot.set_y(value.y);
    rot.set_z(value.z);
    rot.set_w(value.w);
}

// Adds a vertex with a position (and a normal when one is given).
inline VtProtoBuf::Vertex& AddVertex(VtProtoBuf::Mesh& mesh, const TVec3& position)
{
    VtProtoBuf::Vertex& v = *mesh.add_vertices();
    SetVec3(*v.mutable_position(), position.x, position.y, position.z);
    return v;
}

// A mesh record with these positions and indices (plain vertices, triangle list by default).
inline VtProtoBuf::Mesh MakeMesh(const char* name, std::initializer_list<TVec3> positions,
                                 std::initializer_list<uint32_t> indices)
{
    VtProtoBuf::Mesh mesh;
    mesh.set_meshname(name);
    for (const TVec3& p : positions)
        AddVertex(mesh, p);
    for (uint32_t i : indices)
        mesh.add_indices(i);
    return mesh;
}

} // namespace VT51::test
