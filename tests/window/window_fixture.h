// Fixture for window-system tests: a window manager with a 400 x 300 screen (no platform object,
// no renderer), recording windows and a Lua state for style tables.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ox/event.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/window.h"
#include "ox/windowmanager.h"

namespace VT51::test {

// What happened to the recording windows, in order ("down:b1", "leave:L", "deleted:b1", ...).
using TJournal = std::vector<std::string>;

// A window that writes its input, messages and destruction into a journal and answers events as
// told.
class TRecorder : public TWindow
{
public:
    // The journal is borrowed and written to from the destructor, so it has to outlive the window.
    TRecorder(TJournal* journal, const char* name, bool handles = false) : mJournal(journal), mHandles(handles)
    {
        SetName(name);
    }
    ~TRecorder() override
    {
        // This runs before the base destructor deletes the children, so a parent's entry comes
        // before its children's. A null journal is accepted here only; Log and OnMessage write
        // without a check.
        if (mJournal)
            mJournal->push_back("deleted:" + Name());
    }

    std::string Name() const { return GetName().get_utf8(); }
    void Log(const std::string& what, const TPoint* p = nullptr)
    {
        std::string entry = what + ":" + Name();
        // With a point the entry becomes, for example, "down:b1@5,7"; without one it ends at the
        // name.
        if (p)
            entry += "@" + std::to_string(p->x) + "," + std::to_string(p->y);
        mJournal->push_back(entry);
    }

    bool OnMouseDown(const TPoint& p) override
    {
        Log("down", &p);
        return mHandles;
    }
    bool OnMouseUp(const TPoint& p) override
    {
        Log("up", &p);
        return mHandles;
    }
    bool OnMouseMove(const TPoint& p) override
    {
        Log("move", &p);
        return mHandles;
    }
    bool OnMouseLeave() override
    {
        Log("leave");
        // Changes the listening state from inside the leave callback itself, so a test can cover
        // that re-entrant case.
        if (mStopListeningOnLeave)
            SetMouseListen(false);
        return false;
    }
    bool OnKeyDown(signed char key, unsigned) override
    {
        Log("key" + std::to_string(int(key)));
        return mHandles;
    }
    bool OnChar(const str& text) override
    {
        Log("char" + std::string(text.get_utf8()));
        return mHandles;
    }
    bool OnMessage(TMessage* message) override
    {
        mJournal->push_back("msg" + std::to_string(message->GetType()) + "(" + message->GetName().get_utf8() +
                            "):" + Name());
        // Separate from mHandles, so a window can handle input and still let messages pass on, or
        // the reverse.
        return mTakesMessages;
    }
    bool OnTaskAnimate() override
    {
        // Counted before the hook runs, so the hook already sees the current run included.
        ++mAnimations;
        if (mOnAnimate)
            mOnAnimate();
        return true;
    }

    TJournal* mJournal;
    bool mHandles;
    bool mTakesMessages = false;
    bool mStopListeningOnLeave = false;
    int mAnimations = 0;
    std::function<void()> mOnAnimate;
};

// A modal window that journals its deletion.
class TRecordingModal : public TModalWindow
{
public:
    TRecordingModal(TJournal* journal, const char* name) : mJournal(journal) { SetName(name); }
    // Unlike TRecorder, there is no null check here: the journal must be a real one.
    ~TRecordingModal() override { mJournal->push_back(std::string("deleted:") + GetName().get_utf8()); }
    TJournal* mJournal;
};

class WindowTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The flag is a global, so it is cleared both before and after each test to keep one
        // test's input from affecting the next.
        gIgnoreNextChar = false;
        mManager = std::make_unique<TWindowManager>();
        mScreen = new TScreen();
        mManager->SetScreen(mScreen);
        mScreen->SetWindowSize(400, 300);
    }
    void TearDown() override
    {
        // Destroyed here and not left to the fixture's destructor, so that derived fixtures can
        // delete what the windows still use, such as a script, after this call.
        mManager.reset();
        gIgnoreNextChar = false;
    }

    // A child placed in the parent's client coordinates.
    template <class T = TRecorder, class... Args>
    T* Add(TWindow* parent, TRect rect, Args&&... args)
    {
        T* window = new T(std::forward<Args>(args)...);
        parent->AdoptChild(window, true);
        window->SetWindowPos(rect.left, rect.top);
        // The rectangle gives edges, not a size: TRect(25, 25, 75, 75) becomes position 25,25 and
        // size 50 x 50. Right and bottom must not be less than left and top, or the cast wraps to
        // a huge size.
        window->SetWindowSize(unsigned(rect.Width()), unsigned(rect.Height()));
        return window;
    }
    TRecorder* Rec(TWindow* parent, const char* name, TRect rect, bool handles = false)
    {
        return Add<TRecorder>(parent, rect, &mJournal, name, handles);
    }
    TRecordingModal* Push(const char* name)
    {
        auto* modal = new TRecordingModal(&mJournal, name);
        // The manager takes the window over; the returned pointer is valid only until the window
        // has been popped and the destruction queue cleared.
        mManager->PushModal(modal);
        return modal;
    }

    static TEvent Event(uint32_t type, int x = 0, int y = 0, uint32_t code = 0, uint32_t extra = 0)
    {
        // MakeTEvent takes the code before the point, whereas the helpers take the coordinates
        // first because most callers need only those.
        return MakeTEvent(type, code, TPoint(x, y), extra);
    }
    void Send(uint32_t type, int x = 0, int y = 0, uint32_t code = 0, uint32_t extra = 0)
    {
        const TEvent event = Event(type, x, y, code, extra);
        mManager->HandleEvent(&event);
    }

    // Declared before the manager, so it is destroyed after it and deletions can still be
    // journalled.
    TJournal mJournal;
    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
};

} // namespace VT51::test
