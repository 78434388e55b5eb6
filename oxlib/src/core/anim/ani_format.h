// Layout facts of the binary animation files shared by the readers and the ".ani" writer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VT51::oxAniFormat {

// ".ani": the bytes "aniF", read as a little-endian word.
constexpr uint32_t kAniMagic = 0x46696E61u;
constexpr char kAniMagicBytes[4] = {'a', 'n', 'i', 'F'};

// Smallest record sizes (every text empty), used to check counts against the bytes left.
// ".ani" frame: x, y, w, h, name, alpha, registration, six transform floats, anchor count.
constexpr size_t kAniFrameMin = 16 + 2 + 4 + 8 + 24 + 2;
// ".ani" anchor: name, x, y.
constexpr size_t kAniAnchorMin = 2 + 4 + 4;
// ".ani" timeline: name, default frame time, key frame count.
constexpr size_t kAniTimelineMin = 2 + 4 + 2;
// ".ani" key frame: frame, kind, name, argument, time.
constexpr size_t kAniKeyFrameMin = 4 + 1 + 2 + 2 + 4;

// ".anm": chunk tags and record sizes (version 1 frames have no alpha).
constexpr char kAnmTagAnim[4] = {'A', 'N', 'I', 'M'};
constexpr char kAnmTagImage[4] = {'I', 'M', 'G', 'N'};
constexpr char kAnmTagFrames[4] = {'F', 'R', 'M', 'S'};
constexpr char kAnmTagScript[4] = {'S', 'C', 'R', 'P'};
constexpr size_t kAnmFrameMin = 8 + 16 + 24 + 4 + 4;
constexpr size_t kAnmAnchorMin = 4 + 4 + 4;

} // namespace VT51::oxAniFormat

namespace VT51 {
// The configuration switch "animreadoldscript": read the ".anm" form and keep old script texts.
bool oxAnimReadOldScript();
} // namespace VT51
