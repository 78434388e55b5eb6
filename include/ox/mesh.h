// Meshes: one vertex array, one list of 16-bit vertex indices and the primitive type they are
// drawn as.
//
// TMesh is what models, skeletons and model files deal with; TMeshImpl is the static mesh whose
// vertices never change (built from a model file's "Mesh" record or by a model reader that
// fills the arrays itself); TSkinMesh (ox/skinmesh.h) is the mesh that follows a skeleton.
// A mesh draws with one indexed draw through the renderer's current effect and world matrix.
#pragma once

#include "ox/asset.h"
#include "ox/renderer.h"
#include "ox/str.h"
#include "ox/vertexset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VtProtoBuf {
class Mesh;
}

namespace VT51 {

class TMesh;
using TMeshPtr = std::shared_ptr<TMesh>;

class TMesh : public TAsset
{
public:
    // Class identity is written out by hand: a mesh that stands for another (GetProxy) is also
    // of every kind that other mesh is.
    using TOxClass = TMesh;
    static TClassId ClassId() { return reinterpret_cast<TClassId>(&TMesh::ClassId); }
    const char* GetTypeName() const override { return "TMesh"; }
    bool IsKindOf(TClassId id) const override;

    explicit TMesh(const str& name) : mName(name) {}

    // The mesh this one stands for; none by default.
    virtual TMeshPtr GetProxy() const { return nullptr; }
    virtual void Draw() = 0;
    virtual const uint16_t* GetIndices() const = 0;
    virtual uint32_t GetNumIndices() const = 0;
    // The vertex arrays; exactly one of them is set for a static mesh.
    virtual const TVert* GetVerts() = 0;
    virtual const TLitVert* GetLitVerts() = 0;
    virtual uint32_t GetNumVerts() const = 0;
    // Fills a model-file record from the mesh; this base writes nothing.
    virtual void CopyToP3dMesh(VtProtoBuf::Mesh& /*msg*/) const {}

    const str& GetName() const { return mName; }

protected:
    str mName;
};

class TMeshImpl;
using TMeshImplPtr = std::shared_ptr<TMeshImpl>;

class TMeshImpl : public TMesh
{
public:
    // The mesh of a model-file record, registered with the asset manager as
    // "<baseName><<meshname>>". Empty, with a debug line where there is something to report,
    // when the record has no vertices, a vertex type other than plain or lit, or an index that
    // does not name a vertex (at or past the vertex count, or beyond 16 bits).
    static TMeshImplPtr Create(const str& baseName, const VtProtoBuf::Mesh& msg);

    // The mesh owns the vertex array from now on; the indices are copied. The plain form
    // gives every vertex of a triangle mesh that comes without a normal (a zero normal) the
    // normalised sum of its triangles' area-weighted normals.
    TMeshImpl(const str& name, std::unique_ptr<TVert[]> vertices, uint32_t count, const std::vector<uint16_t>& indices,
              TRenderer::EDrawType type);
    TMeshImpl(const str& name, std::unique_ptr<TLitVert[]> vertices, uint32_t count,
              const std::vector<uint16_t>& indices, TRenderer::EDrawType type);

    // Complete from construction on.
    bool Process() override { return GetStatus() == kLoaded; }

    void Draw() override;
    const uint16_t* GetIndices() const override { return mIndices.empty() ? nullptr : mIndices.data(); }
    uint32_t GetNumIndices() const override { return static_cast<uint32_t>(mIndices.size()); }
    const TVert* GetVerts() override { return mVerts.get(); }
    const TLitVert* GetLitVerts() override { return mLitVerts.get(); }
    uint32_t GetNumVerts() const override { return mNumVerts; }
    TRenderer::EDrawType GetDrawType() const { return mDrawType; }
    void CopyToP3dMesh(VtProtoBuf::Mesh& msg) const override;

    // This mesh as a shared pointer; it must already be owned by one.
    TMeshImplPtr GetRef() { return std::static_pointer_cast<TMeshImpl>(shared_from_this()); }

    // One indexed draw of all the indices through the renderer (shared with skinned meshes).
    static void DrawMesh(const TVertexSet& vertices, const std::vector<uint16_t>& indices, TRenderer::EDrawType type);
    const std::vector<uint16_t>& GetIndexList() const { return mIndices; }

private:
    TRenderer::EDrawType mDrawType;
    std::unique_ptr<TVert[]> mVerts;
    std::unique_ptr<TLitVert[]> mLitVerts;
    std::vector<uint16_t> mIndices;
    uint32_t mNumVerts;
};

// Gives every vertex of a triangle list, strip or fan whose normal is the zero vector the
// normalised sum of the unnormalised normals of the triangles it belongs to; vertices with a
// normal keep it, and a vertex no triangle touches (or whose triangles cancel) stays zero.
// Other draw types are left alone.
void CompleteMissingNormals(TVert* vertices, uint32_t count, const std::vector<uint16_t>& indices,
                            TRenderer::EDrawType type);

} // namespace VT51
