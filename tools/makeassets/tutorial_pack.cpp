#include "tutorial_pack.h"

#include <cmath>
#include <filesystem>

#include "canvas.h"
#include "frame_strip.h"

namespace makeassets {
namespace {

const TRgba kTutorialOutline{60, 20, 10, 255};
const TRgba kArrow{255, 150, 30, 255};

// The arrow: 64 x 40, its tip at the left edge's middle; the head is 28 wide and the full
// height, the shaft 12 high. The two frames nudge it 2 pixels toward its tip and back.
constexpr int kArrowW = 64, kArrowH = 40;

bool InArrow(float x, float y, float grow)
{
    const float cy = kArrowH / 2.0f;
    const bool head = x >= -grow && x <= 28.0f + grow && std::fabs(y - cy) <= x * (20.0f / 28.0f) + grow;
    const bool shaft = x >= 24.0f && x <= 62.0f + grow && std::fabs(y - cy) <= 6.0f + grow;
    return head || shaft;
}

bool Arrow()
{
    return WriteFrameStrip(
        "ui/surfaces/arrow", kArrowW, kArrowH, 2,
        [](TCanvas& c, float l, int frame) {
            const float shift = frame == 0 ? 2.0f : 0.0f;
            c.Paint([=](float x, float y) { return InArrow(x - l - shift, y, 1.5f); }, kTutorialOutline);
            c.Paint([=](float x, float y) { return InArrow(x - l - shift, y, 0.0f); }, kArrow);
        },
        {{"main", 250, {1, 2}, true}}, "The tutorial's arrow, pointing left.");
}

bool HintBox()
{
    TCanvas box(360, 150);
    box.RoundedBox(0, 0, 360, 150, 18, kTutorialOutline);
    box.RoundedBox(4, 4, 356, 146, 14, {255, 248, 225, 255});
    return box.Save("ui/surfaces/hint_box.png");
}

} // namespace

bool TutorialPack()
{
    std::filesystem::create_directories("ui/surfaces");
    return Arrow() && HintBox();
}

} // namespace makeassets
