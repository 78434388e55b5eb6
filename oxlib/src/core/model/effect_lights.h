// What the lit effects share when they commit: their own lights, then the global ones.
#pragma once

#include "ox/lighting.h"

#include <cstdint>

namespace VT51 {

class TRendererData;
class TRendererImpl;

// Fills device light slots from 0 up with the enabled lights of `own`, then with the enabled
// lights of the renderer's global list, never more than `slots`, and switches every other
// device slot off. Answers the slots filled.
uint32_t CommitLights(TRendererImpl* device, const TRendererData* data, const TLight* own, int ownCount,
                      uint32_t slots);

} // namespace VT51
