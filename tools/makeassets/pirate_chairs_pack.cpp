#include "pirate_chairs_pack.h"

#include <filesystem>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "ps_palette.h"
#include "streak_badge.h"

namespace makeassets {
namespace {

constexpr const char* kPirateShipChairs = "restaurants/pirate_ship/chairs/";
const TRgba kOak{150, 95, 50, 255};
const TRgba kOakDark{105, 65, 35, 255};

struct TSeatColour
{
    const char* chair; // the chair's name part
    const char* tray;  // the tray's (gray's tray is spelled "grey")
    TRgba paint;
};

const TSeatColour kColours[] = {
    {"gray", "grey", {150, 150, 150, 255}},          {"red", "red", {210, 40, 40, 255}},
    {"green", "green", {40, 170, 60, 255}},          {"blue", "blue", {50, 80, 210, 255}},
    {"yellow", "yellow", {230, 200, 40, 255}},       {"purple", "purple", {150, 50, 170, 255}},
    {"turquoise", "turquoise", {40, 200, 180, 255}},
};

// A ship's chair seen from the side, facing right: a tall plank back with a painted shield in
// the seat's colour, a cushion of the colour and two turned legs. Even-numbered seats draw it
// mirrored.
bool Chair(const TSeatColour& colour)
{
    TCanvas chair(64, 100);
    chair.RoundedBox(4, 2, 22, 74, 5, kInk);
    chair.ShadedBox(6, 4, 20, 72, 4, kOak, kOakDark);
    chair.Disc(13, 24, 8, kInk);
    chair.Disc(13, 24, 6.5f, colour.paint); // the painted shield on the back
    chair.RoundedBox(4, 56, 60, 72, 5, kInk);
    chair.RoundedBox(6, 58, 58, 70, 4, colour.paint); // the cushion
    chair.Line(8, 64, 56, 64, 1.5f, kRope);
    chair.RoundedBox(8, 70, 15, 96, 3, kInk);
    chair.RoundedBox(9.5f, 71, 13.5f, 95, 2, kOakDark);
    chair.RoundedBox(48, 70, 55, 96, 3, kInk);
    chair.RoundedBox(49.5f, 71, 53.5f, 95, 2, kOakDark);
    const std::string name = std::string("chair_") + colour.chair + "01";
    return chair.Save(kPirateShipChairs + name + ".png");
}

// The tray a seated guest's plate stands on: a plank board on the barrel table with a rim in the
// seat's colour.
bool SeatTray(const TSeatColour& colour)
{
    TCanvas tray(112, 48);
    tray.RoundedBox(2, 6, 110, 42, 10, kInk);
    tray.ShadedBox(5, 9, 107, 39, 8, {200, 150, 95, 255}, {160, 110, 65, 255});
    for (float x : {32.0f, 58.0f, 84.0f})
        tray.Line(x, 11, x, 37, 1.5f, kOakDark); // the planks
    tray.RoundedBox(5, 9, 107, 14, 4, colour.paint);
    tray.RoundedBox(5, 34, 107, 39, 4, colour.paint);
    const std::string name = std::string("tray_") + colour.tray + "01";
    return tray.Save(kPirateShipChairs + name + ".png");
}

// The seat's colour streak of 2, 3 and 4 guests in a row: its bonus on a gold tag.
bool StreakMarks()
{
    return WriteStreakMarks(std::string(kPirateShipChairs) + "chair_nums", 56, kGold,
                            "A seat's colour streak: 2, 3 and 4 guests of its colour in a row");
}

} // namespace

bool PirateChairsPack()
{
    std::filesystem::create_directories(kPirateShipChairs);
    for (const TSeatColour& colour : kColours)
        if (!Chair(colour) || !SeatTray(colour))
            return false;
    return StreakMarks();
}

} // namespace makeassets
