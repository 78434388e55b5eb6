// The view of the model drawing tests: a perspective looking along +z from the origin, where a
// model-space point lands on the 256 x 256 test screen under a world matrix, and one frame that
// draws a posed model under one light.
#pragma once

#include "core/render/renderer_data.h"
#include "ox/animation3d.h"
#include "ox/clock.h"
#include "ox/containerfile.h"
#include "ox/lighting.h"
#include "ox/matrix.h"
#include "ox/model.h"
#include "render/render_fixture.h"

namespace VT51::test {

// x and y at depth z reach the viewport edges at ±z / 2.
inline TMat4 Perspective(float zNear, float zFar)
{
    const float depth = zFar / (zFar - zNear);
    return TMat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
}

struct TScreenPoint
{
    int x, y;
};

inline TScreenPoint OnScreen(const TVec3& p, const TMat4& world)
{
    const TVec4 clip = TVec4(p, 1.0f) * world * Perspective(1.0f, 100.0f);
    return {int((clip.x / clip.w + 1.0f) * 0.5f * kScreenW), int((1.0f - clip.y / clip.w) * 0.5f * kScreenH)};
}

class ModelRenderTest : public RenderTest
{
protected:
    // The black DrawModel clears the screen to.
    static constexpr uint32_t kBackground = 0xFF000000u;

    // The file's animation started on a clock that now stands at the time (seconds).
    static TInstanceList PlayedFor(const TContainerFilePtr& file, const char* animation, float seconds)
    {
        const TClockPtr clock = TClock::Create();
        const TInstanceList instances = {std::make_shared<T3dAnimationInstance>(file->GetAnimation(animation), clock)};
        instances[0]->Update(); // starts at the clock's time 0
        clock->SetTime(uint32_t(seconds * 1000));
        return instances;
    }

    // One frame on black: the model posed by the instances under the world matrix, lit by the
    // light alone.
    void DrawModel(const TModelPtr& model, const TInstanceList& instances, const TMat4& world, const TLight& light)
    {
        ClearScreen(0, 0, 0);
        BeginFrame();
        TRendererData& data = *mRenderer->GetData();
        data.mIn3d = true; // what draws models enters 3D drawing
        data.mLights.push_back(light);
        mRenderer->SetViewMatrix(TMat4());
        mRenderer->SetProjectionMatrix(Perspective(1.0f, 100.0f));
        model->Draw(model->GetMeshDataList(), instances, world);
        mRenderer->SetEffect(nullptr);
        data.mLights.clear();
        data.mIn3d = false;
        EndFrame();
    }
};

} // namespace VT51::test
