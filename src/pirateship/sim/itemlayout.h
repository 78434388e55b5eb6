// TPSItemLayout: where the pictures of one item sit, from "config/pirate_ship/items.xml": the
// five component slots (0 plate or simple item, 1 left-station part, 2 right-station part,
// 3 sauce, 4 centre part) with their offsets and layers, and the glow, chili and quality marker.
// Item pictures and plates both lay their sprites out by it.
#pragma once

#include "ox/vectors.h"

struct TPSItemLayout
{
    static constexpr int kSlots = 5;
    static constexpr const char* kFile = "config/pirate_ship/items.xml";

    VT51::TVec2 slotOffset[kSlots];
    int slotLayer[kSlots] = {};
    VT51::TVec2 chiliOffset;
    VT51::TVec2 qualityOffset;
    int glowLayer = 0;
    int chiliLayer = 0;
    int qualityLayer = 0;

    // The root's child "items"; a missing attribute reads as 0. A missing file or element gives
    // all zeros and a debug line.
    static TPSItemLayout Read();
};
