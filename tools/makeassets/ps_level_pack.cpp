/*
 * Paints one round button raised and pressed and saves both below "ui/surfaces"; a single function
 * draws the two looks, so they differ only in the drop and the face colour.
 */
#include "ps_level_pack.h"

#include <filesystem>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace makeassets {
namespace {

constexpr int kButtonSize = 72;

// A round green button with the apprentice's white cook's hat; pressed,
// the face sits 2 pixels lower and darker.
bool ApprenticeButton(const std::string& path, bool pressed)
{
    TCanvas c(kButtonSize, kButtonSize);
    const float drop = pressed ? 2.0f : 0.0f, mid = kButtonSize / 2.0f;
    // The dark rim ignores the drop, which makes the face seem to sink: 2 pixels of rim show above
    // and 4 below the raised face, 4 above and 2 below the pressed one.
    c.Disc(mid, mid + 1, 34, kInk);
    c.Disc(mid, mid + drop, 31, pressed ? TRgba{40, 120, 60, 255} : TRgba{70, 170, 90, 255});
    const TRgba hat{250, 250, 245, 255};
    c.Disc(mid - 10, mid - 10 + drop, 9, hat);
    c.Disc(mid, mid - 15 + drop, 10, hat);
    c.Disc(mid + 10, mid - 10 + drop, 9, hat);
    c.RoundedBox(mid - 11, mid - 10 + drop, mid + 11, mid + 6 + drop, 3, hat);
    c.Line(mid - 11, mid + 2 + drop, mid + 11, mid + 2 + drop, 2, TRgba{200, 200, 190, 255});
    return c.Save(path);
}

} // namespace

bool PsLevelPack()
{
    std::filesystem::create_directories("ui/surfaces");
    return ApprenticeButton("ui/surfaces/apprentice_up.png", false) &&
           ApprenticeButton("ui/surfaces/apprentice_down.png", true);
}

} // namespace makeassets
