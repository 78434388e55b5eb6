// Model-file fixtures: whole P3dFile messages built in code (a lit cube, a camera, a two-bone
// skinned arm with its bend animation) and effect records to draw them with, plus a scope that
// serves a message as a memory file to the asset manager. Free of the test framework, so the
// benchmarks draw the same arm.
#pragma once

#include "core/model/p3dconvert.h"
#include "record_builders.h"
#include "ox/assetmanager.h"
#include "ox/containerfile.h"
#include "ox/file.h"

#include <cmath>
#include <list>
#include <string>

namespace VT51::test {

// A cube of half size 1 about the origin: eight shared corners with normals pointing out from
// the centre, twelve triangles.
inline VtProtoBuf::Mesh MakeLitCube(const char* name = "cube")
{
    VtProtoBuf::Mesh mesh;
    mesh.set_meshname(name);
    mesh.set_vertextype(VtProtoBuf::VERT);
    for (int i = 0; i < 8; ++i)
    {
        const TVec3 corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        TVec3 normal = corner;
        normal.Normalize();
        SetVec3(*AddVertex(mesh, corner).mutable_normal(), normal.x, normal.y, normal.z);
    }
    for (uint32_t index :
         {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3})
        mesh.add_indices(index);
    return mesh;
}

inline VtProtoBuf::Camera MakeCamera(const char* name, const TMat4& view)
{
    VtProtoBuf::Camera camera;
    camera.set_cameraname(name);
    WriteMatToProto(view, *camera.mutable_viewmatrix());
    return camera;
}

// The arm: a tube of radius kArmRadius along x from 0 to 2, smooth normals pointing away from
// its axis. Bone "upper" sits at the origin, bone "fore" (the elbow) at x = 1; vertices before
// the elbow follow "upper", those after it "fore", the elbow ring both by halves.
constexpr float kArmRadius = 0.3f;
constexpr int kArmSides = 16;
constexpr int kArmRings = 9; // every quarter unit

inline VtProtoBuf::Skin MakeArmSkin()
{
    VtProtoBuf::Skin skin;
    skin.set_skinname("arm");
    skin.add_bonenames("upper");
    skin.add_bonenames("fore");
    // Both bones start at their bind place: upper at the origin, fore one unit along x.
    WriteMatToProto(TMat4(), *skin.add_inversebindmatrices());
    TMat4 inverseFore;
    inverseFore[0].w = -1.0f;
    WriteMatToProto(inverseFore, *skin.add_inversebindmatrices());

    VtProtoBuf::Mesh& mesh = *skin.mutable_unskinnedmesh();
    mesh.set_meshname("armbind");
    mesh.set_vertextype(VtProtoBuf::VERT);
    for (int ring = 0; ring < kArmRings; ++ring)
    {
        const float x = 2.0f * float(ring) / float(kArmRings - 1);
        for (int side = 0; side < kArmSides; ++side)
        {
            const float angle = 2.0f * float(M_PI) * float(side) / float(kArmSides);
            const float c = std::cos(angle), s = std::sin(angle);
            SetVec3(*AddVertex(mesh, TVec3(x, kArmRadius * c, kArmRadius * s)).mutable_normal(), 0.0f, c, s);
            VtProtoBuf::Skin_VertexSkinData& influence = *skin.add_vertexskindata();
            if (x < 1.0f || x > 1.0f)
            {
                influence.add_boneindices(x < 1.0f ? 0 : 1);
                influence.add_weights(1.0f);
            }
            else
            {
                for (uint32_t bone : {0u, 1u})
                {
                    influence.add_boneindices(bone);
                    influence.add_weights(0.5f);
                }
            }
        }
    }
    for (int ring = 0; ring + 1 < kArmRings; ++ring)
        for (int side = 0; side < kArmSides; ++side)
        {
            const uint32_t a = ring * kArmSides + side, b = ring * kArmSides + (side + 1) % kArmSides;
            for (uint32_t index : {a, b, b + kArmSides, a, b + kArmSides, a + kArmSides})
                mesh.add_indices(index);
        }
    return skin;
}

inline void AddBone(VtProtoBuf::Skeleton& skeleton, const char* name, int parent, const TVec3& at)
{
    VtProtoBuf::Skeleton_Bone& bone = *skeleton.add_bones();
    bone.set_bonename(name);
    bone.set_boneid(name);
    bone.set_parentindex(parent);
    SetVec3(*bone.mutable_bindtranslation(), at.x, at.y, at.z);
    SetQuat(*bone.mutable_bindrotation(), TQuat(0, 0, 0, 1));
}

inline VtProtoBuf::Skeleton MakeArmSkeleton()
{
    VtProtoBuf::Skeleton skeleton;
    skeleton.set_skeletonname("armrig");
    AddBone(skeleton, "upper", -1, TVec3(0, 0, 0));
    AddBone(skeleton, "fore", 0, TVec3(1, 0, 0));
    return skeleton;
}

// "bend": the elbow turns about z from straight to a right angle, the forearm rising towards
// +y (keys every half second: 0, 45 and 90 degrees), so half a second in the arm is bent half
// way. The bone code's quaternion (0, 0, sin a/2, cos a/2) turns x towards -y.
constexpr float kBendHalfWaySeconds = 0.5f;
inline VtProtoBuf::SkeletalAnimation MakeBendAnimation()
{
    VtProtoBuf::SkeletalAnimation animation;
    animation.set_animname("bend");
    animation.set_duration(1.5f);
    VtProtoBuf::SkeletalAnimation_AnimationChannel& channel = *animation.add_channels();
    channel.set_bonename("fore");
    for (float degrees : {0.0f, 45.0f, 90.0f})
    {
        const float half = degrees * float(M_PI) / 360.0f;
        SetQuat(*channel.add_rotations(), TQuat(0, 0, -std::sin(half), std::cos(half)));
        SetVec3(*channel.add_translations(), 1, 0, 0);
        SetVec3(*channel.add_scales(), 1, 1, 1);
    }
    return animation;
}

// A lit, smooth-shaded record: grey material, no culling, depth test and write on.
inline VtProtoBuf::Effect MakeLitEffect()
{
    VtProtoBuf::Effect effect;
    VtProtoBuf::AbstractEffect& states = *effect.mutable_abstracteffect();
    states.set_ztest(true);
    states.set_zwrite(true);
    states.set_colorwrite(true);
    states.set_blendmode(VtProtoBuf::AbstractEffect::BLEND_OPAQUE);
    states.set_cullmode(VtProtoBuf::AbstractEffect::CULL_NONE);
    VtProtoBuf::Effect3d& lit = *effect.mutable_effect3d();
    lit.set_shademode(VtProtoBuf::Effect3d::SHADE_SMOOTH);
    lit.mutable_material()->mutable_diffuse()->set_value(0xFFC0C0C0u);
    lit.mutable_material()->mutable_ambient()->set_value(0xFF404040u);
    return effect;
}

// The same states and material as a toon-shading record.
inline VtProtoBuf::Effect MakeToonEffect()
{
    VtProtoBuf::Effect effect;
    *effect.mutable_abstracteffect() = MakeLitEffect().abstracteffect();
    *effect.mutable_tooneffect()->mutable_material() = MakeLitEffect().effect3d().material();
    return effect;
}

// The record followed by an inking pass of that outline colour and width.
inline VtProtoBuf::Effect WithInking(VtProtoBuf::Effect effect, uint32_t outlineArgb, float width)
{
    VtProtoBuf::Effect& ink = *effect.mutable_nexteffect();
    *ink.mutable_abstracteffect() = effect.abstracteffect();
    VtProtoBuf::InkingEffect& inking = *ink.mutable_inkingeffect();
    inking.mutable_outlinecolor()->set_value(outlineArgb);
    inking.set_outlinewidth(width);
    return effect;
}

// The arm's whole file: the bend, the skin and the skinned model "arm" drawn with the effect.
inline VtProtoBuf::P3dFile MakeArmFile(const VtProtoBuf::Effect& effect)
{
    VtProtoBuf::P3dFile file;
    *file.add_animations() = MakeBendAnimation();
    *file.add_skins() = MakeArmSkin();
    VtProtoBuf::Model& model = *file.add_models();
    model.set_modelname("arm");
    *model.mutable_skeleton() = MakeArmSkeleton();
    WriteMatToProto(TMat4(), *model.mutable_modelingmatrix());
    VtProtoBuf::Model_MeshData& entry = *model.add_meshes();
    entry.set_meshname("arm");
    *entry.mutable_effect() = effect;
    return file;
}

// Serves files from memory for the life of the object.
class TMemoryFiles
{
public:
    TMemoryFiles() = default;
    ~TMemoryFiles()
    {
        for (const auto& [name, bytes] : mFiles)
            TFile::AddMemoryFile(name.c_str(), nullptr, 0);
    }
    TMemoryFiles(const TMemoryFiles&) = delete;
    TMemoryFiles& operator=(const TMemoryFiles&) = delete;

    void Add(const std::string& name, const std::string& bytes)
    {
        std::string& stored = mFiles.emplace_back(name, bytes).second;
        TFile::AddMemoryFile(name.c_str(), stored.data(), unsigned(stored.size()));
    }
    void Add(const std::string& name, const VtProtoBuf::P3dFile& file) { Add(name, file.SerializeAsString()); }

private:
    // A list: the file layer keeps the addresses of the bytes, which must not move.
    std::list<std::pair<std::string, std::string>> mFiles;
};

} // namespace VT51::test
