#include "comics_pack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace makeassets {
namespace {

// Every panel: 760 x 440, a 6-pixel ink frame round its picture (the comic screens place it at
// (132, 40) above its caption).
constexpr int kPanelWidth = 760;
constexpr int kPanelHeight = 440;

const TRgba kComicSkin{250, 210, 170, 255};
const TRgba kComicDress{220, 70, 90, 255};
const TRgba kFlume{70, 170, 230, 255};
const TRgba kGrass{90, 170, 80, 255};
const TRgba kNightHill{50, 40, 80, 255};
const TRgba kHouse{90, 70, 120, 255};
const TRgba kWindowGlow{255, 220, 110, 255};
const TRgba kGhost{235, 240, 255, 255};
const TRgba kTablecloth{245, 245, 235, 255};
const TRgba kRedCoat{180, 40, 50, 255};

TCanvas Frame(TRgba top, TRgba bottom)
{
    TCanvas panel(kPanelWidth, kPanelHeight, kInk);
    panel.ShadedBox(6, 6, kPanelWidth - 6, kPanelHeight - 6, 10, top, bottom);
    return panel;
}

// The ink frame drawn again over whatever the picture put near its edge, then the file.
bool SavePanel(TCanvas& c, const char* path)
{
    c.Paint(
        [](float x, float y) {
            const float cx = std::clamp(x, 16.0f, float(kPanelWidth) - 16.0f);
            const float cy = std::clamp(y, 16.0f, float(kPanelHeight) - 16.0f);
            return x < 6 || y < 6 || x > kPanelWidth - 6 || y > kPanelHeight - 6 || (x - cx) * (x - cx) + (y - cy) * (y - cy) > 100;
        },
        kInk);
    return c.Save(path);
}

// The heroine, standing with her feet at (x, feet), s times the size of the first comic's.
void ComicHeroine(TCanvas& c, float x, float feet, float s, bool armUp = false)
{
    const float top = feet - 330 * s;
    c.RoundedBox(x - 60 * s, top + 140 * s, x + 60 * s, feet - 20 * s, 30 * s, kComicDress);        // apron dress
    c.RoundedBox(x - 34 * s, top + 190 * s, x + 34 * s, feet - 50 * s, 12 * s, kPureWhite);        // apron
    c.RoundedBox(x - 40 * s, feet - 26 * s, x - 10 * s, feet, 6 * s, kInk);                     // shoes
    c.RoundedBox(x + 10 * s, feet - 26 * s, x + 40 * s, feet, 6 * s, kInk);
    c.Line(x - 56 * s, top + 160 * s, x - 90 * s, top + 240 * s, 18 * s, kComicSkin);                // arms
    if (armUp)
        c.Line(x + 56 * s, top + 160 * s, x + 100 * s, top + 70 * s, 18 * s, kComicSkin);
    else
        c.Line(x + 56 * s, top + 160 * s, x + 90 * s, top + 240 * s, 18 * s, kComicSkin);
    c.Disc(x, top + 90 * s, 48 * s, kComicSkin);                                                     // head
    c.RoundedBox(x - 40 * s, top + 30 * s, x + 40 * s, top + 58 * s, 10 * s, kPureWhite);           // cook's hat
    c.RoundedBox(x - 30 * s, top, x + 30 * s, top + 40 * s, 20 * s, kPureWhite);
    c.Disc(x - 15 * s, top + 85 * s, 5 * s, kInk);                                              // eyes
    c.Disc(x + 15 * s, top + 85 * s, 5 * s, kInk);
    c.PaintWithin(x - 20 * s, top + 100 * s, x + 20 * s, top + 122 * s,
                  [=](float px, float py) {
                      const float dx = (px - x) / (16 * s), dy = (py - (top + 102 * s)) / (14 * s);
                      return dx * dx + dy * dy <= 1 && py > top + 104 * s;
                  },
                  kInk); // smile
}

// A guest: a round head over a body of the colour, feet at (x, feet).
void Guest(TCanvas& c, float x, float feet, float s, TRgba body)
{
    c.RoundedBox(x - 34 * s, feet - 120 * s, x + 34 * s, feet, 22 * s, body);
    c.Disc(x, feet - 150 * s, 32 * s, kComicSkin);
    c.Disc(x - 10 * s, feet - 154 * s, 4 * s, kInk);
    c.Disc(x + 10 * s, feet - 154 * s, 4 * s, kInk);
    c.Line(x - 9 * s, feet - 138 * s, x + 9 * s, feet - 138 * s, 4 * s, kInk);
}

// A sailing ship seen from the side, its waterline at y.
void SailingShip(TCanvas& c, float x, float y, float s)
{
    c.Polygon({x - 150 * s, y - 70 * s, x + 150 * s, y - 70 * s, x + 110 * s, y, x - 110 * s, y}, kWood);
    c.RoundedBox(x - 150 * s, y - 78 * s, x + 150 * s, y - 66 * s, 4 * s, kDarkWood);
    for (int port = 0; port < 4; ++port) c.Disc(x - 75 * s + 50 * s * float(port), y - 40 * s, 9 * s, kInk);
    c.Line(x, y - 70 * s, x, y - 290 * s, 10 * s, kDarkWood);
    c.Polygon({x - 90 * s, y - 100 * s, x + 90 * s, y - 100 * s, x + 70 * s, y - 180 * s, x - 70 * s, y - 180 * s}, kCream);
    c.Polygon({x - 70 * s, y - 195 * s, x + 70 * s, y - 195 * s, x + 50 * s, y - 270 * s, x - 50 * s, y - 270 * s}, kCream);
    c.Polygon({x, y - 290 * s, x + 60 * s, y - 275 * s, x, y - 260 * s}, kRedCoat); // flag
}

// A friendly ghost granny: a white hooded body with a wavy hem, round glasses and a bun.
void GhostGranny(TCanvas& c, float x, float y, float s)
{
    c.Disc(x, y - 150 * s, 26 * s, kGhost);                                              // bun
    c.Disc(x, y - 90 * s, 70 * s, kGhost);                                               // head
    c.RoundedBox(x - 70 * s, y - 90 * s, x + 70 * s, y + 60 * s, 10 * s, kGhost);        // body
    for (int wave = 0; wave < 4; ++wave) c.Disc(x - 52 * s + 35 * s * float(wave), y + 60 * s, 18 * s, kGhost);
    c.Ring(x - 26 * s, y - 95 * s, 18 * s, 13 * s, kInk); // glasses
    c.Ring(x + 26 * s, y - 95 * s, 18 * s, 13 * s, kInk);
    c.Line(x - 8 * s, y - 95 * s, x + 8 * s, y - 95 * s, 4 * s, kInk);
    c.Disc(x - 26 * s, y - 95 * s, 5 * s, kInk);
    c.Disc(x + 26 * s, y - 95 * s, 5 * s, kInk);
    c.Ellipse(x, y - 55 * s, 16 * s, 9 * s, {200, 90, 120, 255}); // smile
    c.Ellipse(x, y - 60 * s, 16 * s, 6 * s, kGhost);
    c.RoundedBox(x - 40 * s, y - 10 * s, x + 40 * s, y + 40 * s, 10 * s, {190, 160, 220, 255}); // shawl
}

// A crooked old house on a hill: dark walls, a pointed roof, glowing windows; its door's foot at
// (x, y).
void HauntedHouseOnHill(TCanvas& c, float x, float y, float s)
{
    c.RoundedBox(x - 130 * s, y - 200 * s, x + 130 * s, y, 4 * s, kHouse);
    c.Polygon({x - 150 * s, y - 195 * s, x, y - 330 * s, x + 150 * s, y - 195 * s}, {60, 45, 85, 255});
    c.RoundedBox(x + 60 * s, y - 330 * s, x + 95 * s, y - 240 * s, 2 * s, {60, 45, 85, 255}); // chimney
    c.RoundedBox(x - 22 * s, y - 290 * s, x + 22 * s, y - 240 * s, 22 * s, kWindowGlow);        // attic
    for (float wx : {-85.0f, 55.0f})
        c.RoundedBox(x + wx * s, y - 170 * s, x + (wx + 40) * s, y - 110 * s, 4 * s, kWindowGlow);
    c.RoundedBox(x - 30 * s, y - 90 * s, x + 30 * s, y, 20 * s, kDarkWood); // door
    c.Disc(x + 16 * s, y - 45 * s, 5 * s, kGold);
}

// A bat: two pointed wings round a small body.
void Bat(TCanvas& c, float x, float y, float s)
{
    c.Polygon({x, y, x - 40 * s, y - 18 * s, x - 30 * s, y - 2 * s, x - 46 * s, y + 6 * s, x - 14 * s, y + 8 * s}, kInk);
    c.Polygon({x, y, x + 40 * s, y - 18 * s, x + 30 * s, y - 2 * s, x + 46 * s, y + 6 * s, x + 14 * s, y + 8 * s}, kInk);
    c.Disc(x, y + 2 * s, 9 * s, kInk);
}

// A firework: a burst of rays round a bright centre.
void Firework(TCanvas& c, float x, float y, float r, TRgba colour)
{
    for (int ray = 0; ray < 12; ++ray)
    {
        const float a = 6.2832f * float(ray) / 12.0f;
        c.Line(x + 0.35f * r * std::cos(a), y + 0.35f * r * std::sin(a), x + r * std::cos(a), y + r * std::sin(a), 5,
               colour);
    }
    c.Disc(x, y, r * 0.2f, kPureWhite);
}

// A wavy sea band from y to the panel's foot.
void SeaBand(TCanvas& c, float y, TRgba top, TRgba bottom)
{
    c.ShadedBox(6, y, kPanelWidth - 6, kPanelHeight - 6, 0, top, bottom);
    for (int crest = 0; crest < 8; ++crest)
        c.Ellipse(60 + 95 * float(crest), y + 24 + 30 * float(crest % 2), 26, 4, {220, 240, 255, 200});
}

// ---- the second comic: from the pirate ship to the log ride ----

// 1: the ship moored at the pier of an amusement park, its lights and a big wheel on the shore.
bool Comic2Arrival()
{
    TCanvas c = Frame({255, 190, 140, 255}, {250, 140, 110, 255});
    c.Disc(620, 110, 50, {255, 230, 130, 255});
    // The big wheel on the shore.
    c.Ring(560, 210, 120, 110, {200, 60, 120, 255});
    for (int spoke = 0; spoke < 8; ++spoke)
    {
        const float a = 6.2832f * float(spoke) / 8.0f;
        c.Line(560, 210, 560 + 115 * std::cos(a), 210 + 115 * std::sin(a), 5, {200, 60, 120, 255});
        c.Disc(560 + 115 * std::cos(a), 210 + 115 * std::sin(a), 14, spoke % 2 ? kGold : kFlume);
    }
    c.Polygon({530, 330, 560, 210, 590, 330}, kDarkWood);
    c.RoundedBox(380, 300, 754, 434, 0, kGrass); // the shore
    // Light strings along the shore.
    for (int bulb = 0; bulb < 12; ++bulb) c.Disc(400 + 30 * float(bulb), 306 + 6 * float(bulb % 2), 6, kGold);
    SeaBand(c, 320, {70, 130, 200, 255}, {30, 70, 140, 255});
    c.RoundedBox(300, 300, 440, 320, 0, kWood); // the pier
    for (float post : {310.0f, 360.0f, 410.0f}) c.RoundedBox(post, 300, post + 12, 380, 2, kDarkWood);
    SailingShip(c, 190, 350, 0.9f);
    return SavePanel(c, "comics/comic2/panel1.png");
}

// 2: the log ride: a flume running down a green hill, a log boat splashing down, and a small
// empty diner at its foot.
bool Comic2Flume()
{
    TCanvas c = Frame({150, 210, 250, 255}, {210, 240, 255, 255});
    c.Disc(170, 430, 300, kGrass); // the hill
    c.Disc(560, 470, 260, {110, 190, 90, 255});
    // The flume: a wide blue chute from the hilltop down to the pool.
    c.Line(90, 150, 300, 200, 40, kDarkWood);
    c.Line(300, 200, 520, 360, 40, kDarkWood);
    c.Line(90, 150, 300, 200, 28, kFlume);
    c.Line(300, 200, 520, 360, 28, kFlume);
    c.Ellipse(570, 380, 150, 40, kFlume); // the pool
    // The log boat and its splash.
    c.RoundedBox(420, 268, 510, 300, 14, kWood);
    c.Disc(450, 262, 14, kComicSkin);
    c.Disc(482, 262, 14, kComicSkin);
    // The diner: walls, a striped awning, an empty table.
    c.RoundedBox(560, 200, 730, 320, 4, kCream);
    for (int stripe = 0; stripe < 6; ++stripe)
        c.RoundedBox(556 + 30 * float(stripe), 180, 586 + 30 * float(stripe), 212, 2,
                     stripe % 2 ? kPureWhite : kComicDress);
    c.RoundedBox(600, 250, 690, 320, 6, kDarkWood); // the door
    c.Star(645, 150, 26, 11, 5, kGold);
    // The splash, in front of the diner.
    for (float drop : {515.0f, 540.0f, 565.0f}) c.Disc(drop, 330 - (drop - 515) * 0.8f, 12, {220, 245, 255, 255});
    return SavePanel(c, "comics/comic2/panel2.png");
}

// 3: the heroine at the diner's kitchen, a line of soaked riders waiting with their plates.
bool Comic2Kitchen()
{
    TCanvas c = Frame({200, 150, 100, 255}, {150, 100, 65, 255});
    c.RoundedBox(6, 300, 754, 434, 0, {120, 80, 50, 255}); // the counter
    c.RoundedBox(6, 292, 754, 306, 0, kDarkWood);
    c.RoundedBox(40, 60, 240, 200, 8, kFlume); // the window onto the flume
    c.Line(40, 130, 240, 130, 6, kCream);
    c.Line(140, 60, 140, 200, 6, kCream);
    c.RoundedBox(260, 220, 340, 292, 14, {90, 90, 100, 255}); // a pan with pancakes
    c.Ellipse(300, 214, 34, 10, {240, 200, 120, 255});
    ComicHeroine(c, 430, 300, 0.75f, true);
    const TRgba kRiders[] = {{60, 120, 210, 255}, {250, 180, 60, 255}, {120, 200, 120, 255}};
    for (int rider = 0; rider < 3; ++rider)
    {
        const float x = 560 + 70 * float(rider);
        Guest(c, x, 300, 0.9f, kRiders[rider]);
        for (int drop = 0; drop < 2; ++drop) c.Disc(x - 30 + 60 * float(drop), 140 + 10 * float(rider), 5, kFlume);
    }
    return SavePanel(c, "comics/comic2/panel3.png");
}

// ---- the third comic: from the log ride to the haunted house ----

// 1: closing time in the park under a full moon; the heroine holds a letter sealed in purple.
bool Comic3Letter()
{
    TCanvas c = Frame({30, 30, 80, 255}, {80, 60, 120, 255});
    c.Disc(600, 100, 56, {250, 245, 210, 255}); // the moon
    for (auto [x, y] : {std::pair{80.0f, 60.0f}, {200.0f, 40.0f}, {330.0f, 90.0f}, {450.0f, 50.0f}, {700.0f, 200.0f}})
        c.Star(x, y, 8, 3, 5, kPureWhite);
    // The log ride's chute against the sky.
    c.Line(40, 250, 250, 300, 30, {40, 35, 60, 255});
    c.RoundedBox(6, 330, 754, 434, 0, {40, 80, 60, 255});
    ComicHeroine(c, 300, 420, 0.95f, true);
    // The letter, held up high.
    c.RoundedBox(360, 90, 520, 190, 6, kCream);
    c.Polygon({360, 90, 440, 150, 520, 90}, {225, 215, 190, 255});
    c.Disc(440, 150, 20, {140, 60, 170, 255}); // the purple seal
    return SavePanel(c, "comics/comic3/panel1.png");
}

// 2: the old house on the hill at night, windows aglow, bats round the moon.
bool Comic3House()
{
    TCanvas c = Frame({20, 15, 50, 255}, {70, 50, 100, 255});
    c.Disc(170, 110, 70, {250, 245, 210, 255});
    c.Disc(380, 560, 330, kNightHill);
    HauntedHouseOnHill(c, 390, 300, 0.85f);
    c.Polygon({600, 434, 640, 260, 650, 434}, {35, 25, 45, 255}); // a bare tree
    c.Line(630, 320, 700, 270, 8, {35, 25, 45, 255});
    c.Line(640, 300, 590, 250, 6, {35, 25, 45, 255});
    Bat(c, 150, 150, 1.0f);
    Bat(c, 240, 80, 0.7f);
    Bat(c, 600, 120, 0.8f);
    return SavePanel(c, "comics/comic3/panel2.png");
}

// 3: inside: the ghost granny opens the kitchen to the heroine, a cauldron bubbling between them.
bool Comic3Granny()
{
    TCanvas c = Frame({110, 90, 140, 255}, {70, 55, 95, 255});
    c.RoundedBox(6, 340, 754, 434, 0, {60, 45, 50, 255}); // the floor
    for (int board = 0; board < 8; ++board) c.Line(6 + 95 * float(board), 340, 40 + 95 * float(board), 434, 3, kInk);
    c.RoundedBox(60, 60, 200, 180, 6, {40, 30, 70, 255}); // a window with the moon
    c.Disc(130, 110, 28, {250, 245, 210, 255});
    c.RoundedBox(320, 280, 440, 360, 30, {40, 40, 45, 255}); // the cauldron
    for (auto [x, r] : {std::pair{350.0f, 14.0f}, {385.0f, 18.0f}, {415.0f, 12.0f}})
        c.Disc(x, 270 - r, r, {140, 220, 110, 255});
    ComicHeroine(c, 200, 400, 0.8f);
    GhostGranny(c, 580, 260, 1.0f);
    return SavePanel(c, "comics/comic3/panel3.png");
}

// ---- the final comic ----

// 1: the house on the hill in daylight, bunting across it and guests queuing at its door.
bool FinalFame()
{
    TCanvas c = Frame({140, 200, 250, 255}, {220, 240, 255, 255});
    c.Disc(640, 90, 50, {255, 220, 90, 255});
    c.Disc(380, 600, 360, kGrass);
    HauntedHouseOnHill(c, 380, 330, 0.8f);
    for (int flag = 0; flag < 9; ++flag)
    {
        const float x = 270 + 27 * float(flag);
        const TRgba colours[] = {kComicDress, kGold, kFlume};
        c.Polygon({x, 160, x + 22, 160, x + 11, 182}, colours[flag % 3]);
    }
    const TRgba kGuests[] = {{60, 120, 210, 255}, {250, 180, 60, 255}, {120, 200, 120, 255}, {180, 90, 200, 255}};
    for (int guest = 0; guest < 4; ++guest) Guest(c, 500 + 60 * float(guest), 420, 0.7f, kGuests[guest]);
    return SavePanel(c, "comics/comic_final/panel1.png");
}

// 2: the party: one long table with a big cake; the captain, a rider and the ghost granny.
bool FinalParty()
{
    TCanvas c = Frame({250, 200, 150, 255}, {220, 150, 110, 255});
    for (int lamp = 0; lamp < 6; ++lamp) c.Disc(80 + 120 * float(lamp), 40, 12, kGold);
    c.RoundedBox(40, 300, 720, 330, 6, kTablecloth); // the table
    c.RoundedBox(60, 330, 80, 420, 2, kDarkWood);
    c.RoundedBox(680, 330, 700, 420, 2, kDarkWood);
    // The cake: three tiers and a candle.
    c.RoundedBox(310, 230, 450, 300, 8, {250, 210, 230, 255});
    c.RoundedBox(330, 180, 430, 232, 8, {250, 230, 240, 255});
    c.RoundedBox(350, 140, 410, 182, 8, {255, 245, 250, 255});
    c.Line(380, 140, 380, 110, 6, kFlume);
    c.Disc(380, 102, 8, kGold);
    // The captain: a red coat and a black hat.
    Guest(c, 150, 300, 1.0f, kRedCoat);
    c.Polygon({100, 125, 200, 125, 180, 95, 120, 95}, kInk);
    // A log rider, still wet.
    Guest(c, 250, 300, 0.9f, {60, 120, 210, 255});
    GhostGranny(c, 560, 240, 0.75f);
    return SavePanel(c, "comics/comic_final/panel2.png");
}

// 3: the heroine with a golden trophy under fireworks.
bool FinalTrophy()
{
    TCanvas c = Frame({25, 20, 70, 255}, {70, 40, 110, 255});
    Firework(c, 150, 110, 70, kGold);
    Firework(c, 620, 90, 60, kFlume);
    Firework(c, 560, 230, 45, kComicDress);
    Firework(c, 110, 280, 40, {140, 230, 120, 255});
    c.RoundedBox(6, 380, 754, 434, 0, {50, 35, 80, 255});
    ComicHeroine(c, 300, 420, 1.0f, true);
    // The trophy, held up: a cup on a stem and a base, a star on it.
    c.RoundedBox(350, 60, 470, 150, 40, kGold);
    c.Ring(350, 100, 28, 18, kGold);
    c.Ring(470, 100, 28, 18, kGold);
    c.RoundedBox(398, 148, 422, 190, 4, kGold);
    c.RoundedBox(370, 186, 450, 206, 4, {200, 140, 40, 255});
    c.Star(410, 100, 24, 10, 5, kPureWhite);
    return SavePanel(c, "comics/comic_final/panel3.png");
}

} // namespace

bool ComicsPack()
{
    for (const char* folder : {"comics/comic2", "comics/comic3", "comics/comic_final"})
        std::filesystem::create_directories(folder);
    return Comic2Arrival() && Comic2Flume() && Comic2Kitchen() && Comic3Letter() && Comic3House() &&
           Comic3Granny() && FinalFame() && FinalParty() && FinalTrophy();
}

} // namespace makeassets
