// What a game does with a model file that loaded, for the model-file fuzz targets: every
// skinned mesh of every model is posed against the model's skeleton, in the bind pose and at
// the end of each of the file's animations, so damaged influences, bones and keys meet the
// skinning code too.
#pragma once

#include "ox/animation3d.h"
#include "ox/clock.h"
#include "ox/containerfile.h"
#include "ox/model.h"
#include "ox/skeleton.h"
#include "ox/skinmesh.h"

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
        for (const TInstanceList& pose : poses) {
            skeleton.SetToAnimatedState(pose);
            skeleton.UpdateBoneMatrices();
            model->GetMeshDataList().ForEach([&](const TModelMeshData& record) {
                if (const auto skin = std::dynamic_pointer_cast<TSkinMesh>(record.mesh))
                    skin->Pose(skeleton);
            });
        }
    });
}

} // namespace fuzz
