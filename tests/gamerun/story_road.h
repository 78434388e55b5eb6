// The steps of the story road in a whole-game run: a level won by the developers' key "W" and
// left through its won panel, the shop (left by Continue), flip the plate before a pirate-ship
// level (played, or skipped once the screen allows it), the other minigames, and the comics
// between the worlds and at the story's end (their pages turned by Next).
#pragma once

#include <cstdint>

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;
struct TLevelScreens;

// A comic: its window and, for each of its pages, a point of the page's panel (screen
// coordinates) and the colour the panel is drawn in there.
struct TComicPage
{
    int x;
    int y;
    uint32_t rgb; // 0xRRGGBB
};

struct TComic
{
    const char* window;
    int pages;
    TComicPage landmarks[3];
};

// The second comic (after level 10), the third (after level 20) and the final one (after level 30).
extern const TComic kComic2;
extern const TComic kComic3;
extern const TComic kComicFinal;
// The final comic's number among the comics the progress has yet to show.
constexpr int kFinalComic = 4;

// The minigame the game puts before a story level of the first two worlds is hidden objects before
// the sixth and tenth level of a world, else the world's own: flip the plate on the pirate ship,
// up in the air on the log ride.
bool FlipThePlateBefore(unsigned level);
// Passes the minigame before the level: flip the plate as fp_run.h's PassFlipThePlate, hidden
// objects as hog_run.h's PassHiddenObjects, up in the air as ua_run.h's PassUpInTheAir. A
// screenshot when asked, as those do.
void PassMinigameBefore(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug);

// Waits for the comic and turns its pages as a player does: each page must show alone, its panel
// framed and drawn (its landmark's colour) and its caption's text, and differ from the page before;
// a screenshot of each when asked ("<prefix><window>_page<n>.png"); Next on the last page runs
// the comic's ending. Fails the test (fatally) when the comic or a page does not come; the debug
// lines go with the failure.
void PassComic(TLevelRun& run, const TComic& comic, const char* shotPrefix, const TDebugCapture& debug);

// The story has moved on to the level and saved it.
void ExpectStoryAt(unsigned level);

// The level on screen is the one expected, in the expected world; its start panel's button
// starts it, the key "W" ends it with the goal, the won panel opens with the result saved (the
// goal as the level's score and high score) and its Next goes on. Fails the test (fatally) when
// a screen does not come.
void WinLevel(TLevelRun& run, const TLevelScreens& screens, unsigned level, int world, const TDebugCapture& debug);

// Waits until the game has opened a minigame, checks that it is the one the story puts before the
// level (TUtils::MinigamePart) and passes it (skipped when its start panel allows it, else played
// to its continue panel), with a screenshot of its start panel when asked, as PassMinigameBefore
// does. Fails the test (fatally) when a screen does not come.
void PassMinigameOfLevel(TLevelRun& run, unsigned level, const char* shotPrefix, const TDebugCapture& debug);

} // namespace VT51::Testing
