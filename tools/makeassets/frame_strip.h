// Animations drawn as a strip of equal frames side by side, written with their sequence file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace makeassets {

// A timeline of 1-based frame numbers; a looping one jumps back to its first frame after its last.
struct TTimeline
{
    std::string name;
    int frameTime;
    std::vector<int> frames;
    bool loop;
};

// Paints one frame whose left edge is at `left` on the strip.
using TFramePainter = std::function<void(TCanvas&, float left, int frame)>;

// Writes path.png (count frames of w x h, each painted in turn) and path.xml with the timelines,
// every frame registered at its centre; a comment, when given, heads the sequence file.
bool WriteFrameStrip(const std::string& path, int w, int h, int count, const TFramePainter& paint,
                     const std::vector<TTimeline>& timelines, const std::string& comment = std::string());

// Writes path.png, one still picture of w x h that paint draws.
bool WriteStill(const std::string& path, int w, int h, const std::function<void(TCanvas&)>& paint);

} // namespace makeassets
