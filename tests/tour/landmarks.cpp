/*
 * Checks that a screenshot shows the screen it is named after, by landmarks looked up under the
 * shot's file name. The work has two stages. Constructing a TLandmarkCheck reads the live windows:
 * it tests which are visible and what their texts hold, and turns the regions to be examined into
 * pixel boxes. ExpectOnFrame then needs only those boxes and the frame's pixels, counting distinct
 * colours or the share of pixels near a given colour. The windows must therefore still be laid out
 * as in the frame when the check is constructed.
 */
#include "landmarks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ox/modalwindow.h"
#include "ox/text.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "support/app_session.h"

namespace VT51::Testing {
namespace {

// A region of the frame: a window's rectangle (by name, in any modal window, the top one
// first), or a fixed box of the logical screen.
struct TRegion
{
    const char* window; // null: the box
    // Read only when window is null. A region made by Of leaves them at zero.
    int x = 0, y = 0, w = 0, h = 0;
};

// The region holds a drawn picture: at least this many distinct colours.
struct TDrawn
{
    TRegion region;
    // Must be above zero, because a count of zero marks a colour check once the region has become
    // a box.
    int colours;
};

// At least the share of the region's pixels is within the tolerance of the colour.
struct TColour
{
    TRegion region;
    uint32_t rgb;
    // A fraction from 0 to 1 of all the region's pixels, so 0.35 asks for 35 in 100.
    float share;
};

// What one screenshot must show. An empty list asks for nothing, so a screen can be known by its
// pixels alone.
struct TLandmark
{
    // The file name that serves as the lookup key. Only the pointer is kept, so the characters
    // must live as long as the table.
    const char* shot;
    std::vector<const char*> shows;                         // windows shown on the top screen
    std::vector<std::pair<std::string, std::string>> texts; // a window's ("parent/child") text holds the part
    std::vector<TDrawn> drawn;
    std::vector<TColour> colours;
};

// Largest difference allowed in each colour channel, not in their sum. A red of 0xfa (250) accepts
// 226 and up.
constexpr int kTolerance = 24;
// The whole logical screen.
constexpr TRegion kScreen{nullptr, 0, 0, 1024, 768};

// A fixed box is used as given and is not clipped later, so it has to lie inside the logical
// screen.
TRegion Box(int x, int y, int w, int h)
{
    return TRegion{nullptr, x, y, w, h};
}

// The name is turned into a rectangle only when a check is constructed, so the table can be built
// before the window exists.
TRegion Of(const char* window)
{
    return TRegion{window};
}

// The pictures' own colours, as tools/makeassets draws them: the backdrop of the screens over
// the start screen, the cream of the panels and the orange of the wide buttons (the middle of
// their shading).
constexpr uint32_t kBackdrop = 0x2a1e3c;
constexpr uint32_t kCream = 0xfaf0d7;
constexpr uint32_t kOrange = 0xdc7841;
// A corner of the screen that only the backdrop covers.
constexpr TRegion kCorner{nullptr, 0, 0, 24, 24};

// A level panel over its level: the panel (cream) with its button (orange) and the button's label,
// the level drawn around it.
TLandmark LevelPanel(const char* shot, const char* panel, const char* button, const char* label)
{
    // The parameter panel names the window that must show on top, while Of("panel") measures a
    // window literally called "panel". The box over the top 200 rows looks for the level's
    // picture, and the two shares look for the panel's cream and the button's orange.
    return TLandmark{shot,
                     {panel, button},
                     {{std::string(button) + "/label", label}},
                     {{Of("panel"), 40}, {Box(0, 0, 1024, 200), 24}},
                     {{Of("panel"), kCream, 0.35f}, {Of(button), kOrange, 0.25f}}};
}

// Built on the first call and kept for the rest of the run, so pointers to its entries stay valid.
const std::vector<TLandmark>& Landmarks()
{
    static const std::vector<TLandmark> landmarks = [] {
        std::vector<TLandmark> all = {
            {"menu_start.png", {"mainmenu", "play_buttons_holder"}, {}, {{kScreen, 40}}, {}},
            {"menu_main.png",
             {"mainmenu", "gamemode1", "buttons"},
             {{"gamemode1/label", "Play"}, {"options/label", "Options"}},
             {{Of("gamemode1"), 12}, {Of("buttons"), 12}},
             {}},
            {"menu_end.png",
             {"mainmenu", "gamemode1", "welcome1"},
             {{"welcome1", "player1"}},
             {{Of("gamemode1"), 12}},
             {}},
            {"profile_new.png",
             {"chooseplayer_screen", "newplayer_panel", "name"},
             {{"title", "Choose a player"}, {"newplayer_title", "Enter your name"}},
             {{Of("panel_holder"), 24}},
             {{kCorner, kBackdrop, 0.9f}}},
            {"profile_name.png",
             {"newplayer_panel", "create"},
             {{"name", "player1"}},
             {{Of("newplayer_panel"), 12}},
             {}},
            {"profile_list.png", {"button0", "ok"}, {{"label0", "player1"}}, {{Of("panel_holder"), 24}}, {}},
            {"comic1_page1.png",
             {"comic1", "page1", "next"},
             {{"caption1", "harbour"}},
             {{Of("panel1"), 40}},
             {{kCorner, kBackdrop, 0.9f}}},
            {"comic1_page2.png", {"comic1", "page2", "next"}, {}, {{Of("panel2"), 40}}, {}},
            {"map.png", {"map", "level1", "play", "fire"}, {{"play/label", "Play"}}, {{kScreen, 60}}, {}},
            LevelPanel("level1_start.png", "ps_panelstart", "ps_start", "Start"),
            {"level1_play.png", {"ps_gameloop"}, {}, {{kScreen, 60}}, {}},
            LevelPanel("level1_won.png", "ps_panelwin", "ps_next", "Next"),
            LevelPanel("level2_start.png", "ps_panelstart", "ps_start", "Start"),
            LevelPanel("level2_won.png", "ps_panelwin", "ps_next", "Next"),
            LevelPanel("level3_start.png", "ps_panelstart", "ps_start", "Start"),
            LevelPanel("level3_won.png", "ps_panelwin", "ps_next", "Next"),
            {"shop_lesson.png", {"vlpaneltutorialsh", "skip"}, {}, {{kScreen, 60}}, {}},
            {"shop.png", {"shshoploop", "continue"}, {}, {{kScreen, 60}}, {}},
            {"shop_bought.png", {"shshoploop", "continue"}, {}, {{kScreen, 60}}, {}},
            {"road_fp_start.png", {"fp_panel_start", "start"}, {}, {{Of("fp_panel_start"), 24}}, {}},
            {"road_fp_end.png", {"fp_panel_continue", "restaurant"}, {}, {{Of("fp_panel_continue"), 24}}, {}},
            {"pause.png",
             {"lr_panel_pause", "resume"},
             {{"title", "Paused"}},
             {{Of("panel"), 12}},
             {{Of("panel"), kCream, 0.35f}, {Of("resume"), kOrange, 0.25f}}},
            LevelPanel("level13_failed.png", "lr_panelfail", "lr_tryagain", "Try again"),
            {"level13_try_again.png", {"ua_panel_start", "start"}, {}, {{Of("ua_panel_start"), 24}, {kScreen, 60}}, {}},
            {"hiscore_local.png",
             {"hiscore", "local", "submit", "back"},
             {{"local", "Local high scores"}, {"name1", "player1"}},
             {{Of("panel"), 24}},
             {{kCorner, kBackdrop, 0.9f}}},
            {"submit.png",
             {"submitwindow", "nameedit", "cancel"},
             {{"title", "Submit your score"}},
             {{Of("submitwindow"), 12}},
             {}},
            {"hiscore_online.png",
             {"hiscore", "global", "congratulations", "yourrank"},
             {{"global", "Online high scores"}, {"yourrank", "7"}},
             {{Of("panel"), 24}},
             {}},
            {"hiscore_error.png", {"hiscore", "error"}, {}, {{Of("panel"), 24}}, {}},
            {"map_after_error.png", {"map", "level1", "play"}, {}, {{kScreen, 60}}, {}},
            {"medals.png", {"medalswindow", "board", "close"}, {{"title", "Medals"}}, {{Of("board"), 40}}, {}},
            {"options.png",
             {"options_screen", "sfxlevelslider", "musiclevelslider", "ok"},
             {{"title", "Options"}, {"sfxlabel", "Sound effects"}},
             {{Of("panel"), 24}},
             {{kCorner, kBackdrop, 0.9f}}},
            {"options_changed.png", {"options_screen", "sfxlevelslider"}, {}, {{Of("sfxlevelslider"), 8}}, {}},
            {"help_page1.png",
             {"help_screen", "page1", "next"},
             {{"title", "Help"}},
             {{Of("picture1"), 24}},
             {{kCorner, kBackdrop, 0.9f}}},
            {"help_page2.png", {"help_screen", "page2", "next"}, {{"title", "Help"}}, {{Of("picture2"), 24}}, {}},
            {"help_page3.png", {"help_screen", "page3", "next"}, {{"title", "Help"}}, {{Of("picture3"), 24}}, {}},
            {"help_page4.png",
             {"help_screen", "page4", "guests", "next"},
             {{"title", "Help"}},
             {{Box(100, 420, 900, 200), 40}},
             {}},
            {"credits.png", {"credits", "back"}, {}, {{kScreen, 12}}, {}},
        };
        // The first level of worlds 2 to 5 differs only in its number, so the entries are
        // generated. World 3 takes index 1 in each array, which is level 22. Their windows begin
        // with lr_, unlike the ps_ windows of levels 1 to 3.
        for (int world = 2; world <= 5; ++world)
        {
            static const char* const kStarts[] = {"level12_start.png", "level22_start.png", "level32_start.png",
                                                  "level42_start.png"};
            static const char* const kPlays[] = {"level12_play.png", "level22_play.png", "level32_play.png",
                                                 "level42_play.png"};
            static const char* const kWons[] = {"level12_won.png", "level22_won.png", "level32_won.png",
                                                "level42_won.png"};
            all.push_back(LevelPanel(kStarts[world - 2], "lr_panelstart", "lr_start", "Start"));
            all.push_back(TLandmark{kPlays[world - 2], {"lr_gameloop"}, {}, {{kScreen, 60}}, {}});
            all.push_back(LevelPanel(kWons[world - 2], "lr_panelwin", "lr_next", "Next"));
        }
        return all;
    }();
    return landmarks;
}

// Searches from the top modal window down, so of two windows with the same name the upper one is
// found. Without a window manager the index starts at -1 and the answer is null.
TWindow* InAnyModalWindow(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    for (int i = windows ? windows->GetModalCount() - 1 : -1; i >= 0; --i)
        if (TWindow* window = windows->GetModal(i)->GetChildWindow(name, -1))
            return window;
    return nullptr;
}

// Unlike InAnyModalWindow, this ignores the lower modal windows: a window that exists only beneath
// another screen does not count as shown.
TWindow* OnTop(const char* name)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

// Answers false if the window is not found or no part of it is on the screen. Right and bottom are
// exclusive, as the pixel loops expect.
bool Resolve(const TRegion& region, TRect& rect)
{
    if (!region.window)
    {
        rect = TRect(region.x, region.y, region.x + region.w, region.y + region.h);
        return true;
    }
    TWindow* window = InAnyModalWindow(region.window);
    if (!window)
        return false;
    window->GetWindowRect(&rect);
    // A window may reach past the screen, and reading the frame there would go out of bounds. One
    // spanning -20 to 100 across is measured from 0 to 100.
    rect.left = std::max(0, rect.left);
    rect.top = std::max(0, rect.top);
    rect.right = std::min(TAppSession::kWidth, rect.right);
    rect.bottom = std::min(TAppSession::kHeight, rect.bottom);
    // Clipping a window that is wholly off the screen leaves its edges crossed or equal. Refusing
    // that here keeps empty boxes from passing a colour share of 0 out of 0 pixels.
    return rect.right > rect.left && rect.bottom > rect.top;
}

// Compares the three low bytes one by one and ignores the top byte. 0xdc7841 and 0xc87841 are
// near, since only one channel differs, by 20; a difference of 25 in one channel is enough to
// fail.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > kTolerance)
            return false;
    return true;
}

// Names the region in failure messages: kCorner reads "box 0,0 24x24".
std::string Describe(const TRegion& region)
{
    return region.window ? std::string("window ") + region.window
                         : "box " + std::to_string(region.x) + "," + std::to_string(region.y) + " " +
                               std::to_string(region.w) + "x" + std::to_string(region.h);
}

// Screens whose landmarks are their kind's: the minigames' start, play and end pictures.
const TLandmark* MinigameLandmark(const std::string& shot)
{
    // Built once from the table of games, with a start, a play and an end entry for each.
    static const std::vector<TLandmark> minigames = [] {
        std::vector<TLandmark> all;
        const struct
        {
            const char* game;
            const char* start;
            const char* end;
        } games[] = {{"fp", "fp_panel_start", "fp_panel_continue"},
                     {"hog", "hog_panel_start", "hog_panel_continue"},
                     {"ua", "ua_panel_start", "ua_panel_continue"},
                     {"stacker", "stacker_panel_start", "stacker_panel_continue"}};
        // The landmarks keep only character pointers, so the composed names need an owner that
        // lives as long as they do.
        static std::vector<std::string> names;
        // Room for 4 games with 3 shots each. Growing beyond it could move the strings and leave
        // earlier entries with dangling pointers, so a new game needs three more places here.
        names.reserve(12);
        for (const auto& game : games)
        {
            names.push_back(std::string("minigame_") + game.game + "_start.png");
            all.push_back(
                TLandmark{names.back().c_str(), {game.start, "start"}, {}, {{Of(game.start), 24}, {kScreen, 60}}, {}});
            names.push_back(std::string("minigame_") + game.game + "_play.png");
            // The play picture names no window and is judged only by the number of colours on the
            // whole screen.
            all.push_back(TLandmark{names.back().c_str(), {}, {}, {{kScreen, 60}}, {}});
            names.push_back(std::string("minigame_") + game.game + "_end.png");
            all.push_back(TLandmark{names.back().c_str(), {game.end, "restaurant"}, {}, {{Of(game.end), 24}}, {}});
        }
        return all;
    }();
    for (const TLandmark& landmark : minigames)
        if (shot == landmark.shot)
            return &landmark;
    return nullptr;
}

} // namespace

// Runs the window and text checks at once and stores the pixel checks for ExpectOnFrame. Failures
// are recorded without stopping, so one run reports each landmark that is missing.
TLandmarkCheck::TLandmarkCheck(const std::string& shot) : mShot(shot)
{
    SCOPED_TRACE("landmarks of " + shot);
    const TLandmark* landmark = MinigameLandmark(shot);
    // The main table is searched after the minigames, so its entry would win if both knew the same
    // shot.
    for (const TLandmark& candidate : Landmarks())
        if (shot == candidate.shot)
            landmark = &candidate;
    if (!landmark)
    {
        // An unknown shot is a failure rather than a silent pass. No boxes are stored, so
        // ExpectOnFrame then has nothing to examine.
        ADD_FAILURE() << "no landmarks are known for the screen of " << shot;
        return;
    }
    for (const char* name : landmark->shows)
    {
        TWindow* window = OnTop(name);
        // Being found is not enough: a window on the top screen may exist while hidden.
        EXPECT_TRUE(window && window->IsVisible()) << name << " shows";
    }
    for (const auto& [name, part] : landmark->texts)
    {
        // "parent/child": the child of that name inside the parent.
        const std::string& path = name;
        // "ps_start/label" is looked up as "ps_start" and then "label" inside it, because many
        // buttons have a child called "label". Without a slash, substr takes the whole name.
        const size_t slash = path.find('/');
        TWindow* window = InAnyModalWindow(path.substr(0, slash).c_str());
        if (window && slash != std::string::npos)
            window = window->GetChildWindow(path.substr(slash + 1).c_str(), -1);
        TText* text = window ? window->GetCast<TText>() : nullptr;
        // A missing window and one that is not a text both end up here as null, and the
        // placeholder makes the failure message say so.
        const std::string shown = text ? text->GetText().get_utf8() : "(no text window)";
        EXPECT_NE(std::string::npos, shown.find(part)) << name << ": " << shown;
    }
    // Fixes a region's place now, so the later frame check does not depend on windows that may
    // have moved or closed. A region that cannot be placed fails here and adds no box.
    const auto add = [this](const TRegion& region, int colours, uint32_t rgb, float share) {
        TRect rect;
        if (!Resolve(region, rect))
        {
            ADD_FAILURE() << Describe(region) << " is not on the screen";
            return;
        }
        mBoxes.push_back(TBox{Describe(region), rect.left, rect.top, rect.right, rect.bottom, colours, rgb, share});
    };
    // These boxes carry a colour count and no share; the ones from the loop below carry a count of
    // 0 and a share. ExpectOnFrame tells the two kinds apart by that count.
    for (const TDrawn& drawn : landmark->drawn)
        add(drawn.region, drawn.colours, 0, 0.0f);
    for (const TColour& colour : landmark->colours)
        add(colour.region, 0, colour.rgb, colour.share);
}

// Reads only the stored boxes and the frame, whose size must match the logical screen the boxes
// were clipped to.
void TLandmarkCheck::ExpectOnFrame(const std::vector<uint8_t>& frame) const
{
    SCOPED_TRACE("landmarks of " + mShot);
    for (const TBox& box : mBoxes)
    {
        if (box.colours > 0)
        {
            std::set<uint32_t> colours;
            // Every second pixel in each direction is enough to tell a picture from a plain fill,
            // at a quarter of the reads. A 24 x 24 box gives 144 samples, which is also the most
            // colours it could show.
            for (int y = box.top; y < box.bottom; y += 2)
                for (int x = box.left; x < box.right; x += 2)
                    colours.insert(TAppSession::Rgb(frame, x, y));
            EXPECT_GE(int(colours.size()), box.colours) << box.what << " holds a drawn picture";
            continue;
        }
        int near = 0, all = 0;
        // Here each pixel counts, because the share is measured against the whole area; the inner
        // loop's step adds up that total.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x, ++all)
                if (Near(TAppSession::Rgb(frame, x, y), box.rgb))
                    ++near;
        // The required number is rounded down: for kCorner, 576 pixels at 0.9 give 518.4, so 518
        // near pixels pass.
        EXPECT_GE(near, int(float(all) * box.share))
            << box.what << ": " << near << " of " << all << " pixels near " << std::hex << box.rgb;
    }
}

} // namespace VT51::Testing
