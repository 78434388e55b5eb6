// A feed file played on the whole game in one process, in fake time: every frame moves the
// platform clock 16 ms, or 100 ms while the feed waits on a condition or at the player's pace,
// so waiting for guests, stoves and a slow player costs few frames. Pictures the feed asks for ("shot" lines) are saved with the
// frame they were asked on, in the test output folder.
#pragma once

#include <string>

#include "support/app_session.h"
#include "shell/feed.h"
#include "support/fake_time.h"

class TScriptedClicks;

namespace VT51::Testing {

class TFeedRun
{
public:
    static constexpr uint32_t kFrameMs = 16;
    static constexpr uint32_t kWaitingFrameMs = 100;

    // Starts the game on the fake clock (it must outlive the session it drives).
    explicit TFeedRun(TFakeTime& time) : mTime(time) {}

    // One frame: the clock moves on and the application runs what is due.
    void Frame(TAppSession& run);
    void Frames(TAppSession& run, int count)
    {
        int frame = 0;
        TAppSession::TLookRule rule(run, frame, count);
        for (; frame < count; ++frame)
            Frame(run);
    }
    template <class TCondition>
    bool FramesUntil(TAppSession& run, TCondition condition, int limit = 900)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition())
                return true;
            Frame(run);
        }
        return condition();
    }

    // A player who waits that many seconds of game time before each press, tap or key of the
    // feeds played after (0, as at the start: none). The waits cost few frames (see above).
    void SetPace(float seconds) { mPace = seconds; }
    // Aims every @name of the feeds played after at its picture, as their "aim pictures" would.
    void SetAimAtPictures(bool pictures) { mAimAtPictures = pictures; }
    // Ends the feeds played after, as finished, once a line waiting on that condition has played
    // (say "step none": the end of a tutorial); empty, as at the start: at their last line.
    void SetEndAfterLineWaitingFor(const std::string& condition) { mEndCondition = condition; }

    // Plays the feed file to its end; answers empty, or why it stopped (the file, line and text
    // of the line that failed, or the lines not understood).
    std::string Play(TAppSession& run, const std::string& path, int frameLimit = 20000);
    // The same for the text of a feed; the name stands for it in messages.
    std::string PlayText(TAppSession& run, const std::string& text, const std::string& name, int frameLimit = 20000);

private:
    std::string PlayParsed(TAppSession& run, TFeed feed, int frameLimit);

    TFakeTime& mTime;
    TScriptedClicks* mClicks = nullptr;
    float mPace = 0.0f;
    bool mAimAtPictures = false;
    std::string mEndCondition;
};

} // namespace VT51::Testing
