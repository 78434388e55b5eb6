// The 3D model costs that run per draw or per load: skinning a 10,000-vertex mesh with four
// influences per vertex (vertices per ms), blending the pose of a 50-bone skeleton from three
// animation instances (µs), and the whole-file parse of a 50,000-triangle model file (ms).
// The per-draw cases also report their heap allocations, which should be 0 after the first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/model/p3dconvert.h"
#include "core/model/p3dparse.h"
#include "ox/animation3d.h"
#include "ox/clock.h"
#include "ox/skeleton.h"
#include "ox/skinmesh.h"
#include "support/alloc_counter.h"

using namespace VT51;

namespace {

// Skeleton, animations and skin are built with this one count and the same "bone0" to "bone49"
// names; keep both in step in MakeChain, MakeBend and MakeSkin.
constexpr int kBones = 50;

// The offset goes into the w parts of m[0] to m[2]; everything else stays as the default
// constructor leaves it.
TMat4 Translation(float x, float y, float z)
{
    TMat4 m;
    m[0].w = x;
    m[1].w = y;
    m[2].w = z;
    return m;
}

// A chain of bones, each one unit along x from its parent.
TSkeleton MakeChain()
{
    std::vector<TBone> bones;
    for (int i = 0; i < kBones; ++i)
    {
        const str name = str::getFormattedUnsafe("bone%d", i);
        // Bone 0 has no parent and no offset. Each later bone names the one before it, so the
        // offsets add up: bone 3 rests at x = 3. MakeSkin's inverse bind matrices depend on this.
        bones.emplace_back(name, name, i == 0 ? TBone::kNoBone : uint32_t(i - 1),
                           Translation(i == 0 ? 0.0f : 1.0f, 0, 0));
    }
    return TSkeleton("chain", bones);
}

// An animation of 30 keys over one second that bends every bone a little.
std::shared_ptr<TSkeletalAnimation> MakeBend(float amount)
{
    std::vector<TAnimationChannel> channels;
    for (int i = 0; i < kBones; ++i)
    {
        TAnimationChannel& channel = channels.emplace_back(str::getFormattedUnsafe("bone%d", i));
        for (int k = 0; k < 30; ++k)
        {
            // The last key is k = 29, so the angle stops just short of amount: 0.3 ends at 0.29.
            // As a quaternion, (0, 0, sin a, cos a) turns by 2a about z, here 0.58 radians.
            const float angle = amount * float(k) / 30.0f;
            channel.rotations.emplace_back(0.0f, 0.0f, std::sin(angle), std::cos(angle));
            // These are the same offsets as in MakeChain, so only the rotations differ from the
            // rest pose.
            channel.translations.emplace_back(i == 0 ? 0.0f : 1.0f, 0.0f, 0.0f);
            channel.scales.emplace_back(1.0f, 1.0f, 1.0f);
        }
    }
    return std::make_shared<TSkeletalAnimation>("bend", channels, 1.0f);
}

// The three instances share one clock, which is set once and then left alone, so every iteration
// of a benchmark works on the same moment of the animations.
std::vector<T3dAnimationInstancePtr> MakeInstances()
{
    const TClockPtr clock = TClock::Create();
    clock->SetTime(400);
    std::vector<T3dAnimationInstancePtr> instances;
    for (float amount : {0.1f, 0.2f, 0.3f})
        instances.push_back(std::make_shared<T3dAnimationInstance>(MakeBend(amount), clock, amount));
    return instances;
}

void BM_SkeletonSetToAnimatedState(benchmark::State& state)
{
    TSkeleton skeleton = MakeChain();
    const auto instances = MakeInstances();
    // One pose is made before the count starts, which keeps the memory taken on first use out of
    // the result.
    skeleton.SetToAnimatedState(instances);
    const long before = bench::AllocationCount();
    for (auto _ : state)
    {
        skeleton.SetToAnimatedState(instances);
        skeleton.UpdateBoneMatrices();
        // The last bone hangs from all the others, so its matrix is the end result of the whole
        // chain.
        benchmark::DoNotOptimize(skeleton.GetBone(kBones - 1).GetBoneToSkinMatrix());
    }
    state.counters["allocs_per_pose"] = double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_SkeletonSetToAnimatedState)->Unit(benchmark::kMicrosecond);

// A 10,000-vertex skin along the chain, four influences per vertex.
std::shared_ptr<TSkinMesh> MakeSkin()
{
    constexpr int kVertices = 10000;
    VtProtoBuf::Skin record;
    record.set_skinname("skin");
    VtProtoBuf::Mesh& mesh = *record.mutable_unskinnedmesh();
    mesh.set_meshname("skin-bind");
    for (int v = 0; v < kVertices; ++v)
    {
        VtProtoBuf::Vertex& vertex = *mesh.add_vertices();
        // The integer division starts a new row every 50 vertices, giving 200 rows: vertex 123
        // lies at x = 23, y = 0.02.
        WriteVecToProto(TVec3(float(v % kBones), float(v / kBones) * 0.01f, 0.0f), *vertex.mutable_position());
        WriteVecToProto(TVec3(0, 0, 1), *vertex.mutable_normal());
        mesh.add_indices(v);
        VtProtoBuf::Skin_VertexSkinData& data = *record.add_vertexskindata();
        for (int k = 0; k < 4; ++k)
        {
            // Influences start at the bone under the vertex and wrap at the end of the chain:
            // vertex 48 uses bones 48, 49, 0 and 1. The four weights of 0.25 add up to 1.
            data.add_boneindices((v + k) % kBones);
            data.add_weights(0.25f);
        }
    }
    mesh.set_meshtype(VtProtoBuf::Mesh_MeshType_POINT_LIST);
    for (int i = 0; i < kBones; ++i)
    {
        record.add_bonenames(str::getFormattedUnsafe("bone%d", i).get_utf8());
        // Moves by -i to undo bone i's rest position at x = i. Names and matrices are added in the
        // same order, that of the bone indices above.
        WriteMatToProto(Translation(-float(i), 0, 0), *record.add_inversebindmatrices());
    }
    return TSkinMesh::Create("bench", record);
}

void BM_SkinPose(benchmark::State& state)
{
    TSkeleton skeleton = MakeChain();
    // Posing the skeleton once, outside the loop, leaves only the skinning itself to be timed.
    skeleton.SetToAnimatedState(MakeInstances());
    skeleton.UpdateBoneMatrices();
    const auto skin = MakeSkin();
    skin->Pose(skeleton);
    const long before = bench::AllocationCount();
    for (auto _ : state)
    {
        skin->Pose(skeleton);
        benchmark::DoNotOptimize(skin->GetVerts());
    }
    state.counters["allocs_per_pose"] = double(bench::AllocationCount() - before) / double(state.iterations());
    // A rate counter is divided by elapsed seconds, so the division by 1000 turns it into vertices
    // per millisecond: 100 passes over 10,000 vertices in 0.5 s give 2000.
    state.counters["vertices_per_ms"] = benchmark::Counter(
        double(skin->GetNumVerts()) * double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkinPose)->Unit(benchmark::kMillisecond);

// A grid mesh of 160 x 160 vertices: 50,562 triangles.
std::string MakeModelFile()
{
    constexpr int kSide = 160;
    VtProtoBuf::P3dFile file;
    VtProtoBuf::Mesh& mesh = *file.add_meshes();
    mesh.set_meshname("grid");
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            VtProtoBuf::Vertex& vertex = *mesh.add_vertices();
            WriteVecToProto(TVec3(float(x), float(y), 0.0f), *vertex.mutable_position());
            WriteVecToProto(TVec3(0, 0, 1), *vertex.mutable_normal());
            WriteVecToProto(TVec2(float(x) / kSide, float(y) / kSide), *vertex.mutable_uvcoords());
        }
    // Both loops stop one short of the edge because a cell also needs the next row and column: 159
    // x 159 cells of two triangles.
    for (int y = 0; y + 1 < kSide; ++y)
        for (int x = 0; x + 1 < kSide; ++x)
        {
            const uint32_t i = uint32_t(y * kSide + x);
            // The two triangles share the cell's diagonal and wind the same way. For x = 0, y = 1
            // they are 160, 161, 320 and 320, 161, 321.
            for (uint32_t index : {i, i + 1, i + kSide, i + kSide, i + 1, i + kSide + 1})
                mesh.add_indices(index);
        }
    return file.SerializeAsString();
}

void BM_ParseModelFile(benchmark::State& state)
{
    // The file is built and serialized once, before timing, so the loop measures only the parse.
    const std::string bytes = MakeModelFile();
    VtProtoBuf::P3dFile file;
    for (auto _ : state)
    {
        const bool parsed = ParseP3dFile(bytes.data(), bytes.size(), file);
        benchmark::DoNotOptimize(parsed);
    }
    // Taken from the parse result, not from the generator, so it shows what was really read:
    // 151,686 indices make 50,562 triangles. It needs at least one parsed mesh.
    state.counters["triangles"] = double(file.meshes(0).indices_size() / 3);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ParseModelFile)->Unit(benchmark::kMillisecond);

} // namespace
