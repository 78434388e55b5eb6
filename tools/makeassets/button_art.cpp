/*
 * Paints each button as three stacked boxes, rim, face and highlight, and stops at the first
 * picture that cannot be saved.
 */
#include "button_art.h"

namespace makeassets {

bool SaveButtons(const std::string& folder, std::span<const TButtonArt> buttons, float radius)
{
    const TRgba kRim{40, 30, 60, 255};
    for (const TButtonArt& b : buttons)
    {
        TCanvas c(b.width, b.height);
        const float w = float(b.width), h = float(b.height);
        c.RoundedBox(0, 0, w, h, radius, kRim);
        // Only the top edge moves with press; the bottom stays, so a pressed face is shorter.
        c.ShadedBox(3, 3 + b.press, w - 3, h - 3, radius - 3, b.top, b.bottom);
        c.RoundedBox(8, 6 + b.press, w - 8, 12 + b.press, 4, {255, 255, 255, 70});
        if (!c.Save(folder + "/" + b.name + ".png"))
            return false;
    }
    return true;
}

} // namespace makeassets
