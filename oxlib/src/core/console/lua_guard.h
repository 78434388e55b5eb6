// TLuaGuard: Lua functions published by an object that may die before the Lua state does.
//
// Each closure carries (besides the binding's own target) a user datum sharing a cell with the
// guard. The guard's destructor empties the cell, so a closure that outlives its object - a
// global left bound, or a copy a script keeps in a variable - finds no object and does nothing
// instead of calling through a dangling pointer. The datum's finaliser lets go of the cell, so
// the guard never has to touch a Lua state that may already be closed.
//
//   TLuaGuard mGuard{this};
//   mGuard.BindGlobal(L, "Refresh", [](lua_State* S) -> int {
//       if (auto* self = static_cast<TPanel*>(TLuaGuard::Object(S))) self->Refresh();
//       return 0;
//   });
//
// Main thread only.
#pragma once

#include <memory>

struct lua_State;
typedef int (*lua_CFunction)(lua_State*);

namespace VT51 {

class TLuaGuard
{
public:
    explicit TLuaGuard(void* object);
    // The closures made so far stop reaching the object.
    ~TLuaGuard();
    TLuaGuard(const TLuaGuard&) = delete;
    TLuaGuard& operator=(const TLuaGuard&) = delete;

    // Binds the global `name` of L to a closure running `function`.
    void BindGlobal(lua_State* L, const char* name, lua_CFunction function);
    // Pushes such a closure onto L's stack.
    void PushClosure(lua_State* L, lua_CFunction function);
    // Sets the global `name` of L to nil when it is still one of this guard's closures (a later
    // binding of the name by someone else is left alone).
    void UnbindGlobal(lua_State* L, const char* name);

    // Inside a guarded closure: the object, or null once it has gone.
    static void* Object(lua_State* L);

private:
    std::shared_ptr<void*> mCell;
};

} // namespace VT51
