// Window messages and the wrapper that stands for a message object living in Lua.
#include "ox/message.h"

#include <lua.hpp>

namespace VT51 {

TMessage::TMessage(int32_t type, const str& name, TWindow* window) : mType(type), mName(name), mWindow(window) {}

TMessage::~TMessage() = default;

TMessage* TLuaMessage::Get() const
{
    lua_State* L = GetState();
    if (!L)
        return nullptr;
    Push(L);
    // The Lua value is a user datum holding a message pointer.
    TMessage* message = nullptr;
    if (lua_isuserdata(L, -1) && !lua_islightuserdata(L, -1) && lua_objlen(L, -1) >= sizeof(TMessage*))
        message = *static_cast<TMessage**>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return message;
}

TLuaMessageWrapper::TLuaMessageWrapper(lua_State* L) : TMessage(kGeneric, str(), nullptr), mLuaMessage(L)
{
    if (const TMessage* wrapped = mLuaMessage.Get())
    {
        SetType(wrapped->GetType());
        SetName(wrapped->GetName());
        SetWindow(wrapped->GetWindow());
    }
}

TLuaMessageWrapper::~TLuaMessageWrapper() = default;

} // namespace VT51
