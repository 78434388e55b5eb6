// TDAEModelParser: reads one COLLADA document into meshes, skinned meshes, models and skeletal
// animations. The whole document is read by the constructor, in three passes (geometry, then
// the visual scenes with their materials and skins, then the animation libraries); all three
// always run. Afterwards the caller takes the four lists and the result (false when a pass met
// data it could not read: what could be built is in the lists all the same).
//
// Bulk data sits in "source" elements: an array and an accessor over it (dae_sources.h). The
// document's unit scale applies to positions and matrix translations where they are used;
// arrays are kept as written. No axes are converted.
#pragma once

#include "core/model/collada/dae_sources.h"
#include "ox/containerfile.h"
#include "ox/effect.h"
#include "ox/matrix.h"
#include "ox/mesh.h"
#include "ox/skinmesh.h"
#include "ox/str.h"
#include "ox/xml_std.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VT51 {

class T3dEffect;
class TSkeleton;
class TBone;
class TTexture;
struct TAnimationChannel;

class TDAEModelParser
{
public:
    // One mesh as the document binds it.
    struct TMeshMaterialData
    {
        TMeshMaterialData(const TMeshPtr& drawn, const str& symbol) : mesh(drawn), material(symbol) {}

        TMeshPtr mesh;
        str material; // the primitive's material symbol; after binding the bound material's id
        str skeleton; // id of the skeleton root node a skinned mesh follows; empty when static
        str node;     // id of the scene node that instances the mesh
    };
    using TMeshRecords = std::vector<TMeshMaterialData>;

    // Sampler parameters of an effect (-1: no mode).
    struct TextureSampler
    {
        std::shared_ptr<TTexture> texture;
        int32_t filtering = -1;
        int32_t wrapS = -1;
        int32_t wrapT = -1;
    };

    // One input of a primitive element: where its values come from and its place in a block.
    struct TInputRef
    {
        const TFloatAccessor* accessor = nullptr;
        int32_t offset = 0;
    };

    // Reads the document below root. An empty texture folder means the folder "textures" beside
    // the document (whose base name, without extension, is given). names is not read.
    TDAEModelParser(const str& baseName, const OX_STD::TiXmlHandle& root, const str& textureFolder,
                    const std::vector<str>& names);

    TContainerFile::TCameraList mCameras; // COLLADA cameras are not read: stays empty
    TContainerFile::TMeshList mMeshes;
    TContainerFile::TAnimationList mAnimations;
    TContainerFile::TModelList mModels;
    bool mResult = true;

    bool HasManyInfluences() const { return mManyInfluences; }

    // The passes, run by the constructor.
    bool ReadAllMeshes();
    bool ReadAllModels();
    bool ReadAllAnimations();

private:
    using TElement = OX_STD::TiXmlElement;

    // --- geometry (dae_geometry.cpp) ---
    bool ParseGeometry(const TElement* geometry);
    bool ParseMesh(const str& geometryId, const TElement* mesh);
    const TFloatAccessor* ParseMeshVertices(const TElement* mesh);
    bool ParseMeshTypeElement(const str& geometryId, const TFloatAccessor* positions, const TElement* element,
                              TRenderer::EDrawType drawType);
    bool AddMesh(const str& geometryId, const str& material, const TInputRef& positions,
                 const std::vector<TInputRef>& texCoords, const TInputRef& normals, const TInputRef& colors,
                 uint32_t inputCount, const std::vector<int32_t>& indices, TRenderer::EDrawType drawType);
    bool FindMesh(TMeshRecords& records, const str& geometryId);
    // Registers a contained part under its own name, with "_" added while that name is taken.
    static void RegisterUnderFreeName(const str& name, const TAssetPtr& asset);

    // --- images, effects, materials (dae_materials.cpp) ---
    bool FindMaterial(std::shared_ptr<TEffect>& effect, const str& materialId);
    bool ParseImages(const TElement* element);
    bool AddImage(const TElement* image);
    bool AddEffect(const TElement* effect);
    bool ParseNewParamSurfaces(const TElement* profile);
    bool ParseNewParamSamplers(const TElement* profile);
    bool ParseTechnique(const TElement* profile, const str& effectId);
    bool ReadEffect(const TElement* shading, const std::shared_ptr<T3dEffect>& effect);
    bool AddMaterial(const TElement* material);

    // --- skins (dae_skins.cpp) ---
    bool FindSkin(TMeshRecords& records, const str& controllerId, const str& skeleton);
    bool ParseController(const TElement* controller);
    bool ParseSkin(const str& controllerId, const TElement* skin, const TMeshMaterialData& record);

    // --- visual scenes, skeletons, models (dae_scenes.cpp) ---
    bool ParseVisualScene(const TElement* scene);
    void FindRootSkeletonNode(const TElement* node, str& rootName, const TElement* scene);
    str FindMutualAncestorBone(const TElement* scene, const str& a, const str& b);
    void ParseNode(const TElement* node, const str& sceneId, const str& rootName);
    void ParseMeshInstances(const str& nodeId, const TElement* instance, const str& skeletonName,
                            TMeshRecords& records);
    bool FindSkeleton(std::shared_ptr<TSkeleton>& skeleton, const str& name);
    const TElement* FindNodeById(const TElement* element, const str& id);
    void AddSkeletonBoneFromNode(std::vector<TBone>& bones, const TElement* node, uint32_t parentIndex);

    // --- animations (dae_animations.cpp) ---
    bool ParseLibraryAnimations(const TElement* library);
    bool ParseAnimations(const TElement* animation, std::vector<TAnimationChannel>& channels, float& duration);

    TDaeSources mSources;
    str mBaseName;
    str mTextureFolder;
    float mUnitScale = 1.0f;
    const TElement* mRoot = nullptr;
    bool mManyInfluences = false;
    std::map<str, std::shared_ptr<TTexture>> mImages;     // image ids and surface parameter sids
    std::map<str, std::shared_ptr<TEffect>> mEffects;     // effect ids and material ids
    std::map<str, std::shared_ptr<TSkeleton>> mSkeletons; // by root node id
    std::map<TMeshPtr, TPositionRemap> mVertexRemaps;
    std::map<str, TMeshRecords> mSceneMeshes;
    std::map<str, TMeshRecords> mGeometryMeshes;
    std::map<str, TMeshRecords> mControllerSkins;
    std::map<str, TextureSampler> mSamplers;
    bool mLibrariesRead = false;
};

} // namespace VT51
