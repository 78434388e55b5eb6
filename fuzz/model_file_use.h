// The model-file fuzz targets' run: the bytes served as a memory file and read by the format's
// reader, then what a game does with what loaded: every skinned mesh of every model is posed against the model's skeleton, in the bind pose and at
// the end of each of the file's animations, so damaged influences, bones and keys meet the
// skinning code too.
#pragma once

#include "ox/animation3d.h"
#include "ox/assetmanager.h"
#include "ox/clock.h"
#include "ox/containerfile.h"
#include "ox/file.h"
#include "ox/model.h"
#include "ox/skeleton.h"
#include "ox/skinmesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fuzz {

inline void PoseEverySkin(VT51::TContainerFile& file)
{
    using namespace VT51;
    std::vector<TInstanceList> poses{TInstanceList()};
    file.GetAnimations().ForEach([&](const TAnimationPtr& animation) {
        const TClockPtr clock = TClock::Create();
        auto instance = std::make_shared<T3dAnimationInstance>(animation, clock);
        instance->Update();
        clock->SetTime(uint32_t(std::min(animation->GetDuration(), 1000.0f) * 1000.0f));
        poses.push_back({instance});
    });
    file.GetModels().ForEach([&](const TModelPtr& model) {
        const auto skinned = std::dynamic_pointer_cast<TSkinnedModel>(model);
        if (!skinned || !skinned->GetSkeleton())
            return;
        TSkeleton skeleton = *skinned->GetSkeleton();
        for (const TInstanceList& pose : poses)
        {
            skeleton.SetToAnimatedState(pose);
            skeleton.UpdateBoneMatrices();
            model->GetMeshDataList().ForEach([&](const TModelMeshData& record) {
                if (const auto skin = std::dynamic_pointer_cast<TSkinMesh>(record.mesh))
                    skin->Pose(skeleton);
            });
        }
    });
}

// Reads the bytes as the model file name with the format's reader, then poses what it built.
template <class TFormat>
void ReadAndPose(const char* name, const uint8_t* data, size_t size)
{
    static VT51::TAssetManager manager; // contents and textures register with it
    VT51::TFile::AddMemoryFile(name, data ? data : reinterpret_cast<const uint8_t*>(""), unsigned(size));
    {
        auto file = std::make_shared<TFormat>(VT51::str(name));
        file->Process();
        PoseEverySkin(*file);
    }
    VT51::TFile::AddMemoryFile(name, nullptr, 0);
    manager.ReleaseAssets(); // drops the entries of what died
}

} // namespace fuzz
