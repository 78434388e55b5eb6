/*
 * Plays a parsed feed on a running game session: a click player is handed to the window manager as
 * an overlay, and the application is ticked on the fake clock until the feed ends, fails or uses
 * up its frames. Play and PlayText differ only in where the text comes from and meet in
 * PlayParsed, which steps through Frame. Frame in turn asks the current click player how far to
 * move the clock.
 */
#include "feed_run.h"

#include "ox/windowmanager.h"
#include "sdl/application.h"
#include "shell/feed.h"
#include "shell/scriptedclicks.h"

namespace VT51::Testing {

void TFeedRun::Frame(TAppSession& run)
{
    // With no feed set the short step applies; while one waits, ten frames pass a full second.
    const bool waiting = mClicks && mClicks->IsWaitingForCondition();
    mTime.Advance(waiting ? kWaitingFrameMs : kFrameMs);
    run.Application().Tick();
}

std::string TFeedRun::Play(TAppSession& run, const std::string& path, int frameLimit)
{
    return PlayParsed(run, ReadFeedFile(path), frameLimit);
}

std::string TFeedRun::PlayText(TAppSession& run, const std::string& text, const std::string& name, int frameLimit)
{
    return PlayParsed(run, ParseFeed(text, name), frameLimit);
}

std::string TFeedRun::PlayParsed(TAppSession& run, TFeed feed, int frameLimit)
{
    std::string errors;
    for (const std::string& error : feed.errors)
        errors += error + "\n";
    // Any parse error ends the call before a click player exists, so a faulty feed is never played
    // in part.
    if (!errors.empty())
        return errors;
    mClicks = new TScriptedClicks(std::move(feed));
    mClicks->SetPace(mPace);
    mClicks->SetAimAtPictures(mAimAtPictures);
    std::string shot;
    mClicks->SetShotTaker([&shot](const std::string& name) { shot = name; });
    TWindowManager::GetInstance()->AdoptOverlayWindow(mClicks);
    TScriptedClicks* clicks = mClicks;
    TAppSession::TLookRule rule(run, [clicks] { return clicks->NextDrawMayBeSeen(); });
    const TFeed& played = mClicks->GetFeed();
    // The line played last decides: after 3 played lines, lines[2] is tested. The check for lines
    // > 0 keeps the unsigned index from wrapping before the first.
    const auto endReached = [&] {
        const size_t lines = mClicks->GetPlayedLines();
        return !mEndCondition.empty() && lines > 0 && played.lines[lines - 1].condition == mEndCondition;
    };
    for (int frame = 0; frame < frameLimit && !mClicks->IsFinished() && !mClicks->HasFailed() && !endReached(); ++frame)
    {
        if (run.Application().IsTerminated())
            return "the program ended before the feed did";
        Frame(run);
        // The frame the shot was asked on is complete only after the tick.
        if (!shot.empty())
            run.SaveFrame(shot);
        shot.clear();
    }
    // Asked again after the loop, so a feed that ends on its last permitted frame still counts as
    // ended.
    const bool ended = mClicks->IsFinished() || endReached();
    if (ended)
        mClicks->Stop();
    // What the screen showed when the feed stopped, to see why.
    if (!ended)
        run.SaveFrame("feed_stopped.png");
    std::string result = mClicks->HasFailed() ? mClicks->GetFailure()
                         : ended              ? std::string()
                                              : "the feed did not end within " + std::to_string(frameLimit) + " frames";
    // The callback refers to the local `shot`, so it is detached before that goes out of scope.
    mClicks->SetShotTaker(nullptr);
    mClicks = nullptr; // the window manager owns it
    return result;
}

} // namespace VT51::Testing
