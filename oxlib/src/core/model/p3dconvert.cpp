/*
 * Converts field by field, with the larger types built on the smaller ones: matrices go row by row
 * through the four-component vectors, materials through the colour functions, and floating-point
 * colours through the packed 32-bit form. A change to one of the basic converters therefore
 * reaches all of these. The overload is chosen by the argument types.
 */
#include "core/model/p3dconvert.h"

namespace VT51 {

void ReadVecFromProto(const VtProtoBuf::Vec2& from, TVec2& to)
{
    to = TVec2(from.x(), from.y());
}
void ReadVecFromProto(const VtProtoBuf::Vec3& from, TVec3& to)
{
    to = TVec3(from.x(), from.y(), from.z());
}
void ReadVecFromProto(const VtProtoBuf::Vec4& from, TVec4& to)
{
    // An absent message gives 0, 0, 0, 0, which as a quaternion is not the identity; a caller that
    // needs another default must test for presence first.
    to = TVec4(from.x(), from.y(), from.z(), from.w());
}

void WriteVecToProto(const TVec2& from, VtProtoBuf::Vec2& to)
{
    to.set_x(from.x);
    to.set_y(from.y);
}

void WriteVecToProto(const TVec3& from, VtProtoBuf::Vec3& to)
{
    to.set_x(from.x);
    to.set_y(from.y);
    to.set_z(from.z);
}

void WriteVecToProto(const TVec4& from, VtProtoBuf::Vec4& to)
{
    to.set_x(from.x);
    to.set_y(from.y);
    to.set_z(from.z);
    to.set_w(from.w);
}

void ReadColorFromProto(const VtProtoBuf::Color& from, TColor32& to)
{
    to.value = from.value();
}
void WriteColorToProto(const TColor32& from, VtProtoBuf::Color& to)
{
    to.set_value(from.value);
}

void ReadColorFromProto(const VtProtoBuf::Color& from, TColor& to)
{
    TColor32 packed;
    // The type of packed selects the TColor32 overload, which copies the raw value.
    ReadColorFromProto(from, packed);
    to.Init(packed);
}

void WriteColorToProto(const TColor& from, VtProtoBuf::Color& to)
{
    // The explicit conversion matters: passing from unchanged would select this same overload and
    // recurse without end.
    WriteColorToProto(TColor32(from), to);
}

void ReadMaterialFromProto(const VtProtoBuf::Material& from, TMaterial& to)
{
    ReadColorFromProto(from.diffuse(), to.diffuse);
    ReadColorFromProto(from.ambient(), to.ambient);
    ReadColorFromProto(from.specular(), to.specular);
    // The schema's emittance is the engine's emissive; WriteMaterialToProto pairs them the same
    // way.
    ReadColorFromProto(from.emittance(), to.emissive);
    to.power = from.power();
}

void WriteMaterialToProto(const TMaterial& from, VtProtoBuf::Material& to)
{
    WriteColorToProto(from.diffuse, *to.mutable_diffuse());
    WriteColorToProto(from.ambient, *to.mutable_ambient());
    WriteColorToProto(from.specular, *to.mutable_specular());
    WriteColorToProto(from.emissive, *to.mutable_emittance());
    to.set_power(from.power);
}

void ReadMatFromProto(const VtProtoBuf::Mat4& from, TMat4& to)
{
    // Each row is read on its own, so a message with only row3 gives three zero rows above it, not
    // identity rows.
    ReadVecFromProto(from.row0(), to[0]);
    ReadVecFromProto(from.row1(), to[1]);
    ReadVecFromProto(from.row2(), to[2]);
    ReadVecFromProto(from.row3(), to[3]);
}

void WriteMatToProto(const TMat4& from, VtProtoBuf::Mat4& to)
{
    WriteVecToProto(from[0], *to.mutable_row0());
    WriteVecToProto(from[1], *to.mutable_row1());
    WriteVecToProto(from[2], *to.mutable_row2());
    WriteVecToProto(from[3], *to.mutable_row3());
}

VtProtoBuf::Mesh_MeshType VtToP3d(TRenderer::EDrawType type)
{
    switch (type)
    {
    case TRenderer::kPointList: return VtProtoBuf::Mesh_MeshType_POINT_LIST;
    case TRenderer::kLineList: return VtProtoBuf::Mesh_MeshType_LINE_LIST;
    case TRenderer::kLineStrip: return VtProtoBuf::Mesh_MeshType_LINE_STRIP;
    case TRenderer::kTriangleList: return VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST;
    case TRenderer::kTriangleStrip: return VtProtoBuf::Mesh_MeshType_TRIANGLE_STRIP;
    // kTriangleFan has no case of its own and is handled here. A draw type added to the renderer
    // would also be stored as a fan until it gets a case in both switches.
    default: return VtProtoBuf::Mesh_MeshType_TRIANGLE_FAN;
    }
}

TRenderer::EDrawType P3dToVt(VtProtoBuf::Mesh_MeshType type)
{
    switch (type)
    {
    case VtProtoBuf::Mesh_MeshType_TRIANGLE_LIST: return TRenderer::kTriangleList;
    case VtProtoBuf::Mesh_MeshType_TRIANGLE_STRIP: return TRenderer::kTriangleStrip;
    case VtProtoBuf::Mesh_MeshType_LINE_LIST: return TRenderer::kLineList;
    case VtProtoBuf::Mesh_MeshType_LINE_STRIP: return TRenderer::kLineStrip;
    case VtProtoBuf::Mesh_MeshType_POINT_LIST: return TRenderer::kPointList;
    // Takes the schema's own fan value too, so a fan survives writing and reading back.
    default: return TRenderer::kTriangleFan;
    }
}

} // namespace VT51
