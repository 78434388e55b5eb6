// The timeline an animated sprite plays, by name, for tests of objects that switch timelines.
#pragma once

#include <string>

#include "ox/animatedsprite.h"
#include "ox/animation.h"
#include "ox/animation2d.h"

namespace test_support {

// The name of the timeline the sprite plays, "" when none.
inline std::string Timeline(const VT51::TAnimatedSpritePtr& sprite)
{
    const auto& instance = sprite ? sprite->GetInstance() : nullptr;
    return instance && instance->GetAnimation() ? std::string(instance->GetAnimation()->GetName().get_utf8()) : std::string();
}

} // namespace test_support
