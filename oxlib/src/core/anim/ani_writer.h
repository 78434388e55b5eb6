// Writes the binary ".ani" animation form from an animation read in any form (the tool
// "aniwrite" turns XML animations into it), and compares two read animations.
#pragma once

#include "ox/animatedtexture.h"
#include "ox/str.h"

#include <cstdint>
#include <vector>

namespace VT51 {

// The ".ani" bytes of the animation; the script text only with withScript (the readers expect
// it exactly when "animreadoldscript" is enabled). A default timeline alone is written as no
// timeline, which reads back as the same default. False, with the reason, when a text, a count
// or a key-frame kind does not fit the form.
bool BuildAniFile(const TAnimatedTextureData& data, bool withScript, std::vector<uint8_t>* bytes, str* error);

// True when the two animations hold the same file fields, frames and timelines (key frames,
// default frame times and durations); otherwise false with the first difference.
bool SameAnimation(const TAnimatedTextureData& a, const TAnimatedTextureData& b, str* difference);

} // namespace VT51
