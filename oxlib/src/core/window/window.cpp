// TWindow: construction and destruction, the child tree, flags, geometry, animation task and
// messages. Placement from styles is in window_placement.cpp, hit testing and event passing in
// window_events.cpp, drawing in window_draw.cpp.
#include "ox/window.h"

#include "core/window/screen_invalidation.h"
#include "core/window/window_spiders.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

namespace VT51 {

// TModalWindow::OnKeyDown sets this after a hot key has been matched and its button looked up.
bool gIgnoreNextChar = false;

namespace {

// Serial numbers of windows, in construction order.
uint32_t sWindowId = 0;

} // namespace

// ---- animation task ----

TWindowAnim::TWindowAnim(TWindow* window) : TAnimTask(nullptr), mWindow(window) {}

TWindowAnim::~TWindowAnim()
{
    // Task and window point at each other, and whichever goes first clears the other's pointer.
    // The comparison protects a newer task that the window may have started meanwhile.
    if (mWindow && mWindow->mAnim == this)
        mWindow->mAnim = nullptr;
}

bool TWindowAnim::Animate()
{
    // After StopWindowAnimation or the window's destruction mWindow is null, and the task answers
    // false without touching the window.
    return mWindow ? mWindow->OnTaskAnimate() : false;
}

// ---- construction and destruction ----

TWindow::TWindow() : mFlags(kEnabled | kVisible), mId(sWindowId++)
{
    // The low byte of the serial number is kept in the top eight flag bits: window 258 is 0x102,
    // so its flags carry 0x02000000.
    mFlags |= (mId & 0xFFu) << 24;
}

TWindow::~TWindow()
{
    // The modal window's task list holds the task, so it is detached here rather than deleted.
    if (mAnim)
    {
        mAnim->mWindow = nullptr;
        mAnim = nullptr;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    if (manager)
        manager->InvalidateScreen();
    // This relies on mParent still being set. DeleteChildren unlinks a child but leaves its
    // mParent, so the child can still find the modal window and leave its opaque set.
    if (TModalWindow* modal = FindParentModal())
        modal->SetOpaqueChild(this, false);
    DeleteChildren();
    if (manager)
        manager->OnDestroyWindow(this);
}

void TWindow::DeleteChildren()
{
    // The first child is read afresh on every turn, so the loop holds no pointer that a child's
    // destructor could make stale.
    while (TWindow* child = mFirstChild)
    {
        // The child's destructor leaves the list alone: take it out first so that a child's
        // destruction never sees a dead sibling.
        Unlink(child);
        delete child;
    }
}

// ---- tree ----

void TWindow::LinkFront(TWindow* child)
{
    child->mPrevSibling = nullptr;
    // New children go to the front: adding C to A, B gives C, A, B. In an empty list the child
    // becomes mLastChild as well. The child must not be in another list, as its old links are
    // overwritten.
    child->mNextSibling = mFirstChild;
    (mFirstChild ? mFirstChild->mPrevSibling : mLastChild) = child;
    mFirstChild = child;
    ++mChildCount;
}

// Works only on the sibling list, and the child must be in this window's list or both links and
// count go wrong. mParent is left for the caller, which may still need it to reach the modal
// window.
void TWindow::Unlink(TWindow* child)
{
    (child->mPrevSibling ? child->mPrevSibling->mNextSibling : mFirstChild) = child->mNextSibling;
    (child->mNextSibling ? child->mNextSibling->mPrevSibling : mLastChild) = child->mPrevSibling;
    child->mPrevSibling = child->mNextSibling = nullptr;
    --mChildCount;
}

// Links the child at the front and takes ownership. If OnNewParent refuses, the child is handed
// over for destruction and false comes back, so the caller must not use it afterwards. A null
// child or the window itself also answers false, but nothing is destroyed. Adopting a present
// child again keeps its place in the list, though the size and OnNewParent steps still run.
bool TWindow::AdoptChild(TWindow* child, bool callNewParent)
{
    if (!child || child == this)
        return false;
    if (child->mParent != this)
    {
        // A window lives in one list only: a move from another parent detaches it there first.
        if (child->mParent)
            child->mParent->OrphanChild(child);
        LinkFront(child);
        child->mParent = this;
    }
    // Re-applying the size registers an opaque child with its new modal ancestor.
    child->SetWindowSize(unsigned(child->GetWindowWidth()), unsigned(child->GetWindowHeight()));
    if (callNewParent && !child->OnNewParent())
    {
        // The modal window is found through mParent, so its records are cleared before the child
        // is unlinked and the parent pointer reset.
        if (TModalWindow* modal = child->FindParentModal())
            child->ForgetSubtreeIn(modal);
        Unlink(child);
        child->mParent = nullptr;
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->SafeDestroyWindow(child);
        else
            delete child; // nothing can hold it without a window system
        return false;
    }
    return true;
}

void TWindow::ForgetSubtreeIn(TModalWindow* modal)
{
    // The window itself is removed even when it is modal; only modal windows below it are skipped,
    // together with their subtrees.
    modal->RemoveMouseListener(this);
    modal->SetOpaqueChild(this, false);
    // A modal child heads its own layer: its windows were never registered with this one.
    for (TWindow* child = mFirstChild; child; child = child->mNextSibling)
        if (!child->IsModal())
            child->ForgetSubtreeIn(modal);
}

// Detaches without destroying: afterwards the child has no parent and the caller is responsible
// for it. A null pointer or another window's child is ignored.
void TWindow::OrphanChild(TWindow* child)
{
    if (!child || child->mParent != this)
        return;
    InvalidateScreen();
    // The whole subtree leaves the modal window: none of it may stay a listener or keep the modal
    // window opaque once detached.
    if (TModalWindow* modal = child->FindParentModal())
        child->ForgetSubtreeIn(modal);
    // Cleared only now, because FindParentModal above climbs through it.
    child->mParent = nullptr;
    Unlink(child);
}

// Unlike DeleteChildren, this goes through OrphanChild, so overrides such as the one in
// TLayeredWindow drop their own records, and it leaves the deletion to the window manager when
// there is one. Each turn takes the first child off the list, so the loop ends.
void TWindow::DestroyAllChildren()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    while (TWindow* child = mFirstChild)
    {
        OrphanChild(child);
        if (child->mParent == this)
        {
            // An override that did not let go: the child must leave the list all the same.
            Unlink(child);
            child->mParent = nullptr;
        }
        if (manager)
            manager->SafeDestroyWindow(child);
        else
            delete child;
    }
}

// Searches depth first, front to back, and tests this window before its children, so the result
// can be the window itself. Depth 0 looks at this window only and depth 1 adds its children; -1
// counts down away from 0 and so searches the whole subtree.
TWindow* TWindow::GetChildWindow(const str& name, int depth)
{
    if (mName == name)
        return this;
    if (depth == 0)
        return nullptr;
    for (TWindow* child = mFirstChild; child; child = child->mNextSibling)
        if (TWindow* found = child->GetChildWindow(name, depth - 1))
            return found;
    return nullptr;
}

// Visits direct children only, until the spider answers false.
void TWindow::ForEachChild(TWindowSpider* spider, bool backToFront)
{
    if (!spider)
        return;
    if (backToFront)
    {
        for (TWindow* child = mLastChild; child;)
        {
            // The neighbour is read before Process, so the spider may unlink or destroy the child
            // it is given, but not that neighbour.
            TWindow* next = child->mPrevSibling;
            if (!spider->Process(child))
                return;
            child = next;
        }
    }
    else
    {
        for (TWindow* child = mFirstChild; child;)
        {
            TWindow* next = child->mNextSibling;
            if (!spider->Process(child))
                return;
            child = next;
        }
    }
}

TModalWindow* TWindow::FindParentModal() const
{
    // The climb starts at the parent, so a modal window gets the one above it and never itself. A
    // detached window gets null.
    for (TWindow* window = mParent; window; window = window->mParent)
        if (window->IsModal())
            return static_cast<TModalWindow*>(window);
    return nullptr;
}

// ---- flags ----

void TWindow::SetFlags(uint32_t flags)
{
    const uint32_t old = mFlags;
    // Taken before the flags change, so that the end of the method can tell a window that has just
    // become disabled from one that already was.
    const bool wasEnabled = IsEnabled();
    const uint32_t fixedChanges = (flags ^ old) & kFixedFlags;
    if (fixedChanges)
        oxWriteDbg(str::getFormatted(
            "Warning: SetFlags[%p:%s] will ignore your attempt to change these unchangeable flags: %08x", this, mName,
            fixedChanges));
    // Fixed bits come from the old value and changeable bits from the request; a bit in neither
    // mask is dropped.
    mFlags = (old & kFixedFlags) | (flags & kChangeableFlags);
    if (mFlags != old)
    {
        OnFlagsChanged();
        if ((mFlags ^ old) & kVisible)
            InvalidateScreen();
    }
    TModalWindow* modal = FindParentModal();
    if (modal)
    {
        // Runs even when no bit changed, so every call brings this window's entry in the opaque
        // set up to date.
        modal->SetOpaqueChild(this, CoversModal(modal));
        // Showing or hiding a window shows or hides the opaque windows inside it too.
        if ((mFlags ^ old) & kVisible)
            UpdateSubtreeCoverage(modal);
    }
    if (wasEnabled && !IsEnabled())
    {
        // IsEnabled was true, so a window with no modal ancestor is itself the modal one; the top
        // modal window then stands in as the keeper of the listeners.
        TModalWindow* listenerOwner = modal;
        if (!listenerOwner)
            if (TWindowManager* manager = TWindowManager::GetInstance())
                listenerOwner = manager->GetTopModalWindow();
        if (!listenerOwner)
            return;
        TLeaveSpider leave(listenerOwner);
        ForEachChild(&leave, false);
        if (listenerOwner->IsMouseListener(this))
            OnMouseLeave();
    }
}

void TWindow::SetFlag(uint32_t bits, bool on)
{
    SetFlags(on ? (mFlags | bits) : (mFlags & ~bits));
}

// Both bits must be set on this window and on each one above it, up to and including the nearest
// modal window. A chain that ends without a modal window answers false.
bool TWindow::IsEnabled() const
{
    for (const TWindow* window = this; window; window = window->mParent)
    {
        const bool on = (window->mFlags & (kEnabled | kVisible)) == (kEnabled | kVisible);
        if (window->IsModal() || !on)
            return on;
    }
    return false;
}

// Differs from IsEnabled only where no modal window is above: the topmost window's own bits then
// decide. A lone, non-modal window with both bits set is enabled here but not for IsEnabled.
bool TWindow::IsEnabledSimple() const
{
    for (const TWindow* window = this;; window = window->mParent)
    {
        const bool on = (window->mFlags & (kEnabled | kVisible)) == (kEnabled | kVisible);
        if (window->IsModal() || !on || !window->mParent)
            return on;
    }
}

// ---- geometry ----

void TWindow::GetWindowRect(TRect* rect) const
{
    // Positions are relative to the parent, so the offsets add up: a 30 by 10 child at (5, 5) in a
    // panel at (10, 20), itself in a parent at the origin, gets (15, 25, 45, 35).
    int32_t x = mLeft, y = mTop;
    for (const TWindow* window = mParent; window; window = window->mParent)
    {
        x += window->mLeft;
        y += window->mTop;
    }
    *rect = TRect(x, y, x + GetWindowWidth(), y + GetWindowHeight());
}

void TWindow::GetClientRect(TRect* rect) const
{
    *rect = TRect(0, 0, GetWindowWidth(), GetWindowHeight());
}

// Cuts the window's rectangle by its parent's clipped one, recursively up to the screen. A parent
// spanning x 50 to 150 leaves 130 to 150 of a child spanning 130 to 230.
TRect TWindow::GetClippedRect() const
{
    TRect rect;
    GetWindowRect(&rect);
    if (IsKindOf(TScreen::ClassId()))
        return rect;
    const TWindow* clipper = mParent;
    // A modal window is cut by the screen, not by its parent; the test against this keeps the
    // recursion from calling itself on the same window.
    if (IsModal() || !clipper)
    {
        TWindowManager* manager = TWindowManager::GetInstance();
        clipper = manager ? manager->GetScreen() : nullptr;
        if (clipper == this)
            clipper = nullptr;
    }
    if (clipper)
        rect.Intersect(rect, clipper->GetClippedRect());
    if (rect.left < 0)
        rect.left = 0;
    if (rect.top < 0)
        rect.top = 0;
    return rect;
}

void TWindow::ClientToParent(TPoint* point) const
{
    point->x += mLeft;
    point->y += mTop;
}

void TWindow::ParentToClient(TPoint* point) const
{
    point->x -= mLeft;
    point->y -= mTop;
}

void TWindow::ClientToScreen(TPoint* point) const
{
    TRect rect;
    GetWindowRect(&rect);
    point->x += rect.left;
    point->y += rect.top;
}

void TWindow::ScreenToClient(TPoint* point) const
{
    TRect rect;
    GetWindowRect(&rect);
    point->x -= rect.left;
    point->y -= rect.top;
}

void TWindow::SetWindowPos(int x, int y)
{
    // The size is read before the edges move, because the right and bottom edges are rebuilt from
    // it.
    const int32_t width = GetWindowWidth(), height = GetWindowHeight();
    mLeft = x;
    mTop = y;
    mRight = x + width;
    mBottom = y + height;
    InvalidateScreen();
}

void TWindow::SetWindowSize(unsigned width, unsigned height)
{
    mRight = mLeft + int32_t(width);
    mBottom = mTop + int32_t(height);
    InvalidateScreen();
    // A new size can start or stop covering the modal window, so the opaque set is updated with
    // it.
    UpdateOpaqueState();
}

// True when the visible part of an opaque window reaches every edge of the modal window; equal
// edges count. Over a modal window of 800 by 600 at the origin, a window at the same place but 599
// high does not cover it.
bool TWindow::CoversModal(const TModalWindow* modal) const
{
    if (!(mFlags & kOpaque))
        return false;
    // A hidden window, or one inside a hidden window, hides nothing.
    for (const TWindow* window = this; window && window != modal; window = window->mParent)
        if (!(window->mFlags & kVisible))
            return false;
    // The clipped rectangle is used because a large window inside a small parent covers no more
    // than the parent lets through.
    const TRect clipped = GetClippedRect();
    TRect target;
    modal->GetWindowRect(&target);
    return clipped.left <= target.left && clipped.right >= target.right && clipped.top <= target.top &&
           clipped.bottom >= target.bottom;
}

void TWindow::UpdateSubtreeCoverage(TModalWindow* modal)
{
    for (TWindow* child = mFirstChild; child; child = child->mNextSibling)
    {
        if (child->IsModal())
            continue;
        if (child->mFlags & kOpaque)
            modal->SetOpaqueChild(child, child->CoversModal(modal));
        // The descent also goes through children that are not opaque, since an opaque window may
        // lie deeper inside them.
        child->UpdateSubtreeCoverage(modal);
    }
}

void TWindow::UpdateOpaqueState()
{
    // A window that no longer covers is taken out by the same call, as CoversModal then answers
    // false.
    if (TModalWindow* modal = FindParentModal())
        modal->SetOpaqueChild(this, CoversModal(modal));
}

// ---- style ----

void TWindow::Init(TWindowStyle& style)
{
    SetFlag(kInitPending, false);
    mName = style.GetString("name", str());
    // First placement, before the children are ready; PostChildrenInit places the window a second
    // time.
    SizeAndPositionFromStyle(style, false);
}

void TWindow::PostChildrenInit(TWindowStyle& style)
{
    if (!(mFlags & kPostInitPending))
        oxWriteDbg(str::getFormatted("TWindow[%p:%s:%s]::PostChildrenInit()", this, GetTypeName(), mName));
    SetFlag(kPostInitPending, false);
    // Fitting comes before the second placement, so that the position is worked out with the final
    // size.
    if (style.GetBool("fit", false))
        FitToChildren();
    SizeAndPositionFromStyle(style, true);
}

// ---- animation, messages, misc ----

TAnimTask* TWindow::GetWindowAnim()
{
    // One task per window, made on first use. The modal window's task list adopts it and mAnim
    // merely refers to it.
    if (mAnim)
        return mAnim;
    // A modal window runs its animation in its own task list and on its own clock; any other
    // window uses those of the nearest modal ancestor.
    TModalWindow* modal = IsModal() ? static_cast<TModalWindow*>(this) : FindParentModal();
    if (!modal)
    {
        oxWriteDbg(
            str::getFormatted("TWindow[%p:%s]::GetWindowAnim: not inside a modal window, no animation", this, mName));
        return nullptr;
    }
    mAnim = new TWindowAnim(this);
    modal->AdoptTask(mAnim);
    mAnim->SetClock(modal->GetClock());
    return mAnim;
}

void TWindow::StartWindowAnimation(int delayMs, TAnimTask::ERepeatType repeat)
{
    // Outside a modal window there is no task, and the request is dropped after the debug line
    // from GetWindowAnim.
    if (TAnimTask* task = GetWindowAnim())
        task->SetDelay(uint32_t(delayMs), repeat);
}

void TWindow::StopWindowAnimation()
{
    if (!mAnim)
        return;
    // The task is cut loose, not deleted, and its next Animate answers false. A later start
    // creates a new task.
    mAnim->mWindow = nullptr;
    mAnim = nullptr;
}

void TWindow::SetMouseListen(bool listen)
{
    // Listeners are kept by the modal ancestor, so a call made before the window is inside one has
    // no effect and is not remembered.
    TModalWindow* modal = FindParentModal();
    if (!modal)
        return;
    if (listen)
        modal->AddMouseListener(this);
    else
        modal->RemoveMouseListener(this);
}

void TWindow::OnMouseHover(const TPoint& point)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->OnMouseHover(this, point);
}

str TWindow::GetID() const
{
    // Hexadecimal, padded with spaces to eight places: serial 26 gives six spaces and 1a.
    // TModalWindow's closing message carries this same text.
    return str::getFormatted("%8x", mId);
}

// Takes over the message, so the caller must not use it after the call. It is offered to this
// window and then to each parent up to the nearest modal window, next to that window's default
// focus, and finally to the script; modal windows further up are not asked.
void TWindow::SendWindowMessage(TMessage* message)
{
    if (!message)
        return;
    for (TWindow* window = this; window; window = window->mParent)
    {
        if (window->OnMessage(message))
        {
            delete message;
            return;
        }
        if (!window->IsModal())
            continue;
        auto* modal = static_cast<TModalWindow*>(window);
        if (TWindow* focus = modal->GetDefaultFocus())
        {
            // The Lua-side object reaches Lua handlers unchanged.
            TMessage* given = message;
            if (auto* wrapper = oxClassCast<TLuaMessageWrapper>(message))
                given = wrapper->GetWrapped();
            // The wrapped message may be null, in which case the default focus is passed over.
            // Whichever object was offered, it is the outer message that gets deleted.
            if (given && focus->OnMessage(given))
            {
                delete message;
                return;
            }
        }
        // The message is handed to the manager and not deleted here; without a manager it ends at
        // this point.
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->OnScriptMessage(message, nullptr);
        else
            delete message;
        return;
    }
    // No modal window above: nobody can take the message.
    oxWriteDbg(str::getFormatted("TWindow[%p:%s]::SendWindowMessage discards message[%p] type %d '%s': no modal "
                                 "window above",
                                 this, mName, message, message->GetType(), message->GetName()));
    delete message;
}

} // namespace VT51
