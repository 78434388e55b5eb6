/*
 * Draws pictures from plain shapes in code and writes them with animation XML, curves and sounds
 * below the current folder. GuestsPack makes the folders, then runs the writers in turn and stops
 * at the first that fails. The figures come from two tables, kinds and poses, that PaintFigure
 * combines; PaintGuest uses the same painter on a caller's own canvas. A sheet is painted first,
 * described by a TSheet and handed to WriteSheet, which saves both files. Shapes are layered from
 * back to front, outline before fill, so the order of the drawing calls matters.
 */
#include "guests_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "curve_writer.h"
#include "palette.h"
#include "streak_badge.h"
#include "synth.h"

namespace makeassets {
namespace {

const TRgba kMaskWhite{255, 255, 255, 255};

// One sheet of equal frames written with its animation file.
struct TSheet
{
    std::string path; // without extension
    // The XML takes the picture's size from these, not from the canvas, so the canvas must be
    // frameW * frames wide and frameH high.
    int frameW, frameH, frames;
    int regX, regY;
    // May hold fewer lists than there are frames, or none: a frame past the end, or with an empty
    // list, is written without anchors.
    std::vector<std::vector<std::pair<std::string, std::pair<int, int>>>> anchors; // per frame
    std::string timelines;                                                         // XML of the timelines
};

// Writes the XML next to the PNG under the same name. The folder must exist already, because an
// ofstream creates none. When saving the picture fails the result is false, but the XML is already
// there.
bool WriteSheet(const TSheet& sheet, const TCanvas& canvas)
{
    const std::string name = std::filesystem::path(sheet.path).filename().string();
    std::ofstream xml(sheet.path + ".xml", std::ios::binary);
    xml << "<?xml version=\"1.0\"?>\n<sequence name=\"" << name << "\">\n  <img name=\"" << name << ".png\" w=\""
        << sheet.frameW * sheet.frames << "\" h=\"" << sheet.frameH << "\"/>\n  <framelist>\n";
    for (int f = 0; f < sheet.frames; ++f)
    {
        xml << "    <frame name=\"f" << f << "\" x=\"" << sheet.frameW * f << "\" y=\"0\" w=\"" << sheet.frameW
            << "\" h=\"" << sheet.frameH << "\" regx=\"" << sheet.regX << "\" regy=\"" << sheet.regY << "\"";
        if (size_t(f) < sheet.anchors.size() && !sheet.anchors[f].empty())
        {
            xml << ">";
            for (const auto& [anchor, at] : sheet.anchors[f])
                xml << "<anchor name=\"" << anchor << "\" x=\"" << at.first << "\" y=\"" << at.second << "\"/>";
            xml << "</frame>\n";
        }
        else
            xml << "/>\n";
    }
    xml << "  </framelist>\n" << sheet.timelines << "</sequence>\n";
    return canvas.Save(sheet.path + ".png") && bool(xml);
}

// Frames 1..n once (or looping) at the frame time.
std::string Timeline(const std::string& name, int frames, int ms, bool loop)
{
    std::string xml = "  <timeline name=\"" + name + "\" frametime=\"" + std::to_string(ms) + "\">\n";
    // Keyframes count from 1 although the frames are named from f0. With frames 4 and loop set
    // this gives 1 (named loop), 2, 3, 4 and then the jump back to 1.
    for (int f = 1; f <= frames; ++f)
        xml += "    <keyframe frame=\"" + std::to_string(f) + "\"" + (f == 1 && loop ? " name=\"loop\"" : "") + "/>\n";
    if (loop)
        xml += "    <keyframe jumpto=\"loop\"/>\n";
    return xml + "  </timeline>\n";
}

// ---- the guest figure ----

struct TKindLook
{
    TRgba skin, hair, shirt, trousers;
    int hairStyle; // 0 short, 1 long, 2 cap, 3 curly
    float width;   // torso half width
    bool ownColours;
};

// The index is the kind. Entry 6 alone has ownColours, so its yellow shirt is kept. The grey
// shirts of the others are what their saved pictures show, next to a mask of the same area, while
// PaintGuest puts the caller's colour in their place.
const TKindLook kGuestKinds[9] = {
    {{240, 200, 170, 255}, {90, 60, 30, 255}, {200, 200, 200, 255}, {70, 80, 110, 255}, 0, 17, false},
    {{225, 180, 150, 255}, {200, 160, 60, 255}, {200, 200, 200, 255}, {60, 60, 70, 255}, 1, 15, false},
    {{190, 140, 100, 255}, {30, 30, 30, 255}, {200, 200, 200, 255}, {90, 70, 50, 255}, 2, 18, false},
    {{240, 210, 180, 255}, {160, 60, 30, 255}, {200, 200, 200, 255}, {40, 40, 50, 255}, 0, 16, false},
    {{230, 190, 160, 255}, {60, 40, 20, 255}, {200, 200, 200, 255}, {80, 60, 40, 255}, 3, 24, false},
    {{150, 100, 70, 255}, {20, 20, 20, 255}, {200, 200, 200, 255}, {70, 90, 70, 255}, 3, 16, false},
    {{245, 215, 190, 255}, {220, 220, 220, 255}, {230, 180, 40, 255}, {120, 60, 120, 255}, 0, 19, true},
    {{235, 195, 165, 255}, {20, 20, 20, 255}, {200, 200, 200, 255}, {20, 20, 20, 255}, 2, 17, false},
    {{240, 200, 175, 255}, {240, 220, 120, 255}, {200, 200, 200, 255}, {160, 40, 90, 255}, 1, 15, false},
};

struct TGuestPose
{
    const char* name;
    bool seated;
    int mouth;    // 0 smile, 1 flat, 2 frown, 3 wide open
    int arms;     // 0 down, 1 one raised, 2 both raised, 3 forward (eating)
    int prop;     // 0 none, 1 menu, 2 donut, 3 fork, 4 cup, 5 coin, 6 phone
    bool flushed; // a red face
    bool mainLoops;
};

// The first entry is what PaintGuest falls back on, so it must stay first. The two glad poses are
// the ones whose main timeline plays once.
const TGuestPose kGuestPoses[] = {
    {"stand_happy", false, 0, 0, 0, false, true},
    {"stand_angry", false, 1, 0, 0, false, true},
    {"stand_very_angry", false, 2, 0, 0, true, true},
    {"stand_hello", false, 0, 1, 0, false, true},
    {"stand_glad", false, 3, 2, 0, false, false},
    {"sit_happy", true, 0, 0, 0, false, true},
    {"sit_angry", true, 1, 0, 0, false, true},
    {"sit_very_angry", true, 2, 0, 0, true, true},
    {"sit_glad", true, 3, 2, 0, false, false},
    {"sit_read_menu", true, 1, 3, 1, false, true},
    {"sit_eat_donut", true, 3, 3, 2, false, true},
    {"sit_eat_from_plate", true, 3, 3, 3, false, true},
    {"sit_drink", true, 0, 3, 4, false, true},
    {"sit_ready_to_pay", true, 0, 1, 5, false, true},
    {"noise", true, 3, 1, 6, false, true},
};

constexpr int kFigW = kGuestFrameW, kFigH = kGuestFrameH, kFigRegX = 48, kFigRegY = kGuestFeetY, kFrames = 4;

// Draws frame f of the pose; the mask leaves everything but the shirt out, in white.
void PaintFigure(TCanvas& c, float left, const TKindLook& look, const TGuestPose& pose, int frame, bool mask)
{
    // Odd frames lower the shoulders and head by 2 while hips and feet stay put, which makes the
    // figure bob.
    const float bob = frame % 2 == 0 ? 0.0f : 2.0f;
    const float cx = left + kFigRegX;
    const float feet = kFigRegY;
    // Rows grow downwards. In an even frame the hip is at 80, the shoulder at 36 and the head's
    // centre at 16 when standing; seated they are at 110, 66 and 46, since the legs are a separate
    // picture then.
    const float hip = pose.seated ? feet - 10 : feet - 40;
    const float shoulder = hip - 44 + bob;
    const float headY = shoulder - 20;
    const float w = look.width;
    const auto skin = pose.flushed ? TRgba{235, 120, 100, 255} : look.skin;
    const TRgba shirt = mask ? kMaskWhite : look.shirt;
    // The arm reach: eating arms swing to the mouth and back.
    const float swing = pose.arms == 3 ? std::abs(float(frame) - 1.5f) * 10.0f : 0.0f;
    // side is -1 for left and 1 for right. A raised arm reaches 10 outwards, so min and max are
    // needed to keep the box's left edge left of its right one on both sides. Taking bob off again
    // cancels the bob within shoulder: the top of the raised arm stays at hip - 78 in each frame.
    const auto arm = [&](float side, bool raised) {
        const float sx = cx + side * (w + 3);
        if (mask)
            return;
        if (raised)
        {
            c.RoundedBox(std::min(sx, sx + side * 10) - 4, shoulder - 34 - bob, std::max(sx, sx + side * 10) + 4,
                         shoulder + 4, 4, kInk);
            c.RoundedBox(std::min(sx, sx + side * 10) - 2, shoulder - 32 - bob, std::max(sx, sx + side * 10) + 2,
                         shoulder + 2, 3, skin);
        }
        else
        {
            c.RoundedBox(sx - 5, shoulder, sx + 5, shoulder + 40, 4, kInk);
            c.RoundedBox(sx - 3, shoulder + 2, sx + 3, shoulder + 38, 3, skin);
        }
    };
    if (!mask)
    {
        if (!pose.seated)
        {
            c.RoundedBox(cx - w + 2, hip - 4, cx - 2, feet, 4, kInk);
            c.RoundedBox(cx + 2, hip - 4, cx + w - 2, feet, 4, kInk);
            c.RoundedBox(cx - w + 4, hip - 2, cx - 4, feet - 2, 3, look.trousers);
            c.RoundedBox(cx + 4, hip - 2, cx + w - 4, feet - 2, 3, look.trousers);
        }
        // The arms come before the torso, whose outline then hides their inner edges. With arms
        // set to 3 both hang down; the motion of eating lies in the height of what is held.
        arm(-1, pose.arms == 2);
        arm(1, pose.arms == 1 || pose.arms == 2);
        c.RoundedBox(cx - w - 2, shoulder - 2, cx + w + 2, hip + 2, 8, kInk);
    }
    // The one shape that both passes draw, with the same corners, so that the mask lies exactly
    // over the picture's shirt.
    c.RoundedBox(cx - w, shoulder, cx + w, hip, 7, shirt);
    if (mask)
        return;
    // Head, hair, face.
    c.Disc(cx, headY, 17, kInk);
    c.Disc(cx, headY, 15, skin);
    switch (look.hairStyle)
    {
    case 0: c.RoundedBox(cx - 15, headY - 16, cx + 15, headY - 7, 6, look.hair); break;
    case 1:
        c.RoundedBox(cx - 16, headY - 16, cx + 16, headY - 6, 6, look.hair);
        c.RoundedBox(cx - 18, headY - 8, cx - 12, headY + 16, 3, look.hair);
        c.RoundedBox(cx + 12, headY - 8, cx + 18, headY + 16, 3, look.hair);
        break;
    case 2:
        c.RoundedBox(cx - 16, headY - 18, cx + 16, headY - 8, 4, look.hair);
        c.RoundedBox(cx, headY - 11, cx + 24, headY - 7, 2, look.hair);
        break;
    default:
        for (int i = -2; i <= 2; ++i)
            c.Disc(cx + float(i) * 7, headY - 13, 6, look.hair);
        break;
    }
    c.Disc(cx - 6, headY - 2, 2, kInk);
    c.Disc(cx + 6, headY - 2, 2, kInk);
    if (pose.mouth == 2)
    {
        c.RoundedBox(cx - 10, headY - 9, cx - 3, headY - 7, 1, kInk); // brows down
        c.RoundedBox(cx + 3, headY - 9, cx + 10, headY - 7, 1, kInk);
    }
    const float my = headY + 7;
    switch (pose.mouth)
    {
    case 0:
        // A band around y = my + 2 - 0.03 * dx * dx, dx being the distance from cx: my + 2 in the
        // middle and about my + 0.9 at dx = 6. A smaller y is higher, so the corners turn up. The
        // frown below has the opposite sign.
        c.Paint(
            [=](float x, float y) {
                return std::abs(y - my - 0.03f * (x - cx) * (x - cx) * -1 - 2) < 1.3f && std::abs(x - cx) < 6;
            },
            kInk);
        break;
    case 1: c.RoundedBox(cx - 5, my, cx + 5, my + 2, 1, kInk); break;
    case 2:
        c.Paint(
            [=](float x, float y) {
                return std::abs(y - my - 0.04f * (x - cx) * (x - cx) - 1) < 1.3f && std::abs(x - cx) < 6;
            },
            kInk);
        break;
    default: c.Disc(cx, my + 1, 4 + (frame % 2), {150, 40, 40, 255}); break;
    }
    // What the hands hold.
    const float hx = cx + w + 6, hy = shoulder + 12 - swing;
    // hy subtracts the swing, which is 15, 5, 5 and 15 for frames 0 to 3 of an eating pose, so the
    // prop is higher in the first and last frame than between them. The fork and the cup use it;
    // menu, coin and phone have places of their own.
    switch (pose.prop)
    {
    case 1:
        c.RoundedBox(cx - 20, shoulder + 6, cx + 20, shoulder + 34, 2, kInk);
        c.RoundedBox(cx - 18, shoulder + 8, cx + 18, shoulder + 32, 2, {180, 40, 40, 255});
        break;
    case 3: c.RoundedBox(hx - 2, hy - 14, hx + 1, hy + 6, 1, {180, 180, 190, 255}); break;
    case 4:
        c.RoundedBox(hx - 6, hy - 8, hx + 6, hy + 8, 2, kInk);
        c.RoundedBox(hx - 4, hy - 6, hx + 4, hy + 6, 2, {90, 45, 25, 255});
        break;
    case 5: c.Disc(cx + w + 6, shoulder - 34, 6, {240, 200, 40, 255}); break;
    case 6: c.RoundedBox(cx + 12, headY - 8, cx + 20, headY + 10, 2, {30, 30, 40, 255}); break;
    // Nothing is drawn for a donut (2): GuestKind writes an anchor for it instead.
    default: break;
    }
}

} // namespace

void PaintGuest(TCanvas& c, float left, int kind, const char* pose, TRgba shirt, int frame)
{
    // A copy, because the shirt is changed below and the table is shared. The remainder turns 9
    // into 0, but a negative kind stays negative, so kind must be 0 or more.
    TKindLook look = kGuestKinds[kind % 9];
    if (!look.ownColours)
        look.shirt = shirt;
    const TGuestPose* chosen = &kGuestPoses[0];
    // Compares text, not pointers, hence the std::string; pose must not be null.
    for (const TGuestPose& candidate : kGuestPoses)
        if (std::string(candidate.name) == pose)
            chosen = &candidate;
    PaintFigure(c, left, look, *chosen, frame, false);
}

namespace {

bool GuestKind(int kind)
{
    const TKindLook& look = kGuestKinds[kind];
    char folder[32];
    // Folders count from 1 with two digits: kind 0 goes to customers/01/, kind 8 to customers/09/.
    // The kind must lie in that range, as it indexes the table directly.
    std::snprintf(folder, sizeof folder, "customers/%02d/", kind + 1);
    std::filesystem::create_directories(folder);
    for (const TGuestPose& pose : kGuestPoses)
    {
        if (std::string(pose.name) == "noise" && kind != 3)
            continue;
        for (bool mask : {false, true})
        {
            if (mask && look.ownColours)
                continue;
            TCanvas sheet(kFigW * kFrames, kFigH);
            TSheet info{std::string(folder) + pose.name + (mask ? "_mask" : ""),
                        kFigW,
                        kFigH,
                        kFrames,
                        kFigRegX,
                        kFigRegY,
                        {},
                        {}};
            // For a donut each frame adds one list, the last an empty one, so that list index and
            // frame stay in step. y is counted from the registration point at the feet, up being
            // negative: -60 - 15 = -75 in frame 0, -65 in frames 1 and 2, and no anchor in frame
            // 3. x is the torso's half width plus 6, as for the fork and the cup.
            for (int f = 0; f < kFrames; ++f)
            {
                PaintFigure(sheet, float(kFigW * f), look, pose, f, mask);
                // The hand that holds a dessert or a snack, while it is raised to eat.
                if (pose.prop == 2)
                    info.anchors.push_back(
                        f < 3 ? std::vector<std::pair<std::string, std::pair<int, int>>>{{"donut",
                                                                                          {int(look.width) + 6,
                                                                                           -60 - int(std::abs(float(f) -
                                                                                                              1.5f) *
                                                                                                     10)}}}
                              : std::vector<std::pair<std::string, std::pair<int, int>>>{});
            }
            // The timelines play the same four frames at different speeds. Masks carry them too,
            // so a mask can run in step with its picture. One round of eat takes 4 * 200 = 800 ms,
            // one of eatfast 400 ms.
            info.timelines = Timeline("main", kFrames, 160, pose.mainLoops) + Timeline("eat", kFrames, 200, true) +
                             Timeline("eatfast", kFrames, 100, true) + Timeline("exit", kFrames, 120, false) +
                             Timeline("handdown", kFrames, 120, false);
            if (!WriteSheet(info, sheet))
                return false;
        }
    }
    // Seated legs, with the trousers as the mask.
    for (bool mask : {false, true})
    {
        if (mask && look.ownColours)
            continue;
        TCanvas legs(64, 40);
        if (!mask)
            legs.RoundedBox(2, 2, 62, 38, 6, kInk);
        // The mask's area is this upper box alone, at the same place as in the picture. The lower
        // leg and the shoe are drawn just in the picture.
        legs.RoundedBox(4, 4, 60, 18, 5, mask ? kMaskWhite : look.trousers);
        if (!mask)
        {
            legs.RoundedBox(46, 14, 58, 36, 4, look.trousers);
            legs.RoundedBox(44, 32, 62, 38, 2, {40, 30, 30, 255});
        }
        TSheet info{std::string(folder) + (mask ? "legs_mask" : "legs"),
                    64,
                    40,
                    1,
                    16,
                    10,
                    {},
                    Timeline("main", 1, 100, false)};
        if (!WriteSheet(info, legs))
            return false;
    }
    return true;
}

// ---- small pictures ----

bool MoodFaces()
{
    constexpr int kSize = 28;
    TCanvas sheet(kSize * 11, kSize);
    for (int mood = 0; mood <= 10; ++mood)
    {
        const float l = float(kSize * mood), t = float(mood) / 10.0f;
        // Runs from (230, 60, 60) at mood 0 over (155, 145, 60) at 5 to (80, 230, 60) at 10. t
        // stays within 0 to 1, so the channels fit a byte.
        const TRgba face{uint8_t(230 - 150 * t), uint8_t(60 + 170 * t), 60, 255};
        sheet.Disc(l + 14, 14, 13, kInk);
        sheet.Disc(l + 14, 14, 11, face);
        sheet.Disc(l + 10, 11, 1.5f, kInk);
        sheet.Disc(l + 18, 11, 1.5f, kInk);
        // Bends the mouth: -0.125 at mood 0, 0 (a straight line) at 5 and 0.125 at 10. Near the
        // corners, 5 from the middle, that moves it by 0.125 * 25 * 0.5, about 1.6: up for a good
        // mood, down for a bad one.
        const float curve = (t - 0.5f) * 0.25f;
        sheet.Paint(
            [=](float x, float y) {
                return std::abs(y - 18 + curve * (x - l - 14) * (x - l - 14) * 0.5f) < 1.2f && std::abs(x - l - 14) < 5;
            },
            kInk);
    }
    return WriteSheet({"customers/mood", kSize, kSize, 11, 14, 14, {}, ""}, sheet);
}

bool EarSteam()
{
    TCanvas sheet(24 * 4, 24);
    // Frame f shows f + 1 puffs, each 4 further right, 4 higher and 1 bigger than the one before.
    // The last, at (18, 6) with radius 6, just touches the frame's top and right edges, so a
    // further puff would need a larger frame.
    for (int f = 0; f < 4; ++f)
        for (int puff = 0; puff <= f; ++puff)
            sheet.Disc(float(24 * f) + 6 + 4 * float(puff), 18 - 4 * float(puff), 3 + float(puff),
                       {245, 245, 245, 220});
    return WriteSheet({"customers/ear_steam", 24, 24, 4, 4, 20, {}, Timeline("main", 4, 90, false)}, sheet);
}

bool BubbleCloud()
{
    // grow widens each disc without moving it, so one shape serves as outline, fill and glow. The
    // two small discs at the lower left form the tail.
    const auto cloud = [](TCanvas& c, TRgba colour, float grow) {
        for (const auto& [x, y, r] :
             std::vector<std::tuple<float, float, float>>{{40, 46, 28}, {70, 36, 30}, {96, 50, 24}, {64, 62, 26}})
            c.Disc(x, y, r + grow, colour);
        c.Disc(26, 86, 6 + grow, colour);
        c.Disc(16, 96, 4 + grow, colour);
    };
    TCanvas bubble(128, 104), glow(128, 104);
    // The whole outline comes before the white; done disc by disc, outlines would show inside the
    // cloud.
    cloud(bubble, kInk, 2);
    cloud(bubble, kWhite, 0);
    cloud(glow, {255, 220, 60, 255}, 3);
    return bubble.Save("customers/cloud.png") && glow.Save("customers/cloud_a.png");
}

bool Money()
{
    TCanvas sheet(32 * 3, 32);
    for (int f = 0; f < 3; ++f)
    {
        // Narrows the coin as if it turned: the outer box is 28, 16 and 8 wide. The corner radius
        // shrinks by the same amount, to 13, 7 and 3, and so stays below half the width.
        const float squeeze = f == 1 ? 6.0f : (f == 2 ? 10.0f : 0.0f);
        sheet.RoundedBox(float(32 * f) + 2 + squeeze, 2, float(32 * f) + 30 - squeeze, 30, 13 - squeeze, kInk);
        sheet.RoundedBox(float(32 * f) + 4 + squeeze, 4, float(32 * f) + 28 - squeeze, 28, 11 - squeeze,
                         {240, 200, 40, 255});
    }
    return WriteSheet({"restaurants/common/money", 32, 32, 3, 16, 16, {}, Timeline("main", 3, 150, true)}, sheet);
}

bool Bonuses()
{
    TCanvas photo(48, 40);
    photo.RoundedBox(2, 8, 46, 38, 5, kInk);
    photo.RoundedBox(4, 10, 44, 36, 4, {70, 70, 80, 255});
    photo.RoundedBox(14, 3, 28, 10, 2, kInk);
    photo.Disc(24, 23, 10, kInk);
    photo.Disc(24, 23, 7, {120, 170, 230, 255});
    TCanvas hearts(48 * 2, 48), speed(48 * 2, 48);
    for (int f = 0; f < 2; ++f)
    {
        const float l = float(48 * f), s = f == 0 ? 0.0f : 2.0f;
        hearts.Disc(l + 24, 24, 22, kInk);
        hearts.Disc(l + 24, 24, 20, {255, 230, 240, 255});
        hearts.Disc(l + 18, 21, 6 + s * 0.5f, {230, 40, 80, 255});
        hearts.Disc(l + 30, 21, 6 + s * 0.5f, {230, 40, 80, 255});
        // The lower part of the heart is a triangle from y = 21, where the discs have their
        // centres, to a point at 36 + s. In frame 0 it starts 15 * 0.85 = 12.75 wide to each side,
        // enough to meet the discs, which reach 12.
        hearts.Paint(
            [=](float x, float y) { return y > 21 && y < 36 + s && std::abs(x - l - 24) < (36 + s - y) * 0.85f; },
            {230, 40, 80, 255});
        speed.Disc(l + 24, 24, 22, kInk);
        speed.Disc(l + 24, 24, 20, {230, 245, 255, 255});
        // A slanted bar: its middle moves from 8 right of the centre at y = 8 to 8 left of it at y
        // = 40.
        speed.Paint(
            [=](float x, float y) {
                return std::abs((x - l) - 24 - (y - 24) * -0.5f) < 4 + s * 0.5f && y > 8 && y < 40;
            },
            {250, 180, 20, 255});
    }
    return photo.Save("restaurants/common/items/photo.png") &&
           WriteSheet({"restaurants/common/hearts_bonus", 48, 48, 2, 24, 24, {}, Timeline("main", 2, 250, true)},
                      hearts) &&
           WriteSheet({"restaurants/common/ketta_speed_bonus", 48, 48, 2, 24, 24, {}, Timeline("main", 2, 250, true)},
                      speed);
}

bool Chairs()
{
    // Names and colours are paired by index, so a new colour needs an entry in both arrays and a
    // higher count in the loop.
    const char* chairNames[] = {"gray", "red", "green", "blue", "yellow", "purple", "turquoise"};
    const TRgba colours[] = {{150, 150, 150, 255}, {210, 40, 40, 255},  {40, 170, 60, 255}, {50, 80, 210, 255},
                             {230, 200, 40, 255},  {150, 50, 170, 255}, {40, 200, 180, 255}};
    const std::string folder = "restaurants/log_ride/chairs/";
    for (int c = 0; c < 7; ++c)
    {
        TCanvas chair(64, 96), tray(112, 48);
        chair.RoundedBox(6, 2, 30, 70, 6, kInk);
        chair.RoundedBox(9, 5, 27, 67, 4, colours[c]);
        chair.RoundedBox(6, 56, 58, 72, 4, kInk);
        chair.RoundedBox(9, 59, 55, 69, 3, colours[c]);
        chair.RoundedBox(10, 70, 15, 94, 2, kInk);
        chair.RoundedBox(50, 70, 55, 94, 2, kInk);
        tray.RoundedBox(2, 6, 110, 42, 10, kInk);
        tray.ShadedBox(5, 9, 107, 39, 8, {210, 170, 120, 255}, {170, 130, 90, 255});
        tray.RoundedBox(14, 16, 98, 32, 6, colours[c]);
        // The first colour is spelt gray in the chair's file name and grey in the tray's:
        // chair_gray01.png, tray_grey01.png. Making the spellings alike would rename a picture.
        if (!chair.Save(folder + "chair_" + chairNames[c] + "01.png") ||
            !tray.Save(folder + "tray_" + (c == 0 ? std::string("grey") : std::string(chairNames[c])) + "01.png"))
            return false;
    }
    return WriteStreakMarks(folder + "chair_nums", 48, {250, 210, 40, 255},
                            "A seat's streak: its bonus for the next guest of its colour.");
}

// The menu cards a seat holds for its guest, small and big, each with its lit form for while it is
// the one that counts: a cream card with lines of dishes in a wooden frame, ringed in gold when lit.
bool Tablets()
{
    for (const bool big : {false, true})
        for (const bool active : {false, true})
        {
            const float w = big ? 52 : 36, h = big ? 68 : 48;
            // Four extra pixels on each side leave room for the gold ring. The unlit card has the
            // same margin, so both forms line up when one replaces the other.
            TCanvas c(int(w) + 8, int(h) + 8);
            if (active)
                c.RoundedBox(0, 0, w + 8, h + 8, 9, {250, 215, 90, 200});
            c.RoundedBox(4, 4, w + 4, h + 4, 6, kInk);
            c.RoundedBox(6, 6, w + 2, h + 2, 5, {150, 100, 60, 255});
            c.RoundedBox(10, 10, w - 2, h - 2, 3, kCream);
            c.RoundedBox(14, 14, w - 6, 18, 2, {190, 60, 50, 255});
            // The small card gets lines at 24, 31 and 38, the big one five from 24 to 56. The
            // remainder of y by 3 shortens each by 0, 3 or 6, which gives a ragged right edge.
            for (float y = 24; y < h - 6; y += big ? 8 : 7)
                c.RoundedBox(14, y, w - 6 - (int(y) % 3) * 3, y + 2, 1, {150, 130, 110, 255});
            const std::string name =
                std::string("restaurants/common/tablet") + (big ? "_big" : "") + (active ? "_a" : "");
            if (!c.Save(name + ".png"))
                return false;
        }
    return true;
}

bool TableItems()
{
    const std::string folder = "restaurants/log_ride/items/";
    TCanvas cola(32, 48), ice(32, 48), dessert(40, 40), snack(40, 40);
    cola.RoundedBox(6, 4, 26, 46, 4, kInk);
    cola.RoundedBox(8, 6, 24, 44, 3, {200, 230, 245, 255});
    cola.RoundedBox(9, 14, 23, 43, 2, {90, 45, 25, 255});
    // The same glass as the cola, box for box, so the two pictures differ just in the ice cubes.
    ice.RoundedBox(6, 4, 26, 46, 4, kInk);
    ice.RoundedBox(8, 6, 24, 44, 3, {200, 230, 245, 255});
    ice.RoundedBox(9, 14, 23, 43, 2, {90, 45, 25, 255});
    ice.RoundedBox(10, 15, 17, 22, 1, {225, 245, 255, 255});
    ice.RoundedBox(15, 20, 22, 27, 1, {225, 245, 255, 255});
    dessert.RoundedBox(4, 14, 36, 36, 4, kInk);
    dessert.RoundedBox(6, 16, 34, 34, 3, {250, 180, 200, 255});
    dessert.RoundedBox(6, 12, 34, 18, 3, kWhite);
    dessert.Disc(20, 8, 4, {220, 30, 60, 255});
    // The rings run from radius 16 to 6, 14 to 7 and 11 to 8, so the outline stays visible at both
    // edges and the hole stays empty.
    snack.Ring(20, 20, 16, 6, kInk);
    snack.Ring(20, 20, 14, 7, {220, 150, 80, 255});
    snack.Ring(20, 20, 11, 8, {240, 120, 180, 255});
    return cola.Save(folder + "cola01.png") && ice.Save(folder + "cola_ice01.png") &&
           dessert.Save(folder + "dessert01.png") && snack.Save(folder + "snack_bottom01.png");
}

bool GuestCurves()
{
    // Each channel is a list of pairs, position and value. The hearts rise, as off_y goes
    // negative, and hold full alpha before fading to 0 where the climb ends: at 1, 1.2 and 0.9.
    // Both bonus scales return to the value they start from.
    return WriteCurveFile("config/curves/fx_hippie_heart1.xml", {{"off_x", {{0, 0}, {0.5f, 8}, {1, 0}}},
                                                                 {"off_y", {{0, 0}, {1, -60}}},
                                                                 {"alpha", {{0, 1}, {0.7f, 1}, {1, 0}}}}) &&
           WriteCurveFile("config/curves/fx_hippie_heart2.xml", {{"off_x", {{0, 0}, {0.5f, -10}, {1, -4}}},
                                                                 {"off_y", {{0, 0}, {1.2f, -70}}},
                                                                 {"alpha", {{0, 1}, {0.8f, 1}, {1.2f, 0}}}}) &&
           WriteCurveFile("config/curves/fx_hippie_heart3.xml", {{"off_x", {{0, 0}, {0.4f, 5}, {0.9f, -5}}},
                                                                 {"off_y", {{0, 0}, {0.9f, -50}}},
                                                                 {"alpha", {{0, 1}, {0.6f, 1}, {0.9f, 0}}}}) &&
           WriteCurveFile("config/curves/fx_bonus.xml",
                          {{"scale", {{0, 0.9f}, {0.5f, 1.1f}, {1, 0.9f}}}, {"alpha", {{0, 0}, {0.4f, 1}, {1, 1}}}}) &&
           WriteCurveFile("config/curves/fx_bonus_big.xml",
                          {{"scale", {{0, 1.2f}, {0.4f, 1.5f}, {0.8f, 1.2f}}}, {"alpha", {{0, 1}, {0.8f, 1}}}});
}

// A sound of the pack: every one starts its noise from the same seed.
bool GuestTones(const std::string& path, double seconds, const std::vector<std::vector<double>>& tones, double noise)
{
    return Tones(path, seconds, tones, noise, 777u);
}

bool GuestSounds()
{
    const std::string game = "audio/sfx/game/";
    // In each row the first and third numbers add up to no more than the sound's length, as in 0.1
    // + 0.3 = 0.4 for person_happy. Keep to that when changing a length or a row.
    return GuestTones(game + "person_happy.ogg", 0.4, {{0, 660, 0.2}, {0.1, 880, 0.3}}, 0) &&
           GuestTones(game + "person_angry.ogg", 0.5, {{0, 140, 0.4}, {0.05, 150, 0.4}}, 0.3) &&
           GuestTones(game + "person_exit_angry.ogg", 0.6, {{0, 300, 0.3}, {0.2, 200, 0.4}}, 0.1) &&
           GuestTones(game + "person_exit_happy.ogg", 0.6, {{0, 523, 0.3}, {0.15, 659, 0.3}, {0.3, 784, 0.3}}, 0) &&
           GuestTones(game + "person_menu_down.ogg", 0.3, {{0, 400, 0.2}}, 0.4) &&
           GuestTones(game + "person_eat.ogg", 0.4, {{0, 250, 0.1}, {0.15, 250, 0.1}}, 0.3) &&
           GuestTones(game + "person_eat_fast.ogg", 0.3, {{0, 280, 0.08}, {0.1, 280, 0.08}, {0.2, 280, 0.08}}, 0.3) &&
           GuestTones(game + "person_drink.ogg", 0.4, {{0, 500, 0.3}, {0.1, 450, 0.3}}, 0.1) &&
           GuestTones(game + "person_sit.ogg", 0.3, {{0, 180, 0.2}}, 0.4) &&
           GuestTones(game + "person_mood_up.ogg", 0.5, {{0, 587, 0.3}, {0.15, 880, 0.35}}, 0) &&
           GuestTones(game + "ketta_bring.ogg", 0.3, {{0, 700, 0.2}, {0.08, 1050, 0.2}}, 0) &&
           GuestTones(game + "ketta_bring_coffee.ogg", 0.4, {{0, 800, 0.3}, {0.1, 600, 0.3}}, 0.05) &&
           GuestTones(game + "ketta_clear.ogg", 0.3, {{0, 900, 0.1}, {0.1, 1200, 0.1}}, 0.2) &&
           GuestTones(game + "person_appears.ogg", 0.3, {{0, 440, 0.2}, {0.1, 554, 0.2}}, 0.05) &&
           GuestTones(game + "person_appears2.ogg", 0.4, {{0, 440, 0.2}, {0.1, 554, 0.2}, {0.2, 659, 0.2}}, 0.05) &&
           GuestTones(game + "person_shoot.ogg", 0.3, {{0, 1200, 0.05}, {0.05, 900, 0.05}}, 0.2) &&
           GuestTones(game + "ketta_shoot.ogg", 0.4, {{0, 1500, 0.03}}, 0.6) &&
           GuestTones(game + "color_match_bonus.ogg", 0.6, {{0, 784, 0.3}, {0.1, 988, 0.3}, {0.2, 1175, 0.4}}, 0);
}

} // namespace

bool GuestsPack()
{
    // These come first because WriteSheet opens its file without making folders. The numbered
    // folders below customers are made by GuestKind.
    for (const char* folder : {"customers", "restaurants/common/items", "restaurants/log_ride/chairs",
                               "restaurants/log_ride/items", "audio/sfx/game", "config/curves"})
        std::filesystem::create_directories(folder);
    for (int kind = 0; kind < 9; ++kind)
        if (!GuestKind(kind))
            return false;
    // A failure leaves the files already written in place and skips the remaining writers.
    return MoodFaces() && EarSteam() && BubbleCloud() && Money() && Bonuses() && Chairs() && Tablets() &&
           TableItems() && GuestCurves() && GuestSounds();
}

} // namespace makeassets
