// TWindow: the base of every window (the screen, modal windows, widgets, game screens and panels).
//
// A window sits in a tree: one parent, an ordered list of children (the front child is the most
// recently adopted and the topmost: hit testing walks front to back, drawing back to front), a
// rectangle in its parent's client coordinates, a name, a flag word and a process-wide serial id.
// The window manager drives drawing (DoDraw), routes input (HandleEvent) and messages
// (SendWindowMessage) into the tree; the window script creates windows from Lua layout tables
// and calls Init and PostChildrenInit with a style view of the table.
//
// A widget subclasses TWindow and overrides what it needs:
//
//   class TBadge : public TWindow {
//       OX_DYNAMIC_CLASS(TBadge, TWindow)          // created by id from layout scripts
//       void Init(TWindowStyle& style) override {
//           TWindow::Init(style);                   // name and placement; always call the base
//           mCount = int(style.GetNumber("count", 0));
//       }
//       void Draw() override { ... }               // client coordinates: the viewport is the window
//       bool OnMouseUp(const TPoint& p) override {  // p in client coordinates
//           TWindowManager::GetInstance()->PostWindowMessage(
//               new TMessage(TMessage::kButtonPress, GetName(), this));
//           return true;                            // handled: the event goes no further
//       }
//       bool OnTaskAnimate() override { ...; return true; } // after StartWindowAnimation
//   };
//
// Windows are never deleted while they may be on the call stack: detach with the parent's
// OrphanChild and queue with TWindowManager::SafeDestroyWindow.
#pragma once

#include <cstdint>

#include "ox/classid.h"
#include "ox/rect.h"
#include "ox/str.h"
#include "ox/task.h"

namespace VT51 {

class TWindow;
class TModalWindow;
class TWindowStyle;
class TMessage;
struct TEvent;

// Set when a key press fired a hot key, so that the character event the platform sends for the
// same press is swallowed by the next window that sees it.
extern bool gIgnoreNextChar;

// The kind of an extended mouse event (the platform layer's numbering, carried in the event's
// code field and passed on unchanged).
using TExtendedMouseEvent = uint32_t;

// Visitor over windows (ForEachChild).
class TWindowSpider
{
public:
    virtual ~TWindowSpider() = default;
    // Visits one window; false stops the walk.
    virtual bool Process(TWindow* window) = 0;
};

// The animation task of a window: runs the window's OnTaskAnimate once per update pass, on the
// clock of the window's modal window. Owned by that modal window's task list.
class TWindowAnim : public TAnimTask
{
public:
    explicit TWindowAnim(TWindow* window);
    ~TWindowAnim() override;
    bool Animate() override;
    TWindow* GetWindow() const { return mWindow; }

private:
    friend class TWindow;
    TWindow* mWindow; // not owned; cleared when the window goes
};

class TWindow : public TOxObject
{
    OX_DYNAMIC_CLASS(TWindow, TOxObject)

    // The flag word.
    enum EWindowFlags : uint32_t
    {
        kModal = 0x1,
        kFocusOnClick = 0x2, // takes the keyboard focus when clicked
        kScreenMark = 0x4,   // marks the screen and some images and texts; not read here
        kRadioFirst = 0x8,   // first button of a radio group
        kEnabled = 0x100,
        kVisible = 0x200,
        kOpaque = 0x1000,          // content hides what lies below; on a modal window: an opaque
                                   // descendant covers it
        kInitPending = 0x2000,     // Init not yet run
        kPostInitPending = 0x4000, // PostChildrenInit not yet run
        kSendToParent = 0x10000,   // a button sends its press to its dialog's parent
        kClosingButton = 0x20000,
        kDefaultButton = 0x40000,
        kCancelButton = 0x80000,
        kChangeableFlags = 0x00FFFF08, // the bits SetFlags may change
        kFixedFlags = 0xFF0000F7,      // set by constructors only
    };

    enum EDrawMode : int32_t
    {
        kDrawNormal = 0,
    };

    // Style position and size markers (see SizeAndPositionFromStyle).
    static constexpr int32_t kCenter = 80000;
    static constexpr int32_t kMax = 160000;

    TWindow();
    // Deletes the children (front to back), then reports the window to the window manager.
    // Does not remove the window from its parent: orphan it first.
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // ---- overridable behaviour ----
    // Told when a parent adopts the window; false makes the parent refuse (and destroy) it.
    virtual bool OnNewParent() { return true; }
    // From the layout script: name and placement. Overrides call the base first.
    virtual void Init(TWindowStyle& style);
    // After the children were created: fit ("fit" = true) and the second placement pass.
    virtual void PostChildrenInit(TWindowStyle& style);
    // Own content, in client coordinates (the viewport is the window's rectangle).
    virtual void Draw() {}
    // Drawn after the children.
    virtual void PostDraw() {}
    // Inserts the child at the front and makes this window its parent; with callNewParent the
    // child may refuse (OnNewParent false), and is then queued for destruction and false answered.
    virtual bool AdoptChild(TWindow* child, bool callNewParent);
    // Detaches a child (ignored when it is not a child of this window).
    virtual void OrphanChild(TWindow* child);
    // Called on every descendant of a modal window popped off the stack.
    virtual void OnParentModalPopped() {}
    virtual void SetScroll(float, float) {}
    // Handling of a window message; true when handled (the caller then deletes the message).
    virtual bool OnMessage(TMessage*) { return false; }
    // Work of the animation task; false ends the task.
    virtual bool OnTaskAnimate() { return false; }
    // Joins (true) or leaves (false) the mouse listeners of the nearest modal ancestor.
    virtual void SetMouseListen(bool listen);
    // Input handlers: points are in client coordinates; true when handled.
    virtual bool OnMouseDown(const TPoint&) { return false; }
    virtual bool OnExtendedMouseEvent(const TPoint&, TExtendedMouseEvent) { return false; }
    virtual bool OnMouseUp(const TPoint&) { return false; }
    virtual bool OnMouseMove(const TPoint&) { return false; }
    virtual bool OnMouseLeave() { return false; }
    virtual bool CanAcceptFocus() { return false; }
    virtual bool OnChar(const str&) { return false; }
    // key: the code's low byte as a signed 8-bit value; modifiers: 1 shift, 2 control, 4 alt.
    virtual bool OnKeyDown(signed char, unsigned) { return false; }
    virtual bool OnKeyUp(signed char) { return false; }
    virtual void OnMouseHover(const TPoint& point);
    virtual void OnSetFocus(TWindow*) {}
    virtual void OnLoseFocus(TWindow*) {}
    virtual void OnFlagsChanged() {}

    // ---- geometry ----
    // The rectangle in screen coordinates.
    void GetWindowRect(TRect* rect) const;
    // {0, 0, width, height}.
    void GetClientRect(TRect* rect) const;
    // The screen rectangle clipped by the ancestors (and by the screen), left and top at least 0.
    TRect GetClippedRect() const;
    void ClientToParent(TPoint* point) const;
    void ParentToClient(TPoint* point) const;
    void ClientToScreen(TPoint* point) const;
    void ScreenToClient(TPoint* point) const;
    int GetWindowWidth() const { return mRight - mLeft; }
    int GetWindowHeight() const { return mBottom - mTop; }
    // The rectangle in the parent's client coordinates.
    TRect GetRect() const { return TRect(mLeft, mTop, mRight, mBottom); }
    int GetLeft() const { return mLeft; }
    int GetTop() const { return mTop; }
    // Moves the window keeping its size.
    void SetWindowPos(int x, int y);
    // Sets the size in pixels; updates whether the window covers its modal window.
    void SetWindowSize(unsigned width, unsigned height);

    // ---- placement from styles ("x", "y", "w", "h", "align") ----
    // Grows the window to hold its children (never shrinks it).
    void FitToChildren();
    // Resolves both axes; force false (Init) skips what depends on a size still 0.
    void SizeAndPositionFromStyle(TWindowStyle& style, bool force);
    void SizeAndPositionFromStyle_X(TWindowStyle& style, bool force);
    void SizeAndPositionFromStyle_Y(TWindowStyle& style, bool force);
    // Resolves one axis in place against the parent's extent (the getter applied to the parent).
    // Positions: below 40000 absolute, 40000 to 119999 centred (offset from kCenter), above from
    // the far edge (kMax - position pixels before it). Sizes: pixels, above 119999 fill up to a
    // margin of kMax - size, negative extend back from the position.
    void FixSize(int* pos, int* size, int (TWindow::*extent)() const, bool alignCentre, bool alignFar);

    // ---- tree ----
    TWindow* GetParent() const { return mParent; }
    // Children, front (topmost) first: for (w = GetFirstChild(); w; w = w->GetNextSibling()).
    TWindow* GetFirstChild() const { return mFirstChild; }
    TWindow* GetLastChild() const { return mLastChild; }
    // The sibling behind (drawn below) this window, and the one in front of it.
    TWindow* GetNextSibling() const { return mNextSibling; }
    TWindow* GetPrevSibling() const { return mPrevSibling; }
    int GetChildCount() const { return mChildCount; }
    // Orphans every child and queues it for destruction.
    void DestroyAllChildren();
    // This window when its name matches, else the first match among the children front to back,
    // depth first, depth levels deep (-1: no limit); null when none.
    TWindow* GetChildWindow(const str& name, int depth);
    // Visits the direct children front to back (back to front with the flag), stopping at the
    // first false.
    void ForEachChild(TWindowSpider* spider, bool backToFront);
    // The nearest ancestor that is a modal window (never the window itself), or null.
    TModalWindow* FindParentModal() const;

    // ---- hit testing (points in this window's client coordinates) ----
    // The deepest enabled and visible window under the point (depth -1), or this window.
    TWindow* ChildWindowFromPoint(const TPoint& point, int depth);
    // The first enabled and visible child containing the point, front to back; this window when
    // none.
    TWindow* InternalChildWindowFromPoint(const TPoint& point);
    // The same, starting at the child `from` (null: none) and going backwards from it.
    TWindow* NextChildWindowFromPoint(const TPoint& point, TWindow* from);

    // ---- flags ----
    uint32_t GetFlags() const { return mFlags; }
    // Changes only the bits of kChangeableFlags (a debug line names attempts on the others).
    void SetFlags(uint32_t flags);
    void SetFlag(uint32_t bits, bool on);
    bool IsModal() const { return (mFlags & kModal) != 0; }
    bool IsVisible() const { return (mFlags & kVisible) != 0; }
    // Enabled and visible up to the nearest modal window (false when there is none).
    bool IsEnabled() const;
    // The same, but a tree without a modal window answers by its top window's own bits.
    bool IsEnabledSimple() const;

    // ---- other ----
    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }
    // The serial id (consecutive over the process).
    uint32_t GetSerial() const { return mId; }
    // The id as "%8x" (blank-padded lower-case hexadecimal), by which modal windows are closed.
    str GetID() const;
    // Draws the window and its non-modal children; false when it is invisible.
    bool DoDraw(EDrawMode mode);
    // Gives the event to this window and, when unhandled, to the windows behind it and its parent
    // (never beyond its modal window). Points are in this window's client coordinates.
    bool HandleEvent(const TEvent* event, bool focusHandled);
    // Delivers the message now, starting here; takes it over.
    void SendWindowMessage(TMessage* message);
    // The window's animation task, made on first use on its modal window's task list and clock;
    // null (with a debug line) when the window is not inside a modal window.
    TAnimTask* GetWindowAnim();
    // Schedules OnTaskAnimate (see TAnimTask::SetDelay).
    void StartWindowAnimation(int delayMs, TAnimTask::ERepeatType repeat);
    // Detaches the animation task, which then ends by itself.
    void StopWindowAnimation();

protected:
    // Deletes the children now (front to back). Destructors of derived classes whose members the
    // children's destruction uses call it first.
    void DeleteChildren();
    // Whether the window is opaque, shown (with its ancestors up to the modal window) and its
    // clipped rectangle covers the modal window's screen rectangle.
    bool CoversModal(const TModalWindow* modal) const;
    // Tells the nearest modal ancestor whether this window covers it.
    void UpdateOpaqueState();
    // The same for the opaque windows inside this one.
    void UpdateSubtreeCoverage(TModalWindow* modal);

    // Constructors of window classes write fixed bits directly.
    uint32_t mFlags;

private:
    friend class TWindowAnim;

    void LinkFront(TWindow* child);
    void Unlink(TWindow* child);
    // Forgets the subtree in the modal window's listener and opaque sets.
    void ForgetSubtreeIn(TModalWindow* modal);
    bool PassEventOn(const TEvent* event, bool focusHandled);

    TWindow* mParent = nullptr;
    // Children as an intrusive list, so walking them each frame costs no allocation.
    TWindow* mFirstChild = nullptr;
    TWindow* mLastChild = nullptr;
    TWindow* mPrevSibling = nullptr;
    TWindow* mNextSibling = nullptr;
    int mChildCount = 0;
    int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    str mName;
    uint32_t mId;
    TWindowAnim* mAnim = nullptr; // owned by the modal window's task list
};

} // namespace VT51
