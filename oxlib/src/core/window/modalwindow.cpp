// TModalWindow: clock, tasks, mouse listeners, default focus, opaque descendants, messages; and
// TScreen, the bottom of the stack. Hot keys, Enter and Escape are in modalwindow_keys.cpp.
#include "ox/modalwindow.h"

#include <algorithm>

#include "ox/drawspec.h"
#include "ox/message.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "ox/windowmanager.h"

namespace VT51 {

TModalWindow::TModalWindow() : mClock(TClock::Create())
{
    // Written straight to mFlags, so no flag-change handling runs on a half-built window.
    mFlags |= kModal;
}

TModalWindow::~TModalWindow()
{
    // The message names the window by its ID and carries a null window, so whoever reads it later
    // gets no pointer to a destroyed object.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostWindowMessage(new TMessage(TMessage::kModalClosed, GetID(), nullptr));
    // The children report to this window (opaque set, listeners) while they go: they must go
    // while its members still exist.
    DeleteChildren();
    // The tasks go while the window's own fields still exist, because ~TWindowAnim may write to
    // mAnim of the window it animates.
    mTaskList.DestroyAll();
}

bool TModalWindow::OnNewParent()
{
    // The clock is created with the window but started here, when AdoptChild reports the new
    // parent. Answering false would make AdoptChild destroy the window.
    mClock->Start();
    return true;
}

void TModalWindow::PostChildrenInit(TWindowStyle& style)
{
    // Fitting comes before the base call, whose second placement from the style then works with
    // the fitted size.
    FitToChildren();
    TWindow::PostChildrenInit(style);
}

// Keeps the set of descendants that cover this window entirely; the window counts as opaque while
// the set is not empty. With A and B both covering, removing A changes nothing and removing B
// clears kOpaque. Repeated inserts and erasing an absent window do no harm.
void TModalWindow::SetOpaqueChild(TWindow* window, bool covering)
{
    if (covering)
        mOpaqueChildren.insert(window);
    else
        mOpaqueChildren.erase(window);
    const bool opaque = !mOpaqueChildren.empty();
    // SetFlag runs only on a real change, since SetFlags in turn reports this window's coverage to
    // the modal window above it.
    if (opaque != ((mFlags & kOpaque) != 0))
        SetFlag(kOpaque, opaque);
}

void TModalWindow::OnSetFocus(TWindow*)
{
    // Focus landing on the dialog itself is passed on to its default entry. Without the test
    // against this, a dialog that is its own default would ask for focus again from within its
    // focus handler.
    if (mDefaultFocus && mDefaultFocus != this)
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->SetFocus(mDefaultFocus);
}

bool TModalWindow::OnMouseDown(const TPoint&)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // The click counts as handled only when it really moves the focus.
    if (!mDefaultFocus || !manager || manager->GetFocus() == mDefaultFocus)
        return false;
    manager->SetFocus(mDefaultFocus);
    return true;
}

void TModalWindow::SetDefaultFocus(TWindow* window)
{
    mDefaultFocus = window;
    TWindowManager* manager = TWindowManager::GetInstance();
    // If the dialog itself holds the focus, the new default takes it at once; focus held by
    // another window is left alone.
    if (manager && manager->GetFocus() == this)
        manager->SetFocus(window);
}

void TModalWindow::DoModalProcess(TTask::ETaskContext context)
{
    mTaskList.DoAll(context);
}

void TModalWindow::DestroyTasks()
{
    mTaskList.DestroyAll();
}

void TModalWindow::AdoptTask(TTask* task)
{
    mTaskList.AdoptTask(task);
}

void TModalWindow::AddMouseListener(TWindow* window)
{
    // A window is listed at most once, so a single RemoveMouseListener is enough to end its
    // listening.
    if (window && !IsMouseListener(window))
        mListeners.push_back(window);
}

void TModalWindow::RemoveMouseListener(TWindow* window)
{
    const auto it = std::find(mListeners.begin(), mListeners.end(), window);
    if (it == mListeners.end())
        return;
    // Set only when an entry is really erased, not for a window that was never listed.
    mListenersChanged = true;
    mListeners.erase(it);
}

bool TModalWindow::IsMouseListener(const TWindow* window) const
{
    return std::find(mListeners.begin(), mListeners.end(), window) != mListeners.end();
}

bool TModalWindow::OnMessage(TMessage* message)
{
    const str& name = message->GetName();
    if (message->GetType() == TMessage::kCloseWindow)
    {
        // A close request without a name is not consumed, so SendWindowMessage goes on to the
        // default focus and then the script.
        if (name.empty())
            return false;
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->PopModal(name);
        return true;
    }
    if (name.find(str("http="), str::kAnchored, 0) == 0)
    {
        // The five characters of the prefix are cut off: http=abc opens abc. An empty remainder
        // opens nothing, yet the message still counts as handled.
        const str address = name.substr(5);
        if (!address.empty())
            if (TPlatform* platform = TPlatform::GetInstance())
                platform->OpenBrowser(address);
        return true;
    }
    return false;
}

// ---- the screen ----

TScreen::TScreen()
{
    mFlags |= kScreenMark | kOpaque;
    SetName("_screen_");
}

void TScreen::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    // mNeverClear overrides mAlwaysClear. With neither set, the screen is cleared only while no
    // other modal window lies on top of it.
    if (!mNeverClear && (mAlwaysClear || (manager && manager->GetTopModalWindow() == this)))
    {
        // Fills are placed in the viewport: the whole viewport starts at its own origin.
        const TRect viewport = renderer->GetViewport();
        renderer->FillRect(TURect(0, 0, viewport.Width(), viewport.Height()), mClearColor);
    }
    if (const std::shared_ptr<TTexture> cache = manager ? manager->GetCache() : nullptr)
    {
        // Nested inside a 2D pass the caller ends it; a pass begun here ends here.
        const bool began = !renderer->In2d() && renderer->Begin2d();
        TDrawSpec spec(TVec2(0.0f, 0.0f), 1.0f, 1.0f);
        spec.mFlags |= TDrawSpec::kCenterGiven;
        cache->DrawSprite(spec);
        if (began)
            renderer->End2d();
    }
}

} // namespace VT51
