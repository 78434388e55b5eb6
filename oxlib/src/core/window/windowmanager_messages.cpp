// Message queue and delivery: posted messages wait for the next dispatch; delivery starts at the
// message's window, else the focus window, else the top modal window.
#include "core/window/window_links.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/strformat.h"
#include "ox/windowmanager.h"

namespace VT51 {

// The queue holds the bare pointer until dispatch, so the poster must not delete the message
// afterwards. Null is ignored.
void TWindowManager::PostWindowMessage(TMessage* message)
{
    if (message)
        mMessages.push_back(message);
}

void TWindowManager::DispatchMessages()
{
    // The queue is tested again after each delivery, so messages posted by a handler go out in
    // this same call. Each one leaves the queue before it is delivered, so a nested call cannot
    // deliver it twice.
    while (!mMessages.empty())
    {
        TMessage* message = mMessages.front();
        mMessages.pop_front();
        DispatchWindowMessage(message);
    }
}

void TWindowManager::DispatchWindowMessage(TMessage* message)
{
    if (!message)
        return;
    // Tested before a recipient is sought, so quitting works with no window at all.
    if (message->GetType() == TMessage::kQuitNow)
    {
        delete message;
        if (TPlatform* platform = TPlatform::GetInstance())
            platform->Exit(0);
        return;
    }
    TWindow* start = message->GetWindow();
    if (!start)
        start = mFocus;
    if (!start)
        start = GetTopModalWindow();
    if (!start)
    {
        delete message;
        return;
    }
    start->SendWindowMessage(message);
}

// Takes over both objects: they are handed to the script, or deleted here when there is none.
void TWindowManager::OnScriptMessage(TMessage* message, TLuaFunction* command)
{
    if (mScript)
    {
        oxWindowLinks::ScriptOnMessage(mScript, message, command);
        return;
    }
    oxWriteDbg(str::getFormatted(
        "TWindowManager::OnScriptMessage dumps message[%p] command[%p] without processing [no script]", message,
        command));
    delete message;
    delete command;
}

} // namespace VT51
