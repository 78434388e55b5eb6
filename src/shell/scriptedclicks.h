// The scripted input of unattended runs of any program built on the game hooks: a feed
// (shell/feed.h) played through the program's event hook as the platform would send its
// events. OX_FEED names a feed file; OX_SCRIPTED_CLICKS="30:620,504;60:780,504" taps on the 30th
// and 60th drawn frame. The feed is played by an overlay window that is drawn but never hit.
#pragma once

#include <functional>
#include <string>

#include "ox/window.h"
#include "shell/feed.h"

namespace VT51 {
class TLuaConsole;
}

class TScriptedClicks : public VT51::TWindow
{
    OX_CLASS(TScriptedClicks, VT51::TWindow)

    // The named points "@win_<name>": the centre of the visible window of that name in the top
    // modal window (registered by every player).
    static constexpr const char* kWindowPointPrefix = "win_";

    // Plays the feed (its errors become debug lines).
    explicit TScriptedClicks(TFeed feed);

    // Adopts an overlay playing OX_FEED, else OX_SCRIPTED_CLICKS, when one is set; answers it.
    static TScriptedClicks* InstallFromEnvironment();
    static TScriptedClicks* GetInstance() { return sInstance; }
    ~TScriptedClicks() override;

    // The developer console "console" lines type into: the one given to this player, else the
    // program's (SetProgramConsole; the game hooks give theirs).
    void SetConsole(VT51::TLuaConsole* console) { mConsole = console; }
    static void SetProgramConsole(VT51::TLuaConsole* console) { sConsole = console; }

    // A player's pace: each press, tap, double tap, key, typed text and console line waits, once it is due,
    // that many seconds more of the program's clock, as a player reads the screen before acting
    // (0, as at the start: none). The other lines (the moves and release of a drag) follow at once.
    void SetPace(float seconds) { mPaceMs = uint32_t(seconds * 1000.0f); }
    // The feed's @name points as its "aim" line sets them: true, the middle of the picture.
    void SetAimAtPictures(bool pictures) { mAimAtPictures = pictures; }

    // Takes the pictures of "shot" lines (without it they write a debug line).
    void SetShotTaker(std::function<void(const std::string&)> taker) { mShotTaker = std::move(taker); }

    // Counts a drawn frame and plays the lines due on it.
    void Draw() override;

    bool IsFinished() const { return !HasLineDue() && !mSecondTapDue; }
    // How many lines have played.
    size_t GetPlayedLines() const { return mNext; }
    // Ends the feed where it is, as finished: no line after plays.
    void Stop()
    {
        mNext = mFeed.lines.size();
        mSecondTapDue = false;
    }
    bool HasFailed() const { return !mFailure.empty(); }
    // The line waiting past its limit, or the condition it waits on unknown: "file:line: text: why".
    const std::string& GetFailure() const { return mFailure; }
    // Whether the current line waits on its condition or at the player's pace (its "after"
    // frames are over).
    bool IsWaitingForCondition() const;
    // Whether the next drawn frame may take a picture, end the feed or fail it: a test harness
    // that leaves other frames unrasterised draws that one.
    bool NextDrawMayBeSeen() const;
    const TFeed& GetFeed() const { return mFeed; }

private:
    bool HasLineDue() const { return mNext < mFeed.lines.size(); }
    // Plays the current line if it is due; answers whether it did.
    bool PlayDueLine();
    // Whether the line, due now, still waits at the player's pace.
    bool Pacing(const TFeedLine& line);
    // The point of the line's @name as the feed aims now; false (the feed failed) without one.
    bool ResolveNamedPoint(const std::string& name, VT51::TPoint& at);
    void Fail(const std::string& why);
    // Opens the console when it is closed, types the line, enters it and closes the console
    // again; false (the feed failed) when there is no console or it does not open.
    bool RunInConsole(const std::string& text);

    static TScriptedClicks* sInstance;
    static VT51::TLuaConsole* sConsole;
    VT51::TLuaConsole* mConsole = nullptr;
    TFeed mFeed;
    size_t mNext = 0;
    int mWaited = 0; // frames drawn since the line before ran
    bool mAimAtPictures = false;
    uint32_t mPaceMs = 0;
    bool mPacing = false;
    bool mSecondTapDue = false; // the second half of a double tap, at mSecondTap
    VT51::TPoint mSecondTap;
    uint32_t mSecondTapMs = 0; // when the second tap is made, on the program's clock
    uint32_t mPaceStartMs = 0; // the program's clock when the current line became due
    std::string mFailure;
    std::function<void(const std::string&)> mShotTaker;
};
