// The timeline an animated sprite plays, for tests that check which animation an object shows.
//
//   EXPECT_EQ("work_fast", anim_test::Timeline(cook.GetCookSprite()));
#pragma once

#include <string>

#include "ox/animatedsprite.h"
#include "ox/animation.h"
#include "ox/animation2d.h"

namespace anim_test {

// The name of the timeline the sprite plays, "" when none.
inline std::string Timeline(const VT51::TAnimatedSpritePtr& sprite)
{
    const auto& instance = sprite ? sprite->GetInstance() : nullptr;
    return instance && instance->GetAnimation() ? std::string(instance->GetAnimation()->GetName().get_utf8())
                                                : std::string();
}

} // namespace anim_test
