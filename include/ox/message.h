// Window messages: small heap objects with a type, a name and an optional window where delivery
// starts. A message is posted (TWindowManager::PostWindowMessage: queued, delivered at the next
// dispatch) or sent at once (TWindow::SendWindowMessage). Delivery climbs from the start window
// through its parents to the enclosing modal window, then tries that modal window's
// default-focus window, and finally hands the message to the window script.
//
// Ownership: whoever holds a message deletes it when done. Posting and sending hand the message
// over; the window that handles it (OnMessage answering true) does not delete it, the delivery
// code does.
//
//   TWindowManager::GetInstance()->PostWindowMessage(
//       new TMessage(TMessage::kButtonPress, GetName(), this));
#pragma once

#include <cstdint>

#include "ox/classid.h"
#include "ox/luatable.h"
#include "ox/str.h"

struct lua_State;

namespace VT51 {

class TWindow;

class TMessage : public TOxObject
{
    OX_DYNAMIC_CLASS(TMessage, TOxObject)

    // Message types; the game numbers its own from kUserMessageBase.
    enum EMessageType : int32_t
    {
        kGeneric = 0,
        kCloseWindow = 1,   // name: the name or id of the modal window to pop
        kDefaultAction = 2, // Enter or Escape that no default or cancel button took
        kButtonPress = 3,   // name: the button's name
        kPressAnyKey = 4,   // unhandled input: "mouse:up", "key:<name>" or "raw:<character>"
        kQuitNow = 5,       // ends the program when dispatched
        kModalClosed = 6,   // name: the id of the destroyed modal window
        kTextEditChanged = 7,
        kCommandOnly = 8,
        kSliderValChanged = 9,
        kSliderMouseUp = 10,
        kSliderPageUp = 11,
        kSliderPageDown = 12,
        kLowMemoryWarning = 13,
        kUserMessageBase = 1000,
    };

    explicit TMessage(int32_t type = kGeneric, const str& name = str(), TWindow* window = nullptr);
    ~TMessage() override;
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;

    int32_t GetType() const { return mType; }
    void SetType(int32_t type) { mType = type; }
    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }
    // Where delivery starts; null takes the default route (focus window, then top modal window).
    TWindow* GetWindow() const { return mWindow; }
    void SetWindow(TWindow* window) { mWindow = window; }

private:
    int32_t mType;
    str mName;
    TWindow* mWindow; // not owned
};

// A message object that lives in Lua (a user datum holding a TMessage pointer), kept alive by
// pinning it in the Lua registry.
class TLuaMessage : public TLuaObjectWrapper
{
public:
    using TLuaObjectWrapper::TLuaObjectWrapper;
    // The message the Lua value holds; null when the value is nil or holds none.
    TMessage* Get() const;
};

// A message standing for a message object of Lua: built from the value on top of a Lua stack
// (which it pins and pops), with the wrapped message's type, name and window copied. A
// default-focus window is given the wrapped message itself, so Lua handlers see the very object
// the sender made.
class TLuaMessageWrapper : public TMessage
{
    OX_CLASS(TLuaMessageWrapper, TMessage)

    explicit TLuaMessageWrapper(lua_State* L);
    ~TLuaMessageWrapper() override;

    TMessage* GetWrapped() const { return mLuaMessage.Get(); }
    const TLuaMessage& GetLuaMessage() const { return mLuaMessage; }

private:
    TLuaMessage mLuaMessage;
};

} // namespace VT51
