// makeassets: draws the game's and the sample game's pictures, synthesises the sample's sound
// and writes the game's curve files, walk grids and intro pictures into the two asset folders.
// Run once when the assets change; its output is committed (every picture is a few KB). The level
// packs are game data kept by hand (see level_writer.h): a run leaves them as they are. The music
// is rendered from its scores only where the synthesiser and a SoundFont are installed (make music).
//   makeassets <game asset folder> <sample asset folder>      (assets samples/assets)
//   makeassets --music <game asset folder> [score file ...]   (the music alone, or some pieces)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "cars_pack.h"
#include "comics_pack.h"
#include "cooks_pack.h"
#include "curve_writer.h"
#include "dish_day_pictures.h"
#include "effects_pack.h"
#include "fp_pack.h"
#include "guests_pack.h"
#include "haunted_house_pack.h"
#include "hog_pack.h"
#include "hiscore_pack.h"
#include "ketta_pack.h"
#include "kitchen_extras_pack.h"
#include "kitchen_pack.h"
#include "level_pack.h"
#include "level_panels_pack.h"
#include "level_writer.h"
#include "map_pack.h"
#include "menu_pack.h"
#include "mg_panels_pack.h"
#include "music_pack.h"
#include "ogg_writer.h"
#include "options_pack.h"
#include "palette.h"
#include "pirate_room_pack.h"
#include "ps_car_pack.h"
#include "room_pack.h"
#include "pirate_plates_pack.h"
#include "ps_items_pack.h"
#include "pirate_chairs_pack.h"
#include "ps_cook_pack.h"
#include "ps_drinks_pack.h"
#include "ps_mainst_fx_pack.h"
#include "ps_mainst_pack.h"
#include "ps_stores_pack.h"
#include "ps_level_pack.h"
#include "shop_looks.h"
#include "shop_pack.h"
#include "stacker_pack.h"
#include "shell_pack.h"
#include "ua_pack.h"
#include "submarine_pack.h"
#include "tree_top_pack.h"

using namespace makeassets;

namespace {

bool Dialog()
{
    TCanvas c(400, 300);
    c.RoundedBox(0, 0, 400, 300, 24, kInk);
    c.RoundedBox(6, 6, 394, 294, 19, {90, 60, 120, 255});
    c.RoundedBox(12, 48, 388, 288, 14, kCream);
    return c.Save("images/dialog.png");
}

bool Logo()
{
    TCanvas c(96, 96);
    c.Disc(48, 48, 46, kInk);
    c.Disc(48, 48, 42, {225, 90, 60, 255});
    c.Ring(48, 48, 36, 32, kCream);
    c.Star(48, 50, 26, 11, 5, kGold);
    return c.Save("images/logo.png");
}

bool SampleButtons()
{
    struct
    {
        const char* name;
        TRgba top, bottom;
        float press;
    } states[] = {{"button_up", {110, 190, 90, 255}, {50, 130, 50, 255}, 0},
                  {"button_over", {140, 220, 110, 255}, {70, 160, 60, 255}, 0},
                  {"button_down", {50, 130, 50, 255}, {40, 100, 40, 255}, 2}};
    for (const auto& state : states)
    {
        TCanvas c(160, 48);
        c.RoundedBox(0, 0, 160, 48, 14, kInk);
        c.ShadedBox(3, 3 + state.press, 157, 45, 11, state.top, state.bottom);
        if (!c.Save(std::string("images/") + state.name + ".png"))
            return false;
    }
    return true;
}

bool Slider()
{
    TCanvas rail(16, 12);
    rail.RoundedBox(0, 2, 16, 10, 0, kInk);
    rail.RoundedBox(0, 4, 16, 8, 0, {150, 140, 170, 255});
    TCanvas thumb(24, 32);
    thumb.RoundedBox(0, 0, 24, 32, 7, kInk);
    thumb.ShadedBox(2, 2, 22, 30, 5, {250, 220, 120, 255}, {220, 160, 40, 255});
    return rail.Save("images/rail.png") && thumb.Save("images/thumb.png");
}

bool AtlasSprites()
{
    struct
    {
        const char* name;
        TRgba colour;
        int shape; // 0 gem, 1 coin, 2 star
    } sprites[] = {{"gem_red", {220, 50, 60, 255}, 0},
                   {"gem_blue", {60, 110, 230, 255}, 0},
                   {"coin", kGold, 1},
                   {"star", {255, 240, 120, 255}, 2}};
    for (const auto& sprite : sprites)
    {
        TCanvas c(32, 32);
        if (sprite.shape == 0)
        {
            c.Star(16, 16, 15, 11, 4, kInk);
            c.Star(16, 16, 12, 8.5f, 4, sprite.colour);
            c.Disc(12, 12, 3, {255, 255, 255, 180});
        }
        else if (sprite.shape == 1)
        {
            c.Disc(16, 16, 15, kInk);
            c.Disc(16, 16, 13, sprite.colour);
            c.Ring(16, 16, 9, 7, {200, 140, 30, 255});
        }
        else
        {
            c.Star(16, 17, 15, 6.5f, 5, kInk);
            c.Star(16, 17, 12, 5, 5, sprite.colour);
        }
        if (!c.Save(std::string("sprites/") + sprite.name + ".png"))
            return false;
    }
    // A long banner: the atlas packer lays it turned by a quarter turn beside the squares.
    TCanvas ribbon(64, 16);
    ribbon.RoundedBox(0, 0, 64, 16, 6, kInk);
    ribbon.ShadedBox(2, 2, 62, 14, 4, {230, 70, 90, 255}, {150, 30, 60, 255});
    ribbon.Star(12, 8, 5, 2.2f, 5, kGold);
    ribbon.Disc(52, 8, 3, kCream);
    return ribbon.Save("sprites/ribbon.png");
}

// A short two-note chime: bell-like partials with an exponential decay.
bool Chime()
{
    constexpr int kRate = 22050;
    const double seconds = 0.6;
    std::vector<int16_t> samples(size_t(kRate * seconds));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double t = double(i) / kRate;
        double v = 0.0;
        for (const auto& [start, pitch] : {std::pair{0.0, 880.0}, std::pair{0.12, 1318.5}})
        {
            if (t < start)
                continue;
            const double u = t - start;
            const double envelope = std::exp(-u * 7.0) * std::min(1.0, u * 400.0);
            v += envelope * (std::sin(2 * M_PI * pitch * u) + 0.35 * std::sin(2 * M_PI * pitch * 2.76 * u));
        }
        samples[i] = int16_t(std::lround(std::clamp(v * 0.4, -1.0, 1.0) * 32000.0));
    }
    return WriteOggVorbis("sounds/chime.ogg", samples, kRate, 0.0f);
}

// The pictures the game's resource manager falls back to: a clear pixel and a one-frame
// animation of it.
bool EmptyPictures()
{
    TCanvas clear(1, 1);
    if (!clear.Save("ui/empty.png"))
        return false;
    std::ofstream animation("ui/empty_a.xml", std::ios::binary);
    animation << "<?xml version=\"1.0\"?>\n"
                 "<!-- One clear frame: what the game shows for an animation without a name. -->\n"
                 "<sequence name=\"empty_a\">\n"
                 "  <img name=\"empty.png\" w=\"1\" h=\"1\"/>\n"
                 "  <framelist><frame name=\"empty\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></framelist>\n"
                 "</sequence>\n";
    return bool(animation);
}

// The main menu's title badge: a ship's wheel behind a chef's hat, a ladle and a spatula crossed
// under it, on a red ribbon over the waves.
bool MenuLogo()
{
    TCanvas c(256, 128);
    // The ribbon with its folded ends.
    for (const float side : {-1.0f, 1.0f})
    {
        const float x = 128 + side * 118, inner = 128 + side * 86;
        c.Polygon({x, 70, inner, 62, inner, 104, x, 112, x - side * 12, 91}, kInk);
        c.Polygon({x - side * 3, 73, inner + side * 1, 66, inner + side * 1, 100, x - side * 3, 108, x - side * 13, 91},
                  {170, 40, 45, 255});
    }
    c.RoundedBox(40, 66, 216, 104, 6, kInk);
    c.ShadedBox(43, 69, 213, 101, 4, {225, 70, 60, 255}, {180, 45, 45, 255});
    c.Line(48, 73, 208, 73, 1.5f, {250, 140, 120, 255});
    // The wheel: spokes with handles through a rim.
    for (int spoke = 0; spoke < 8; ++spoke)
    {
        const float a = float(spoke) * kPi / 4 + kPi / 8, ca = std::cos(a), sa = std::sin(a);
        c.Line(128 + 14 * ca, 58 + 14 * sa, 128 + 56 * ca, 58 + 56 * sa, 9, kInk);
        c.Line(128 + 14 * ca, 58 + 14 * sa, 128 + 55 * ca, 58 + 55 * sa, 5.5f, kWood);
        c.Disc(128 + 53 * ca, 58 + 53 * sa, 5, kInk);
        c.Disc(128 + 53 * ca, 58 + 53 * sa, 3.2f, {200, 140, 80, 255});
    }
    c.Ring(128, 58, 44, 34, kInk);
    c.Ring(128, 58, 42.5f, 35.5f, kWood);
    c.Ring(128, 58, 41, 39.5f, {205, 145, 85, 255});
    c.Disc(128, 58, 33, {60, 120, 190, 255});
    c.Ellipse(128, 76, 33, 10, {40, 90, 160, 255});
    // The ladle and the spatula crossed behind the hat.
    c.Line(96, 88, 160, 30, 6, kInk);
    c.Line(96, 88, 160, 30, 3.5f, kBrass);
    c.Disc(162, 28, 9, kInk);
    c.Disc(162, 28, 7, kBrass);
    c.Line(160, 88, 98, 32, 6, kInk);
    c.Line(160, 88, 98, 32, 3.5f, kWood);
    c.RoundedBox(86, 18, 104, 36, 3, kInk);
    c.RoundedBox(88, 20, 102, 34, 2, {205, 145, 85, 255});
    // The chef's hat.
    for (const auto& [x, y, r] : {std::tuple{114.0f, 40.0f, 12.0f}, {128.0f, 33.0f, 14.0f}, {142.0f, 40.0f, 12.0f}})
        c.Disc(x, y, r + 2, kInk);
    c.RoundedBox(110, 40, 146, 70, 4, kInk);
    for (const auto& [x, y, r] : {std::tuple{114.0f, 40.0f, 12.0f}, {128.0f, 33.0f, 14.0f}, {142.0f, 40.0f, 12.0f}})
        c.Disc(x, y, r, kWhite);
    c.RoundedBox(112, 42, 144, 68, 3, kWhite);
    c.RoundedBox(112, 58, 144, 68, 2, {225, 225, 215, 255});
    c.Line(120, 46, 120, 58, 1.2f, {215, 215, 205, 255});
    c.Line(136, 46, 136, 58, 1.2f, {215, 215, 205, 255});
    // Stars on the ribbon.
    for (const float x : {64.0f, 192.0f})
    {
        c.Star(x, 86, 11, 4.5f, 5, kInk);
        c.Star(x, 86, 9, 3.6f, 5, kGold);
    }
    return c.Save("mainmenu/logo_ce.png");
}

// A floating message: it rises 60 pixels, shows within 0.2 s and fades out by 1.5 s.
bool MessageCurves()
{
    return WriteCurveFile("config/curves/fx_message.xml",
                          {{"off_x", {{0.0f, 0.0f}, {1.5f, 0.0f}}},
                           {"off_y", {{0.0f, 0.0f}, {0.5f, -35.0f}, {1.5f, -60.0f}}},
                           {"alpha", {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.1f, 1.0f}, {1.5f, 0.0f}}}});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--music")
    {
        std::filesystem::current_path(argv[2]);
        return MusicPack(std::vector<std::string>(argv + 3, argv + argc)) ? 0 : 1;
    }
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: makeassets <game asset folder> <sample asset folder>\n"
                             "       makeassets --music <game asset folder> [score file ...]\n");
        return 2;
    }
    const std::filesystem::path start = std::filesystem::current_path();
    const std::filesystem::path game = start / argv[1];
    const std::filesystem::path sample = start / argv[2];
    for (const char* sub : {"ui", "mainmenu", "config/curves"})
        std::filesystem::create_directories(game / sub);
    for (const char* sub : {"images", "sprites", "sounds"})
        std::filesystem::create_directories(sample / sub);
    // The engine's file layer writes real paths relative to the working folder.
    std::filesystem::current_path(sample);
    bool ok = Dialog() && Logo() && SampleButtons() && Slider() && AtlasSprites() && Chime();
    std::filesystem::current_path(game);
    ok = ok && EmptyPictures() && MenuLogo() && MessageCurves() && WriteLevelFiles() && EffectsPack() && ShellPack() &&
         KitchenPack() && KitchenExtrasPack() && CooksPack() && GuestsPack() && MenuPack() && KettaPack() &&
         LevelPack() && LevelPanelsPack();
    ok = ok && CarsPack();
    ok = ok && MapPack();
    ok = ok && ComicsPack();
    ok = ok && HiscorePack();
    ok = ok && OptionsPack();
    ok = ok && RoomPack();
    ok = ok && PiratePlatesPack();
    ok = ok && PsItemsPack();
    ok = ok && PirateRoomPack();
    ok = ok && PsCookPack();
    ok = ok && PsDrinksPack();
    ok = ok && PsStoresPack();
    ok = ok && PsCarPack();
    ok = ok && PirateChairsPack();
    ok = ok && PsMainStFxPack();
    ok = ok && PsMainStationsPack();
    ok = ok && PsLevelPack();
    ok = ok && FlipThePlatePack();
    ok = ok && MgPanelsPack();
    ok = ok && HiddenObjectPack();
    ok = ok && ShopPack();
    ok = ok && StackerPack();
    ok = ok && UpInTheAirPack();
    ok = ok && SubmarinePack();
    ok = ok && TreeTopPack();
    ok = ok && HauntedHousePack();
    ok = ok && MusicPack();
    // After every world's item pictures, of which the minigames' dishes are made.
    ok = ok && DishOfTheDayPictures();
    // Last: the shop's room looks are made of every world's level pictures.
    ok = ok && ShopLooks();
    if (!ok)
        std::fprintf(stderr, "makeassets: writing into %s or %s failed\n", argv[1], argv[2]);
    return ok ? 0 : 1;
}
