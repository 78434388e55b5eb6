#include "core/model/effect_lights.h"

#include "core/render/renderer_data.h"
#include "gles/renderer_impl.h"

namespace VT51 {

uint32_t CommitLights(TRendererImpl* device, const TRendererData* data, const TLight* own, int ownCount, uint32_t slots)
{
    uint32_t slot = 0;
    for (int i = 0; i < ownCount && slot < slots; ++i)
        if (own[i].enabled)
            device->SetLight(slot++, &own[i]);
    for (const TLight& light : data->mLights)
    {
        if (slot >= slots)
            break;
        if (light.enabled)
            device->SetLight(slot++, &light);
    }
    // The device keeps a slot on until told otherwise: a light an earlier commit set there (one
    // switched off since, or one of an effect with more slots) would light this draw too.
    for (uint32_t unused = slot; unused < TRendererImpl::kLightSlots; ++unused)
        device->SetLight(unused, nullptr);
    return slot;
}

} // namespace VT51
