#include "streak_badge.h"

#include "caption.h"
#include "frame_strip.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr int kMarkHeight = 24;
// Each font pixel two screen pixels: digits 10 pixels high, the size the hints' small print has.
constexpr float kFontPixel = 2.0f;

} // namespace

bool WriteStreakMarks(const std::string& path, int w, TRgba face, const std::string& comment)
{
    return WriteFrameStrip(
        path, w, kMarkHeight, 3,
        [w, face](TCanvas& c, float left, int frame) {
            const std::string count = "x" + std::to_string(frame + 2);
            const float textWidth = CaptionWidth(count, kFontPixel);
            const float cx = left + float(w) / 2.0f, cy = kMarkHeight / 2.0f;
            const float halfWidth = textWidth / 2.0f + 5.0f;
            c.RoundedBox(cx - halfWidth - 1.5f, 1.0f, cx + halfWidth + 1.5f, kMarkHeight - 1.0f, 7.0f, kInk);
            c.RoundedBox(cx - halfWidth, 2.5f, cx + halfWidth, kMarkHeight - 2.5f, 5.5f, face);
            // The digits' top left corner on whole pixels, so that the block font stays crisp.
            Caption(c, float(int(cx - textWidth / 2.0f)), float(int(cy - 2.5f * kFontPixel)), count, kFontPixel, kInk,
                    face);
        },
        {}, comment);
}

} // namespace makeassets
