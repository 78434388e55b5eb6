// A feed: the input of an unattended run, one event a line, played in order by the scripted
// clicks overlay (shell/scriptedclicks.h). A line is
//
//     <action> [<argument>] [after <frames>] [limit <frames>] [when <condition>]
//
// with the actions
//     press P | move P | release P | tap P           mouse events at a point P of the logical screen:
//                                                    x,y, or @name for the point of something the
//                                                    game names (shell/feedpoints.h), found when
//                                                    the line is due
//     doubletap P                                    a tap, and another at the same point on the
//                                                    next frame, as a player taps twice quickly
//     shot <name>                                    a picture of the frame (when the run takes them)
//     wait                                           nothing: only the waiting
//     key K                                          a key pressed and let go (down, character, up):
//                                                    Enter, Escape, Backspace, Space, F1..F12, or one
//                                                    printable character ("key W", "key 7")
//     type "text"                                    each character of the text as a key press, into
//                                                    whatever has the focus
//     console "line"                                 the line run in the developer console (cheat mode):
//                                                    the console opened (F4), the line typed and
//                                                    entered, the console closed again
//     aim pictures | aim touch                       where the @name points of the lines after it
//                                                    lie: the middle of the object's picture as
//                                                    drawn (where a player aims), or (as at the
//                                                    start) the middle of its touch area
//
// A quoted text may hold \" and \\; '#' and "when" inside it are part of the text.
//
// A line waits <frames> drawn frames after the line before it ran ("after"), then until its
// condition holds ("when", the rest of the line: a named condition the game registered, see
// shell/feedconditions.h). A line still waiting after its limit (600 frames unless given) stops
// the feed as failed. '#' starts a comment; blank lines are skipped.
#pragma once

#include <string>
#include <vector>

struct TFeedLine
{
    enum eAction
    {
        kPress,
        kMove,
        kRelease,
        kTap,
        kDoubleTap,
        kShot,
        kWait,
        kKey,
        kType,
        kConsole,
        kAim,
    };
    static constexpr int kDefaultLimit = 600;

    eAction action = kWait;
    int x = 0, y = 0;
    std::string point;          // a named point ("@name" without its '@'); empty: x,y
    std::string name;           // of a shot
    int key = 0;                // of "key": the key code the platform sends (shell's TEvent codes)
    std::string text;           // of "type" and "console" (UTF-8)
    bool aimAtPictures = false; // of "aim"
    int after = 0;              // frames to wait before the condition is looked at
    int limit = kDefaultLimit;
    std::string condition; // empty: none
    std::string where;     // "file:line: text", for messages
};

struct TFeed
{
    std::vector<TFeedLine> lines;
    // One message per line not understood ("file:line: text: why"); those lines are left out.
    std::vector<std::string> errors;
};

// Reads the text of a feed; the name stands for the file in messages.
TFeed ParseFeed(const std::string& text, const std::string& name);
// Reads the feed file (through the platform's file layer, so "::" paths work); a missing
// file gives one error.
TFeed ReadFeedFile(const std::string& path);
// The older form "30:620,504;60:780,504": taps on the 30th and 60th drawn frame.
TFeed ParseClickList(const std::string& text);
