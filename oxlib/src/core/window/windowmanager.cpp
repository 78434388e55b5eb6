// TWindowManager: the instance, the modal stack, focus, overlays, deferred destruction, the update
// pass, the window script and shut-down. Drawing, event routing and messages have files of their
// own.
#include "ox/windowmanager.h"

#include <algorithm>

#include <lua.hpp>

#include "core/window/window_links.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/strformat.h"
#include "ox/task.h"

namespace VT51 {

namespace {

// The manager constructed last and not yet destroyed.
TWindowManager* sLiveManager = nullptr;

// OnParentModalPopped on every descendant, each child's subtree before the child.
void NotifyModalPopped(TWindow* window)
{
    for (TWindow* child = window->GetFirstChild(); child;)
    {
        TWindow* next = child->GetNextSibling();
        NotifyModalPopped(child);
        child->OnParentModalPopped();
        child = next;
    }
}

bool IsInSubtree(TWindow* window, const TWindow* root)
{
    for (; window; window = window->GetParent())
        if (window == root)
            return true;
    return false;
}

// Lua "SetTopModalOnly(flag)".
int LuaSetTopModalOnly(lua_State* L)
{
    auto* manager = static_cast<TWindowManager*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (manager)
        manager->SetTopModalOnly(lua_toboolean(L, 1) != 0);
    return 0;
}

} // namespace

TWindowManager::TWindowManager()
{
    sLiveManager = this;
}

TWindowManager::~TWindowManager()
{
    BeginShutdown();
    mCache.reset();
    if (sLiveManager == this)
        sLiveManager = nullptr;
}

TWindowManager* TWindowManager::GetInstance()
{
    if (TPlatform* platform = TPlatform::GetInstance())
        if (TWindowManager* manager = platform->GetWindowManager())
            return manager;
    return sLiveManager;
}

// ---- modal stack ----

void TWindowManager::SetScreen(TScreen* screen)
{
    if (!screen)
        return;
    mScreen = screen;
    PushModal(screen);
    if (TRenderer* renderer = TRenderer::GetExistingInstance())
    {
        const TRect viewport = renderer->GetViewport();
        screen->SetWindowSize(unsigned(viewport.Width()), unsigned(viewport.Height()));
    }
    screen->OnNewParent();
}

void TWindowManager::PushModal(TModalWindow* modal)
{
    if (!modal)
        return;
    if (TModalWindow* below = GetTopModalWindow())
    {
        // The layer below stops seeing the pointer.
        const std::vector<TWindow*> listeners = below->GetMouseListeners();
        for (TWindow* listener : listeners)
            if (listener->FindParentModal())
                listener->OnMouseLeave();
        mModalStack.push_back(modal);
        below->AdoptChild(modal, false);
        below->GetClock()->Pause();
    }
    else
    {
        mModalStack.push_back(modal);
    }
    SetFocus(modal);
    if (mScript)
        oxWindowLinks::ScriptNewModalWindow(mScript, modal);
    modal->OnNewParent();
    if (modal->GetWindowWidth() == 0 && modal->GetParent())
        modal->SetWindowSize(unsigned(modal->GetParent()->GetWindowWidth()),
                             unsigned(modal->GetParent()->GetWindowHeight()));
    InvalidateScreen();
}

void TWindowManager::_PopModal()
{
    if (mModalStack.empty())
    {
        oxWriteDbg("Warning: TWindowManager::_PopModal on an empty modal stack");
        return;
    }
    TModalWindow* modal = mModalStack.back();
    if (TWindow* parent = modal->GetParent())
        parent->OrphanChild(modal);
    SafeDestroyWindow(modal);
    mModalStack.pop_back();
    modal->DestroyTasks();
    if (TModalWindow* next = GetTopModalWindow())
    {
        if (mScript)
            oxWindowLinks::ScriptNewModalWindow(mScript, next);
        SetFocus(next);
    }
    else if (mScript)
    {
        oxWindowLinks::ScriptNewModalWindow(mScript, nullptr);
    }
    NotifyModalPopped(modal);
    InvalidateScreen();
    mModalPopped = true;
}

void TWindowManager::PopModal(const str& id)
{
    size_t match = mModalStack.size();
    for (size_t i = mModalStack.size(); i-- > 0;)
    {
        TModalWindow* modal = mModalStack[i];
        if (modal->GetName() == id || modal->GetID() == id)
        {
            match = i;
            break;
        }
    }
    if (match < mModalStack.size())
    {
        while (mModalStack.size() > match)
            _PopModal();
    }
    if (TModalWindow* top = GetTopModalWindow())
        top->GetClock()->Start();
}

void TWindowManager::RemoveFromStack(TWindow* window)
{
    const auto it = std::find(mModalStack.begin(), mModalStack.end(), window);
    if (it == mModalStack.end())
        return;
    oxWriteDbg(str::getFormatted("Warning: modal window[%p:%s] destroyed while on the modal stack", window,
                                 window->GetName()));
    mModalStack.erase(it);
}

void TWindowManager::AdoptOverlayWindow(TWindow* window)
{
    if (!window || std::find(mOverlays.begin(), mOverlays.end(), window) != mOverlays.end())
        return;
    mOverlays.insert(mOverlays.begin(), window);
    window->OnNewParent();
}

// ---- focus ----

bool TWindowManager::SetFocus(TWindow* window)
{
    TWindow* previous = mFocus;
    mFocus = window;
    // The window losing the focus is told first, at once: a text entry gives the keyboard back
    // before the next one takes it (told later, it would hide the next one's keyboard).
    if (previous && previous != window)
        previous->OnLoseFocus(window);
    if (window)
        window->OnSetFocus(previous);
    return mFocus != previous;
}

// ---- update pass ----

bool TWindowManager::Update(float)
{
    // Without the platform object (tools, tests) there is no platform task list to run, and the
    // answer says so; the window passes still run, or posted messages would never arrive and
    // popped windows never be freed.
    TPlatform* platform = TPlatform::GetInstance();
    if (platform)
        if (TTaskList* tasks = platform->GetTaskList())
            tasks->DoAll(TTask::kUpdate);
    DispatchMessages();
    // Windows queued since the last pass (by an event's command, a resumed script or a message)
    // go before the top modal window's tasks run: a screen that replaced them must not start
    // while they live, as the game's level screens share singletons and effect pools. No window
    // code is running here.
    ClearDestroyedWindows();
    if (TModalWindow* top = GetTopModalWindow())
        top->DoModalProcess(TTask::kUpdate);
    ClearDestroyedWindows();
    return platform != nullptr;
}

// ---- deferred destruction ----

bool TWindowManager::IsQueuedForDestruction(const TWindow* window) const
{
    return std::find(mDestroyQueue.begin(), mDestroyQueue.end(), window) != mDestroyQueue.end();
}

void TWindowManager::SafeDestroyWindow(TWindow* window)
{
    if (!window)
        return;
    if (IsQueuedForDestruction(window))
    {
        oxWriteDbg(str::getFormatted("Warning:: Calling SafeDestroyWindow twice on the same window[%p:%s]", window,
                                     window->GetName()));
        return;
    }
    // A window still in its parent's list would be deleted twice (by the queue and by its parent).
    if (TWindow* parent = window->GetParent())
        parent->OrphanChild(window);
    mDestroyQueue.push_back(window);
    for (TMessage* message : mMessages)
        if (IsInSubtree(message->GetWindow(), window))
            message->SetWindow(nullptr);
    // A detached window lives on until the queue is emptied; keeping the focus there meanwhile
    // would send a message posted without a window (a dialog's closed message that the script
    // waits for) out of the tree, where it is lost.
    DropFocusIn(window);
    PurgeWindowListener(window);
}

void TWindowManager::ClearDestroyedWindows()
{
    if (mDestroyQueue.empty() || mClearing)
        return;
    mClearing = true;
    // Destructors may queue more windows: the walk reaches them too.
    for (size_t i = 0; i < mDestroyQueue.size(); ++i)
    {
        TWindow* window = mDestroyQueue[i];
        mDestroyQueue[i] = nullptr;
        delete window;
    }
    mDestroyQueue.clear();
    mClearing = false;
    InvalidateScreen();
}

void TWindowManager::OnDestroyWindow(TWindow* window)
{
    // First: a modal window dying on the stack must not be asked about its listeners or focus
    // while its own parts are already gone.
    RemoveFromStack(window);
    DropFocusIn(window);
    PurgeWindowListener(window);
    // Whatever deleted the window without the queue's knowledge, nothing may keep pointing at it.
    if (mScript)
        oxWindowLinks::ScriptForgetWindow(mScript, window);
    if (mScreen == window)
        mScreen = nullptr;
    mOverlays.erase(std::remove(mOverlays.begin(), mOverlays.end(), window), mOverlays.end());
    for (TWindow*& queued : mDestroyQueue)
        if (queued == window)
            queued = nullptr;
    for (TMessage* message : mMessages)
        if (message->GetWindow() == window)
            message->SetWindow(nullptr);
}

void TWindowManager::DropFocusIn(TWindow* window)
{
    if (IsInSubtree(mFocus, window))
        SetFocus(nullptr);
    for (size_t i = mModalStack.size(); i-- > 0;)
        if (IsInSubtree(mModalStack[i]->GetDefaultFocus(), window))
            mModalStack[i]->SetDefaultFocus(nullptr);
}

void TWindowManager::PurgeWindowListener(TWindow* window)
{
    for (size_t i = mModalStack.size(); i-- > 0;)
        mModalStack[i]->RemoveMouseListener(window);
}

// ---- window script ----

void TWindowManager::AttachWindowScript(TWindowScript* script)
{
    mScript = script;
    if (!script)
        return;
    if (const TClassId crossPromotion = oxWindowLinks::CrossPromotionWindowClass())
        AddWindowType("XSellWindow", crossPromotion);
    if (TModalWindow* top = GetTopModalWindow())
        oxWindowLinks::ScriptPushWindow(script, top);
    if (lua_State* L = oxWindowLinks::ScriptState(script))
    {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &LuaSetTopModalOnly, 1);
        lua_setglobal(L, "SetTopModalOnly");
    }
    if (TPlatform* platform = TPlatform::GetInstance())
        if (TTask* task = oxWindowLinks::ScriptTask(script))
            platform->AdoptTask(task);
}

void TWindowManager::AddWindowType(const str& name, TClassId classId)
{
    if (mScript)
        oxWindowLinks::ScriptAddWindowType(mScript, name, classId);
}

void TWindowManager::DoLuaString(TWindow* window, const str& source)
{
    if (!mScript)
        return;
    oxWindowLinks::ScriptPushWindow(mScript, window);
    oxWindowLinks::ScriptDoLuaString(mScript, source);
    oxWindowLinks::ScriptPopWindow(mScript);
}

bool TWindowManager::EnableStringTable(bool enable)
{
    return mScript ? oxWindowLinks::ScriptEnableStringTable(mScript, enable) : false;
}

// ---- shut-down ----

void TWindowManager::BeginShutdown()
{
    while (!mModalStack.empty())
        _PopModal();
    ClearDestroyedWindows();
    std::vector<TWindow*> overlays;
    overlays.swap(mOverlays);
    for (TWindow* overlay : overlays)
        delete overlay;
    // Destructors above may have posted messages: all of them go undelivered.
    while (!mMessages.empty())
    {
        delete mMessages.front();
        mMessages.pop_front();
    }
}

} // namespace VT51
