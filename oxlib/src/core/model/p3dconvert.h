// Copies between the engine's value types and the model-file schema messages. Readers take
// absent fields as their message defaults (zeros); writers mark every field they fill present.
#pragma once

#include "ox/color.h"
#include "ox/lighting.h"
#include "ox/matrix.h"
#include "ox/renderer.h"
#include "ox/vectors.h"

#include "model/proto/material.pb.h"
#include "model/proto/mat.pb.h"
#include "model/proto/mesh.pb.h"

namespace VT51 {

void ReadVecFromProto(const VtProtoBuf::Vec2& from, TVec2& to);
void ReadVecFromProto(const VtProtoBuf::Vec3& from, TVec3& to);
void ReadVecFromProto(const VtProtoBuf::Vec4& from, TVec4& to); // also fills a TQuat
void WriteVecToProto(const TVec2& from, VtProtoBuf::Vec2& to);
void WriteVecToProto(const TVec3& from, VtProtoBuf::Vec3& to);
void WriteVecToProto(const TVec4& from, VtProtoBuf::Vec4& to);

void ReadColorFromProto(const VtProtoBuf::Color& from, TColor32& to);
void WriteColorToProto(const TColor32& from, VtProtoBuf::Color& to);
// Each byte divided by 255; writing multiplies by 255 and cuts the fraction (0.5 becomes 127).
void ReadColorFromProto(const VtProtoBuf::Color& from, TColor& to);
void WriteColorToProto(const TColor& from, VtProtoBuf::Color& to);

void ReadMaterialFromProto(const VtProtoBuf::Material& from, TMaterial& to);
void WriteMaterialToProto(const TMaterial& from, VtProtoBuf::Material& to);

// Row k of the message is row k of the matrix.
void ReadMatFromProto(const VtProtoBuf::Mat4& from, TMat4& to);
void WriteMatToProto(const TMat4& from, VtProtoBuf::Mat4& to);

// The schema numbers primitive types differently from the renderer. Unknown values map to a
// triangle fan either way.
VtProtoBuf::Mesh_MeshType VtToP3d(TRenderer::EDrawType type);
TRenderer::EDrawType P3dToVt(VtProtoBuf::Mesh_MeshType type);

} // namespace VT51
