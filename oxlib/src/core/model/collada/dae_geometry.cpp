// The geometry pass: every primitive element of every mesh of the first geometry library
// becomes one static mesh. COLLADA indexes each input separately; the engine draws with one
// index per vertex, so every distinct combination of input indices becomes one vertex.
#include "core/model/collada/dae_parser.h"

#include "ox/assetmanager.h"

#include <compare>
#include <limits>

namespace VT51 {

using namespace oxDae;

namespace {

constexpr int32_t kNoIndex = std::numeric_limits<int32_t>::min();
// Mesh indices are 16 bits wide.
constexpr size_t kMaxMeshVertices = 65536;

// The key of one engine vertex: position, normal (or colour) and texture-coordinate indices.
struct ThreeInts
{
    int32_t position, second, texture;
    auto operator<=>(const ThreeInts&) const = default;
};

// The input's index in the block at base; kNoIndex for an absent input. False when the index
// names no element of the input's source.
bool InputIndex(const std::vector<int32_t>& indices, size_t base, const TDAEModelParser::TInputRef& input,
                int32_t& index)
{
    index = kNoIndex;
    if (!input.accessor)
        return true;
    index = indices[base + size_t(input.offset)];
    return index >= 0 && uint32_t(index) < input.accessor->Count();
}

// Up to three components of element i; those the accessor does not expose stay 0.
TVec3 ReadVec3(const TFloatAccessor* accessor, int32_t i, float scale = 1.0f)
{
    TVec3 value;
    if (!accessor || i == kNoIndex)
        return value;
    for (uint32_t j = 0; j < 3 && j < accessor->NumComponents(); ++j)
        value[j] = scale * (*accessor)(uint32_t(i), j);
    return value;
}

// u as written; v flipped (COLLADA's origin is the image's bottom, the engine's its top).
TVec2 ReadTexCoord(const TFloatAccessor* accessor, int32_t i)
{
    TVec2 uv;
    if (!accessor || i == kNoIndex)
        return uv;
    if (accessor->NumComponents() >= 1)
        uv.x = (*accessor)(uint32_t(i), 0);
    if (accessor->NumComponents() >= 2)
        uv.y = 1.0f - (*accessor)(uint32_t(i), 1);
    return uv;
}

struct TAssemblyInputs
{
    TDAEModelParser::TInputRef positions, second, texCoords;
};

// Builds one vertex per distinct index triple, in order of first use, the 16-bit index list and
// the position remap. False when an index names no element of its source or the vertices would
// not fit 16-bit indices.
template <class TVertex, class TBuild>
bool AssembleVertices(const std::vector<int32_t>& indices, uint32_t inputCount, const TAssemblyInputs& inputs,
                      std::vector<uint16_t>& outIndices, std::vector<TVertex>& outVertices, TPositionRemap& remap,
                      TBuild build)
{
    std::map<ThreeInts, uint32_t> known;
    const size_t blocks = indices.size() / inputCount;
    outIndices.reserve(blocks);
    for (size_t j = 0; j < blocks; ++j)
    {
        const size_t base = j * inputCount;
        ThreeInts key{};
        if (!InputIndex(indices, base, inputs.positions, key.position) ||
            !InputIndex(indices, base, inputs.second, key.second) ||
            !InputIndex(indices, base, inputs.texCoords, key.texture))
            return false;
        auto [it, isNew] = known.emplace(key, uint32_t(outVertices.size()));
        if (isNew)
        {
            if (outVertices.size() == kMaxMeshVertices)
                return false;
            remap[uint32_t(key.position)].push_back(it->second);
            outVertices.push_back(build(key));
        }
        outIndices.push_back(uint16_t(it->second));
    }
    return true;
}

// The mesh of the assembled vertices (see AssembleVertices); null when they cannot be built.
template <class TVertex, class TBuild>
std::shared_ptr<TMeshImpl> BuildMesh(const str& name, const std::vector<int32_t>& indices, uint32_t inputCount,
                                     const TAssemblyInputs& inputs, TRenderer::EDrawType drawType,
                                     TPositionRemap& remap, TBuild build)
{
    std::vector<uint16_t> indexList;
    std::vector<TVertex> vertices;
    if (!AssembleVertices(indices, inputCount, inputs, indexList, vertices, remap, build))
        return nullptr;
    auto array = std::make_unique<TVertex[]>(vertices.size());
    std::copy(vertices.begin(), vertices.end(), array.get());
    return std::make_shared<TMeshImpl>(name, std::move(array), uint32_t(vertices.size()), indexList, drawType);
}

// A strip, fan or line strip of vertex blocks as a list of whole triangles or lines.
std::vector<int32_t> UnrollStrip(const std::vector<int32_t>& blocks, uint32_t k, TRenderer::EDrawType type)
{
    const size_t m = blocks.size() / k;
    std::vector<int32_t> unrolled;
    auto copyBlock = [&](size_t b) {
        unrolled.insert(unrolled.end(), blocks.begin() + b * k, blocks.begin() + (b + 1) * k);
    };
    if (type == TRenderer::kLineStrip)
    {
        for (size_t b = 0; b + 1 < m; ++b)
        {
            copyBlock(b);
            copyBlock(b + 1);
        }
        return unrolled;
    }
    for (size_t b = 0; b + 2 < m; ++b)
    {
        if (type == TRenderer::kTriangleFan)
        {
            copyBlock(0);
            copyBlock(b + 1);
            copyBlock(b + 2);
        }
        else
        {
            // Every second triangle of a strip turns the other way: keep one winding.
            copyBlock(b);
            copyBlock(b % 2 ? b + 2 : b + 1);
            copyBlock(b % 2 ? b + 1 : b + 2);
        }
    }
    return unrolled;
}

} // namespace

bool TDAEModelParser::ReadAllMeshes()
{
    const TElement* library = Child(mRoot, "library_geometries");
    bool result = true;
    for (const TElement* geometry : Children(library, "geometry"))
        result = ParseGeometry(geometry) && result;
    return result;
}

bool TDAEModelParser::ParseGeometry(const TElement* geometry)
{
    const str id = Attr(geometry, "id");
    bool result = true;
    for (const TElement* mesh : Children(geometry, "mesh"))
        result = ParseMesh(id, mesh) && result;
    return result;
}

bool TDAEModelParser::ParseMesh(const str& geometryId, const TElement* mesh)
{
    bool result = true;
    for (const TElement* source : Children(mesh, "source"))
        result = mSources.ParseSource(source) && result;
    const TFloatAccessor* positions = ParseMeshVertices(mesh);
    static const struct
    {
        const char* element;
        TRenderer::EDrawType type;
    } kKinds[] = {
        {"triangles", TRenderer::kTriangleList},  {"trifans", TRenderer::kTriangleFan},
        {"tristrips", TRenderer::kTriangleStrip}, {"lines", TRenderer::kLineList},
        {"linestrips", TRenderer::kLineStrip},
    };
    for (const auto& kind : kKinds)
        for (const TElement* element : Children(mesh, kind.element))
            result = ParseMeshTypeElement(geometryId, positions, element, kind.type) && result;
    return result;
}

const TFloatAccessor* TDAEModelParser::ParseMeshVertices(const TElement* mesh)
{
    const TFloatAccessor* positions = nullptr;
    for (const TElement* vertices : Children(mesh, "vertices"))
        for (const TElement* input : Children(vertices, "input"))
            if (Attr(input, "semantic") == str("POSITION"))
                positions = mSources.GetFloatSourceFromInput(input);
    return positions;
}

bool TDAEModelParser::ParseMeshTypeElement(const str& geometryId, const TFloatAccessor* positions,
                                           const TElement* element, TRenderer::EDrawType drawType)
{
    const str material = Attr(element, "material");
    uint32_t k = 0;
    TInputRef position{positions, kNoIndex}, normals, colors;
    bool hasPosition = false;
    std::vector<TInputRef> texCoords;
    for (const TElement* input : Children(element, "input"))
    {
        const str semantic = Attr(input, "semantic");
        const int32_t offset = ToInt(input->Attribute("offset"));
        const int32_t set = ToInt(input->Attribute("set"));
        if (semantic == str("VERTEX"))
        {
            position.offset = offset;
            hasPosition = true;
        }
        else if (semantic == str("TEXCOORD"))
        {
            if (set < 0 || set > 255)
                return false;
            if (texCoords.size() <= size_t(set))
                texCoords.resize(size_t(set) + 1, TInputRef{nullptr, 0});
            texCoords[size_t(set)] = {mSources.GetFloatSourceFromInput(input), offset};
        }
        else if (semantic == str("NORMAL") || semantic == str("COLOR"))
        {
            if (set > 0)
                continue; // further sets are not used, and take no place in a block
            (semantic == str("NORMAL") ? normals : colors) = {mSources.GetFloatSourceFromInput(input), offset};
        }
        ++k;
    }
    if (!hasPosition)
        position.accessor = nullptr;
    if (k == 0)
        return false;

    // Every input that is read must name a place within the block.
    auto fits = [k](const TInputRef& input) {
        return !input.accessor || (input.offset >= 0 && uint32_t(input.offset) < k);
    };
    if (!fits(position) || !fits(normals) || !fits(colors))
        return false;
    for (const TInputRef& input : texCoords)
        if (!fits(input))
            return false;

    std::vector<int32_t> indices;
    if (drawType == TRenderer::kTriangleList || drawType == TRenderer::kLineList)
    {
        const TElement* p = Child(element, "p");
        const uint64_t count = uint64_t(std::max(0, ToInt(element->Attribute("count"))));
        const uint64_t n = count * (drawType == TRenderer::kTriangleList ? 3 : 2) * k;
        if (!p || n > std::numeric_limits<uint32_t>::max() || !ParseIntArrayElement(indices, p, uint32_t(n)))
            return false;
    }
    else
    {
        // Each "p" is one strip, fan or line strip: drawn together as one list.
        for (const TElement* p : Children(element, "p"))
        {
            std::vector<int32_t> blocks;
            blocks.resize(ParseIntArray(blocks, Text(p)));
            const std::vector<int32_t> unrolled = UnrollStrip(blocks, k, drawType);
            indices.insert(indices.end(), unrolled.begin(), unrolled.end());
        }
        drawType = drawType == TRenderer::kLineStrip ? TRenderer::kLineList : TRenderer::kTriangleList;
    }
    if (indices.empty())
        return false;
    return AddMesh(geometryId, material, position, texCoords, normals, colors, k, indices, drawType);
}

bool TDAEModelParser::AddMesh(const str& geometryId, const str& material, const TInputRef& positions,
                              const std::vector<TInputRef>& texCoords, const TInputRef& normals,
                              const TInputRef& colors, uint32_t inputCount, const std::vector<int32_t>& indices,
                              TRenderer::EDrawType drawType)
{
    TAssemblyInputs inputs{positions, normals, {}};
    for (const TInputRef& input : texCoords)
        if (input.accessor)
        {
            inputs.texCoords = input;
            break;
        }
    // Colours only where there are no normals: a vertex carries one or the other.
    const bool colored = !normals.accessor && colors.accessor;
    if (colored)
        inputs.second = colors;

    const float scale = mUnitScale;
    TPositionRemap remap;
    std::shared_ptr<TMeshImpl> mesh;
    if (colored)
    {
        mesh = BuildMesh<TLitVert>(geometryId, indices, inputCount, inputs, drawType, remap, [&](const ThreeInts& key) {
            TLitVert vertex;
            vertex.position = ReadVec3(positions.accessor, key.position, scale);
            const TVec3 rgb = ReadVec3(colors.accessor, key.second);
            vertex.color = TColor32(TColor(rgb.x, rgb.y, rgb.z, 1.0f)); // opaque: alpha blending keeps it
            vertex.uv = ReadTexCoord(inputs.texCoords.accessor, key.texture);
            return vertex;
        });
    }
    else
    {
        mesh = BuildMesh<TVert>(geometryId, indices, inputCount, inputs, drawType, remap, [&](const ThreeInts& key) {
            TVert vertex;
            vertex.position = ReadVec3(positions.accessor, key.position, scale);
            vertex.normal = ReadVec3(normals.accessor, key.second);
            vertex.uv = ReadTexCoord(inputs.texCoords.accessor, key.texture);
            return vertex;
        });
    }
    if (!mesh)
        return false;
    mVertexRemaps[mesh] = std::move(remap);
    RegisterUnderFreeName(geometryId, mesh);
    mGeometryMeshes[geometryId].emplace_back(mesh, material);
    mMeshes.PushBack(mesh);
    return true;
}

void TDAEModelParser::RegisterUnderFreeName(const str& name, const TAssetPtr& asset)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    if (!manager)
        return;
    str free = name;
    while (manager->GetAsset(free))
        free += "_";
    manager->AddAsset(free, asset, false);
}

bool TDAEModelParser::FindMesh(TMeshRecords& records, const str& geometryId)
{
    const auto it = mGeometryMeshes.find(geometryId);
    if (it == mGeometryMeshes.end())
        return false;
    records.insert(records.end(), it->second.begin(), it->second.end());
    return true;
}

} // namespace VT51
