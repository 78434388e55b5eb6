// What many pirate-ship simulation tests share: their frame lengths, items made from a code, the
// picture a sprite shows, and what the car guests of the car tests order.
//
//   Frame(kFrameMs, [&](float dt) { cloud.Update(dt); });
//   EXPECT_TRUE(place.SetItem(Item(1100100, 3)));   // a dish with three hearts
#pragma once

#include <cstdint>
#include <string>

#include "ox/sprite.h"
#include "ox/texture.h"
#include "pirateship/sim/iteminfo.h"

namespace ps_test {

// A frame of 20 ms; a coarse frame of a tenth of a second, for the tests that run through timers
// of many seconds.
constexpr uint32_t kFrameMs = 20;
constexpr uint32_t kCoarseFrameMs = 100;
constexpr float kCoarseFrame = kCoarseFrameMs / 1000.0f;

// An item of that code, with its hearts and chili.
inline TPSItemInfo Item(int code, int quality = 0, int chili = 0)
{
    TPSItemInfo item;
    item.code = code;
    item.quality = quality;
    item.chili = chili;
    return item;
}

// The asset name of the texture a sprite shows; empty for no sprite or no texture.
inline std::string TextureName(const VT51::TSpritePtr& sprite)
{
    const auto& texture = sprite ? sprite->GetTexture() : nullptr;
    return texture ? std::string(texture->GetName().get_utf8()) : std::string();
}

// The car tests' orders, by the codes the order table gives: order 6 a dish (a plate with a centre
// part and a sauce), order 2 a cola, order 4 a donut.
constexpr int kCarDish = 1100100;
constexpr int kCola = 5;
constexpr int kDonut = 4;

} // namespace ps_test
