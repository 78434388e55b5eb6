#include "core/model/effect_lights.h"

#include "core/render/renderer_data.h"
#include "gles/renderer_impl.h"

namespace VT51 {

uint32_t CommitLights(TRendererImpl* device, const TRendererData* data, const TLight* own, int ownCount,
                      uint32_t slots)
{
    uint32_t slot = 0;
    for (int i = 0; i < ownCount && slot < slots; ++i)
        if (own[i].enabled)
            device->SetLight(slot++, &own[i]);
    for (const TLight& light : data->mLights) {
        if (slot >= slots)
            break;
        if (light.enabled)
            device->SetLight(slot++, &light);
    }
    return slot;
}

} // namespace VT51
