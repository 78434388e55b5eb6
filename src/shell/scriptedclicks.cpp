#include "shell/scriptedclicks.h"

#include <cstdlib>

#include "ox/event.h"
#include "ox/luaconsole.h"
#include "ox/modalwindow.h"
#include "ox/oxentry.h"
#include "ox/oxos.h"
#include "ox/windowmanager.h"
#include "shell/feedconditions.h"
#include "shell/feedpoints.h"

using namespace VT51;

TScriptedClicks* TScriptedClicks::sInstance = nullptr;
TLuaConsole* TScriptedClicks::sConsole = nullptr;

namespace {

// A double tap's presses as a quick hand makes them, well within any double tap's window.
constexpr uint32_t kDoubleTapApartMs = 100;

// Through the call-back table, as the platform sends its events; made at `madeAt` on the
// program's clock (0: when it is handled).
void Send(TEvent::EType type, int x, int y, uint32_t madeAt = 0)
{
    if (!gGameRoutines.mEvent)
        return;
    TEvent event = MakeTEvent(type, 0, TPoint(x, y), 0);
    event.time = madeAt;
    gGameRoutines.mEvent(event);
}

// A key pressed and let go, as the platform's keyboard sends it: down, the character (keys that
// type one), up.
void SendKey(int32_t key)
{
    if (!gGameRoutines.mEvent)
        return;
    gGameRoutines.mEvent(MakeTEvent(TEvent::kKeyDown, uint32_t(key), TPoint(0, 0), 0));
    if (key >= 0)
        gGameRoutines.mEvent(MakeTEvent(TEvent::kChar, uint32_t(key), TPoint(0, 0), 0));
    gGameRoutines.mEvent(MakeTEvent(TEvent::kKeyUp, uint32_t(key), TPoint(0, 0), 0));
}

// "win_<name>": the screen rectangle of the visible window of that name in the top modal window
// (at any depth), so a feed taps a screen's buttons by name.
bool RectOfWindow(const std::string& name, TRect& rect, std::string& error)
{
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* top = windows ? windows->GetTopModalWindow() : nullptr;
    TWindow* window = top && !name.empty() ? top->GetChildWindow(name.c_str(), -1) : nullptr;
    if (!window || !window->IsVisible())
    {
        error = "no window \"" + name + "\" shows on the top screen";
        return false;
    }
    window->GetWindowRect(&rect);
    return true;
}

bool CentreOfWindow(const std::string& name, TPoint& point, std::string& error)
{
    TRect rect;
    if (!RectOfWindow(name, rect, error))
        return false;
    point = TPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return true;
}

// Each character of the UTF-8 text as a key press.
void SendText(const std::string& text)
{
    const str characters(text.c_str());
    for (int i = 0; i < characters.length_u(); ++i)
        SendKey(int32_t(characters[i]));
}

} // namespace

TScriptedClicks::TScriptedClicks(TFeed feed) : mFeed(std::move(feed))
{
    RegisterFeedPoint(kWindowPointPrefix, CentreOfWindow, "shell");
    // A window is drawn where it takes touches.
    RegisterFeedPicture(kWindowPointPrefix, RectOfWindow, "shell");
    // Covers the logical screen, drawn but never hit: clicks go on to the windows below.
    SetWindowPos(0, 0);
    SetWindowSize(1024, 768);
    SetFlags((GetFlags() | kVisible) & ~kEnabled);
    for (const std::string& error : mFeed.errors)
        oxWriteDbg(str::getFormatted("Feed line not understood: %s", error.c_str()));
    sInstance = this;
}

TScriptedClicks::~TScriptedClicks()
{
    if (sInstance == this)
        sInstance = nullptr;
}

TScriptedClicks* TScriptedClicks::InstallFromEnvironment()
{
    TWindowManager* windows = TWindowManager::GetInstance();
    if (!windows)
        return nullptr;
    TScriptedClicks* clicks = nullptr;
    if (const char* path = std::getenv("OX_FEED"); path && *path)
        clicks = new TScriptedClicks(ReadFeedFile(path));
    else if (const char* text = std::getenv("OX_SCRIPTED_CLICKS"); text && *text)
        clicks = new TScriptedClicks(ParseClickList(text));
    if (clicks)
        windows->AdoptOverlayWindow(clicks);
    return clicks;
}

bool TScriptedClicks::IsWaitingForCondition() const
{
    return HasLineDue() && !HasFailed() && mWaited >= mFeed.lines[mNext].after &&
           (!mFeed.lines[mNext].condition.empty() || mPacing);
}

bool TScriptedClicks::NextDrawMayBeSeen() const
{
    if (HasFailed())
        return false;
    if (!HasLineDue())
        return mSecondTapDue;
    const int waited = mWaited + 1;
    const TFeedLine& current = mFeed.lines[mNext];
    if (waited < current.after)
        return false;
    if (!current.condition.empty() && waited - current.after >= current.limit)
        return true;
    // Waiting at the player's pace is a wait on the clock, like one on a condition.
    if (mPacing)
        return false;
    // The lines that play on the same frame: the current one, then each due at once after it.
    for (size_t i = mNext; i < mFeed.lines.size(); ++i)
    {
        if (i > mNext && mFeed.lines[i].after > 0)
            return false;
        if (mFeed.lines[i].action == TFeedLine::kShot)
            return true;
    }
    return true;
}

void TScriptedClicks::Draw()
{
    if (mSecondTapDue)
    {
        mSecondTapDue = false;
        // Made a quick hand's gap after the first, however long the frame between took (a time
        // still to come is now).
        const uint32_t now = oxGetMsSinceStart();
        const uint32_t madeAt = int32_t(mSecondTapMs - now) > 0 ? now : mSecondTapMs;
        Send(TEvent::kMouseDown, mSecondTap.x, mSecondTap.y, madeAt);
        Send(TEvent::kMouseUp, mSecondTap.x, mSecondTap.y, madeAt);
    }
    if (!HasLineDue() || HasFailed())
        return;
    ++mWaited;
    // Lines due at once after one another play on the same frame.
    while (PlayDueLine())
        ;
}

bool TScriptedClicks::PlayDueLine()
{
    if (!HasLineDue() || HasFailed())
        return false;
    const TFeedLine& line = mFeed.lines[mNext];
    if (mWaited < line.after)
        return false;
    if (!line.condition.empty())
    {
        std::string error;
        if (!FeedConditionHolds(line.condition, error))
        {
            if (!error.empty())
                Fail(error);
            else if (mWaited - line.after >= line.limit)
                Fail(str::getFormatted("\"%s\" did not hold within %d frames", line.condition.c_str(), line.limit)
                         .get_utf8());
            return false;
        }
    }
    if (Pacing(line))
        return false;
    TPoint at(line.x, line.y);
    if (!line.point.empty() && !ResolveNamedPoint(line.point, at))
        return false;
    if (line.action == TFeedLine::kTap || line.action == TFeedLine::kDoubleTap)
        oxWriteDbg(str::getFormatted("Scripted click at %d,%d (%s)", at.x, at.y, line.where.c_str()));
    else if (line.action == TFeedLine::kShot || line.action == TFeedLine::kWait || line.action == TFeedLine::kKey ||
             line.action == TFeedLine::kType || line.action == TFeedLine::kConsole || line.action == TFeedLine::kAim)
        oxWriteDbg(str::getFormatted("Feed plays %s", line.where.c_str()));
    else
        oxWriteDbg(str::getFormatted("Feed plays %s at %d,%d", line.where.c_str(), at.x, at.y));
    switch (line.action)
    {
    case TFeedLine::kPress: Send(TEvent::kMouseDown, at.x, at.y); break;
    case TFeedLine::kMove: Send(TEvent::kMouseMove, at.x, at.y); break;
    case TFeedLine::kRelease: Send(TEvent::kMouseUp, at.x, at.y); break;
    case TFeedLine::kTap:
        Send(TEvent::kMouseDown, at.x, at.y);
        Send(TEvent::kMouseUp, at.x, at.y);
        break;
    case TFeedLine::kDoubleTap: {
        const uint32_t madeAt = oxGetMsSinceStart();
        Send(TEvent::kMouseDown, at.x, at.y, madeAt);
        Send(TEvent::kMouseUp, at.x, at.y, madeAt);
        mSecondTapMs = madeAt + kDoubleTapApartMs;
        // The second tap goes out first thing on the next frame, and nothing else on this one.
        mSecondTapDue = true;
        mSecondTap = at;
        ++mNext;
        mWaited = 0;
        return false;
    }
    case TFeedLine::kShot:
        if (mShotTaker)
            mShotTaker(line.name);
        else
            oxWriteDbg(str::getFormatted("Feed: no pictures are taken in this run (%s)", line.name.c_str()));
        break;
    case TFeedLine::kWait: break;
    case TFeedLine::kAim: mAimAtPictures = line.aimAtPictures; break;
    case TFeedLine::kKey: SendKey(line.key); break;
    case TFeedLine::kType: SendText(line.text); break;
    case TFeedLine::kConsole:
        if (!RunInConsole(line.text))
            return false;
        break;
    }
    ++mNext;
    mWaited = 0;
    return true;
}

bool TScriptedClicks::Pacing(const TFeedLine& line)
{
    const bool acts = line.action == TFeedLine::kPress || line.action == TFeedLine::kTap ||
                      line.action == TFeedLine::kDoubleTap || line.action == TFeedLine::kKey ||
                      line.action == TFeedLine::kType || line.action == TFeedLine::kConsole;
    if (!acts || mPaceMs == 0)
        return false;
    const uint32_t now = oxGetMsSinceStart();
    if (!mPacing)
    {
        mPacing = true;
        mPaceStartMs = now;
    }
    if (now - mPaceStartMs < mPaceMs)
        return true;
    mPacing = false;
    return false;
}

bool TScriptedClicks::ResolveNamedPoint(const std::string& name, TPoint& at)
{
    std::string error;
    if (mAimAtPictures ? ResolveFeedPicture(name, at, error) : ResolveFeedPoint(name, at, error))
        return true;
    Fail(error);
    return false;
}

bool TScriptedClicks::RunInConsole(const std::string& text)
{
    TLuaConsole* console = mConsole ? mConsole : sConsole;
    if (!console)
    {
        Fail("this program has no developer console");
        return false;
    }
    const bool wasOpen = console->IsOpen();
    if (!wasOpen && gGameRoutines.mEvent)
        gGameRoutines.mEvent(MakeTEvent(TEvent::kKeyDown, TLuaConsole::kToggleKey, TPoint(0, 0), 0));
    if (!console->IsOpen())
    {
        Fail("the developer console does not open (it needs cheat mode when the program starts)");
        return false;
    }
    SendText(text);
    SendKey(TEvent::kEnter);
    if (!wasOpen && console->IsOpen() && gGameRoutines.mEvent)
        gGameRoutines.mEvent(MakeTEvent(TEvent::kKeyDown, TLuaConsole::kToggleKey, TPoint(0, 0), 0));
    return true;
}

void TScriptedClicks::Fail(const std::string& why)
{
    mFailure = mFeed.lines[mNext].where + ": " + why;
    oxWriteDbg(str::getFormatted("Feed failed at %s", mFailure.c_str()));
}
