/*
 * Builds meshes from model-file records, draws them and writes them back into records. The factory
 * checks a record's indices, copies its vertices into one of two layouts, normal-carrying or
 * coloured, and registers the mesh with the asset manager under a combined name by which models
 * later look it up. The constructor chosen decides which of the two vertex arrays is filled;
 * drawing and saving both test mVerts to learn which layout they hold.
 */
#include "ox/mesh.h"

#include "core/model/p3dconvert.h"
#include "ox/assetmanager.h"
#include "ox/oxos.h"

#include "model/proto/mesh.pb.h"

namespace VT51 {

bool TMesh::IsKindOf(TClassId id) const
{
    if (id == ClassId() || TAsset::IsKindOf(id))
        return true;
    // A mesh also counts as whatever its proxy is. The call repeats on the proxy, so a chain of
    // proxies is followed until one matches or there is none left.
    const TMeshPtr proxy = GetProxy();
    return proxy && proxy->IsKindOf(id);
}

TMeshImpl::TMeshImpl(const str& name, std::unique_ptr<TVert[]> vertices, uint32_t count,
                     const std::vector<uint16_t>& indices, TRenderer::EDrawType type)
    : TMesh(name), mDrawType(type), mVerts(std::move(vertices)), mIndices(indices), mNumVerts(count)
{
    // Works on mVerts because the vertices parameter is already empty after the move. Vertices
    // that came with a normal keep it.
    CompleteMissingNormals(mVerts.get(), mNumVerts, mIndices, mDrawType);
    SetStatus(kLoaded);
}

TMeshImpl::TMeshImpl(const str& name, std::unique_ptr<TLitVert[]> vertices, uint32_t count,
                     const std::vector<uint16_t>& indices, TRenderer::EDrawType type)
    : TMesh(name), mDrawType(type), mLitVerts(std::move(vertices)), mIndices(indices), mNumVerts(count)
{
    // Lit vertices carry a colour and no normal, so there is nothing to complete here.
    SetStatus(kLoaded);
}

namespace {

// The record's indices as 16-bit values; false when one of them names no vertex.
bool ReadIndices(const VtProtoBuf::Mesh& msg, std::vector<uint16_t>& indices)
{
    const uint32_t vertexCount = static_cast<uint32_t>(msg.vertices_size());
    indices.reserve(msg.indices_size());
    for (uint32_t index : msg.indices())
    {
        // Two limits apply: the index must name an existing vertex and must fit in 16 bits. With 3
        // vertices, 2 passes and 3 is refused; with 70000 vertices, 65536 is still refused,
        // because the cast below would turn it into 0.
        if (index >= vertexCount || index > 0xFFFF)
        {
            oxWriteDbg(str::getFormattedUnsafe("TMeshImpl : Mesh %s has index %u, but only %u vertices",
                                               msg.meshname().c_str(), index, vertexCount));
            return false;
        }
        indices.push_back(static_cast<uint16_t>(index));
    }
    return true;
}

// Copies what both layouts share, position and texture coordinates, and leaves the one differing
// field, normal or colour, to fill.
template <class TVertex, class FillFn>
std::unique_ptr<TVertex[]> ReadVertices(const VtProtoBuf::Mesh& msg, FillFn fill)
{
    auto vertices = std::make_unique<TVertex[]>(msg.vertices_size());
    for (int i = 0; i < msg.vertices_size(); ++i)
    {
        const VtProtoBuf::Vertex& from = msg.vertices(i);
        TVertex& to = vertices[i];
        ReadVecFromProto(from.position(), to.position);
        ReadVecFromProto(from.uvcoords(), to.uv);
        fill(from, to);
    }
    return vertices;
}

} // namespace

TMeshImplPtr TMeshImpl::Create(const str& baseName, const VtProtoBuf::Mesh& msg)
{
    const str name(msg.meshname().c_str());
    const TRenderer::EDrawType type = P3dToVt(msg.meshtype());
    // A record without vertices gives null, as do a bad index and an unknown vertex type; the file
    // reader then leaves the mesh out and carries on.
    if (msg.vertices_size() == 0)
        return nullptr;
    std::vector<uint16_t> indices;
    if (!ReadIndices(msg, indices))
        return nullptr;

    const uint32_t count = static_cast<uint32_t>(msg.vertices_size());
    TMeshImplPtr mesh;
    switch (msg.vertextype())
    {
    case VtProtoBuf::VERT:
        mesh = std::make_shared<TMeshImpl>(
            name,
            ReadVertices<TVert>(
                msg, [](const VtProtoBuf::Vertex& from, TVert& to) { ReadVecFromProto(from.normal(), to.normal); }),
            count, indices, type);
        break;
    case VtProtoBuf::LIT_VERT:
        mesh = std::make_shared<TMeshImpl>(
            name,
            ReadVertices<TLitVert>(
                msg, [](const VtProtoBuf::Vertex& from, TLitVert& to) { ReadColorFromProto(from.color(), to.color); }),
            count, indices, type);
        break;
    default:
        oxWriteDbg(str::getFormattedUnsafe("TMeshImpl : Attempt to create a mesh with unknown vertex type %d",
                                           static_cast<int>(msg.vertextype())));
        return nullptr;
    }
    // For base name "a.p3d" and mesh "box" the key is "a.p3d<box>". TModelImpl::ReadMeshDataList
    // builds the same string, so the two must change together. Without a manager the mesh is still
    // returned, but models cannot find it.
    if (TAssetManager* manager = TAssetManager::GetInstance())
        manager->AddAsset(baseName + "<" + name + ">", mesh, false);
    return mesh;
}

void TMeshImpl::DrawMesh(const TVertexSet& vertices, const std::vector<uint16_t>& indices, TRenderer::EDrawType type)
{
    // With no renderer the call draws nothing and reports no error.
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
        renderer->DrawIndexedVertices(type, vertices, indices.data(), static_cast<int>(indices.size()));
}

void TMeshImpl::Draw()
{
    if (mVerts)
        DrawMesh(TVertexSet(mVerts.get(), mNumVerts), mIndices, mDrawType);
    else
        DrawMesh(TVertexSet(mLitVerts.get(), mNumVerts), mIndices, mDrawType);
}

void TMeshImpl::CopyToP3dMesh(VtProtoBuf::Mesh& msg) const
{
    msg.set_meshname(mName.get_utf8());
    msg.set_meshtype(VtToP3d(mDrawType));
    msg.set_vertextype(mVerts ? VtProtoBuf::VERT : VtProtoBuf::LIT_VERT);
    // Indices and vertices are appended, so msg must arrive without any; otherwise the old entries
    // stay in front and the new indices point at the wrong vertices.
    for (uint16_t index : mIndices)
        msg.add_indices(index);
    for (uint32_t i = 0; i < mNumVerts; ++i)
    {
        VtProtoBuf::Vertex& to = *msg.add_vertices();
        if (mVerts)
        {
            WriteVecToProto(mVerts[i].position, *to.mutable_position());
            WriteVecToProto(mVerts[i].normal, *to.mutable_normal());
            WriteVecToProto(mVerts[i].uv, *to.mutable_uvcoords());
        }
        else
        {
            WriteVecToProto(mLitVerts[i].position, *to.mutable_position());
            WriteColorToProto(mLitVerts[i].color, *to.mutable_color());
            WriteVecToProto(mLitVerts[i].uv, *to.mutable_uvcoords());
        }
    }
}

} // namespace VT51
